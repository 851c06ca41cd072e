#pragma once
// The shooters' rhythm (ObjectMonsterFire, ObjectMonsterFly3): the idle loop for m_timeShoot
// seconds, then "attack" once; one bullet (Shoot) at the attack's "attackready" event, the next
// round when the attack completes. Once the shooter is dead no attack starts and no bullet
// leaves. `Self` is the shooter: a component with m_animation, m_timeShoot, IsDead(), Shoot()
// and kIdle (the name of its idle loop), deriving from ShootingSchedule<Self>; it calls
// StartShooting() when it starts.
#include <string_view>

#include "enemies/monsters/MonsterKit.h"
#include "platform/scene/Object.h"
#include "platform/time/Routine.h"

template <class Self>
class ShootingSchedule {
 public:
  static constexpr const char* kAttack = "attack";
  static constexpr const char* kAttackReady = "attackready";

  rh::Routine ScheduleShoot() {
    Self& s = self();
    PlayAnimation(s.m_animation, Self::kIdle, true);
    co_await rh::Wait(s.m_timeShoot);
    if (!s.IsDead()) PlayAnimation(s.m_animation, kAttack, false);
  }

  void OnAnimEvent(rh::TrackEntry&, const rh::AnimationEvent& e) {
    if (!self().IsDead() && e.name == kAttackReady && e.animation == std::string_view(kAttack)) self().Shoot();
  }

  void OnAnimComplete(rh::TrackEntry& entry) {
    if (!self().IsDead() && entry.animationName() == kAttack) self().StartCoroutine(ScheduleShoot());
  }

 protected:
  void StartShooting() {
    rh::Ref<Self> ref(&self());
    listening_.Listen(self().m_animation.get(),
                      {.complete = [ref](rh::TrackEntry& entry) {
                         if (Self* s = ref.get()) s->OnAnimComplete(entry);
                       },
                       .event = [ref](rh::TrackEntry& entry, const rh::AnimationEvent& e) {
                         if (Self* s = ref.get()) s->OnAnimEvent(entry, e);
                       }});
    self().StartCoroutine(ScheduleShoot());
  }

 private:
  Self& self() { return static_cast<Self&>(*this); }
  AnimationListening listening_;
};
