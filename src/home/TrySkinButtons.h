#pragma once
// What the three try-skin panels under the home ball share: which of select and try shows,
// and the try advert they ask for.
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class TrySkinButtons {
 public:
  // Both hidden, then select for an owned skin or try for another, unless it is selected.
  static void Show(const rh::Ref<rh::GameObject>& select, const rh::Ref<rh::GameObject>& tryButton, bool owned,
                   bool selected);
  // The try-skin advert: its reward puts the skin on; afterwards (while `owner` lives) the
  // carousel stops turning and the trial is reported.
  static void RequestTry(const rh::Object* owner, int skin);
};
