#include "platform/physics/PolygonDecompose.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <unordered_map>

#include "platform/math/PointGrid.h"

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

// Clips ears walking round the outline: at each corner, an ear is clipped and the walk steps
// back one; otherwise it steps on. The remaining corners are a circular list (in outline
// order) and a grid answers "which corners lie in this ear", so a long outline clips in
// near-linear time; the pieces are those of the plain walk over an array.
std::vector<std::vector<Vec2>> EarClip(const std::vector<Vec2>& pts) {
  std::vector<std::vector<Vec2>> tris;
  const size_t count = pts.size();
  if (count < 3) return tris;
  std::vector<size_t> prev(count), next(count);
  for (size_t k = 0; k < count; ++k) {
    prev[k] = (k + count - 1) % count;
    next[k] = (k + 1) % count;
  }
  PointGrid grid(pts);
  size_t head = 0;  // the remaining corner that comes first in outline order
  size_t n = count;
  size_t cur = 0;
  size_t guard = count * count + 8;
  while (n > 3 && guard-- > 0) {
    const size_t ip = prev[cur], ic = cur, inx = next[cur];
    const Vec2 a = pts[ip], b = pts[ic], c = pts[inx];
    bool ear = Turn(a, b, c) > kStraight;
    if (ear) {
      const Vec2 lo{std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y})};
      const Vec2 hi{std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y})};
      ear = !grid.AnyIn(lo, hi, [&](size_t v) {
        if (v == ip || v == ic || v == inx) return false;
        if (pts[v] == a || pts[v] == b || pts[v] == c) return false;
        return InTriangle(pts[v], a, b, c);
      });
    }
    if (ear) {
      tris.push_back({a, b, c});
      grid.Remove(ic);
      next[ip] = inx;
      prev[inx] = ip;
      --n;
      // The walk steps back, except from the first corner, whose successor takes its place.
      if (ic == head) {
        head = inx;
        cur = inx;
      } else {
        cur = ip;
      }
    } else {
      cur = inx;
    }
  }
  if (n == 3) tris.push_back({pts[head], pts[next[head]], pts[next[next[head]]]});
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
  // Drop the first straight corner, again and again until none is left (each removal can
  // straighten a neighbour). Only a removed corner's neighbours can change, so the corners to
  // look at again are kept in order and the rest are known to be bent.
  if (out.size() >= 3) {
    const size_t count = out.size();
    std::vector<size_t> prev(count), next(count);
    for (size_t k = 0; k < count; ++k) {
      prev[k] = (k + count - 1) % count;
      next[k] = (k + 1) % count;
    }
    std::vector<bool> removed(count, false);
    std::set<size_t> toCheck;
    for (size_t k = 0; k < count; ++k) toCheck.insert(toCheck.end(), k);
    size_t n = count;
    while (!toCheck.empty() && n >= 3) {
      const size_t k = *toCheck.begin();
      toCheck.erase(toCheck.begin());
      if (std::fabs(Turn(out[prev[k]], out[k], out[next[k]])) > kStraight) continue;
      removed[k] = true;
      next[prev[k]] = next[k];
      prev[next[k]] = prev[k];
      toCheck.insert(prev[k]);
      toCheck.insert(next[k]);
      --n;
    }
    std::vector<Vec2> kept;
    kept.reserve(n);
    for (size_t k = 0; k < count; ++k)
      if (!removed[k]) kept.push_back(out[k]);
    out = std::move(kept);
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

  // Merge pieces while the union stays convex, always the first pair in piece order that can
  // be merged (the first piece, then its first partner). Only pieces that share an edge can
  // merge, so partners are found through an edge table; and after a merge only the merged
  // piece and the pieces before it that touch it can have a new partner, so the scan goes on
  // from there instead of from the start.
  std::vector<std::vector<Vec2>> pieces = EarClip(outline);
  const size_t count = pieces.size();
  std::vector<bool> alive(count, true);
  struct EdgeHash {
    size_t operator()(const std::pair<Vec2, Vec2>& e) const {
      auto bits = [](float f) {
        f = f == 0 ? 0.0f : f;  // -0 and 0 are the same corner
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return static_cast<size_t>(u);
      };
      size_t h = bits(e.first.x);
      for (float f : {e.first.y, e.second.x, e.second.y}) h = h * 1000003u ^ bits(f);
      return h;
    }
  };
  std::unordered_multimap<std::pair<Vec2, Vec2>, size_t, EdgeHash> owners;  // directed edge -> piece
  auto addEdges = [&](size_t k) {
    const auto& p = pieces[k];
    for (size_t i = 0; i < p.size(); ++i) owners.emplace(std::make_pair(p[i], p[(i + 1) % p.size()]), k);
  };
  for (size_t k = 0; k < count; ++k) addEdges(k);
  // The live pieces that share an edge with piece k, in piece order.
  auto partners = [&](size_t k) {
    std::vector<size_t> out;
    const auto& p = pieces[k];
    for (size_t i = 0; i < p.size(); ++i) {
      auto range = owners.equal_range(std::make_pair(p[(i + 1) % p.size()], p[i]));
      for (auto it = range.first; it != range.second; ++it)
        if (alive[it->second] && it->second != k) out.push_back(it->second);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  };
  std::set<size_t> again;  // pieces before the scan that may have a partner now
  size_t scan = 0;
  for (;;) {
    size_t a;
    if (!again.empty() && *again.begin() < scan) {
      a = *again.begin();
      again.erase(again.begin());
    } else if (scan < count) {
      a = scan++;
    } else {
      break;
    }
    if (!alive[a]) continue;
    for (size_t b : partners(a)) {
      if (b < a) continue;
      if (pieces[a].size() + pieces[b].size() - 2 > maxV) continue;
      std::vector<Vec2> joined = JoinAlongSharedEdge(pieces[a], pieces[b]);
      if (joined.empty() || !IsConvexCcw(joined)) continue;
      // Edges left in the table for dead pieces are skipped by `alive`.
      alive[b] = false;
      again.erase(b);
      pieces[a] = std::move(joined);
      addEdges(a);
      // The new piece has its own partners to try, and so do the earlier pieces it touches.
      again.insert(a);
      for (size_t q : partners(a))
        if (q < a) again.insert(q);
      break;
    }
  }
  std::vector<std::vector<Vec2>> merged;
  for (size_t k = 0; k < count; ++k)
    if (alive[k]) merged.push_back(std::move(pieces[k]));
  pieces = std::move(merged);
  return pieces;
}

}  // namespace rh
