/*
 * Flies a bullet along a straight line, bursts it on the ball or on certain tagged objects, and
 * parks it once it can meet nothing more. Fire copies the template, arms the copy with Init and
 * then activates it. Update derives the position from m_startPos, m_direction and m_startTime, so
 * Init and Reset must set these three together. All bullets share one cached box round the scene's
 * colliders, which decides the parking.
 */
#include "enemies/monsters/ObjectMonsterFireBullet.h"

#include <algorithm>
#include <limits>

#include "core/GameConstant.h"
#include "enemies/monsters/MonsterKit.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PointEffector2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/time/Time.h"
#include "play/BallRules.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(ObjectMonsterFireBullet, RH_FIELD(m_shootPoint), RH_FIELD(m_startShootPoint),
                      RH_FIELD_REQUIRED(m_animation), RH_FIELD(m_damage), RH_FIELD(m_bulletSpeed));

namespace {

const char* const kFly = "bullet";
const char* const kBurst = "fx_enemi";

bool Bursts(const std::string& tag) {
  return tag == GameConstant::TAG_GROUND || tag == GameConstant::TAG_WALL || tag == GameConstant::TAG_OBJECT_BOX;
}

// The box round every collider of the scene that a bullet could meet (all but the bullets), as
// of a moment ago: taken again a few times a second, which the margin round it covers.
class Reach {
 public:
  // Taking the box walks the whole scene, so it is not done per bullet and frame. In 0.25 seconds
  // a collider slower than 40 units a second moves less than the PARK_MARGIN of 10.
  static constexpr double kRefresh = 0.25;  // seconds of game time

  // False when the scene has no such collider.
  bool Get(const rh::Scene* scene, rh::Vec2& lo, rh::Vec2& hi) {
    const double now = rh::Time::time();
    // A clock that reads earlier than the last take also forces a new one; the age would be
    // negative and the old box would otherwise stay in use.
    if (scene != scene_ || now < takenAt_ || now - takenAt_ >= kRefresh) Take(scene, now);
    lo = lo_;
    hi = hi_;
    return any_;
  }

 private:
  void Take(const rh::Scene* scene, double now) {
    scene_ = scene;
    takenAt_ = now;
    any_ = false;
    if (!scene) return;
    for (const auto& root : scene->roots())
      for (const rh::Collider2D* c : root->GetComponentsInChildren<rh::Collider2D>()) {
        // Bullets are left out, or one flying away would stretch the box with it and never count
        // as outside.
        if (!c->enabled() || c->gameObject()->tag() == GameConstant::TAG_BULLET) continue;
        const rh::Bounds2D b = c->bounds();
        const rh::Vec2 cLo = b.center - b.extents, cHi = b.center + b.extents;
        // The first collider sets the box by itself, so the origin is not drawn in. Spans of 2 to
        // 4 and 7 to 9 on an axis give 2 to 9.
        lo_ = any_ ? rh::Vec2{std::min(lo_.x, cLo.x), std::min(lo_.y, cLo.y)} : cLo;
        hi_ = any_ ? rh::Vec2{std::max(hi_.x, cHi.x), std::max(hi_.y, cHi.y)} : cHi;
        any_ = true;
      }
  }
  const rh::Scene* scene_ = nullptr;
  double takenAt_ = 0;
  bool any_ = false;
  rh::Vec2 lo_, hi_;
};

Reach& LevelReach() {
  static Reach reach;
  return reach;
}

// Whether a point going along `velocity` from `p` ever comes into the box (lo, hi).
bool Heads(rh::Vec2 p, rh::Vec2 velocity, rh::Vec2 lo, rh::Vec2 hi) {
  // Intersects, axis by axis, the time spans in which the point lies between the box's faces. From
  // x = 0 at speed 5, faces at 10 and 20 give 2 to 4 seconds. Starting enter at 0 rules out a box
  // behind the point, whose span ends at a negative time.
  float enter = 0, leave = std::numeric_limits<float>::infinity();
  const float ps[2] = {p.x, p.y}, vs[2] = {velocity.x, velocity.y}, los[2] = {lo.x, lo.y}, his[2] = {hi.x, hi.y};
  for (int i = 0; i < 2; ++i) {
    // Without motion on this axis the point stays between the faces or outside them for good; this
    // also avoids a division by zero.
    if (vs[i] == 0) {
      if (ps[i] < los[i] || ps[i] > his[i]) return false;
      continue;
    }
    float a = (los[i] - ps[i]) / vs[i], b = (his[i] - ps[i]) / vs[i];
    // Moving towards lower values meets the high face first: from 30 at speed -5, faces 10 and 20
    // give 4 and 2, which must be swapped.
    if (a > b) std::swap(a, b);
    enter = std::max(enter, a);
    leave = std::min(leave, b);
  }
  return enter <= leave;
}

}  // namespace

