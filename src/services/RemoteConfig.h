#pragma once
// Copies the remote settings into MainModel once per start: defaults registered on creation,
// a fresh fetch when it starts, activation (also after a failed fetch), then the reads.
#include <string>
#include <vector>

#include "platform/scene/Component.h"

class RemoteConfig : public rh::Component {
 public:
  RH_COMPONENT_TYPE(RemoteConfig)

  static constexpr const char* KEY_MAP_SORT_ORDER = "MAP_SORT_ORDER";
  static constexpr const char* KEY_TIME_DELAY_NOTHANKS = "TIME_DELAY_NOTHANKS";
  static constexpr const char* KEY_FORCE_PLAY_BEGIN = "FORCE_PLAY_BEGIN";
  static constexpr const char* KEY_SHOW_POPUP_RATE_US = "LEVEL_SHOW_POPUP_RATE_US";
  static constexpr const char* KEY_SHOW_LUCKY_SPIN = "LEVEL_SHOW_LUCKY_SPIN";
  static constexpr const char* KEY_SHOW_X2_LEVEL_REWARD = "LEVEL_SHOW_X2_LEVEL_REWARD";
  static constexpr const char* KEY_SHOW_SPECIAL_SHOP = "SHOW_SPECIAL_SHOP";
  static constexpr const char* KEY_SHOW_ADS_BANNER = "SHOW_ADS_BANNER";
  static constexpr const char* KEY_SHOW_DECOR = "SHOW_DECOR";

  void Awake() override;
  void Start() override;

  // A list travels as one text: blank text is the empty list, anything else is split at every
  // comma and the pieces are kept as they are (" b" stays " b").
  static std::vector<std::string> ParseList(const std::string& text);

 private:
  static void OnFetched(bool ok);
  static void OnActivated(bool ok);
};
