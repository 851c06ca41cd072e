#pragma once
// The store catalogue: every skin the game offers and how it is obtained. Parsed from the
// catalogue JSON text whenever a screen needs it; field names are the JSON keys.
#include <string>
#include <vector>

struct PremiumSkinConfig {
  int id = 0;
  int skin = 0;
  int coin_ads = 0;  // coins on the entry's coin-advert button
};

struct CoinSkinConfig {
  int id = 0;
  int price = 0;
  int skin = 0;
  int coin_ads = 0;
};

struct RescueSkinConfig {
  int id = 0;
  int skin = 0;
  int level = 0;  // map level whose completion earns the skin
  int coin_ads = 0;
};

struct StoreConfig {
  std::vector<PremiumSkinConfig> premium_skins;
  std::vector<CoinSkinConfig> coin_skins;
  std::vector<RescueSkinConfig> rescue_skins;

  // Keys are matched by name; a missing key leaves 0 or an empty list and unknown keys are
  // ignored. Text that is not a JSON object reads as "{}", and a value of the wrong kind as
  // if it were missing; each such problem writes one line to stderr.
  static StoreConfig Parse(const std::string& text);
};
