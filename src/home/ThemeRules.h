#pragma once
// The room's seven decoration slots and the rules of the decoration editor that depend only
// on data: the saved and unlocked choices in the preference store, which controls a previewed
// choice offers, and whether a coin purchase may go ahead.
//
// A choice is named after its picture's own name: the sprite "room/wall/Tuong2" is the
// choice "Tuong2" (the catalogue's sprite_name). "" is the empty choice: nothing is drawn.
#include <string>
#include <string_view>
#include <vector>

#include "home/ThemeInfo.h"
#include "platform/render/Sprite.h"

struct DecorSlot {
  const char* name;          // room node, menu button, template and preference-key suffix
  const char* catalogueKey;  // the list of the decoration catalogue
  const char* defaultChoice;
  bool nothingAllowed;       // the "nothing" choice is offered
};

// In the order the unlocked lists are read: wall, bed, curtains, deco, deco-left, deco-right, paint.
inline constexpr DecorSlot kDecorSlots[] = {
    {"wall", "wall", "Tuong1", false},         {"bed", "bed", "Giuong1", false},
    {"curtains", "curtains", "", true},        {"deco", "deco", "", true},
    {"deco-left", "deco_left", "", true},      {"deco-right", "deco_right", "", true},
    {"paint", "paint", "", true},
};

// What the editor's controls show for the previewed choice.
struct DecoControls {
  bool select = true;
  bool get = false;
  bool buy = false;
  bool buyInteractable = false;
  int price = 0;  // shown on the buy button
};

class ThemeRules {
 public:
  static const DecorSlot* FindSlot(std::string_view name);

  // The choice a picture stands for: its name after the last '/'.
  static std::string ChoiceName(const rh::Sprite& sprite);
  // The first picture of the set for a choice; empty for "" and for names not in the set.
  static rh::Sprite FindChoice(const std::vector<rh::Sprite>& set, const std::string& choice);

  // "theme-" + slot: the saved choice (the slot's default when absent).
  static std::string SavedChoice(const DecorSlot& slot);
  static void SaveChoice(const DecorSlot& slot, const std::string& choice);
  // "theme-unlock-" + slot split on ",": a stored "" (and the absent default of an optional
  // slot) reads as one empty entry.
  static std::vector<std::string> LoadUnlocked(const DecorSlot& slot);
  // Adds the choice to the list once; true (and written to the store) when it was new.
  static bool Unlock(const DecorSlot& slot, std::vector<std::string>& unlocked, const std::string& choice);

  // The first catalogue entry of the choice, or null (free choices and "").
  static const DecoInfo* FindEntry(const std::vector<DecoInfo>& entries, const std::string& choice);
  // Controls for a previewed choice: a choice with an entry that is not unlocked offers the
  // advert and, when priced above 0, the coin buy; anything else offers select only.
  static DecoControls ControlsFor(const DecoInfo* entry, bool unlocked, int coins);
  // A coin purchase goes ahead only for a priced choice that is not unlocked yet and that the
  // coins cover.
  static bool CanBuy(const DecoInfo* entry, bool unlocked, int coins);
};
