/*
 * Keeps a table of rider kinds, one per tag, and uses it to move bodies between their home parent
 * and a carrier. FindRider turns an object or collider into a Rider, empty when nothing matches;
 * Board and Release then check the current parent before changing it. That parent is the record of
 * who carries a body.
 */
#include "objects/Riders.h"

#include <vector>

#include "core/GameConstant.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "play/BallRules.h"
#include "play/Player.h"

namespace {

// Kept inside the function so that it exists at first use: kinds are added by static initialisers
// in several files, whose order is not fixed.
std::vector<RiderKind>& Kinds() {
  static std::vector<RiderKind> kinds;
  return kinds;
}

void SetInterpolation(rh::GameObject* g, bool on) {
  if (rh::Rigidbody2D* body = g->GetComponent<rh::Rigidbody2D>())
    body->SetInterpolation(on ? rh::RigidbodyInterpolation2D::Interpolate : rh::RigidbodyInterpolation2D::None);
}

}  // namespace

// The ball rides; boxes and chasers register from their own files.
RH_RIDER_KIND(Player, GameConstant::TAG_PLAYER);

// A tag already present has its kind replaced, so FindRider meets one entry per tag. The result is
// always true, which lets RH_RIDER_KIND run this as a static initialiser.
bool AddRiderKind(RiderKind kind) {
  for (RiderKind& k : Kinds())
    if (k.tag == kind.tag) {
      k = std::move(kind);
      return true;
    }
  Kinds().push_back(std::move(kind));
  return true;
}

rh::GameObject* Rider::object() const { return component_ ? component_->gameObject() : nullptr; }
rh::Transform* Rider::transform() const { return component_ ? component_->transform() : nullptr; }
rh::Transform* Rider::home() const { return component_ ? kind_->home(*component_) : nullptr; }
const std::string& Rider::tag() const {
  static const std::string none;
  return kind_ ? kind_->tag : none;
}

bool Rider::IsHome() const { return component_ && transform()->parent() == home(); }
bool Rider::IsOn(const rh::Transform* carrier) const { return component_ && carrier && transform()->parent() == carrier; }

void Rider::MoveOnto(rh::Transform* carrier) const {
  transform()->SetParent(carrier, true);
  SetInterpolation(object(), false);
}

void Rider::Reset() const { kind_->reset(*component_); }

void Rider::ReturnHome() const {
  if (rh::Transform* h = home()) transform()->SetParent(h, true);
  SetInterpolation(object(), true);
}

Rider FindRider(const rh::GameObject* g) {
  Rider r;
  if (!g || !g->IsAlive() || g->tag().empty()) return r;
  for (const RiderKind& k : Kinds())
    if (k.tag == g->tag()) {
      if (rh::Component* c = k.find(*g)) {
        // Points into the Kinds() vector, which a later AddRiderKind may reallocate, so a Rider is
        // for immediate use and not for keeping.
        r.kind_ = &k;
        r.component_ = c;
      }
      break;
    }
  return r;
}

Rider FindRider(const rh::Collider2D* other) {
  return FindRider(other && other->IsAlive() ? other->gameObject() : nullptr);
}

bool Board(rh::Transform* carrier, const rh::Collider2D* other) {
  Rider r = FindRider(other);
  // A body already moved onto a carrier is no longer home, so the repeated calls from
  // OnTriggerStay2D do nothing after the first.
  if (!r || !carrier || !r.IsHome()) return false;
  r.MoveOnto(carrier);
  return true;
}

bool Release(rh::Transform* carrier, const rh::Collider2D* other, BallRelease ball) {
  Rider r = FindRider(other);
  if (!r || !r.IsOn(carrier)) return false;
  if (ball == BallRelease::HomeOnly && IsBall(r.object())) r.ReturnHome();
  else r.Reset();
  return true;
}
