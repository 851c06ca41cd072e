/*
 * Holds the fixed prize table and finds a row by its code. A caller looks a prize up with Find,
 * shows its icon and text, and calls Grant to pay out the coins and hearts.
 */
#include "home/LuckySpinPrize.h"

#include <array>
#include <utility>

#include "core/GameConstant.h"
#include "core/MainController.h"

namespace {

using G = GameConstant;

// The same n fills the amount and the advert's payload, so the two agree; the text is written by
// hand and has to be kept in step.
LuckySpinPrize Coins(int n, const char* icon, const char* text) {
  return {n, 0, false, icon, text, G::ADS_COIN_ONLY, AdsPayload{n}};
}
LuckySpinPrize Hearts(int n, const char* icon, const char* text) {
  return {0, n, false, icon, text, G::ADS_HEART_ONLY, AdsPayload{n}};
}

const std::array<std::pair<const char*, LuckySpinPrize>, 10>& Table() {
  // Built on the first call and kept until the program ends, so the pointers Find returns stay
  // valid.
  static const std::array<std::pair<const char*, LuckySpinPrize>, 10> table = {{
      {"1", Coins(100, "icon-coin", "YOU GOT\n+100 COINS")},
      {"2", Hearts(1, "icon-heart", "YOU GOT\n+1 HEART")},
      {"3", Coins(200, "icon-coin-big", "YOU GOT\n+200 COINS")},
      {"4", Hearts(2, "icon-heart-big", "YOU GOT\n+2 HEARTS")},
      {"5", Coins(100, "icon-coin", "YOU GOT\n+100 COINS")},
      {"6", {500, 2, false, "icon-coin-heart", "YOU GOT\n+500 COINS\n+2 HEARTS", G::ADS_COIN_HEART,
             AdsPayload{std::map<std::string, int>{{"coin", 500}, {"heart", 2}}}}},
      {"7", Coins(500, "icon-coin-big", "YOU GOT\n+500 COINS")},
      {"8", Hearts(1, "icon-heart", "YOU GOT\n+1 HEART")},
      {"9", Coins(100, "icon-coin", "YOU GOT\n+100 COINS")},
      {"10", {0, 0, true, "icon-skin", "YOU GOT\n 1 SKIN", "", AdsPayload{}}},
  }};
  return table;
}

}  // namespace

void LuckySpinPrize::Grant() const {
  // A zero amount makes no hub call, so the skin prize changes neither total here.
  if (coin) MainController::UpdateCoin(coin);
  if (heart) MainController::UpdateHeart(heart, std::nullopt);
}

const LuckySpinPrize* LuckySpinPrize::Find(const std::string& code) {
  for (const auto& [c, prize] : Table())
    if (code == c) return &prize;
  return nullptr;
}
