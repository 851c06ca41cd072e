/*
 * Moves a body from one teleport to those listening on its key. OnTriggerEnter2D filters the body
 * and raises m_trigger; OnTeleport, where the private key matches, places the body at the exit,
 * starts a short scale tween and sets it moving; Grown then settles which teleports still refuse
 * it. Two lists keep a body from bouncing straight back: m_growingObj during the tween, and
 * m_ignoreObj until the body is clear or leaves the ObjectTeleportChild sensor.
 */
#include "objects/ObjectTeleport.h"

#include <algorithm>
#include <memory>

#include "core/GameConstant.h"
#include "objects/Projectile.h"
#include "objects/Riders.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTweens.h"

RH_REGISTER_COMPONENT(ObjectTeleport, RH_FIELD(m_privateKey), RH_FIELD(m_publicKey), RH_FIELD_REQUIRED(m_showPoint),
                      RH_FIELD_REQUIRED(m_startShowPoint), RH_FIELD_REQUIRED(m_safeZone));

namespace {

using Bodies = std::vector<rh::Ref<rh::GameObject>>;

bool Holds(const Bodies& list, const rh::GameObject* g) {
  return std::any_of(list.begin(), list.end(), [g](const rh::Ref<rh::GameObject>& r) { return r.get() == g; });
}
void Put(Bodies& list, rh::GameObject* g) {
  if (!Holds(list, g)) list.emplace_back(g);
}
// Bodies that are gone drop out too.
void Drop(Bodies& list, const rh::GameObject* g) {
  std::erase_if(list, [g](const rh::Ref<rh::GameObject>& r) { return !r || r.get() == g; });
}

// What a teleport lets through: the bodies that ride carriers, by tag and component, and
// anything tagged "bullet".
bool Travels(const rh::GameObject* g) { return FindRider(g) || g->tag() == GameConstant::TAG_BULLET; }

Projectile* ProjectileOf(const rh::GameObject* g) {
  for (const auto& c : g->components())
    if (auto* p = dynamic_cast<Projectile*>(c.get()); p && c->IsAlive()) return p;
  return nullptr;
}

}  // namespace

void ObjectTeleport::Awake() { subs_.Add(m_trigger, this, &ObjectTeleport::OnTeleport); }

bool ObjectTeleport::Ignores(const rh::GameObject* body) const { return Holds(m_ignoreObj, body); }
bool ObjectTeleport::IsGrowing(const rh::GameObject* body) const { return Holds(m_growingObj, body); }
void ObjectTeleport::RemoveIgnore(rh::GameObject* body) { Drop(m_ignoreObj, body); }

rh::Vec2 ObjectTeleport::ExitDirection() const {
  const rh::Vec3 d = m_showPoint->position() - m_startShowPoint->position();
  const float length = d.Length();
  // Points closer than about 1e-6 give a zero direction instead of a division by almost zero, and
  // a body given a velocity then leaves with none. Otherwise an offset of (3, 4, 0) has length 5
  // and gives (0.6, 0.8).
  return length > 1e-6f ? rh::Vec2{d.x / length, d.y / length} : rh::Vec2{0, 0};
}

void ObjectTeleport::OnTriggerEnter2D(rh::Collider2D* other) {
  if (!other || !other->IsAlive()) return;
  rh::GameObject* body = other->gameObject();
  if (body->tag().empty() || Ignores(body) || IsGrowing(body) || !Travels(body)) return;
  // Listed before the event goes out, so this mouth does not send the body again while it is being
  // moved.
  Put(m_ignoreObj, body);
  const rh::Rigidbody2D* rb = other->attachedRigidbody();
  m_trigger.Raise(m_publicKey, this, body, rb ? rb->velocity() : rh::Vec2{0, 0});
}

void ObjectTeleport::OnTeleport(std::string key, ObjectTeleport* sender, rh::GameObject* body, rh::Vec2 velocity) {
  if (sender == this || key != m_privateKey || !body || !body->IsAlive() || IsGrowing(body) || Ignores(body)) return;
  // Marked before GrowOut puts the body at the exit, where it may touch this teleport's own mouth
  // and would otherwise be sent on.
  Put(m_growingObj, body);
  const rh::Vec2 direction = ExitDirection();
  GrowOut(body, sender, direction);
  // At once, while it is still growing.
  Projectile* flier = body->tag() == GameConstant::TAG_BULLET ? ProjectileOf(body) : nullptr;
  // For a body that is not a flier only the length of the entry velocity is kept: (3, 4) has speed
  // 5, so an exit facing (0, 1) sends it out at (0, 5).
  if (flier) flier->Reset({direction.x, -direction.y});
  else if (rh::Rigidbody2D* rb = body->GetComponent<rh::Rigidbody2D>()) rb->SetVelocity(direction * velocity.Length());
}

// Out of the exit from nothing to its own size, kept half its width beyond the exit along x
// as it grows (the shift applied so far is tracked, so physics moves it freely meanwhile).
void ObjectTeleport::GrowOut(rh::GameObject* body, ObjectTeleport* sender, rh::Vec2 direction) {
  rh::Transform* t = body->transform();
  // Read before the scale is zeroed, because it is the size the tween grows back to.
  const rh::Vec3 scale = t->localScale();
  rh::Ref<rh::Collider2D> collider(body->GetComponent<rh::Collider2D>());
  t->SetPosition(m_showPoint->position());
  t->SetLocalScale({0, 0, 0});
  auto shifted = std::make_shared<float>(0.0f);
  rh::Ref<rh::GameObject> ref(body);
  rh::Ref<ObjectTeleport> self(this), from(sender);
  rh::DOScale(t, scale, GROW_TIME)
      .OnUpdate([ref, collider, direction, shifted] {
        rh::GameObject* b = ref.get();
        rh::Collider2D* c = collider.get();
        if (!b || !c) return;
        // With direction.x at 1, a width growing from 0.4 to 1 raises the shift from 0.2 to 0.5,
        // so this update adds only the 0.3 not yet applied. A vertical exit has direction.x 0 and
        // no shift.
        const float shift = c->bounds().size().x * 0.5f * direction.x;
        rh::Vec3 p = b->transform()->position();
        p.x += shift - *shifted;
        b->transform()->SetPosition(p);
        *shifted = shift;
      })
      .OnComplete([self, ref, from] {
        if (ObjectTeleport* exit = self.get()) exit->Grown(ref.get(), from.get());
      });
}

// Kept off the exit while it still stands in front of it; let go by the entry once clear of it.
void ObjectTeleport::Grown(rh::GameObject* body, ObjectTeleport* sender) {
  if (!body) {
    std::erase_if(m_growingObj, [](const rh::Ref<rh::GameObject>& r) { return !r; });
    return;
  }
  const rh::Collider2D* collider = body->GetComponent<rh::Collider2D>();
  const bool inFront = collider && collider->OverlapsBounds(*m_safeZone);
  if (inFront) Put(m_ignoreObj, body);
  else Drop(m_ignoreObj, body);
  // When exit and entry lie close together the body can still be in the sender's zone; the sender
  // then goes on refusing it until it leaves the sensor.
  if (sender && !(collider && collider->OverlapsBounds(*sender->m_safeZone))) sender->RemoveIgnore(body);
  Drop(m_growingObj, body);
}
