#pragma once
// What every place that offers one skin shares: the three panels under the home ball and the
// three kinds of store row. Each keeps its catalogue entry, shows itself again whenever that
// skin is bought, unlocked, put on or taken off anywhere (once it has been shown), and has the
// select and 500-coin advert buttons. `Derived` shows itself with
// Init(config, owned, selected) and calls Keep(config) there.
#include "core/GameConstant.h"
#include "core/MainController.h"
#include "home/SkinOwnership.h"
#include "home/StoreRowParts.h"
#include "platform/event/Subscriptions.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "services/SoundManager.h"

template <class Derived, class Config, SkinKind Kind>
class SkinChoice : public rh::Component {
 public:
  rh::Ref<rh::GameObject> m_buttonSelect;
  rh::Ref<rh::GameObject> m_buttonTry;
  Config m_config;

  void OnclickSelect() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    MainController::SelectSkin(m_config.skin);
  }
  void OnclickAds() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    StoreRowParts::RequestCoins();
  }

  void Awake() override {
    subs_.Add(MainController::updateStoreSkinEvent, this, &SkinChoice::OnUpdateStoreSkin);
    subs_.Add(MainController::changeSkinEvent, this, &SkinChoice::OnChangeSkin);
  }

 protected:
  void Keep(const Config& config) {
    m_config = config;
    shown_ = true;
  }

 private:
  void Refresh() {
    static_cast<Derived*>(this)->Init(m_config, SkinOwnership::IsOwned(Kind, m_config.skin),
                                      SkinOwnership::IsSelected(m_config.skin));
  }
  void OnUpdateStoreSkin(int skin) {
    if (shown_ && skin == m_config.skin) Refresh();
  }
  void OnChangeSkin(int oldSkin, int newSkin) {
    if (shown_ && (oldSkin == m_config.skin || newSkin == m_config.skin)) Refresh();
  }

  bool shown_ = false;
  rh::Subscriptions subs_;
};
