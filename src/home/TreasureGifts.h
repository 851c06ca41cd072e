#pragma once
// The draws of the treasure popup: which kinds of prize the closed chests hold, and what a
// heart or coin chest gives when it is opened.
#include <vector>

class TreasureGifts {
 public:
  enum Kind { Skin = 1, Hearts = 2, Coins = 3 };

  // One skin, then for every further chest coins or hearts with an even chance.
  static std::vector<int> Build(int chestCount);
  // 1 … 3 hearts, each equally likely.
  static int DrawHearts();
  // 100 … 500 drawn whole and cut to hundreds: 100, 200, 300, 400 (100/401 each) or 500 (1/401).
  static int DrawCoins();
  // A position in a list of `size` (0 for an empty one).
  static int DrawIndex(int size);
};
