/*
 * Cuts a local-space outline into small textured polygons, keeps them, and draws those that can
 * reach the output. Draw compares the outline and both sprite data pointers with the ones last
 * built for, and has Rebuild remake the pieces when one differs. Rebuild triangulates the outline
 * and cuts it to picture-sized cells for the fill, lays quads along the upward edges for the
 * strip, then has BoxPieces measure the results. Piece and box lists share indices, so they must
 * change together. The caches are mutable because they are filled from the const Draw.
 */
#include "platform/render/PolygonRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/math/PointGrid.h"
#include "platform/render/DrawList.h"
#include "platform/render/SpriteGeometry.h"
#include "platform/render/Sprites.h"
#include "platform/scene/FieldIO.h"

namespace rh {

namespace {

// Initialised for the side effect of registering the type and its fields; nothing reads the flag.
[[maybe_unused]] const bool registered = [] {
  return ComponentRegistry::Register<PolygonRenderer>("PolygonRenderer", PolygonRenderer::Fields());
}();

// Twice the signed area of triangle abc: positive when c lies left of a → b with y up. (0,0),
// (1,0), (0,1) gives 1.
float Cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Shoelace sum, positive for counter-clockwise. An empty outline gives 0, since the loop body with
// its modulo never runs.
float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) a += p[i].x * p[(i + 1) % n].y - p[(i + 1) % n].x * p[i].y;
  return a * 0.5f;
}

// Needs a counter-clockwise triangle. The tests are strict, so a point on a side or corner counts
// as outside.
bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) > 0 && Cross(b, c, p) > 0 && Cross(c, a, p) > 0;
}

// Keeps the part of `in` on the side of the line x·axis >= value (axis 0: x, 1: y) or <=.
void ClipAxis(const ClipPolygon& in, ClipPolygon& out, int axis, float value, bool keepAbove) {
  // Emptied before `in` is read, so the two must be different polygons.
  out.n = 0;
  auto coord = [axis](const ClipVertex& v) { return axis == 0 ? v.p.x : v.p.y; };
  auto inside = [&](const ClipVertex& v) { return keepAbove ? coord(v) >= value : coord(v) <= value; };
  for (int i = 0; i < in.n; ++i) {
    const ClipVertex& a = in.v[static_cast<size_t>(i)];
    const ClipVertex& b = in.v[static_cast<size_t>((i + 1) % in.n)];
    const bool ia = inside(a), ib = inside(b);
    if (ia && out.n < ClipPolygon::kMax) out.v[static_cast<size_t>(out.n++)] = a;
    if (ia != ib && out.n < ClipPolygon::kMax) {
      // One end is inside and the other is not, so the coordinates differ and the divisor is not
      // zero. From 1 to 3 with value 2, t is 0.5.
      const float t = (value - coord(a)) / (coord(b) - coord(a));
      out.v[static_cast<size_t>(out.n++)] = {Lerp(a.p, b.p, t), Lerp(a.uv, b.uv, t)};
    }
  }
}

// The texture-coordinate rectangle of a whole sprite.
void SpriteUv(const SpriteData& s, Vec2& uvLo, Vec2& uvHi) {
  std::vector<SpriteQuad> q;
  BuildSpriteQuads(s, SpriteDrawMode::Simple, {}, q, 1);
  // With no quad to read from, fall back to the full 0..1 range.
  if (q.empty()) {
    uvLo = {0, 0};
    uvHi = {1, 1};
    return;
  }
  uvLo = q[0].uvLo;
  uvHi = q[0].uvHi;
}

}  // namespace

std::vector<FieldInfo> PolygonRenderer::Fields() {
  using RH_CURRENT_TYPE = PolygonRenderer;
  std::vector<FieldInfo> fields = Renderer::BaseFields();
  // The temporary vector lives for the whole loop, so its elements can be moved out.
  for (FieldInfo& f : std::vector<FieldInfo>{RH_FIELD(points), RH_FIELD(fill), RH_FIELD(edge), RH_FIELD(edgeHeight),
                                             RH_FIELD(edgeSink), RH_FIELD(maxEdgeSlope), RH_FIELD(color)})
    fields.push_back(std::move(f));
  return fields;
}

