#pragma once
// What every boss does the same way, written once. The boss classes (ObjectBoss1 …) share no
// base type and nothing in the game refers to bosses through a common type: each class keeps
// the shared fields under the same names, has the same operations, and hands the steps that
// are the same for all of them to this helper. See docs/recipes/add-a-boss.md.
//
// What a boss class brings (ObjectBoss1 is the example to copy):
//   fields      m_healthPoint, m_damage, m_hitDamage, m_timeStun, m_itemDamage, m_itemHealth,
//               m_animation, m_effectStun, m_avatar, m_collider, m_effectDead, m_ball, m_dead
//               (registered with RH_BOSS_FIELDS, then its own);
//   constants   ANIM_IDLE, ANIM_HIT, ANIM_DEAD (and its own);
//   operations  Init(), StartBoss() (a routine: idle, 2 s, its attack cycle), OnAnimComplete(entry),
//               Hurt(), Dead(), IsDead(), OnDead(), OnReady(), OnUseBoostItem(item), OnReadyPlay(),
//               OnFinish(), OnResumePlayer(); OnAnimEvent(entry, event) if it listens to events;
//   members     BossPattern pattern_ and rh::Subscriptions subs_, with `friend class BossPattern`.
//
//   void ObjectBossN::Awake()   { pattern_.Listen(*this); }                 // on creation
//   void ObjectBossN::Start()   { pattern_.Begin(*this); }                  // coins off, Init()
//   void ObjectBossN::Init()    { pattern_.Init(*this); ... }
//   void ObjectBossN::OnReady() { pattern_.Announce(*this); }
//   void ObjectBossN::OnUseBoostItem(BoostItem item) { BossPattern::UseBoost(*this, item); }
//   void ObjectBossN::OnReadyPlay() { pattern_.BeginFight(*this); }
//   void ObjectBossN::OnFinish()  { BossPattern::Freeze(*this); }
//   void ObjectBossN::OnResumePlayer() { pattern_.Resume(*this, /*moving=*/...); }
//   void ObjectBossN::OnTriggerEnter2D(rh::Collider2D* other) { BossPattern::Touch(*this, other); }
//   void ObjectBossN::Hurt()    { BossPattern::Hurt(*this); }
//   void ObjectBossN::Dead()    { BossPattern::Dead(*this); }
//   void ObjectBossN::OnDead()  { BossPattern::Remove(*this); }
//   void ObjectBossN::OnDestroy() { pattern_.End(*this); }
//
// Weak spots (ObjectBoss1Child …) call BossPattern::Strike from their contact handler.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <variant>

#include "core/BoostItems.h"
#include "core/GameConstant.h"
#include "platform/anim/TrackEntry.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/Engine.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Template.h"
#include "platform/tween/TransformTweens.h"
#include "play/BallRules.h"
#include "play/GameController.h"
#include "services/SoundManager.h"

// The shared fields, for RH_REGISTER_COMPONENT (the boss's own fields follow them).
#define RH_BOSS_FIELDS                                                                                       \
  RH_FIELD(m_healthPoint), RH_FIELD(m_damage), RH_FIELD(m_hitDamage), RH_FIELD(m_timeStun),                  \
      RH_FIELD(m_itemDamage), RH_FIELD(m_itemHealth), RH_FIELD_REQUIRED(m_animation),                        \
      RH_FIELD_REQUIRED(m_effectStun), RH_FIELD_REQUIRED(m_avatar), RH_FIELD_REQUIRED(m_collider),           \
      RH_FIELD_REQUIRED(m_effectDead)

class BossPattern {
 public:
  // The push a weak spot gives the ball that lands on it, for one physics step. On the ball's
  // mass of 80 it is 15 units/s up, the kick of a jump, so the ball bounces clear of the head.
  static constexpr rh::Vec2 kWeakSpotBounce{0, 60000};
  // Where the death effect appears, above the boss's origin.
  static constexpr float kEffectDeadLift = 0.7f;
  // The longest step of a jumping boss towards the ball.
  static constexpr float kMaxJumpStep = 5;

