#pragma once
// The lucky wheel's prizes by sector code "1" … "10": what each grants, the icon and text
// of the result, and the advert that grants it a second time (none for the skin).
#include <optional>
#include <string>

#include "services/AdsManager.h"

struct LuckySpinPrize {
  int coin = 0;
  int heart = 0;
  bool skin = false;        // a premium skin, drawn when the prize is shown
  const char* icon = "";    // child of the result's "content"
  const char* text = "";    // the result text; it names what is granted
  const char* advert = "";  // placement of the second time; "" for none
  AdsPayload payload;       // its data

  // Coins, then hearts, through the hub (the skin is the caller's: it has to be drawn).
  void Grant() const;

  // Null for a code that is no sector's ("" included).
  static const LuckySpinPrize* Find(const std::string& code);
};
