/*
 * Looks up slots, pictures and prices, and loads and saves the player's choices for each slot. A
 * slot has two preference entries built from its name: the saved choice and a comma-separated list
 * of unlocked ones. The price rules work on plain arguments and never read the store.
 */
#include "home/ThemeRules.h"

#include <algorithm>

#include "core/GameConstant.h"
#include "platform/prefs/PreferenceStore.h"

namespace {
std::string ThemeKey(const DecorSlot& slot) { return std::string(GameConstant::PREF_THEME) + slot.name; }
std::string UnlockKey(const DecorSlot& slot) { return std::string(GameConstant::PREF_THEME_UNLOCK) + slot.name; }

std::string Join(const std::vector<std::string>& list) {
  std::string out;
  // The comma goes before each item but the first: "" and "A2" give ",A2", which LoadUnlocked
  // splits into the same two entries. A choice name must therefore contain no comma.
  for (size_t i = 0; i < list.size(); ++i) out += (i ? "," : "") + list[i];
  return out;
}
}  // namespace

const DecorSlot* ThemeRules::FindSlot(std::string_view name) {
  for (const DecorSlot& s : kDecorSlots)
    if (name == s.name) return &s;
  return nullptr;
}

std::string ThemeRules::ChoiceName(const rh::Sprite& sprite) {
  const std::string& n = sprite.name();
  const size_t slash = n.rfind('/');
  return slash == std::string::npos ? n : n.substr(slash + 1);
}

rh::Sprite ThemeRules::FindChoice(const std::vector<rh::Sprite>& set, const std::string& choice) {
  if (choice.empty()) return {};
  for (const rh::Sprite& s : set)
    if (s && ChoiceName(s) == choice) return s;
  return {};
}

std::string ThemeRules::SavedChoice(const DecorSlot& slot) {
  return rh::Prefs().GetString(ThemeKey(slot), slot.defaultChoice);
}

void ThemeRules::SaveChoice(const DecorSlot& slot, const std::string& choice) {
  rh::Prefs().SetString(ThemeKey(slot), choice);
  rh::Prefs().Save();
}

std::vector<std::string> ThemeRules::LoadUnlocked(const DecorSlot& slot) {
  const std::string text = rh::Prefs().GetString(UnlockKey(slot), slot.defaultChoice);
  std::vector<std::string> out;
  size_t start = 0;
  // Runs once more than there are commas, so empty text still gives one entry. For "a,b" the first
  // pass takes "a", then start is 2 and the rest is "b".
  for (;;) {
    const size_t comma = text.find(',', start);
    out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

bool ThemeRules::Unlock(const DecorSlot& slot, std::vector<std::string>& unlocked, const std::string& choice) {
  if (std::find(unlocked.begin(), unlocked.end(), choice) != unlocked.end()) return false;
  unlocked.push_back(choice);
  // The whole list is rewritten, so the caller must pass the slot's complete list or the other
  // unlocks are lost.
  rh::Prefs().SetString(UnlockKey(slot), Join(unlocked));
  rh::Prefs().Save();
  return true;
}

const DecoInfo* ThemeRules::FindEntry(const std::vector<DecoInfo>& entries, const std::string& choice) {
  for (const DecoInfo& d : entries)
    if (d.sprite_name == choice) return &d;
  return nullptr;
}

DecoControls ThemeRules::ControlsFor(const DecoInfo* entry, bool unlocked, int coins) {
  DecoControls c;
  // The defaults of DecoControls already are the select-only answer.
  if (!entry || unlocked) return c;
  c.select = false;
  c.get = true;
  c.buy = entry->price > 0;
  // With a price of 500 and 300 coins the buy button is shown but inactive; with a price of 0 it
  // is hidden.
  c.buyInteractable = c.buy && coins >= entry->price;
  c.price = entry->price;
  return c;
}

bool ThemeRules::CanBuy(const DecoInfo* entry, bool unlocked, int coins) {
  return entry && !unlocked && entry->price > 0 && coins >= entry->price;
}