// Ear clipping that always clips the first ear in outline order (or, with none, drops the
// first corner). A corner's ear test only changes when a neighbour goes or when the corner
// that blocked it goes, so only those corners are tested again, and a grid finds the corners
// inside an ear: near-linear on long outlines, the same triangles as testing every corner.
std::vector<Vec2> PolygonRenderer::Triangulate(const std::vector<Vec2>& outline) {
  std::vector<Vec2> out;
  std::vector<Vec2> p = outline;
  if (p.size() < 3) return out;
  // Counter-clockwise from here on, so a positive Cross means a convex corner.
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
  const size_t count = p.size();
  // The remaining corners form a linked ring. Removal only relinks neighbours, so indices held by
  // the grid, `blocks` and `toTest` stay valid.
  std::vector<size_t> prev(count), next(count);
  for (size_t k = 0; k < count; ++k) {
    prev[k] = (k + count - 1) % count;
    next[k] = (k + 1) % count;
  }
  PointGrid grid(p);
  std::vector<std::vector<size_t>> blocks(count);  // corner -> the corners whose ear it blocked
  // Ordered, so begin() is the lowest waiting index, which gives the outline order.
  std::set<size_t> toTest;
  for (size_t k = 0; k < count; ++k) toTest.insert(toTest.end(), k);
  std::vector<bool> gone(count, false);
  size_t head = 0, n = count;
  auto remove = [&](size_t k) {
    gone[k] = true;
    grid.Remove(k);
    next[prev[k]] = next[k];
    prev[next[k]] = prev[k];
    if (k == head) head = next[k];
    toTest.erase(k);
    toTest.insert(prev[k]);
    toTest.insert(next[k]);
    // Entries may be out of date because the corner was tested again since; another test does no
    // harm.
    for (size_t blocked : blocks[k])
      if (!gone[blocked]) toTest.insert(blocked);
    blocks[k].clear();
    --n;
  };
  // Each pass removes exactly one corner, so the loop ends. A square emits (p3, p0, p1) here and
  // leaves p1, p2, p3 for the last step.
  while (n > 3) {
    bool clipped = false;
    while (!toTest.empty()) {
      const size_t k = *toTest.begin();
      toTest.erase(toTest.begin());
      const Vec2 a = p[prev[k]], b = p[k], c = p[next[k]];
      if (Cross(a, b, c) <= 1e-9f) continue;  // reflex or flat corner
      size_t blocker = count;
      const Vec2 lo{std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y})};
      const Vec2 hi{std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y})};
      grid.AnyIn(lo, hi, [&](size_t j) {
        // Compared by position, not index, so a second corner at the same place as one of the
        // ear's does not block it.
        if (p[j] != a && p[j] != b && p[j] != c && InsideTriangle(p[j], a, b, c)) {
          blocker = j;
          return true;
        }
        return false;
      });
      if (blocker != count) {
        // One blocker is enough to reject the ear. k is not tested again until this blocker or one
        // of k's neighbours goes.
        blocks[blocker].push_back(k);
        continue;
      }
      out.insert(out.end(), {a, b, c});
      remove(k);
      clipped = true;
      break;
    }
    // Flat corners only: drop one and go on.
    if (!clipped) remove(head);
  }
  // The last three corners make the final triangle unless they are flat, so n corners give at most
  // n − 2 triangles.
  const size_t i0 = head, i1 = next[head], i2 = next[next[head]];
  if (n == 3 && Cross(p[i0], p[i1], p[i2]) > 1e-9f) out.insert(out.end(), {p[i0], p[i1], p[i2]});
  return out;
}

void PolygonRenderer::SetPoints(std::vector<Vec2> outline) { points = std::move(outline); }

