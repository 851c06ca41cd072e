/*
 * Answers ray, circle and overlap questions about the Box2D world, turning fixtures back into
 * colliders. Queries refuse non-finite positions, sync the world, then filter fixtures through
 * Accept by liveness, trigger setting and layer. Rays leave the exact test to Box2D; the other
 * shapes gather coarse box candidates and test them piece by piece. Equally near hits are ordered
 * by creation serial, not by Box2D's visiting order. The collectors are static and reused, so
 * their contents must be used or copied before the next query.
 */
#include "platform/physics/Physics2D.h"

#include <box2d/box2d.h>
#include <box2d/b2_distance.h>

#include <algorithm>

#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WorldCallbacks.h"
#include "platform/scene/GameObject.h"

namespace rh {
namespace {

bool Accept(const b2Fixture* f, LayerMask mask) {
  const Collider2D* c = ColliderOf(f);
  if (!c || !c->IsAlive()) return false;
  if (!Physics2D::queriesHitTriggers && f->IsSensor()) return false;
  return mask.Contains(c->gameObject()->layer());
}

uint32_t SerialOf(const Collider2D* c);

// Nearer first; among equally near hits the collider created first.
bool Before(const RaycastHit2D& a, const RaycastHit2D& b) {
  if (a.distance != b.distance) return a.distance < b.distance;
  return SerialOf(a.collider) < SerialOf(b.collider);
}

// The fixture must have passed Accept, since its collider is used without a null check. A length
// of 0 (a circle cast that does not move) gives fraction 0 instead of dividing by it.
RaycastHit2D MakeHit(b2Fixture* f, Vec2 point, Vec2 normal, float distance, float length) {
  RaycastHit2D h;
  h.collider = ColliderOf(f);
  h.rigidbody = h.collider->attachedRigidbody();
  h.point = point;
  h.normal = normal;
  h.distance = distance;
  h.fraction = length > 0 ? distance / length : 0;
  return h;
}

struct RayCollector final : b2RayCastCallback {
  LayerMask mask;
  float length = 0;
  bool all = false;
  std::vector<RaycastHit2D> hits;
  RaycastHit2D best;
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
    if (!Accept(f, mask)) return -1;  // ignore and go on
    RaycastHit2D h = MakeHit(f, {p.x, p.y}, {n.x, n.y}, fraction * length, length);
    if (all) {
      hits.push_back(h);
      return 1;
    }
    if (!best || Before(h, best)) best = h;
    return fraction;  // only nearer hits from now on
  }
};

struct FixtureCollector final : b2QueryCallback {
  std::vector<b2Fixture*> found;
  LayerMask mask;
  bool ReportFixture(b2Fixture* f) override {
    if (Accept(f, mask)) found.push_back(f);
    return true;
  }
};

// Fixtures whose broad-phase box meets `box`. Box2D keeps those boxes slightly enlarged and
// reports a fixture once per child, so the list may hold near misses and repeats; callers need an
// exact test.
FixtureCollector& Candidates(b2AABB box, LayerMask mask) {
  static FixtureCollector q;
  q.found.clear();
  q.mask = mask;
  PhysicsWorld::Get().world().QueryAABB(&q, box);
  return q;
}

// Normalises in place, so distances along `dir` are world units whatever length the caller gave:
// (0, 3) with distance 5 reaches 5 units, not 15. Below a length of about 1e-6 there is no usable
// direction.
bool ValidDirection(Vec2& dir) {
  if (!std::isfinite(dir.x) || !std::isfinite(dir.y) || dir.SqrLength() < 1e-12f) return false;
  dir = dir.Normalized();
  return true;
}

// NaN needs its own test because std::min would return it. Infinity becomes kMaxQueryDistance,
// while a negative distance passes through for the caller to refuse.
float ClampDistance(float d) {
  if (std::isnan(d)) return 0;
  return std::min(d, Physics2D::kMaxQueryDistance);
}

bool FiniteV(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Distinct colliders of the fixtures that pass `test`, creation order.
template <class Test>
std::vector<Collider2D*> CollidersPassing(const std::vector<b2Fixture*>& fixtures, Test test) {
  std::vector<Collider2D*> out;
  for (b2Fixture* f : fixtures) {
    Collider2D* c = ColliderOf(f);
    // Only accepted colliders are skipped here: when one piece fails the test, another piece of
    // the same collider may still pass.
    if (std::find(out.begin(), out.end(), c) != out.end()) continue;
    if (test(f)) out.push_back(c);
  }
  std::sort(out.begin(), out.end(), [](const Collider2D* a, const Collider2D* b) { return SerialOf(a) < SerialOf(b); });
  return out;
}

// Only child 0 of `shape` is tested, so it must be a single-piece shape; the fixture's may have
// several.
bool OverlapsShape(const b2Fixture* f, const b2Shape& shape, const b2Transform& xf) {
  const b2Shape* s = f->GetShape();
  for (int i = 0; i < s->GetChildCount(); ++i)
    if (b2TestOverlap(&shape, 0, s, i, xf, f->GetBody()->GetTransform())) return true;
  return false;
}

}  // namespace

namespace {
uint32_t SerialOf(const Collider2D* c) { return c ? c->serial() : 0; }
}  // namespace

void Physics2D::EnsureInstalled() { (void)PhysicsWorld::Get(); }
void Physics2D::SyncTransforms() { PhysicsWorld::Get().Sync(); }

Vec2 Physics2D::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics2D::SetGravity(Vec2 g) { PhysicsWorld::Get().SetGravity(g); }

// The world stores which layers do collide, so setter and getter both negate.
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsWorld::Get().SetLayersCollide(a, b, !ignore); }
void Physics2D::IgnoreLayerCollision(const std::string& a, const std::string& b, bool ignore) {
  IgnoreLayerCollision(Layers::NameToLayer(a), Layers::NameToLayer(b), ignore);
}
bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return !PhysicsWorld::Get().LayersCollide(a, b); }
void Physics2D::ResetCollisionMatrix() { PhysicsWorld::Get().ResetLayers(); }

