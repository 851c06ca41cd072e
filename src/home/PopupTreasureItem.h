#pragma once
// One treasure chest: a closed chest that idles until it is opened with a key, then plays its
// opening and shows the prize it held (a picture and "+" the amount).
#include <string>

#include "platform/anim/AnimationListener.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/ui/SkeletonGraphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

class PopupTreasureItem : public rh::Component {
 public:
  RH_COMPONENT_TYPE(PopupTreasureItem)

  static constexpr const char* ANIM_IDLE = "idle";
  static constexpr const char* ANIM_OPEN = "open";
  static constexpr int S_FRAMES_IDLE = 2;  // the idle starts this many frames after a reset

  rh::Ref<rh::SkeletonGraphic> m_cover;  // child "cover"
  rh::Ref<rh::GameObject> m_gift;        // child "fx"
  rh::Ref<rh::UIImage> m_giftIcon;       // "fx/icon"
  rh::Ref<rh::Text> m_text;              // "fx/text"

  // Closed again, for a new opening of the popup.
  void Init();
  // Opens the chest showing `sprite` and, when above 0, "+" quantity.
  void Open(const rh::Sprite& sprite, int quantity);
  bool opened() const { return opened_; }

  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void FindParts();
  void Listen();
  void OnCoverComplete(const std::string& animation);
  int idleIn_ = -1;  // frames until the idle starts; -1: none due
  bool opened_ = false;
  rh::ListenerToken listener_ = 0;
};