ObjectMonsterFireBullet* ObjectMonsterFireBullet::Fire(const rh::TemplateRef& bullet, rh::Transform* parent, int damage,
                                                       float speed, std::optional<float> force) {
  rh::GameObject* g = rh::Instantiate(bullet, parent);
  if (!g) return nullptr;
  auto* shot = g->GetComponent<ObjectMonsterFireBullet>();
  if (!shot) {
    // A copy without the bullet component could never be armed, so it is not left in the scene.
    rh::Destroy(g);
    return nullptr;
  }
  if (force)
    if (auto* field = g->GetComponent<rh::PointEffector2D>()) field->forceMagnitude = *force;
  // Position, direction and start time must be in place before the activation below.
  shot->Init(damage, speed);
  g->SetActive(true);
  return shot;
}

void ObjectMonsterFireBullet::Init(int damage, float bulletSpeed) {
  m_dead = false;
  parked_ = false;
  m_startTime = rh::Time::time();
  m_damage = damage;
  m_bulletSpeed = bulletSpeed;
  const rh::Transform* shoot = m_shootPoint.get();
  const rh::Transform* from = m_startShootPoint.get();
  m_startPos = shoot ? shoot->position() : transform()->position();
  const rh::Vec3 d = shoot && from ? shoot->position() - from->position() : rh::Vec3{0, 0, 0};
  const float length = d.Length();
  // From (0, 0) to (3, 4) the length is 5 and the stored direction (0.6, -0.8). Points that are
  // missing or coincide give (0, 0) instead of a division by zero.
  m_direction = length > 1e-6f ? rh::Vec2{d.x / length, -d.y / length} : rh::Vec2{0, 0};
  transform()->SetPosition(m_startPos);
}

void ObjectMonsterFireBullet::Reset(rh::Vec2 direction) {
  m_direction = direction;
  // The current position becomes the new start, so a caller that moves the bullet must do so
  // before this call. With the old start or time kept, the next Update would make it jump.
  m_startPos = transform()->position();
  m_startTime = rh::Time::time();
}

void ObjectMonsterFireBullet::Start() {
  PlayAnimation(m_animation, kFly, true);
  SoundManager::PlaySound3D(GameConstant::AUDIO_OBJECT_ENEMI_SHOOT, 10, false, transform()->position().xy());
}

void ObjectMonsterFireBullet::Update() {
  if (m_dead || parked_) return;
  const float t = static_cast<float>(rh::Time::time() - m_startTime);
  const float step = t * m_bulletSpeed;
  // Subtracting undoes the stored sign of y: with (0.6, -0.8), speed 5 and 2 seconds, the bullet
  // is 6 right of its start and 8 above it.
  const rh::Vec3 at{m_startPos.x + step * m_direction.x, m_startPos.y - step * m_direction.y, 0};
  transform()->SetPosition(at);
  rh::Vec2 lo, hi;
  // With no collider to measure against, the bullet is not parked and simply flies on.
  if (!LevelReach().Get(gameObject()->scene(), lo, hi)) return;
  lo = lo - rh::Vec2{PARK_MARGIN, PARK_MARGIN};
  hi = hi + rh::Vec2{PARK_MARGIN, PARK_MARGIN};
  // Back to a true world velocity, as Heads compares it with world coordinates.
  const rh::Vec2 velocity{m_direction.x * m_bulletSpeed, -m_direction.y * m_bulletSpeed};
  if (!Heads(at.xy(), velocity, lo, hi)) Park();
}

void ObjectMonsterFireBullet::Park() {
  parked_ = true;
  gameObject()->SetActive(false);
}

void ObjectMonsterFireBullet::OnTriggerEnter2D(rh::Collider2D* other) {
  // The burst animation takes time, and a contact during it must not hurt the ball or start a
  // second burst.
  if (m_dead || !other || !other->IsAlive()) return;
  if (IsBall(other)) {
    // Marks the bullet dead before the damage is dealt, so whatever HurtBall sets off finds it
    // already spent.
    StartDestroy();
    HurtBall(m_damage);
  } else if (Bursts(other->gameObject()->tag())) {
    StartDestroy();
  }
}

void ObjectMonsterFireBullet::StartDestroy() {
  SoundManager::PlaySound3D(GameConstant::AUDIO_OBJECT_BULLET, 10, false, transform()->position().xy());
  m_dead = true;
  rh::Ref<rh::GameObject> self(gameObject());
  // Without an animation entry no completion would ever come, so the bullet is destroyed at once
  // in the other branch.
  if (auto entry = PlayAnimation(m_animation, kBurst, false))
    entry->AddListener({.complete = [self](rh::TrackEntry&) {
      if (rh::GameObject* g = self.get()) rh::Destroy(g);
    }});
  else
    rh::Destroy(gameObject());
}
