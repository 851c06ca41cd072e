/*
 * Keeps one shared table of world matrices and a blend factor. Capture refills the table, SetAlpha
 * moves the factor, and Correction joins both with an object's present matrix at drawing time.
 * Capture has to run before the logical frame moves anything, or both ends of the blend are the
 * same pose.
 */
#include "platform/render/FrameInterpolation.h"

#include <unordered_map>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace rh {

namespace {

struct State {
  float alpha = 1;
  std::unordered_map<uint64_t, Mat2D> previous;  // by object id: world matrix a frame ago
};

State& S() {
  static State s;
  return s;
}

// Ids that share an index but differ in generation get different keys, so one never picks up the
// other's old pose.
uint64_t Key(const Object* o) {
  const ObjectId id = o->id();
  return static_cast<uint64_t>(id.index) << 32 | id.generation;
}

void CaptureTree(State& s, const GameObject* g) {
  if (!g->activeInHierarchy() || g->isDestroyed()) return;
  s.previous[Key(g)] = g->transform()->worldMatrix();
  for (const auto& child : g->children()) CaptureTree(s, child.get());
}

Mat2D Lerp(const Mat2D& p, const Mat2D& q, float t) {
  auto mix = [t](float x, float y) { return x + (y - x) * t; };
  return {mix(p.a, q.a), mix(p.b, q.b), mix(p.c, q.c), mix(p.d, q.d), mix(p.tx, q.tx), mix(p.ty, q.ty)};
}

}  // namespace

void FrameInterpolation::Capture(Scene& scene, Scene* persistent) {
  State& s = S();
  s.previous.clear();
  for (const auto& root : scene.roots()) CaptureTree(s, root.get());
  if (persistent && persistent != &scene)
    for (const auto& root : persistent->roots()) CaptureTree(s, root.get());
}

void FrameInterpolation::SetAlpha(float alpha) { S().alpha = alpha < 0 ? 0 : alpha > 1 ? 1 : alpha; }
float FrameInterpolation::alpha() { return S().alpha; }

void FrameInterpolation::Clear() {
  S().previous.clear();
  S().alpha = 1;
}

Mat2D FrameInterpolation::Correction(const Transform* t) {
  const State& s = S();
  if (s.alpha >= 1 || !t || s.previous.empty()) return {};
  auto it = s.previous.find(Key(t->gameObject()));
  if (it == s.previous.end()) return {};  // new since: drawn where it is
  const Mat2D& now = t->worldMatrix();
  // The inverse takes a drawn point back to local space and the blended matrix places it again.
  // With x going from 10 to 20 and alpha 0.25, the blend is 12.5 and the correction shifts by
  // -7.5.
  return Lerp(it->second, now, s.alpha) * now.Inverse();
}

}  // namespace rh