void PolygonRenderer::Rebuild() const {
  // Recorded before the early return, so a degenerate outline is not rebuilt on every draw.
  builtFor_ = points;
  builtFill_ = fill.data();
  builtEdge_ = edge.data();
  fillPieces_.clear();
  edgePieces_.clear();
  fillBoxes_.clear();
  edgeBoxes_.clear();
  if (points.size() < 3) return;

  if (const SpriteData* s = fill.data()) {
    Vec2 uvLo, uvHi;
    SpriteUv(*s, uvLo, uvHi);
    const Vec2 tile = s->sizeInUnits();
    // A size near zero would break the divisions in uvAt and make the cell loops huge.
    if (tile.x > 1e-4f && tile.y > 1e-4f) {
      // The outline's triangles cut to the cells of the repeating picture. A cell wholly
      // inside the outline becomes one quad instead of the many slivers the triangles cut
      // it into: far fewer triangles to draw for the same pixels.
      struct Cell {
        double area = 0;
        std::vector<ClipPolygon> pieces;
      };
      std::map<std::pair<int, int>, Cell> cells;  // by (row, column): a steady drawing order
      const std::vector<Vec2> tris = Triangulate(points);
      ClipPolygon a, b;
      // Maps a local point by its place in the cell at (cx, cy): with tiles 2 wide and cx = 4, x =
      // 5 falls halfway across the picture. Points outside the cell extrapolate, and clipping
      // interpolates them back into range.
      auto uvAt = [&](Vec2 q, float cx, float cy) {
        const Vec2 f{(q.x - cx) / tile.x, (q.y - cy) / tile.y};
        return Vec2{uvLo.x + f.x * (uvHi.x - uvLo.x), uvLo.y + f.y * (uvHi.y - uvLo.y)};
      };
      for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        Vec2 lo = tris[t], hi = tris[t];
        for (int k = 1; k < 3; ++k) {
          lo = {std::min(lo.x, tris[t + k].x), std::min(lo.y, tris[t + k].y)};
          hi = {std::max(hi.x, tris[t + k].x), std::max(hi.y, tris[t + k].y)};
        }
        // Cells are anchored at the local origin, and floor keeps negative ones right. With tiles
        // 2 wide, a triangle from x = −1 to 4 visits columns −1, 0 and 1; the strict < leaves out
        // a column it merely touches.
        for (int iy = int(std::floor(lo.y / tile.y)); float(iy) * tile.y < hi.y; ++iy)
          for (int ix = int(std::floor(lo.x / tile.x)); float(ix) * tile.x < hi.x; ++ix) {
            const float cx = float(ix) * tile.x, cy = float(iy) * tile.y;
            a.n = 3;
            for (int k = 0; k < 3; ++k) a.v[static_cast<size_t>(k)] = {tris[t + k], uvAt(tris[t + k], cx, cy)};
            // The polygons swap roles, so after four cuts the result is back in `a`. Three corners
            // plus one per cut is at most 7, within kMax.
            ClipAxis(a, b, 0, cx, true);
            ClipAxis(b, a, 0, cx + tile.x, false);
            ClipAxis(a, b, 1, cy, true);
            ClipAxis(b, a, 1, cy + tile.y, false);
            if (a.n < 3) continue;
            Cell& cell = cells[{iy, ix}];
            cell.area += std::fabs(double(SignedArea2(a))) * 0.5;
            cell.pieces.push_back(a);
          }
      }
      const double whole = double(tile.x) * double(tile.y);
      for (const auto& [key, cell] : cells) {
        // The triangles of an outline that does not cross itself do not overlap, so their areas
        // add up to the covered part. In a 2 × 2 cell, pieces of 1.5 and 2.5 reach 4 and merge.
        // The tolerance absorbs rounding; a single piece has nothing to merge.
        if (cell.pieces.size() > 1 && cell.area >= whole * (1 - 1e-5)) {
          const float cx = float(key.second) * tile.x, cy = float(key.first) * tile.y;
          ClipPolygon q;
          q.n = 4;
          const Vec2 corners[4] = {{cx, cy}, {cx + tile.x, cy}, {cx + tile.x, cy + tile.y}, {cx, cy + tile.y}};
          for (int k = 0; k < 4; ++k) q.v[static_cast<size_t>(k)] = {corners[k], uvAt(corners[k], cx, cy)};
          fillPieces_.push_back(q);
          continue;
        }
        fillPieces_.insert(fillPieces_.end(), cell.pieces.begin(), cell.pieces.end());
      }
    }
  }

  if (const SpriteData* s = edge.data()) {
    Vec2 uvLo, uvHi;
    SpriteUv(*s, uvLo, uvHi);
    const float step = s->sizeInUnits().x;
    std::vector<Vec2> p = points;
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    // The y of a unit normal is the cosine of the edge's slope. At 55 degrees the limit is about
    // 0.57: a level top (1) passes, while a wall (0) and an underside (−1) do not.
    const float minUp = std::cos(maxEdgeSlope * kDeg2Rad);
    for (size_t i = 0; i < p.size() && step > 1e-4f; ++i) {
      const Vec2 a = p[i], b = p[(i + 1) % p.size()];
      const Vec2 d = b - a;
      const float len = d.Length();
      // Repeated points would divide by zero below.
      if (len < 1e-4f) continue;
      const Vec2 dir = d / len;
      const Vec2 n{dir.y, -dir.x};  // outward for a counter-clockwise outline
      if (n.y < minUp) continue;
      // With height 0.5 and sink 0.2 the strip spans from 0.2 below the edge to 0.3 above it.
      const Vec2 up = n * (edgeHeight - edgeSink), down = n * -edgeSink;
      for (float s0 = 0; s0 < len; s0 += step) {
        const float s1 = std::min(len, s0 + step);
        // The last quad of an edge shows only part of the picture instead of squeezing it: length
        // 2.5 with step 1 gives two full quads and one half. Each edge starts the picture anew.
        const float u1 = uvLo.x + (s1 - s0) / step * (uvHi.x - uvLo.x);
        const Vec2 p0 = a + dir * s0, p1 = a + dir * s1;
        ClipPolygon q;
        q.n = 4;
        q.v[0] = {p0 + down, {uvLo.x, uvLo.y}};
        q.v[1] = {p1 + down, {u1, uvLo.y}};
        q.v[2] = {p1 + up, {u1, uvHi.y}};
        q.v[3] = {p0 + up, {uvLo.x, uvHi.y}};
        edgePieces_.push_back(q);
      }
    }
  }
  BoxPieces();
}