  // On creation: the level run's events the boss handles (detached with subs_ when it goes).
  template <class B>
  void Listen(B& boss) {
    boss.subs_.Add(GameController::readyEvent, &boss, &B::OnReady);
    boss.subs_.Add(GameController::useBoostItemEvent, &boss, &B::OnUseBoostItem);
    boss.subs_.Add(GameController::readyPlayEvent, &boss, &B::OnReadyPlay);
    boss.subs_.Add(GameController::stopPlayerEvent, &boss, &B::OnFinish);
    // A ball revived at a checkpoint only resumes; the fight must go on with it.
    boss.subs_.Add(GameController::resumePlayerEvent, &boss, &B::OnResumePlayer);
  }

  // When the boss starts: the level's coins go for the fight, then Init().
  template <class B>
  void Begin(B& boss) {
    GameController::ActiveCoin(false);
    boss.Init();
  }

  // The shared part of Init(): the stun marker hidden, the ball found, the skeleton heard
  // (completions always, named events when the boss has OnAnimEvent).
  template <class B>
  void Init(B& boss) {
    boss.m_effectStun->SetActive(false);
    boss.m_ball = rh::Ref<rh::GameObject>(FindBall(boss.gameObject()->scene()));
    rh::AnimationState* state = boss.m_animation->animationState();
    if (!state || listener_) return;
    rh::Ref<B> self(&boss);
    rh::AnimationListener listener;
    listener.complete = [self](rh::TrackEntry& entry) {
      if (B* b = self.get()) b->OnAnimComplete(entry);
    };
    if constexpr (requires(B& b, rh::TrackEntry& e, const rh::AnimationEvent& ev) { b.OnAnimEvent(e, ev); }) {
      listener.event = [self](rh::TrackEntry& entry, const rh::AnimationEvent& e) {
        if (B* b = self.get()) b->OnAnimEvent(entry, e);
      };
    }
    listener_ = state->AddListener(std::move(listener));
    listened_ = boss.m_animation;
  }

  // OnReady(): the portrait on the HUD, the count set to the boss's health, then both boost
  // records for the panel. A boss announces itself once.
  template <class B>
  void Announce(const B& boss) {
    if (announced_) return;
    announced_ = true;
    GameController::ActiveBoss(boss.m_avatar, boss.m_itemDamage.active || boss.m_itemHealth.active, boss.m_healthPoint);
    GameController::ActiveBoostItem(boss.m_itemDamage);
    GameController::ActiveBoostItem(boss.m_itemHealth);
  }

  // OnUseBoostItem(item): the boss's own ratios, whatever the item says. A damage boost
  // multiplies the damage of each hit; a protection boost divides the damage the boss deals
  // (whole numbers, truncated: 50 / 3 = 16; a ratio of 0 changes nothing).
  template <class B>
  static void UseBoost(B& boss, const BoostItem& item) {
    if (std::holds_alternative<BoostDamageItem>(item)) {
      boss.m_hitDamage *= boss.m_itemDamage.ratio;
    } else if (std::holds_alternative<BoostHealthItem>(item)) {
      if (boss.m_itemHealth.ratio != 0) boss.m_damage /= boss.m_itemHealth.ratio;
    }
  }

  // OnReadyPlay(): the fight begins (StartBoss) if there is a ball, once.
  template <class B>
  void BeginFight(B& boss) {
    if (fighting_ || !boss.m_ball.get()) return;
    fighting_ = true;
    boss.StartCoroutine(boss.StartBoss());
  }

  // OnFinish(): play stops; the boss stops its routines and idles. A movement already under way
  // runs on (bosses that stop it kill their tweens themselves). A dying boss dies on.
  template <class B>
  static void Freeze(B& boss) {
    if (boss.m_dead) return;
    boss.StopAllCoroutines();
    Play(boss.m_animation.get(), B::ANIM_IDLE, true);
  }

