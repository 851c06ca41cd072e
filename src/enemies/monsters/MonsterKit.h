#pragma once
// What the monsters share: their skeletal animation played on track 0 and heard until the
// monster goes, their death (silenced, switched off, replaced by a death effect) and the flight
// of the path fliers.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationListener.h"
#include "platform/anim/TrackEntry.h"
#include "platform/math/Math.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"

// Plays `name` on track 0; null (and nothing changes) when the animation is gone, not set up
// yet, or has no such animation.
std::shared_ptr<rh::TrackEntry> PlayAnimation(const rh::Ref<rh::SkeletonAnimation>& animation, const std::string& name,
                                              bool loop);

// The completions and named events of every animation a skeleton plays, heard from Listen()
// until this member goes with its component (or Stop()). The skeleton may go first.
//   listening_.Listen(m_animation.get(), {.complete = [self](rh::TrackEntry& e) { ... }});
class AnimationListening {
 public:
  AnimationListening() = default;
  AnimationListening(const AnimationListening&) = delete;
  AnimationListening& operator=(const AnimationListening&) = delete;
  ~AnimationListening() { Stop(); }
  // False when the skeleton is missing or not set up yet (it sets itself up in its Awake).
  bool Listen(rh::SkeletonAnimation* animation, rh::AnimationListener listener);
  void Stop();
  bool listening() const { return token_ != 0; }

 private:
  rh::Ref<rh::SkeletonAnimation> animation_;
  rh::ListenerToken token_ = 0;
};

// "ball-hurt-enemi" at a monster that has just been killed, heard 10 units away.
void PlayKilledSound(const rh::Component& monster);

// A killed monster goes quiet and harmless: PlayKilledSound, the radial force fields and the
// colliders of its own object off, and `hide` hidden.
void SilenceMonster(rh::Component& monster, rh::GameObject* hide);

// The monster's death effect under its parent, at its local position plus `offset`, and the
// monster destroyed.
void ReplaceWithEffect(rh::Component& monster, const rh::TemplateRef& effect, rh::Vec3 offset = {0, 0, 0});

// The path fliers: placed at the first waypoint, then along the waypoints and back for ever,
// `moveTime` seconds for the whole path at one speed (straight segments; the node is not
// turned). An empty path leaves the node where it is.
void FlyAlongPath(rh::Transform* node, const std::vector<rh::Vec3>& path, float moveTime);