void PolygonRenderer::BoxPieces() const {
  auto boxes = [](const std::vector<ClipPolygon>& pieces, std::vector<Box>& out) {
    out.clear();
    for (const ClipPolygon& piece : pieces) {
      // Starts inside out, so the first corner sets both ends.
      Box b{{kInfinity, kInfinity}, {-kInfinity, -kInfinity}};
      for (int i = 0; i < piece.n; ++i) Encapsulate(b.lo, b.hi, piece.v[static_cast<size_t>(i)].p);
      out.push_back(b);
    }
  };
  boxes(fillPieces_, fillBoxes_);
  boxes(edgePieces_, edgeBoxes_);
}

Bounds PolygonRenderer::bounds() const {
  const Transform* t = transform();
  const Vec3 pos = t ? t->position() : Vec3{};
  // Works from the points rather than the cached pieces, so it is valid before the first Draw.
  if (points.empty() || !t) return {pos, {}};
  const Mat2D& m = t->worldMatrix();
  Vec2 lo{kInfinity, kInfinity}, hi{-kInfinity, -kInfinity};
  for (Vec2 p : points) {
    const Vec2 w = m.Apply(p);
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
  }
  // The edge strip rises above the outline.
  hi.y += edgeHeight * std::fabs(t->lossyScale().y);
  return Bounds::FromMinMax(lo, hi, pos.z);
}

void PolygonRenderer::Draw(DrawList& draw) const {
  if (color.a <= 0) return;
  if (builtFor_ != points || builtFill_ != fill.data() || builtEdge_ != edge.data()) Rebuild();
  const Mat2D saved = draw.matrix();
  const Mat2D toPixels = saved * transform()->worldMatrix();
  draw.SetMatrix(toPixels);
  // The output's box in local units: pieces outside it (most of a long level) are passed over
  // without mapping their corners.
  Box view{{-kInfinity, -kInfinity}, {kInfinity, kInfinity}};
  const Vec2 out = draw.outputSize();
  // Without an output size, or with a matrix too flat to invert, the view stays infinite and
  // nothing is skipped.
  if (out.x > 0 && out.y > 0 && std::fabs(toPixels.Determinant()) > 1e-12f) {
    const Mat2D toLocal = toPixels.Inverse();
    view = {{kInfinity, kInfinity}, {-kInfinity, -kInfinity}};
    // Under rotation the output is a tilted rectangle in local space, so all four corners are
    // needed. The box around it may keep a piece that is off the output but does not drop a
    // visible one.
    for (Vec2 c : {Vec2{0, 0}, Vec2{out.x, 0}, out, Vec2{0, out.y}}) Encapsulate(view.lo, view.hi, toLocal.Apply(c));
  }
  auto drawPieces = [&](const SpriteData* s, const std::vector<ClipPolygon>& pieces, const std::vector<Box>& boxes) {
    for (size_t i = 0; i < pieces.size(); ++i) {
      const Box& b = boxes[i];
      if (b.hi.x < view.lo.x || b.lo.x > view.hi.x || b.hi.y < view.lo.y || b.lo.y > view.hi.y) continue;
      draw.Polygon(s->textureData.get(), pieces[i].v.data(), pieces[i].n, color);
    }
  };
  // Fill first, so the sunken part of the strip covers it.
  if (const SpriteData* s = fill.data()) drawPieces(s, fillPieces_, fillBoxes_);
  if (const SpriteData* s = edge.data()) drawPieces(s, edgePieces_, edgeBoxes_);
  draw.SetMatrix(saved);
}

}  // namespace rh
