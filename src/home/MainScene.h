#pragma once
// The home screen: the coin and heart totals, the ball in its skin and its avatar, the level
// label and the bar towards the next boss, the treasure keys and the lucky-spin timer. After
// a level it plays the result (victory and a coin shower with the double-reward offer, or
// the defeat) and asks for the follow-up popups; its buttons start the next level behind an
// iris, open the popups, ask for the home adverts and open the room decoration.
//
// It talks to the rest of the game only through the hub (MainController) and the profile.
#include <optional>
#include <string>
#include <vector>

#include "core/LevelResult.h"
#include "core/PopupType.h"
#include "platform/event/Subscriptions.h"
#include "platform/math/Math.h"
#include "platform/render/IrisMask.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/time/Routine.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SkeletonGraphic.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

class MainScene : public rh::Component {
 public:
  RH_COMPONENT_TYPE(MainScene)

  static constexpr float S_TIME_POPUP_DELAY = 0.5f;   // a won level's follow-ups come this much later
  static constexpr float S_TIME_MUSIC_WIN = 4.0f;     // the home music returns after a win
  static constexpr float S_TIME_MUSIC_FAIL = 3.5f;    // … and after a loss
  static constexpr float S_IRIS_OPEN = 3000;          // the iris window's side before Play
  static constexpr float S_IRIS_HOLD = 450;

  // Scene references.
  rh::Ref<rh::GameObject> m_maskObject;
  rh::Ref<rh::IrisMask> m_mask;
  rh::Ref<rh::GameObject> m_mainPanel;
  rh::Ref<rh::Text> m_textCoin;
  rh::Ref<rh::Text> m_textHeart;
  rh::Ref<rh::UIImage> m_avatar;
  rh::Ref<rh::SkeletonGraphic> m_ball;
  rh::Ref<rh::GameObject> m_objComplete;
  rh::Ref<rh::GameObject> m_objFail;
  rh::Ref<rh::GameObject> m_buttonPlay;
  rh::Ref<rh::Transform> m_coinCompletePos;
  rh::Ref<rh::RectTransform> m_coinCompleteHolder;  // holds a hidden template child "coin"
  rh::Ref<rh::Transform> m_coinCompleteFinishPos;
  rh::Ref<rh::Text> m_textLevel;                    // its parent is the label's frame
  rh::Ref<rh::Text> m_textTimeLuckySpin;
  rh::Ref<rh::Slider> m_levelProgress;
  rh::Ref<rh::UIImage> m_bossAvatar;
  rh::Ref<rh::GameObject> m_noVideoAds;
  rh::Ref<rh::GameObject> m_bonusHeart;             // children "icon", "text-heart-value"
  rh::Ref<rh::GameObject> m_bonusCoin;              // children "icon", "text-coin-value"
  rh::Ref<rh::ParticleSystem> m_effectWin;
  rh::Ref<rh::GameObject> m_trySkinUi;
  std::vector<rh::Sprite> m_spriteBoss;             // named like the boss levels
  rh::Ref<rh::GameObject> m_objectKeys;             // one image per treasure-key slot
  std::vector<rh::Sprite> m_spriteKeys;             // [0] a key owned, [1] an empty slot
  rh::Ref<rh::GameObject> m_buttonDecor;

  // State.
  bool m_stop = false;  // Play was pressed (the scene is reloaded for the next visit)
  std::vector<rh::Ref<rh::GameObject>> m_coins;
  int m_currentCoins = 0;
  rh::TweenHandle m_coinTween;
  rh::Vec3 m_startPosNoVideo{0, 0, 0};

  void Awake() override;
  void Start() override;

  // Hub events.
  void OnOpenPopup(PopupType type, std::optional<std::string> data);
  void OnShow();
  void OnUpdateCoin(int coin);
  void OnChangeSkin(int oldSkin, int newSkin);
  void OnTrySkin(int skin);
  void OnUpdateHeart(int heart, std::optional<rh::Vec3> itemPos);
  void OnUpdateLevelResult(std::optional<LevelResult> result);
  void OnNoVideoAds();
  void OnBonusHeart(int heart);
  void OnBonusCoin(int coin);
  // Also the decline control of the level-complete group: the double-reward offer goes and
  // Play comes back.
  void OnResetUi();
  void OnUpdateSpin();
  void OnUpdateKey();

  // Buttons.
  void PlayOnclick();
  void ShopOnclick();
  void DailyRewardOnclick();
  void LuckySpinOnclick();
  void HeartAdsOnclick();
  void CoinAdsOnclick();
  void SkipLevelOnclick();
  void X2LevelRewardOnclick();
  void X2FreeLevelRewardOnclick();
  void EditThemeOnclick();

  // The real-time countdown to the next free spin; one at a time.
  void ScheduleLuckySpin();
  bool luckySpinCounting() const { return luckySpin_.IsRunning(); }

 private:
  void Listen();
  void ShowLevelComplete(const LevelResult& r);
  void SetBallAnimation(const std::string& name);
  void ShowCoins(int coins);
  rh::GameObject* CompleteChild(const char* path) const;
  rh::Routine FollowUps(LevelResult r);
  rh::Routine ShowDecline();
  rh::Routine MusicAfter(float seconds);
  rh::Routine CreateCompleteCoin(int n);
  rh::Routine CoinMoveFinish();
  rh::Routine BonusCoinNotice(int coin);
  rh::Routine BonusHeartNotice(int heart);
  rh::Routine LuckySpinCountdown();

  bool configured_ = false;
  rh::RoutineHandle decline_, luckySpin_, bonusCoin_, bonusHeart_;
  rh::Ref<rh::GameObject> rainCoin_, bonusRain_;
  rh::Subscriptions subs_;
};
