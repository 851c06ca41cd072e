/*
 * Registers fallback values, then fetches, activates and copies the settings into MainModel's
 * static fields. Callbacks carry the order: Start begins the fetch, its completion activates, and
 * the activation's completion does the reads. Neither completion looks at its success flag, so a
 * failed step still leads to the reads.
 */
#include "services/RemoteConfig.h"

#include "core/MainModel.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Registry.h"
#include "platform/services/Services.h"

// Registered for scene content; it has no authored fields.
[[maybe_unused]] static const bool kRegistered = rh::ComponentRegistry::Register<RemoteConfig>(RemoteConfig::kTypeName, {});

void RemoteConfig::Awake() {
  rh::DontDestroyOnLoad(gameObject());
  // The value types match the getters used in OnActivated: int64_t for GetInt64, bool for GetBool,
  // and text for the two lists, whose empty default ParseList turns into an empty list.
  rh::Services::RemoteConfig().SetDefaults({
      {KEY_MAP_SORT_ORDER, std::string()},
      {KEY_TIME_DELAY_NOTHANKS, int64_t{2}},
      {KEY_FORCE_PLAY_BEGIN, true},
      {KEY_SHOW_POPUP_RATE_US, int64_t{-1}},
      {KEY_SHOW_LUCKY_SPIN, int64_t{5}},
      {KEY_SHOW_X2_LEVEL_REWARD, int64_t{5}},
      {KEY_SHOW_SPECIAL_SHOP, std::string()},
      {KEY_SHOW_ADS_BANNER, false},
      {KEY_SHOW_DECOR, false},
  });
}

void RemoteConfig::Start() { rh::Services::RemoteConfig().Fetch(0, &RemoteConfig::OnFetched); }

// The completions only touch the static profile and the service, so they are safe even if
// this object is gone by then.
void RemoteConfig::OnFetched(bool) { rh::Services::RemoteConfig().Activate(&RemoteConfig::OnActivated); }

void RemoteConfig::OnActivated(bool) {
  const rh::RemoteConfigService& s = rh::Services::RemoteConfig();
  MainModel::mapSortOrder = ParseList(s.GetString(KEY_MAP_SORT_ORDER));
  MainModel::FindNextBossLevel({});
  MainModel::levelsSpecialShop = ParseList(s.GetString(KEY_SHOW_SPECIAL_SHOP));
  MainModel::timeDelayNothanks = s.GetInt64(KEY_TIME_DELAY_NOTHANKS);
  MainModel::forcePlayBegin = s.GetBool(KEY_FORCE_PLAY_BEGIN);
  MainModel::levelShowPopupRateUs = s.GetInt64(KEY_SHOW_POPUP_RATE_US);
  MainModel::levelShowLuckySpin = s.GetInt64(KEY_SHOW_LUCKY_SPIN);
  MainModel::levelShowX2Reward = s.GetInt64(KEY_SHOW_X2_LEVEL_REWARD);
  MainModel::showAdBanner = s.GetBool(KEY_SHOW_ADS_BANNER);
  MainModel::showDecor = s.GetBool(KEY_SHOW_DECOR);
}

std::vector<std::string> RemoteConfig::ParseList(const std::string& text) {
  // Without this test the loop would turn empty text into a list holding one empty piece.
  if (text.find_first_not_of(" \t\r\n\v\f") == std::string::npos) return {};
  std::vector<std::string> list;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    // Empty pieces are kept: "a,,b," gives "a", "", "b" and "". After the last comma start equals
    // the text's length, which substr accepts and answers with an empty piece.
    list.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return list;
}
