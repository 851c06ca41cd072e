#pragma once
// The game-wide hub: screens raise and observe these events instead of calling each other,
// and the commands change the profile, save it, then announce the change.
//
//   subs_.Add(MainController::updateCoinEvent, this, &MainScene::OnUpdateCoin);  // in Awake
//   MainController::UpdateCoin(500);
// (subs_ is the component's rh::Subscriptions: it detaches the handler when the scene goes.)
#include <optional>
#include <string>

#include "core/LevelResult.h"
#include "core/PopupType.h"
#include "core/TraceFormats.h"
#include "platform/event/Event.h"
#include "platform/math/Math.h"

class MainController {
 public:
  // Events, in declaration order. The popup data is the store catalogue text for the store
  // and absent for every other popup.
  static inline rh::Event<PopupType, std::optional<std::string>> openPopupEvent{"openPopupEvent"};
  static inline rh::Event<PopupType> closePopupEvent{"closePopupEvent"};
  static inline rh::Event<> showMainUIEvent{"showMainUIEvent"};
  static inline rh::Event<int> updateCoinEvent{"updateCoinEvent"};
  static inline rh::Event<int, std::optional<rh::Vec3>> updateHeartEvent{"updateHeartEvent"};
  static inline rh::Event<int> updateStoreSkinEvent{"updateStoreSkinEvent"};
  static inline rh::Event<int, int> changeSkinEvent{"changeSkinEvent"};
  static inline rh::Event<std::optional<LevelResult>> updateLevelResultEvent{"updateLevelResultEvent"};
  static inline rh::Event<> claimX2DailyRewardEvent{"claimX2DailyRewardEvent"};
  static inline rh::Event<> showDailyRewardEvent{"showDailyRewardEvent"};
  static inline rh::Event<> noVideoRewardEvent{"noVideoRewardEvent"};
  static inline rh::Event<int> bonusHeartEvent{"bonusHeartEvent"};
  static inline rh::Event<int> bonusCoinEvent{"bonusCoinEvent"};
  static inline rh::Event<> resetUiEvent{"resetUiEvent"};
  static inline rh::Event<bool> activeLoadingEvent{"activeLoadingEvent"};
  static inline rh::Event<int> trySkinUIEvent{"trySkinUIEvent"};
  static inline rh::Event<> updateSpinCountEvent{"updateSpinCountEvent"};
  static inline rh::Event<> doLuckySpinRequestEvent{"doLuckySpinRequestEvent"};
  static inline rh::Event<> updateKeyTreasureEvent{"updateKeyTreasureEvent"};
  static inline rh::Event<bool> editThemeEvent{"editThemeEvent"};
  static inline rh::Event<> unlockThemeEvent{"unlockThemeEvent"};

  // What the hub asks of the layers above core/; each fills its part in when the program starts:
  // the analytics of a skin bought or tried (services/TrackingManager.cpp) and the switch to the
  // level scene (startup/GameAssetManager.cpp). An unset hook does nothing.
  struct Hooks {
    void (*skinUnlocked)(int skin);
    void (*skinTried)(int skin);
    void (*openSceneLevel)();
  };
  static inline Hooks hooks{};

  static void LoadConfig(const std::string& storeConfig);
  // False (and on the way to the "Loading" scene) until the catalogue has been handed over.
  static bool ConfigLoaded();
  static void UpdateUI();
  static void OpenPopup(PopupType type);
  static void ClosePopup(PopupType type);
  static void ShowMainUI();
  static void UpdateCoin(int coin);
  static void UpdateHeart(int heart, std::optional<rh::Vec3> itemPos);
  // Nothing happens when the balance is short. The skin is owned, not selected.
  static void BuyCoinSkin(int coin, int skin);
  static void SelectSkin(int skin);
  static void TrySkin(int skin);
  static void TrySkinUI(int skin);
  static void ClaimX2DailyReward();
  static void CheckAndShowDailyReward();
  static void ShowNoVideoReward();
  static void SkipLevel();
  static void X2LevelReward();
  static void BonusCoin(int coin);
  static void BonusHeart(int heart);
  static void ActiveLoading(bool active);
  static void UpdateSpin(int quantity);
  static void DoLuckySpin();
  static void UpdateKeyTreasure(int key);
  static void EditTheme(bool edit);
  static void UnlockTheme();

  // Detaches every handler of every event (tests).
  static void ClearAllEvents();
};