  // OnResumePlayer(): after a revive the fight starts over from StartBoss, weak spot hidden.
  // `moving`: a movement of the boss is under way whose end goes on with the cycle by itself.
  template <class B>
  void Resume(B& boss, bool moving) {
    if (!fighting_ || boss.m_dead || moving) return;
    boss.StopAllCoroutines();
    boss.m_effectStun->SetActive(false);
    boss.StartCoroutine(boss.StartBoss());
  }

  // The body zone: the ball entering it loses m_damage.
  template <class B>
  static void Touch(const B& boss, const rh::Collider2D* other) {
    if (IsBall(other)) HurtBall(boss.m_damage);
  }

  // Hurt(): a scoring hit on the weak spot.
  template <class B>
  static void Hurt(B& boss) {
    boss.StopAllCoroutines();
    boss.m_healthPoint -= boss.m_hitDamage;
    GameController::UpdatePoint(boss.m_hitDamage, std::nullopt, 0);
    if (boss.m_healthPoint <= 0) boss.Dead();
    else Play(boss.m_animation.get(), B::ANIM_HIT, false);
  }

  // The shared part of Dead(): the cry, no more body, "dead", the coins back.
  template <class B>
  static void Dead(B& boss) {
    SoundManager::PlaySound3D(GameConstant::AUDIO_BALL_HURT_ENEMI, 10, false, boss.transform()->position().xy());
    boss.m_dead = true;
    boss.m_collider->SetEnabled(false);
    Play(boss.m_animation.get(), B::ANIM_DEAD, false);
    GameController::ActiveCoin(true);
  }

  // OnDead() ("dead" has played): the magnet on, the death effect, the boss gone.
  template <class B>
  static void Remove(B& boss) {
    GameController::ActiveMagnet();
    rh::Transform* t = boss.transform();
    if (rh::GameObject* effect = rh::Instantiate(boss.m_effectDead, t->parent())) {
      const rh::Vec3 p = t->localPosition();
      effect->transform()->SetLocalPosition({p.x, p.y + kEffectDeadLift, 0});
    }
    rh::Destroy(boss.gameObject());
  }

  // On destruction: the skeleton no longer heard, the boss's tweens killed.
  template <class B>
  void End(B& boss) {
    if (rh::SkeletonAnimation* anim = listened_.get(); anim && anim->animationState() && listener_)
      anim->animationState()->RemoveListener(listener_);
    listener_ = 0;
    rh::KillTweens(boss.transform());
  }

  // A weak spot met by `other` (whose body is `body`): the ball bounces off, the boss is hurt,
  // and the weak spot hides itself until the next stun shows the stun marker it lives on.
  template <class Boss>
  static void Strike(rh::Component& spot, Boss* boss, const rh::GameObject* other, rh::Rigidbody2D* body) {
    if (!other || !other->IsAlive() || !boss || !boss->IsAlive() || boss->m_dead || !IsBall(other)) return;
    if (body) body->AddForce(kWeakSpotBounce, rh::ForceMode2D::Force);
    boss->Hurt();
    spot.gameObject()->SetActive(false);
  }

  // Track 0, looping or once.
  static void Play(rh::SkeletonAnimation* animation, const char* name, bool loop);
  // The step of a jump from x towards the ball's x: at most kMaxJumpStep either way.
  static float StepTowards(float x, float ballX) { return std::clamp(ballX - x, -kMaxJumpStep, kMaxJumpStep); }
  // One hop of the world position to `end`, `height` high, linear, calling `landed` at the end.
  static rh::TweenHandle JumpTo(rh::Transform* t, rh::Vec3 end, float height, float duration, std::function<void()> landed);

  bool fighting() const { return fighting_; }

 private:
  bool announced_ = false;
  bool fighting_ = false;
  rh::ListenerToken listener_ = 0;
  rh::Ref<rh::SkeletonAnimation> listened_;
};
