#pragma once
// The decoration catalogue: what each choice of a room slot costs. One list per slot under the
// slot's catalogue key; a choice without an entry is free, and a price of 0 or less means the
// choice is only unlocked by watching an advert.
#include <optional>
#include <string>
#include <vector>

struct DecoInfo {
  std::string sprite_name;  // the choice it prices
  int price = 0;            // coins; 0 or less: advert only
};

struct ThemeInfo {
  std::vector<DecoInfo> wall, bed, curtains, deco_right, deco_left, deco, paint;

  // The list of a catalogue key ("wall", "deco_left", ...); empty for an unknown key.
  const std::vector<DecoInfo>& ForKey(const std::string& catalogueKey) const;

  // Keys are matched by name and unknown keys ignored; an entry or value of the wrong kind is
  // skipped with one line on stderr. Empty when the text is not a JSON object at all (also
  // one line on stderr): without prices the editor cannot run.
  static std::optional<ThemeInfo> Parse(const std::string& text);
};
