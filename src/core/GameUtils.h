#pragma once
// Helpers shared by the screens: coin amounts as the player reads them, and the content
// encryption.
//
//   GameUtils::DecryptString(text, GameConstant::DECODE_STRING, 256,
//                            [](rh::crypto::DecryptResult r) { if (r.ok) Use(r.plain); });
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/crypto/ResourceCipher.h"

class GameUtils {
 public:
  // "vi" for a Vietnamese device, otherwise "en-US".
  static std::string GetLanguageString(const std::string& deviceLanguage);
  // Integer with thousands groups in the device's culture: 1,234,567 or 1.234.567.
  static std::string CoinToString(int coin);
  static std::string CoinToString(int coin, const std::string& culture);

  // The resource text of plainText. Throws std::invalid_argument for a key size other than 256
  // or text that is not UTF-8.
  static std::string EncryptString(const std::string& plainText, const std::string& passPhrase, int keySize);
  // Decrypts on a background thread; `then` runs later on the main thread with the plain text,
  // or with ok false and a one-line error.
  static void DecryptString(std::string cipherText, std::string passPhrase, int keySize,
                            std::function<void(rh::crypto::DecryptResult)> then);
  static rh::crypto::DecryptResult DecryptStringNow(const std::string& cipherText, const std::string& passPhrase,
                                                    int keySize);
  // 32 bytes from the secure random source.
  static std::vector<uint8_t> Generate256BitsOfRandomEntropy();
};
