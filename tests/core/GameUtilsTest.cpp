/*
 * Checks the culture choice, the coin text and the encryption helpers by comparing their results
 * with fixed values or by undoing them again. Background decryption hands its result to a
 * callback, so those tests start the work, call MainThread::WaitForAll and only then look at what
 * the callbacks stored.
 */
#include <gtest/gtest.h>

#include "core/GameConstant.h"
#include "core/GameUtils.h"
#include "platform/app/MainThread.h"
#include "platform/device/Device.h"

namespace {

TEST(GameUtils, LanguageChoosesTheCulture) {
  EXPECT_EQ(GameUtils::GetLanguageString("Vietnamese"), "vi");
  EXPECT_EQ(GameUtils::GetLanguageString("English"), "en-US");
  EXPECT_EQ(GameUtils::GetLanguageString("French"), "en-US");
}

TEST(GameUtils, CoinTextGroupsThousandsByTheDeviceLanguage) {
  // The edges matter here: -999 must not gain a separator because of its sign, and INT32_MIN has
  // no positive int counterpart, so negating it as an int before grouping would overflow.
  struct Case {
    int coin;
    const char* en;
    const char* vi;
  } cases[] = {
      {1234567, "1,234,567", "1.234.567"},
      {0, "0", "0"},
      {-1234, "-1,234", "-1.234"},
      {999, "999", "999"},
      {1000, "1,000", "1.000"},
      {-999, "-999", "-999"},
      {100000, "100,000", "100.000"},
      {INT32_MIN, "-2,147,483,648", "-2.147.483.648"},
  };
  // The device info is shared by the whole process and no fixture resets it here, so the language
  // is kept and put back after the loop.
  const std::string saved = rh::Device::Info().language;
  for (const auto& c : cases) {
    rh::Device::Info().language = "English";
    EXPECT_EQ(GameUtils::CoinToString(c.coin), c.en);
    rh::Device::Info().language = "Vietnamese";
    EXPECT_EQ(GameUtils::CoinToString(c.coin), c.vi);
  }
  rh::Device::Info().language = saved;
}

TEST(GameUtils, DecryptingInTheBackgroundGivesTheTextBackOnTheMainThread) {
  const std::string pass = GameConstant::DECODE_STRING;
  const std::vector<std::string> texts = {"", std::string(32, 'x'), "Xin chào — 日本", "aGVsbG8="};
  // The filler text makes a callback that never ran visible, even for the empty text, whose right
  // result equals a default string.
  std::vector<std::string> results(texts.size(), "not yet");
  for (size_t i = 0; i < texts.size(); ++i) {
    const std::string cipher = GameUtils::EncryptString(texts[i], pass, 256);
    // The callback writes through a reference to results, so the wait below has to finish before
    // that vector goes out of scope.
    GameUtils::DecryptString(cipher, pass, 256, [&results, i](rh::crypto::DecryptResult r) {
      results[i] = r.ok ? r.plain : "error: " + r.error;
    });
  }
  rh::MainThread::WaitForAll();
  EXPECT_EQ(results, texts);
}

TEST(GameUtils, AWrongPassPhraseOrDamagedTextFailsWithAnError) {
  const std::string cipher = GameUtils::EncryptString("level data", "Kp3Wm9Xt2Ls+&h6R", 256);
  std::vector<rh::crypto::DecryptResult> results;
  GameUtils::DecryptString(cipher, "another phrase!!", 256, [&](rh::crypto::DecryptResult r) { results.push_back(r); });
  GameUtils::DecryptString("not base64 at all", "Kp3Wm9Xt2Ls+&h6R", 256,
                           [&](rh::crypto::DecryptResult r) { results.push_back(r); });
  rh::MainThread::WaitForAll();
  ASSERT_EQ(results.size(), 2u);
  for (const auto& r : results) {
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(r.plain.empty());
  }
  // the same check without a task
  EXPECT_TRUE(GameUtils::DecryptStringNow(cipher, "Kp3Wm9Xt2Ls+&h6R", 256).ok);
  // Only the case of the last letter differs, which is enough to fail.
  EXPECT_FALSE(GameUtils::DecryptStringNow(cipher, "Kp3Wm9Xt2Ls+&h6r", 256).ok);
}

TEST(GameUtils, EncryptionsDifferEachTimeAndUseFreshEntropy) {
  const std::string a = GameUtils::EncryptString("same", GameConstant::DECODE_STRING, 256);
  const std::string b = GameUtils::EncryptString("same", GameConstant::DECODE_STRING, 256);
  EXPECT_NE(a, b);
  const auto e1 = GameUtils::Generate256BitsOfRandomEntropy();
  const auto e2 = GameUtils::Generate256BitsOfRandomEntropy();
  // 32 bytes of 8 bits give the 256 bits.
  EXPECT_EQ(e1.size(), 32u);
  EXPECT_NE(e1, e2);
  EXPECT_THROW(GameUtils::EncryptString("x", "p", 128), std::invalid_argument);
}

}  // namespace
