#include "platform/physics/PolygonDecompose.h"

#include <algorithm>
#include <cmath>

namespace rh {
namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) a += Cross(p[i], p[(i + 1) % n]);
  return a * 0.5f;
}

// Turn at b on the way a -> b -> c, scaled so that the test does not depend on edge lengths.
float Turn(Vec2 a, Vec2 b, Vec2 c) {
  const Vec2 e1 = b - a, e2 = c - b;
  const float l = e1.Length() * e2.Length();
  return l > 0 ? Cross(e1, e2) / l : 0.0f;
}

constexpr float kStraight = 1e-4f;  // sine of the angle below which a corner counts as straight

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Inclusive test, so that a corner touching the ear's edge also blocks it.
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

std::vector<std::vector<Vec2>> EarClip(const std::vector<Vec2>& pts) {
  std::vector<std::vector<Vec2>> tris;
  std::vector<size_t> idx(pts.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
  size_t guard = idx.size() * idx.size() + 8;
  size_t i = 0;
  while (idx.size() > 3 && guard-- > 0) {
    const size_t n = idx.size();
    const size_t ip = idx[(i + n - 1) % n], ic = idx[i % n], inx = idx[(i + 1) % n];
    const Vec2 a = pts[ip], b = pts[ic], c = pts[inx];
    bool ear = Turn(a, b, c) > kStraight;
    for (size_t k = 0; ear && k < n; ++k) {
      const size_t v = idx[k];
      if (v == ip || v == ic || v == inx) continue;
      if (pts[v] == a || pts[v] == b || pts[v] == c) continue;
      if (InTriangle(pts[v], a, b, c)) ear = false;
    }
    if (ear) {
      tris.push_back({a, b, c});
      idx.erase(idx.begin() + static_cast<long>(i % n));
      i = i == 0 ? 0 : i - 1;
    } else {
      i = (i + 1) % n;
    }
  }
  if (idx.size() == 3) tris.push_back({pts[idx[0]], pts[idx[1]], pts[idx[2]]});
  return tris;
}

// Joins p and q along a shared edge (u -> v in p, v -> u in q); empty when they share none.
std::vector<Vec2> JoinAlongSharedEdge(const std::vector<Vec2>& p, const std::vector<Vec2>& q) {
  const size_t np = p.size(), nq = q.size();
  for (size_t i = 0; i < np; ++i) {
    const Vec2 u = p[i], v = p[(i + 1) % np];
    for (size_t j = 0; j < nq; ++j) {
      if (!(q[j] == v && q[(j + 1) % nq] == u)) continue;
      // Walk p from v round to u, then q from u (exclusive) round to v (exclusive).
      std::vector<Vec2> out;
      for (size_t k = 0; k < np; ++k) out.push_back(p[(i + 1 + k) % np]);
      for (size_t k = 2; k < nq; ++k) out.push_back(q[(j + k) % nq]);
      return out;
    }
  }
  return {};
}

}  // namespace

bool IsConvexCcw(const std::vector<Vec2>& p) {
  const size_t n = p.size();
  if (n < 3) return false;
  for (size_t i = 0; i < n; ++i)
    if (Turn(p[i], p[(i + 1) % n], p[(i + 2) % n]) < -kStraight) return false;
  return true;
}

bool CleanOutline(std::vector<Vec2>& p, float weld) {
  const float weld2 = weld * weld;
  std::vector<Vec2> out;
  out.reserve(p.size());
  for (Vec2 v : p) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
    if (!out.empty() && (v - out.back()).SqrLength() < weld2) continue;
    out.push_back(v);
  }
  while (out.size() > 1 && (out.front() - out.back()).SqrLength() < weld2) out.pop_back();
  // Drop straight corners until none is left (each removal can straighten a neighbour).
  bool changed = true;
  while (changed && out.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < out.size() && out.size() >= 3; ++i) {
      const size_t n = out.size();
      if (std::fabs(Turn(out[(i + n - 1) % n], out[i], out[(i + 1) % n])) <= kStraight) {
        out.erase(out.begin() + static_cast<long>(i));
        changed = true;
        break;
      }
    }
  }
  if (out.size() < 3) return false;
  const float area = SignedArea(out);
  if (std::fabs(area) < 1e-6f) return false;
  if (area < 0) std::reverse(out.begin(), out.end());
  p = std::move(out);
  return true;
}

std::vector<std::vector<Vec2>> ConvexPieces(std::vector<Vec2> outline, int maxVertices, float weld) {
  if (!CleanOutline(outline, weld)) return {};
  const size_t maxV = static_cast<size_t>(std::max(3, maxVertices));
  if (IsConvexCcw(outline) && outline.size() <= maxV) return {outline};

  std::vector<std::vector<Vec2>> pieces = EarClip(outline);
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t a = 0; a < pieces.size() && !merged; ++a) {
      for (size_t b = a + 1; b < pieces.size() && !merged; ++b) {
        if (pieces[a].size() + pieces[b].size() - 2 > maxV) continue;
        std::vector<Vec2> joined = JoinAlongSharedEdge(pieces[a], pieces[b]);
        if (joined.empty() || !IsConvexCcw(joined)) continue;
        pieces[a] = std::move(joined);
        pieces.erase(pieces.begin() + static_cast<long>(b));
        merged = true;
      }
    }
  }
  return pieces;
}

}  // namespace rh
