#pragma once
// What the skin store's three kinds of row share: showing and hiding their parts (any of them
// may be missing from a row template), the ball preview in the row's skin, and the adverts.
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/SkeletonGraphic.h"
#include "platform/ui/Text.h"

class StoreRowParts {
 public:
  static void Show(const rh::Ref<rh::GameObject>& part, bool on);
  static void SetText(const rh::Ref<rh::Text>& text, const std::string& value);
  // The preview wears the skin (its name is the skin number).
  static void Preview(const rh::Ref<rh::SkeletonGraphic>& view, int skin);
  // The label of the coin advert: what it pays, whatever the catalogue says.
  static std::string CoinAdsLabel();

  static void RequestTry(int skin);
  static void RequestGetFree(int skin);
  static void RequestCoins();
};
