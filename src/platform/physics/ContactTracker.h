#pragma once
// Which colliders touch, step by step, and the enter / stay / exit reports that follow.
//
// After each step the world hands in every touching pair it found (Box2D's contacts and the
// overlaps it tests itself). Pairs are kept by the two colliders' creation serials, so the
// reports go out in the same order on every run. A report is delivered to the receiving
// collider's object and, when different, to its body's object; a report whose pair was
// ended, or whose object died, earlier in the same dispatch is skipped.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace rh {

class Collider2D;

// One contact point of a pair; the normal points from the pair's first collider to its second.
struct PairPoint {
  Vec2 point;
  Vec2 normal;
  float separation = 0;
};

struct TrackedPair {
  uint64_t key = 0;
  Collider2D* a = nullptr;  // the lower serial
  Collider2D* b = nullptr;
  uint32_t epoch = 0;       // tells a pair apart from a later one of the same colliders
  uint32_t firstPoint = 0;
  uint32_t pointCount = 0;
  bool sensor = false;
  uint8_t entered = 0;      // sides (1: a, 2: b) whose enter report has gone out
};

class ContactTracker {
 public:
  // Collecting one step's touches.
  void BeginCollect();
  // `normal` of the points runs from x to y.
  void AddTouch(Collider2D* x, Collider2D* y, bool sensor, const PairPoint* points, int count);
  // Compares with the previous step and delivers the reports.
  void EndCollectAndDispatch();

  // Ends every pair of `c` now, delivering the exits (after all bookkeeping is done).
  void EndPairsOf(Collider2D* c);
  // Ends the pairs of several colliders together (a body leaving the simulation).
  void EndPairsOf(std::span<Collider2D* const> colliders);
  // Drops the pairs of `c` without telling anyone (it is being freed).
  void ForgetPairsOf(Collider2D* c);

  bool IsTouching(const Collider2D* a, const Collider2D* b) const;
  bool IsTouchingLayers(const Collider2D* c, LayerMask mask) const;
  const std::vector<TrackedPair>& pairs() const { return pairs_; }
  std::span<const PairPoint> PointsOf(const TrackedPair& p) const;
  void Clear();

 private:
  enum class Kind : uint8_t { Enter, Stay, Exit };
  struct Touch {
    uint64_t key;
    Collider2D* a;
    Collider2D* b;
    uint32_t first;
    uint32_t count;
    bool sensor;
  };
  struct Report {
    Kind kind;
    bool sensor;
    uint8_t sides;  // exits: the sides that heard the enter
    Collider2D* a;
    Collider2D* b;
    uint64_t key;
    uint32_t epoch;
    uint32_t first;
    uint32_t count;
  };

  const TrackedPair* Find(uint64_t key) const;
  TrackedPair* Find(uint64_t key);
  void Deliver(const Report& r);
  void DeliverSide(const Report& r, Collider2D* self, Collider2D* other, bool selfIsA);
  void CollectExits(Collider2D* c, std::vector<Report>& out);

  std::vector<TrackedPair> pairs_;  // sorted by key
  std::vector<PairPoint> points_;   // points of pairs_
  std::vector<TrackedPair> next_;
  std::vector<PairPoint> nextPoints_;
  std::vector<Touch> touches_;
  std::vector<PairPoint> touchPoints_;
  std::vector<Report> reports_;
  std::vector<ContactPoint2D> scratch_;
  uint32_t epoch_ = 0;
  int dispatchDepth_ = 0;
};

}  // namespace rh