// ---------------------------------------------------------------- rays

namespace {
RayCollector& CastRay(Vec2 origin, Vec2 dir, float distance, LayerMask mask, bool all) {
  static RayCollector r;
  r.mask = mask;
  r.all = all;
  // The last query's hits must go before the early return below, which hands the collector back as
  // an empty result.
  r.hits.clear();
  r.best = {};
  r.length = 0;
  distance = ClampDistance(distance);
  if (!FiniteV(origin) || !ValidDirection(dir) || distance <= 0) return r;
  PhysicsWorld& w = PhysicsWorld::Get();
  w.Sync();
  r.length = distance;
  const Vec2 end = origin + dir * distance;
  // Box2D leaves out shapes that contain the ray's start, as our rule wants.
  w.world().RayCast(&r, {origin.x, origin.y}, {end.x, end.y});
  return r;
}
}  // namespace

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  return CastRay(origin, direction, distance, mask, false).best;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  // Copied because the collector is reused. A collider made of several fixtures can appear once
  // for each one the ray hits.
  RayCollector& r = CastRay(origin, direction, distance, mask, true);
  std::vector<RaycastHit2D> hits = r.hits;
  std::sort(hits.begin(), hits.end(), Before);
  return hits;
}

RaycastHit2D Physics2D::RaycastAlong(const Transform* from, Vec2 localDirection, float distance, LayerMask mask) {
  if (!from) return {};
  return Raycast(from->position().xy(), from->TransformDirection(localDirection), distance, mask);
}

RaycastHit2D Physics2D::Linecast(Vec2 start, Vec2 end, LayerMask mask) {
  // The full length goes along as the distance because Raycast normalises the direction. Equal
  // start and end give length 0 and no hit.
  return Raycast(start, end - start, (end - start).Length(), mask);
}

// ---------------------------------------------------------------- circle cast

RaycastHit2D Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask mask) {
  // Written as a negation so that NaN also takes the ray path. A ray leaves out shapes around its
  // start, while a real circle reports them at distance 0.
  if (!(radius > 0)) return Raycast(origin, direction, distance, mask);
  distance = ClampDistance(distance);
  // Distance 0 is allowed here, unlike for a ray: it still asks what the circle overlaps where it
  // stands.
  if (!FiniteV(origin) || !std::isfinite(radius) || !ValidDirection(direction) || distance < 0) return {};
  PhysicsWorld::Get().Sync();
  b2CircleShape circle;
  circle.m_radius = radius;
  b2CircleShape centre;  // the circle's centre alone, for the nearest point at the start
  centre.m_radius = 0;
  const b2Transform start({origin.x, origin.y}, b2Rot(0));
  const Vec2 end = origin + direction * distance;
  // The box covers the whole sweep: radius 1 from (0, 0) to (5, 0) gives (-1, -1) to (6, 1).
  b2AABB box;
  box.lowerBound.Set(std::min(origin.x, end.x) - radius, std::min(origin.y, end.y) - radius);
  box.upperBound.Set(std::max(origin.x, end.x) + radius, std::max(origin.y, end.y) + radius);

  RaycastHit2D best;
  for (b2Fixture* f : Candidates(box, mask).found) {
    const b2Shape* s = f->GetShape();
    const b2Transform& xf = f->GetBody()->GetTransform();
    for (int i = 0; i < s->GetChildCount(); ++i) {
      RaycastHit2D h;
      if (b2TestOverlap(&circle, 0, s, i, start, xf)) {
        // Already overlapping: a hit at distance 0, at the shape's point nearest the centre.
        b2DistanceInput in;
        in.proxyA.Set(&centre, 0);
        in.proxyB.Set(s, i);
        in.transformA = start;
        in.transformB = xf;
        in.useRadii = false;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &in);
        const Vec2 p{out.pointB.x, out.pointB.y};
        const Vec2 away = origin - p;
        // With the centre outside the shape, the normal runs from the nearest point to the centre:
        // for p (0.5, 0) and origin (0, 0) it is (-1, 0). With the centre inside there is no such
        // direction, so the hit sits at the origin and the normal faces back along the cast.
        h = MakeHit(f, out.distance > 1e-6f ? p : origin, away.SqrLength() > 1e-12f ? away.Normalized() : -direction, 0,
                    distance);
      } else {
        if (distance <= 0) continue;
        b2ShapeCastInput in;
        in.proxyA.Set(s, i);
        in.proxyB.Set(&circle, 0);
        in.transformA = xf;
        in.transformB = start;
        // The shape stays still and the circle moves, so lambda is the share of the distance
        // travelled before contact: 0.25 of 8 gives a hit at 2.
        in.translationB.Set(direction.x * distance, direction.y * distance);
        b2ShapeCastOutput out;
        if (!b2ShapeCast(&out, &in) || out.lambda > 1) continue;
        Vec2 n{out.normal.x, out.normal.y};
        if (Vec2::Dot(n, direction) > 0) n = -n;  // facing the caster
        h = MakeHit(f, {out.point.x, out.point.y}, n, out.lambda * distance, distance);
      }
      h.centroid = origin + direction * h.distance;
      if (!best || Before(h, best)) best = h;
    }
  }
  return best;
}

