/*
 * Drives the remote config through the game's sequence: set defaults, fetch, activate, read typed
 * values. Two files hold the state: a server file that the tests write, and an activated file that
 * a successful activation leaves for the next instance. A read takes the activated value first,
 * then the default, then zero. Completions are queued on MainThread, so each step needs a drain
 * before its result is known. The last test covers the variant that has defaults only.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "platform/app/MainThread.h"
#include "platform/services/LocalRemoteConfig.h"

using namespace rh;
using rh::test::TempDir;
using rh::test::WriteFile;

namespace {

class LocalRemoteConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { MainThread::Drain(); }

  // Instances made in one test share both paths, so a second call acts as the next start of the
  // app on the same device.
  std::unique_ptr<LocalRemoteConfig> Make() {
    auto c = std::make_unique<LocalRemoteConfig>(server, activated);
    // The spelled-out types choose the kind of each value: a bare 2 is an int and not an int64_t,
    // and a bare string literal can convert to bool.
    c->SetDefaults({{"TIME_DELAY_NOTHANKS", int64_t{2}}, {"FORCE_PLAY_BEGIN", true}, {"MAP_SORT_ORDER", std::string()}});
    return c;
  }
  // Fetch then activate, as the game does; returns {fetch ok, activate ok}.
  std::pair<bool, bool> FetchAndActivate(LocalRemoteConfig& c) {
    // Optionals tell "not called yet" apart from "called with false", which a plain bool could
    // not.
    std::optional<bool> fetched, activated_;
    c.Fetch(0, [&](bool ok) { fetched = ok; });
    EXPECT_FALSE(fetched) << "a completion ran inside the call";
    // The fetch has to finish before Activate is called, otherwise there would be no new values to
    // activate.
    MainThread::Drain();
    c.Activate([&](bool ok) { activated_ = ok; });
    EXPECT_FALSE(activated_) << "a completion ran inside the call";
    MainThread::Drain();
    // Tests that both completions ran, not that they succeeded: a result of {false, false} passes
    // here and is judged by the caller.
    EXPECT_TRUE(fetched && activated_);
    return {fetched.value_or(false), activated_.value_or(false)};
  }

  // Must stay the first member, because the two paths below are initialised from it. The data
  // folder is not created here, so saving the activated file includes making it.
  TempDir dir;
  std::string server = dir.File("server.json");
  std::string activated = dir.File("data/remote-config.json");
};

TEST_F(LocalRemoteConfigTest, FirstStartWithoutServerReadsTheDefaults) {
  auto c = Make();
  EXPECT_EQ(FetchAndActivate(*c), std::make_pair(false, false));
  EXPECT_EQ(c->GetInt64("TIME_DELAY_NOTHANKS"), 2);
  EXPECT_TRUE(c->GetBool("FORCE_PLAY_BEGIN"));
  EXPECT_EQ(c->GetString("MAP_SORT_ORDER"), "");
  // unknown to both: zero values
  EXPECT_EQ(c->GetInt64("NOT_A_KEY"), 0);
  EXPECT_FALSE(c->GetBool("NOT_A_KEY"));
}

TEST_F(LocalRemoteConfigTest, ServerValuesOverrideDefaultsAndKeysNotSentKeepThem) {
  // FORCE_PLAY_BEGIN is left out on purpose and must keep its default of true. EXTRA has no
  // default, and its number reads back as the text "1.5".
  WriteFile(server, R"({"TIME_DELAY_NOTHANKS": 2000, "MAP_SORT_ORDER": "1,2,boss1", "EXTRA": 1.5})");
  auto c = Make();
  EXPECT_EQ(FetchAndActivate(*c), std::make_pair(true, true));
  EXPECT_EQ(c->GetInt64("TIME_DELAY_NOTHANKS"), 2000);
  EXPECT_EQ(c->GetString("MAP_SORT_ORDER"), "1,2,boss1");
  EXPECT_TRUE(c->GetBool("FORCE_PLAY_BEGIN"));
  EXPECT_EQ(c->GetString("EXTRA"), "1.5");
}

TEST_F(LocalRemoteConfigTest, AFailedFetchActivatesTheValuesActivatedLastOnTheDevice) {
  WriteFile(server, R"({"FORCE_PLAY_BEGIN": false, "MAP_SORT_ORDER": ["a", "b"]})");
  // The temporary lives to the end of this statement, and by then its activation has been drained
  // and the values are on disk for the next instance.
  FetchAndActivate(*Make());
  // Without the server file the next fetch fails, so the values read below can only come from the
  // activated file or the defaults.
  std::filesystem::remove(server);
  auto next = Make();  // the next start of the app, offline
  EXPECT_EQ(FetchAndActivate(*next), std::make_pair(false, false));
  EXPECT_FALSE(next->GetBool("FORCE_PLAY_BEGIN"));
  // An array of strings is flattened to one comma-separated text, so ["a", "b"] reads as "a,b".
  EXPECT_EQ(next->GetString("MAP_SORT_ORDER"), "a,b");
  EXPECT_EQ(next->GetInt64("TIME_DELAY_NOTHANKS"), 2);
}

TEST_F(LocalRemoteConfigTest, DamagedFilesAreNamedOnStderrAndLoseNothingElse) {
  WriteFile(server, R"({"FORCE_PLAY_BEGIN": false})");
  FetchAndActivate(*Make());
  // Keeps the exact content of the good activated file, so that any rewrite after a bad fetch
  // shows up in the comparison below.
  const std::string good = test::ReadFile(activated);

  struct Case {
    const char* server;
    const char* expect;
  } cases[] = {
      {"{not json", "not valid JSON"},
      {"[1, 2]", "not a JSON object"},
  };
  // The first text does not parse at all, while the second is valid JSON with the wrong type at
  // the top. Each has its own message, and both count as a failed fetch.
  for (const auto& k : cases) {
    WriteFile(server, k.server);
    // A new instance per case holds nothing in memory from the earlier fetch, so the false read
    // below must come from disk.
    auto c = Make();
    testing::internal::CaptureStderr();
    const auto result = FetchAndActivate(*c);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, std::make_pair(false, false)) << k.server;
    EXPECT_NE(err.find(server), std::string::npos) << err;
    EXPECT_NE(err.find(k.expect), std::string::npos) << err;
    // the last good values are still what the device activates
    EXPECT_FALSE(c->GetBool("FORCE_PLAY_BEGIN")) << k.server;
    EXPECT_EQ(test::ReadFile(activated), good);
  }

  // a damaged activated file falls back to the defaults, with a line naming it
  std::filesystem::remove(server);
  // The text breaks off inside the value. The default is true, so a true read at the end shows
  // that nothing was salvaged from the broken "fal".
  WriteFile(activated, "{\"FORCE_PLAY_BEGIN\": fal");
  auto c = Make();
  testing::internal::CaptureStderr();
  FetchAndActivate(*c);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find(activated), std::string::npos) << err;
  EXPECT_TRUE(c->GetBool("FORCE_PLAY_BEGIN"));
}

TEST_F(LocalRemoteConfigTest, OneBadSettingIsSkippedAndTheOthersArrive) {
  // The usable key stands between a null and an object, neither of which is a setting value.
  // Skipping them must not end the parse or turn the fetch into a failure.
  WriteFile(server, R"({"TIME_DELAY_NOTHANKS": null, "MAP_SORT_ORDER": "x", "FORCE_PLAY_BEGIN": {"a": 1}})");
  auto c = Make();
  testing::internal::CaptureStderr();
  EXPECT_EQ(FetchAndActivate(*c), std::make_pair(true, true));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("TIME_DELAY_NOTHANKS"), std::string::npos) << err;
  EXPECT_NE(err.find("FORCE_PLAY_BEGIN"), std::string::npos) << err;
  EXPECT_EQ(c->GetString("MAP_SORT_ORDER"), "x");
  EXPECT_EQ(c->GetInt64("TIME_DELAY_NOTHANKS"), 2);
  EXPECT_TRUE(c->GetBool("FORCE_PLAY_BEGIN"));
}

TEST_F(LocalRemoteConfigTest, TypedReadsConvertBetweenKindsAndFallBackToTheDefault) {
  // A and E are numbers sent as text, E with blanks around it that are ignored. D cannot be read
  // as a number nor F as a bool, so each falls back to its default.
  WriteFile(server, R"({"A": "2000", "B": "true", "C": 0, "D": "soon", "E": " 7 ", "F": "maybe"})");
  auto c = Make();
  c->SetDefaults({{"D", int64_t{5}}, {"F", true}});
  FetchAndActivate(*c);
  EXPECT_EQ(c->GetInt64("A"), 2000);
  EXPECT_TRUE(c->GetBool("B"));
  EXPECT_FALSE(c->GetBool("C"));
  EXPECT_EQ(c->GetString("C"), "0");
  EXPECT_EQ(c->GetInt64("E"), 7);
  // The capture begins only now because the complaint about a value that will not convert is made
  // when it is read, not when it is fetched.
  testing::internal::CaptureStderr();
  EXPECT_EQ(c->GetInt64("D"), 5);
  EXPECT_TRUE(c->GetBool("F"));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("D = \"soon\""), std::string::npos) << err;
}

TEST_F(LocalRemoteConfigTest, ACacheAgeOfZeroAlwaysReadsTheServerAgain) {
  WriteFile(server, R"({"TIME_DELAY_NOTHANKS": 10})");
  auto c = Make();
  FetchAndActivate(*c);
  WriteFile(server, R"({"TIME_DELAY_NOTHANKS": 20})");
  FetchAndActivate(*c);
  EXPECT_EQ(c->GetInt64("TIME_DELAY_NOTHANKS"), 20);
  // with a cache age the fresh fetch is reused
  WriteFile(server, R"({"TIME_DELAY_NOTHANKS": 30})");
  bool ok = false;
  // The last fetch is moments old and well within 3600 seconds, so the 30 now in the file is not
  // read. The fetch still reports success, and the value stays at 20.
  c->Fetch(3600, [&](bool r) { ok = r; });
  MainThread::Drain();
  c->Activate(nullptr);
  EXPECT_TRUE(ok);
  EXPECT_EQ(c->GetInt64("TIME_DELAY_NOTHANKS"), 20);
}

TEST(DefaultRemoteConfig, CompletesLaterWithTheDefaults) {
  DefaultRemoteConfig c;
  c.SetDefaults({{"LEVEL_SHOW_LUCKY_SPIN", int64_t{5}}});
  // Both completions write to one log and both are queued before the single drain, so the log also
  // proves that they run in the order of the calls.
  std::vector<std::string> log;
  c.Fetch(0, [&](bool ok) { log.push_back(ok ? "fetch ok" : "fetch failed"); });
  c.Activate([&](bool ok) { log.push_back(ok ? "activated" : "defaults"); });
  EXPECT_TRUE(log.empty());
  MainThread::Drain();
  // This variant has no server to ask, so the fetch and the activation both report false, and
  // reads still give the defaults.
  EXPECT_EQ(log, (std::vector<std::string>{"fetch failed", "defaults"}));
  EXPECT_EQ(c.GetInt64("LEVEL_SHOW_LUCKY_SPIN"), 5);
}

}  // namespace
