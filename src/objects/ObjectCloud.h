#pragma once
// A cloud the ball can stand on, for a while: a landing ball (or any box) wakes it; it holds
// m_timeShow seconds, vanishes, stays away m_timeHide seconds and comes back. A cloud still
// carrying something when it vanished goes on vanishing and coming back for the rest of the
// level run; one left while it held comes back to rest after that one time.
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/Component.h"

class ObjectCloud : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectCloud)

  enum class State { Idle = 0, Awake = 1, Show = 2, Hide = 3 };

  float m_timeShow = 5;  // seconds it holds once stepped on
  float m_timeHide = 2;  // seconds it stays away
  rh::Ref<rh::BoxCollider2D> m_collider;       // its own, found when created
  rh::Ref<rh::SkeletonAnimation> m_animation;  // its own, found when created
  State m_state = State::Idle;
  bool m_loop = false;

  void Awake() override;
  void OnCollisionEnter2D(const rh::Collision2D& collision) override;
  void OnCollisionStay2D(const rh::Collision2D& collision) override;
  void OnCollisionExit2D(const rh::Collision2D& collision) override;

  void OnAnimationComplete(const std::string& name);

 private:
  void Play(const char* name, bool loop);
  void Touched(const rh::Collision2D& collision);
  rh::Routine Fade();
  rh::Routine ShowAgain();
};
