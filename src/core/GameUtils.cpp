/*
 * Formats coin amounts and passes encryption work to the platform's cipher. The short CoinToString
 * looks up the device language and leaves the grouping to the long one, which depends on its
 * arguments alone.
 */
#include "core/GameUtils.h"

#include "platform/app/MainThread.h"
#include "platform/crypto/Random.h"
#include "platform/device/Device.h"

std::string GameUtils::GetLanguageString(const std::string& deviceLanguage) {
  return deviceLanguage == "Vietnamese" ? "vi" : "en-US";
}

std::string GameUtils::CoinToString(int coin) {
  return CoinToString(coin, GetLanguageString(rh::Device::Info().language));
}

// Any culture other than "vi" gets commas.
std::string GameUtils::CoinToString(int coin, const std::string& culture) {
  const char separator = culture == "vi" ? '.' : ',';
  // Widened so that the lowest int has a magnitude.
  const int64_t value = coin;
  std::string digits = std::to_string(value < 0 ? -value : value);
  std::string out;
  // Room for the digits, the separators and a sign: 7 + 2 + 1 = 10 for -1,234,567.
  out.reserve(digits.size() + digits.size() / 3 + 1);
  if (value < 0) out += '-';
  for (size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in where the digits left are a multiple of three: in 1234567 before the 2
    // (six left) and the 5 (three left). The test on i keeps 123456 from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

std::string GameUtils::EncryptString(const std::string& plainText, const std::string& passPhrase, int keySize) {
  return rh::crypto::EncryptResource(plainText, passPhrase, keySize);
}

void GameUtils::DecryptString(std::string cipherText, std::string passPhrase, int keySize,
                              std::function<void(rh::crypto::DecryptResult)> then) {
  // The texts move into the task, so it does not depend on the caller's strings. An empty callback
  // is replaced by one that does nothing, because calling an empty std::function throws.
  rh::RunInBackground<rh::crypto::DecryptResult>(
      [cipherText = std::move(cipherText), passPhrase = std::move(passPhrase), keySize] {
        return rh::crypto::DecryptResource(cipherText, passPhrase, keySize);
      },
      then ? std::move(then) : [](rh::crypto::DecryptResult) {});
}

// Does the work on the calling thread, which waits for it.
rh::crypto::DecryptResult GameUtils::DecryptStringNow(const std::string& cipherText, const std::string& passPhrase,
                                                      int keySize) {
  return rh::crypto::DecryptResource(cipherText, passPhrase, keySize);
}

std::vector<uint8_t> GameUtils::Generate256BitsOfRandomEntropy() { return rh::crypto::RandomBytes(32); }
