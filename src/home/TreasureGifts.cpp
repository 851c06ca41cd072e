/*
 * Random draws for the treasure chests; the upper bound given to HomeRandom::Range is itself never
 * drawn.
 */
#include "home/TreasureGifts.h"

#include "home/HomeRandom.h"

std::vector<int> TreasureGifts::Build(int chestCount) {
  std::vector<int> gifts = {Skin};
  // Of the draws 0 to 9, 5 to 9 give coins and 0 to 4 hearts.
  for (int i = 1; i < chestCount; ++i) gifts.push_back(HomeRandom::Range(0, 10) > 4 ? Coins : Hearts);
  return gifts;
}

int TreasureGifts::DrawHearts() { return HomeRandom::Range(1, 4); }

// Integer division drops the remainder, so 257 becomes 2 and then 200.
int TreasureGifts::DrawCoins() { return HomeRandom::Range(100, 501) / 100 * 100; }

int TreasureGifts::DrawIndex(int size) { return HomeRandom::Range(0, size); }
