/*
 * Finds touches that Box2D's own contacts leave out, by querying the world around each fixture of
 * a moving non-dynamic collider. Candidates are narrowed by body, liveness, creation order and
 * layer, then tested exactly: b2TestOverlap when either side is a sensor, Manifold otherwise.
 * Results go to the world's ContactTracker; no body is moved or pushed here.
 */
#include "platform/physics/StaticOverlaps.h"

#include <box2d/box2d.h>

#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WorldCallbacks.h"

namespace rh {
namespace {

// Gathers the hits so that the exact tests run after the query has finished. Returning true keeps
// the query going; false would end it at the first fixture.
struct Candidates final : b2QueryCallback {
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* f) override {
    found.push_back(f);
    return true;
  }
};

// The contact manifold of two solid shapes, with the normal running from A to B.
bool Manifold(const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb, b2WorldManifold& out,
              int& count) {
  using T = b2Shape::Type;
  b2Manifold m;
  m.pointCount = 0;
  // Box2D has each mixed routine in one order only: polygon before circle, and edge before either.
  // For the opposite order the arguments are swapped, and `flipped` records that the manifold then
  // belongs to B and A.
  bool flipped = false;
  const T ta = a->GetType(), tb = b->GetType();
  auto circle = [](const b2Shape* s) { return static_cast<const b2CircleShape*>(s); };
  auto poly = [](const b2Shape* s) { return static_cast<const b2PolygonShape*>(s); };
  auto edge = [](const b2Shape* s) { return static_cast<const b2EdgeShape*>(s); };
  if (ta == T::e_circle && tb == T::e_circle) {
    b2CollideCircles(&m, circle(a), xa, circle(b), xb);
  } else if (ta == T::e_polygon && tb == T::e_circle) {
    b2CollidePolygonAndCircle(&m, poly(a), xa, circle(b), xb);
  } else if (ta == T::e_circle && tb == T::e_polygon) {
    b2CollidePolygonAndCircle(&m, poly(b), xb, circle(a), xa);
    flipped = true;
  } else if (ta == T::e_polygon && tb == T::e_polygon) {
    b2CollidePolygons(&m, poly(a), xa, poly(b), xb);
  } else if (ta == T::e_edge && tb == T::e_circle) {
    b2CollideEdgeAndCircle(&m, edge(a), xa, circle(b), xb);
  } else if (ta == T::e_circle && tb == T::e_edge) {
    b2CollideEdgeAndCircle(&m, edge(b), xb, circle(a), xa);
    flipped = true;
  } else if (ta == T::e_edge && tb == T::e_polygon) {
    b2CollideEdgeAndPolygon(&m, edge(a), xa, poly(b), xb);
  } else if (ta == T::e_polygon && tb == T::e_edge) {
    b2CollideEdgeAndPolygon(&m, edge(b), xb, poly(a), xa);
    flipped = true;
  } else {
    return false;  // edge against edge never collides
  }
  count = m.pointCount;
  if (count <= 0) return false;
  if (flipped) {
    out.Initialize(&m, xb, b->m_radius, xa, a->m_radius);
    // The swapped call yields a normal from B to A. For a circle A resting on a polygon B it is
    // (0,1), and negating it gives (0,-1), which runs from A to B as promised.
    out.normal = -out.normal;
  } else {
    out.Initialize(&m, xa, a->m_radius, xb, b->m_radius);
  }
  return true;
}

}  // namespace

void StaticOverlaps::Collect(PhysicsWorld& world) {
  // Kept between calls to reuse the vector's storage, so Collect must not run on two threads at
  // once.
  static Candidates query;
  ContactTracker& tracker = world.tracker();
  const std::vector<Collider2D*>& colliders = world.colliders();
  for (size_t ci = 0; ci < colliders.size(); ++ci) {
    Collider2D* c = colliders[ci];
    if (!c->IsAlive() || c->link_.fixtures.empty() || !c->IsMobileNonDynamic()) continue;
    b2Body* body = c->b2body();
    if (!body || !body->IsEnabled()) continue;
    for (b2Fixture* f : c->link_.fixtures) {
      const b2Shape* sa = f->GetShape();
      for (int ia = 0; ia < sa->GetChildCount(); ++ia) {
        query.found.clear();
        // Broad-phase boxes may be larger than the shapes, so a hit here is only a candidate.
        world.world().QueryAABB(&query, f->GetAABB(ia));
        for (b2Fixture* g : query.found) {
          b2Body* ob = g->GetBody();
          // Pairs with a dynamic body already get contacts from Box2D, and testing them here would
          // report them twice.
          if (ob == body || ob->GetType() == b2_dynamicBody || !ob->IsEnabled()) continue;
          Collider2D* o = ColliderOf(g);
          if (!o || o == c || !o->IsAlive()) continue;
          // When both move, the one created first does the test.
          if (o->IsMobileNonDynamic() && o->link_.serial < c->link_.serial) continue;
          // QueryAABB does not go through the world's contact filter, so the layer matrix has to
          // be applied by hand.
          if (!world.LayersCollide(c->gameObject()->layer(), o->gameObject()->layer())) continue;
          const b2Shape* sb = g->GetShape();
          const bool sensor = f->IsSensor() || g->IsSensor();
          for (int ib = 0; ib < sb->GetChildCount(); ++ib) {
            if (sensor) {
              // Sensor touches carry no points. One collider pair can reach AddTouch several
              // times, once for each pair of overlapping fixtures.
              if (b2TestOverlap(sa, ia, sb, ib, body->GetTransform(), ob->GetTransform()))
                tracker.AddTouch(c, o, true, nullptr, 0);
              continue;
            }
            b2WorldManifold wm;
            int count = 0;
            if (!Manifold(sa, body->GetTransform(), sb, ob->GetTransform(), wm, count)) continue;
            PairPoint pts[b2_maxManifoldPoints];
            for (int k = 0; k < count; ++k)
              pts[k] = {{wm.points[k].x, wm.points[k].y}, {wm.normal.x, wm.normal.y}, wm.separations[k]};
            // The normals run from c to o, so the two colliders must be passed in that same order.
            tracker.AddTouch(c, o, false, pts, count);
          }
        }
      }
    }
  }
}

}  // namespace rh
