#pragma once
// The level scene's controller and head-up display: starts the level run, opens the iris
// around the ball, keeps the HUD in step with the run (target counter, health, door keys,
// treasure keys, hearts, avatar, boss bar), slides the skip-level button, and opens the pause,
// revive and boost panels.
#include <optional>
#include <vector>

#include "platform/event/Subscriptions.h"
#include "platform/math/Math.h"
#include "platform/render/IrisMask.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/SkeletonGraphic.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "play/TargetType.h"

class PanelBoostItems;
class PanelRivive;

class GamePlayScene : public rh::Component {
 public:
  RH_COMPONENT_TYPE(GamePlayScene)

  rh::Ref<rh::UIImage> m_avatar;
  rh::Ref<rh::Text> m_textPoint;
  rh::Ref<rh::Slider> m_sliderPoint;
  rh::Ref<rh::GameObject> m_panelPause;
  rh::Ref<rh::GameObject> m_panelRivive;
  rh::Ref<rh::GameObject> m_maskObject;
  rh::Ref<rh::IrisMask> m_mask;
  rh::Ref<rh::UIImage> m_healthProgress;
  rh::Ref<rh::GameObject> m_starTarget;
  rh::Ref<rh::GameObject> m_ballTarget;
  rh::Ref<rh::UIImage> m_bossTarget;
  rh::Ref<rh::GameObject> m_keyTarget;
  rh::Ref<rh::SkeletonGraphic> m_effectKey;
  rh::Ref<rh::Text> m_textKey;
  rh::Ref<rh::Text> m_textHeart;
  rh::Ref<rh::GameObject> m_noVideoAds;
  rh::Ref<PanelBoostItems> m_panelBoostItems;
  rh::Ref<rh::GameObject> m_objectTreasureKeys;
  std::vector<rh::Sprite> m_spriteKeys;  // [0] a collected treasure key, [1] an empty slot
  rh::Ref<rh::GameObject> m_buttonSkipLevel;
  rh::Ref<rh::GameObject> m_player;
  bool m_ready = false;
  int m_keyQuantity = 0;
  int m_maxPoint = 0;
  bool m_bossLevel = false;
  rh::Vec3 m_startPosNoVideo{0, 0, 0};
  float m_startXButtonSkipLevel = 0;

  // The target icon now shown (flying icons head for it) and the door-key icon.
  static inline rh::Ref<rh::GameObject> pointTarget;
  static inline rh::Ref<rh::GameObject> keyTarget;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  // The pause panel may open now (the level is open, no revive offer or boosts are up).
  bool CanPause() const;

  void InitUI(int maxPoint);
  void OnUpdatePoint(int remainPoint, std::optional<rh::Vec3> startPos, int direction);
  void UpdatePointProgres(int r);
  void OnUpdateHealth(float percent);
  void OnTargetUpdate(TargetType type);
  void OnActiveKey(int count);
  void ActiveKey();
  void OnReady();
  void OnShowRevive(int time);
  void OnActiveBoss(rh::Sprite avatar, bool activeItem);
  void OnUpdateTreasureKey(int value, std::optional<rh::Vec3> startPos, int direction);
  void OnShowSkipLevel(bool active);
  void OnUpdateHeart(int value, std::optional<rh::Vec3> itemPos);
  void OnNoVideoAds();
  void OnChangeSkin(int oldSkin, int skin);

  void ShowPanelPauseOnclick();
  void RestartOnclick();
  void SkipLevelOnclick();

 private:
  void Listen();
  void CentreIrisOnBall();
  rh::Routine OpenIris();
  rh::Routine NoVideoNotice();
  void ShowKeyIcons();
  rh::GameObject* FindPlayer() const;
  bool configured_ = false;
  bool effectKeyListening_ = false;
  rh::TweenHandle sliderTween_;
  rh::TweenHandle keyFlight_, heartFlight_;
  rh::RoutineHandle noVideo_;
  rh::Subscriptions subs_;
};