// ---------------------------------------------------------------- overlaps

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask) {
  if (!FiniteV(point)) return nullptr;
  PhysicsWorld::Get().Sync();
  // The tiny box merely finds candidates; TestPoint decides. Box2D's edge and chain shapes contain
  // no point, so they are not found here.
  b2AABB box;
  box.lowerBound.Set(point.x - 1e-4f, point.y - 1e-4f);
  box.upperBound.Set(point.x + 1e-4f, point.y + 1e-4f);
  auto found = CollidersPassing(Candidates(box, mask).found, [&](b2Fixture* f) { return f->TestPoint({point.x, point.y}); });
  return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, LayerMask mask) {
  if (!FiniteV(center) || !std::isfinite(radius)) return {};
  PhysicsWorld::Get().Sync();
  b2CircleShape circle;
  circle.m_radius = std::max(0.0f, radius);
  const b2Transform xf({center.x, center.y}, b2Rot(0));
  b2AABB box;
  box.lowerBound.Set(center.x - circle.m_radius, center.y - circle.m_radius);
  box.upperBound.Set(center.x + circle.m_radius, center.y + circle.m_radius);
  return CollidersPassing(Candidates(box, mask).found, [&](b2Fixture* f) { return OverlapsShape(f, circle, xf); });
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
  auto all = OverlapCircleAll(center, radius, mask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask) {
  if (!FiniteV(center) || !FiniteV(size) || !std::isfinite(angleDegrees)) return {};
  PhysicsWorld::Get().Sync();
  const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
  b2PolygonShape box;
  box.SetAsBox(hx, hy);
  // Box2D polygons carry a thin skin radius, which would let the box touch things just outside it.
  box.m_radius = 0;
  const b2Transform xf({center.x, center.y}, b2Rot(angleDegrees * kDeg2Rad));
  b2AABB aabb;
  box.ComputeAABB(&aabb, xf, 0);
  return CollidersPassing(Candidates(aabb, mask).found, [&](b2Fixture* f) { return OverlapsShape(f, box, xf); });
}

Collider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask) {
  auto all = OverlapBoxAll(center, size, angleDegrees, mask);
  return all.empty() ? nullptr : all.front();
}

int Physics2D::OverlapCollider(const Collider2D* collider, LayerMask mask, std::vector<Collider2D*>& results) {
  results.clear();
  if (!collider) return 0;
  PhysicsWorld& w = PhysicsWorld::Get();
  // Sync may rebuild the collider's own fixtures, so it has to run before they are walked.
  w.Sync();
  for (b2Fixture* mine : collider->link_.fixtures) {
    const b2Shape* s = mine->GetShape();
    const b2Body* body = mine->GetBody();
    for (int i = 0; i < s->GetChildCount(); ++i) {
      std::vector<b2Fixture*> found = Candidates(mine->GetAABB(i), mask).found;
      for (Collider2D* c : CollidersPassing(found, [&](b2Fixture* f) {
             // Pieces on the same body are passed over, which leaves out the collider itself and
             // the others of its compound body.
             if (f->GetBody() == body) return false;
             const b2Shape* o = f->GetShape();
             for (int k = 0; k < o->GetChildCount(); ++k)
               if (b2TestOverlap(s, i, o, k, body->GetTransform(), f->GetBody()->GetTransform())) return true;
             return false;
           }))
        if (std::find(results.begin(), results.end(), c) == results.end()) results.push_back(c);
    }
  }
  // Each piece adds its own sorted batch, so the merged list is sorted again to keep creation
  // order.
  std::sort(results.begin(), results.end(), [](const Collider2D* a, const Collider2D* b) { return SerialOf(a) < SerialOf(b); });
  return static_cast<int>(results.size());
}

}  // namespace rh
