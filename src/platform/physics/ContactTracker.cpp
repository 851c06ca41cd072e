/*
 * Turns the touches found in one physics step into enter, stay and exit reports by comparing them
 * with the pairs of the step before. A step runs as BeginCollect, AddTouch for each touch, then
 * EndCollectAndDispatch, which merges two lists sorted by key, installs the new pairs and only
 * then calls handlers. Since a handler can end pairs through EndPairsOf, Deliver looks a pair up
 * again by key and epoch rather than holding a pointer to it. Colliders are held as raw pointers,
 * so one being freed has to go through ForgetPairsOf.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"

namespace rh {
namespace {

// Enough for any pair of our shapes (a polygon split into a few pieces against another).
constexpr uint32_t kMaxPointsPerPair = 16;

// The lower serial fills the high half, so argument order does not matter: 7 and 3 give (3 << 32)
// | 7 either way.
uint64_t KeyOf(uint32_t a, uint32_t b) {
  return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a;
}

bool Alive(const Collider2D* c) { return c && c->IsAlive() && c->gameObject() && c->gameObject()->IsAlive(); }

enum class Call { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };

// Calls every live component of a live, active object. Handlers may add components, destroy
// the object or hide it: the list is re-read each time and the walk stops once it is gone.
void Send(GameObject* g, Call call, Collider2D* other, const Collision2D* collision) {
  // DeliverSide passes null when there is no separate body object to tell.
  if (!g || !g->IsAlive() || !g->activeInHierarchy()) return;
  for (size_t i = 0; i < g->components().size(); ++i) {
    if (!g->IsAlive() || !g->activeInHierarchy()) return;
    Component* c = g->components()[i].get();
    if (!c->IsAlive()) continue;
    switch (call) {
      case Call::TriggerEnter: c->OnTriggerEnter2D(other); break;
      case Call::TriggerStay: c->OnTriggerStay2D(other); break;
      case Call::TriggerExit: c->OnTriggerExit2D(other); break;
      case Call::CollisionEnter: c->OnCollisionEnter2D(*collision); break;
      case Call::CollisionStay: c->OnCollisionStay2D(*collision); break;
      case Call::CollisionExit: c->OnCollisionExit2D(*collision); break;
    }
  }
}

}  // namespace

void ContactTracker::BeginCollect() {
  touches_.clear();
  touchPoints_.clear();
}

void ContactTracker::AddTouch(Collider2D* x, Collider2D* y, bool sensor, const PairPoint* points, int count) {
  // The lower serial becomes a. With x at serial 9 and y at 4, y becomes a and a normal of (0, 1)
  // is stored as (0, -1).
  const bool swap = x->link_.serial > y->link_.serial;
  Touch t;
  t.key = KeyOf(x->link_.serial, y->link_.serial);
  t.a = swap ? y : x;
  t.b = swap ? x : y;
  t.first = static_cast<uint32_t>(touchPoints_.size());
  t.count = static_cast<uint32_t>(std::max(0, count));
  t.sensor = sensor;
  for (int i = 0; i < count; ++i) {
    PairPoint p = points[i];
    if (swap) p.normal = -p.normal;
    touchPoints_.push_back(p);
  }
  touches_.push_back(t);
}

void ContactTracker::EndCollectAndDispatch() {
  // Brings all touches of a pair together; ties go by where their points start, because std::sort
  // does not keep the order of equals.
  std::sort(touches_.begin(), touches_.end(),
            [](const Touch& l, const Touch& r) { return l.key < r.key || (l.key == r.key && l.first < r.first); });
  next_.clear();
  nextPoints_.clear();
  reports_.clear();
  auto exitOf = [this](const TrackedPair& p) {
    if (p.entered) reports_.push_back({Kind::Exit, p.sensor, p.entered, p.a, p.b, p.key, p.epoch, 0, 0});
  };
  size_t j = 0;
  // Walks both sorted lists at once. With old pairs 1 and 3, both entered, and touches on 3 and 5,
  // pair 1 exits, 3 stays and 5 enters.
  for (size_t i = 0; i < touches_.size();) {
    const uint64_t key = touches_[i].key;
    TrackedPair np;
    np.key = key;
    np.a = touches_[i].a;
    np.b = touches_[i].b;
    np.firstPoint = static_cast<uint32_t>(nextPoints_.size());
    // Folds the pair's touches into one: a single sensor touch makes it a trigger pair, and points
    // beyond kMaxPointsPerPair are dropped.
    for (; i < touches_.size() && touches_[i].key == key; ++i) {
      const Touch& t = touches_[i];
      np.sensor = np.sensor || t.sensor;
      for (uint32_t k = 0; k < t.count && np.pointCount < kMaxPointsPerPair; ++k, ++np.pointCount)
        nextPoints_.push_back(touchPoints_[t.first + k]);
    }
    while (j < pairs_.size() && pairs_[j].key < key) exitOf(pairs_[j++]);
    Kind kind = Kind::Enter;
    if (j < pairs_.size() && pairs_[j].key == key) {
      const TrackedPair& old = pairs_[j++];
      if (old.sensor == np.sensor) {
        np.epoch = old.epoch;
        np.entered = old.entered;
        // If no side was given the enter last time, it goes out as an enter again.
        if (old.entered) kind = Kind::Stay;
      } else {
        exitOf(old);  // turned from trigger to solid or back: a new contact
      }
    }
    // Zero means no epoch was carried over; counting up before use makes the first one 1.
    if (np.epoch == 0) np.epoch = ++epoch_;
    reports_.push_back({kind, np.sensor, 0, np.a, np.b, key, np.epoch, np.firstPoint, np.pointCount});
    next_.push_back(np);
  }
  while (j < pairs_.size()) exitOf(pairs_[j++]);
  // Has to happen before the first handler runs: Deliver searches pairs_ and reads points_, and
  // handlers may ask what is touching.
  pairs_.swap(next_);
  points_.swap(nextPoints_);

  ++dispatchDepth_;
  for (size_t k = 0; k < reports_.size(); ++k) Deliver(reports_[k]);
  --dispatchDepth_;
}

// The binary search relies on pairs_ being sorted by key; removals keep that order.
const TrackedPair* ContactTracker::Find(uint64_t key) const {
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key, [](const TrackedPair& p, uint64_t k) { return p.key < k; });
  return it != pairs_.end() && it->key == key ? &*it : nullptr;
}

TrackedPair* ContactTracker::Find(uint64_t key) {
  return const_cast<TrackedPair*>(static_cast<const ContactTracker*>(this)->Find(key));
}

// The span looks into points_ and is good only until the next dispatch or Clear.
std::span<const PairPoint> ContactTracker::PointsOf(const TrackedPair& p) const {
  return {points_.data() + p.firstPoint, p.pointCount};
}

void ContactTracker::Deliver(const Report& r) {
  // Exits go to the sides that heard the enter. Enter and stay go out only while the pair
  // is still the same one, checked again before the second side: the first side's handler
  // may have ended it.
  for (int side = 0; side < 2; ++side) {
    const uint8_t bit = side == 0 ? 1 : 2;
    Collider2D* self = side == 0 ? r.a : r.b;
    Collider2D* other = side == 0 ? r.b : r.a;
    if (r.kind == Kind::Exit) {
      if (r.sides & bit) DeliverSide(r, self, other, side == 0);
      continue;
    }
    TrackedPair* p = Find(r.key);
    if (!p || p->epoch != r.epoch || !Alive(r.a) || !Alive(r.b)) return;
    // Marked before the handler runs, so a handler that ends the pair still gets its exit. If a's
    // enter handler disables its collider, a hears enter and exit while b hears neither. p must
    // not be used after the delivery, as pairs_ may have changed.
    if (r.kind == Kind::Enter) p->entered |= bit;
    else if (!(p->entered & bit)) continue;
    DeliverSide(r, self, other, side == 0);
  }
}

void ContactTracker::DeliverSide(const Report& r, Collider2D* self, Collider2D* other, bool selfIsA) {
  GameObject* own = self->gameObject();
  if (!own || !own->IsAlive()) return;
  Rigidbody2D* rb = self->attachedRigidbody();
  GameObject* bodyObject = rb ? rb->gameObject() : nullptr;
  // Otherwise the same components would be called twice.
  if (bodyObject == own) bodyObject = nullptr;
  if (r.sensor) {
    const Call call = r.kind == Kind::Enter  ? Call::TriggerEnter
                      : r.kind == Kind::Stay ? Call::TriggerStay
                                             : Call::TriggerExit;
    Send(own, call, other, nullptr);
    Send(bodyObject, call, other, nullptr);
    return;
  }
  Collision2D col;
  col.collider = other;
  col.otherCollider = self;
  col.rigidbody = other->attachedRigidbody();
  col.otherRigidbody = rb;
  auto velocityOf = [](const Collider2D* c) {
    const Rigidbody2D* body = c->attachedRigidbody();
    return body ? body->preStepVelocity_ : Vec2{0, 0};
  };
  // The other's velocity as seen from self; a collider without a rigidbody counts as still, so
  // self falling at (0, -5) onto bare ground gives (0, 5).
  col.relativeVelocity = velocityOf(other) - velocityOf(self);
  // Exits carry no points; nested reports (exits delivered from inside a handler) therefore
  // never overwrite the points an outer handler is reading.
  if (r.kind != Kind::Exit && r.count > 0) {
    scratch_.clear();
    for (uint32_t k = 0; k < r.count; ++k) {
      const PairPoint& p = points_[r.first + k];
      // Stored normals run from a to b, handed-out ones from other to self: a stored (0, 1)
      // reaches a as (0, -1) and b unchanged.
      scratch_.push_back({p.point, selfIsA ? -p.normal : p.normal, p.separation});
    }
    // Only a view of scratch_, which later reports overwrite, so a handler must copy points it
    // wants to keep.
    col.contacts = std::span<const ContactPoint2D>(scratch_.data(), scratch_.size());
  }
  const Call call = r.kind == Kind::Enter  ? Call::CollisionEnter
                    : r.kind == Kind::Stay ? Call::CollisionStay
                                           : Call::CollisionExit;
  Send(own, call, other, &col);
  Send(bodyObject, call, other, &col);
}

void ContactTracker::CollectExits(Collider2D* c, std::vector<Report>& out) {
  for (size_t i = 0; i < pairs_.size();) {
    const TrackedPair& p = pairs_[i];
    if (p.a != c && p.b != c) {
      ++i;
      continue;
    }
    if (p.entered) out.push_back({Kind::Exit, p.sensor, p.entered, p.a, p.b, p.key, p.epoch, 0, 0});
    // The report is copied out first because erasing invalidates p; i stays, as the next pair has
    // moved into this slot.
    pairs_.erase(pairs_.begin() + static_cast<long>(i));
  }
}

void ContactTracker::EndPairsOf(Collider2D* c) { EndPairsOf(std::span<Collider2D* const>(&c, 1)); }

void ContactTracker::EndPairsOf(std::span<Collider2D* const> colliders) {
  // A local list, since reports_ may be in the middle of a dispatch. All pairs are removed before
  // any handler runs, and a pair between two of the given colliders is gone after the first, so it
  // is reported once.
  std::vector<Report> exits;
  for (Collider2D* c : colliders) CollectExits(c, exits);
  for (const Report& r : exits) Deliver(r);
}

void ContactTracker::ForgetPairsOf(Collider2D* c) {
  std::erase_if(pairs_, [c](const TrackedPair& p) { return p.a == c || p.b == c; });
}

// Both colliders must be non-null, as their serials form the key.
bool ContactTracker::IsTouching(const Collider2D* a, const Collider2D* b) const {
  const TrackedPair* p = Find(KeyOf(a->link_.serial, b->link_.serial));
  return p && Alive(p->a) && Alive(p->b);
}

bool ContactTracker::IsTouchingLayers(const Collider2D* c, LayerMask mask) const {
  // The collider can be on either side of a pair, so the key order is no help and the whole list
  // is scanned.
  for (const TrackedPair& p : pairs_) {
    const Collider2D* other = p.a == c ? p.b : p.b == c ? p.a : nullptr;
    if (other && Alive(other) && mask.Contains(other->gameObject()->layer())) return true;
  }
  return false;
}

// Sends no exits. epoch_ keeps counting, so later pairs do not repeat an earlier epoch.
void ContactTracker::Clear() {
  pairs_.clear();
  points_.clear();
  next_.clear();
  nextPoints_.clear();
  touches_.clear();
  touchPoints_.clear();
  reports_.clear();
}

}  // namespace rh
