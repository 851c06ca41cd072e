/*
 * Displays a skin on a skeleton and offers it when the ball enters: selected at once if rewards
 * are granted directly, otherwise requested through a rewarded video whose callback reports the
 * trial and removes the offer. Dressing is tried in Awake and, if that did not work, once more in
 * Start.
 */
#include "objects/ObjectAdsSkin.h"

#include "core/GameConstant.h"
#include "core/GameExtension.h"
#include "core/MainController.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FieldIO.h"
#include "play/BallRules.h"
#include "services/AdsManager.h"
#include "services/TrackingManager.h"

template <>
struct rh::EnumNames<ObjectAdsSkin::Type> {
  static const std::vector<std::pair<const char*, ObjectAdsSkin::Type>>& Get() {
    static const std::vector<std::pair<const char*, ObjectAdsSkin::Type>> names = [] {
      std::vector<std::pair<const char*, ObjectAdsSkin::Type>> n;
      // The name table holds bare pointers into these strings, so they have to live as long as the
      // table. All 28 are added before the first pointer is taken, because a growing vector may
      // move its strings and leave earlier pointers dangling.
      static std::vector<std::string> text;
      for (int i = 1; i <= 28; ++i) text.push_back("Skin_" + std::to_string(i));
      for (int i = 1; i <= 28; ++i) n.push_back({text[static_cast<size_t>(i - 1)].c_str(), ObjectAdsSkin::Type{i}});
      return n;
    }();
    return names;
  }
};

RH_REGISTER_COMPONENT(ObjectAdsSkin, RH_FIELD(m_skin), RH_FIELD_REQUIRED(m_animation));

void ObjectAdsSkin::Awake() {
  rh::SkeletonAnimation* anim = m_animation.get();
  if (anim->skeleton()) {
    anim->initialSkinName = std::to_string(skin());
    dressed_ = GameExtension::SetSkin(anim, anim->initialSkinName);
  }
}

// The skeleton may wake after this component.
void ObjectAdsSkin::Start() {
  if (!dressed_) Awake();
}

void ObjectAdsSkin::OnTriggerEnter2D(rh::Collider2D* other) {
  if (!IsBall(other)) return;
  const int s = skin();
  if (AdsManager::s_grantDirectly) {
    rh::Destroy(gameObject());
    MainController::SelectSkin(s);
    TrackingManager::WatchAdsTrySkin(s);
    return;
  }
  // The skin number is captured by value next to the Ref, so the trial can be reported even when
  // the offer no longer exists.
  rh::Ref<ObjectAdsSkin> self(this);
  if (AdsManager* ads = AdsManager::Instance.get())
    ads->ShowVideoReward(GameConstant::ADS_GAME_TRY_SKIN, s, [self, s] {
      TrackingManager::TrySkinAdsInGame(s);
      if (ObjectAdsSkin* o = self.get()) rh::Destroy(o->gameObject());
    });
}
