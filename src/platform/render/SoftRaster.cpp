#include "platform/render/SoftRaster.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RasterPixels.h"

namespace rh {

using namespace raster;

namespace {

constexpr int kSub = 16;                  // subpixel steps per pixel
constexpr double kMaxCoord = 1 << 22;     // pixels; farther corners are pulled in (no overflow)
constexpr double kMaxTexel = 1 << 28;     // texture coordinates held to this (no overflow)
constexpr double kMaxTexelStep = 1 << 14; // texels per pixel

int64_t FloorDiv(int64_t n, int64_t d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }  // d > 0

// Edge from p to q of a counter-clockwise (in y-down screen space: clockwise-looking)
// triangle; the bias makes pixels exactly on a non-top-left edge fall outside.
TriangleSetup::Edge MakeEdge(int64_t px, int64_t py, int64_t qx, int64_t qy) {
  TriangleSetup::Edge e{py - qy, qx - px, 0};
  e.c = -(e.a * px + e.b * py);
  const bool topLeft = (e.a > 0) || (e.a == 0 && e.b < 0);
  if (!topLeft) e.c -= 1;
  return e;
}

int64_t Fixed(double value, double limit, int bits) {
  return int64_t(std::llround(std::clamp(value, -limit, limit) * double(int64_t(1) << bits)));
}

// One edge's bound on the covered pixels of a row, followed from row to row without
// division: E >= 0 is x >= ceil(-K / 16a) for a > 0 and x <= floor(K / -16a) for a < 0, where
// K (the edge at x = 0) grows by 16b a row. Horizontal edges let a row in whole or not at all.
struct EdgeWalk {
  int side = 0;        // +1 lower bound, -1 upper bound, 0 horizontal (bound is K itself)
  int64_t bound = 0;   // the bound's integer part (or K)
  int64_t rest = 0;    // remainder, in [0, d)
  int64_t d = 1;       // divisor
  int64_t stepBound = 0, stepRest = 0;

  void Start(const TriangleSetup::Edge& e, int y) {
    const int64_t k = e.a * (kSub / 2) + e.b * (int64_t(y) * kSub + kSub / 2) + e.c;
    if (e.a == 0) {
      side = 0;
      bound = k;
      stepBound = e.b * kSub;
      return;
    }
    // Lower bound ceil(-K/d) = floor((d - 1 - K)/d); upper bound floor(K/d).
    side = e.a > 0 ? 1 : -1;
    d = std::abs(e.a) * kSub;
    const int64_t m = side > 0 ? d - 1 - k : k;
    const int64_t step = side > 0 ? -e.b * kSub : e.b * kSub;
    bound = FloorDiv(m, d);
    rest = m - bound * d;
    stepBound = FloorDiv(step, d);
    stepRest = step - stepBound * d;
  }
  void Step() {
    bound += stepBound;
    rest += stepRest;
    if (side != 0 && rest >= d) {
      ++bound;
      rest -= d;
    }
  }
};

// The colour of one pixel from scratch (the reference path).
uint32_t PixelColor(const TriangleSetup& t, int x, int y) {
  const int64_t dx = x - t.x0, dy = y - t.y0;
  const RasterTexture& tex = t.texture;
  uint32_t r, g, b, a;
  if (t.flat) {
    r = t.flatColor & 255, g = (t.flatColor >> 8) & 255, b = (t.flatColor >> 16) & 255, a = t.flatColor >> 24;
  } else {
    r = Channel(t.color[0] + dx * t.dcx[0] + dy * t.dcy[0]);
    g = Channel(t.color[1] + dx * t.dcx[1] + dy * t.dcy[1]);
    b = Channel(t.color[2] + dx * t.dcx[2] + dy * t.dcy[2]);
    a = Channel(t.color[3] + dx * t.dcx[3] + dy * t.dcy[3]);
  }
  if (!tex.texels) return r | (g << 8) | (b << 16) | (a << 24);
  const int tx = TexelIndex(t.u + dx * t.dux + dy * t.duy, tex.width);
  const int ty = TexelIndex(t.v + dx * t.dvx + dy * t.dvy, tex.height);
  const uint32_t s = Load(tex.texels + (size_t(ty) * size_t(tex.width) + size_t(tx)) * 4);
  return t.white ? s : Modulate(s, r, g, b, a);
}

}  // namespace

bool SetupTriangle(const ClipBox& clip, const RasterTexture& texture, const Vertex& v0, const Vertex& v1in,
                   const Vertex& v2in, TriangleSetup& t) {
  const Vertex* p1 = &v1in;
  const Vertex* p2 = &v2in;
  double X[3] = {v0.x, p1->x, p2->x}, Y[3] = {v0.y, p1->y, p2->y};
  for (int k = 0; k < 3; ++k) {
    if (!std::isfinite(X[k]) || !std::isfinite(Y[k])) return false;
    X[k] = std::clamp(X[k], -kMaxCoord, kMaxCoord);
    Y[k] = std::clamp(Y[k], -kMaxCoord, kMaxCoord);
  }
  // Subpixel positions.
  auto fx = [](double f) { return int64_t(std::lround(float(f) * kSub)); };
  int64_t x0 = fx(X[0]), y0 = fx(Y[0]), x1 = fx(X[1]), y1 = fx(Y[1]), x2 = fx(X[2]), y2 = fx(Y[2]);
  int64_t area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
  if (area == 0) return false;
  if (area < 0) {  // one winding for the edge functions
    std::swap(x1, x2);
    std::swap(y1, y2);
    std::swap(p1, p2);
    std::swap(X[1], X[2]);
    std::swap(Y[1], Y[2]);
  }
  t.edge[0] = MakeEdge(x1, y1, x2, y2);
  t.edge[1] = MakeEdge(x2, y2, x0, y0);
  t.edge[2] = MakeEdge(x0, y0, x1, y1);
  // Every pixel whose centre can be inside (a superset; the edge tests decide).
  t.x0 = int(std::max<int64_t>(clip.x0, FloorDiv(std::min({x0, x1, x2}), kSub)));
  t.x1 = int(std::min<int64_t>(clip.x1, FloorDiv(std::max({x0, x1, x2}), kSub) + 1));
  t.y0 = int(std::max<int64_t>(clip.y0, FloorDiv(std::min({y0, y1, y2}), kSub)));
  t.y1 = int(std::min<int64_t>(clip.y1, FloorDiv(std::max({y0, y1, y2}), kSub) + 1));
  if (t.x0 >= t.x1 || t.y0 >= t.y1) return false;

  // Linear attributes: value(px, py) = a0 + gx·(px − X0) + gy·(py − Y0), sampled at pixel centres.
  const double d = (X[1] - X[0]) * (Y[2] - Y[0]) - (X[2] - X[0]) * (Y[1] - Y[0]);
  if (d == 0) return false;
  const double px = t.x0 + 0.5 - X[0], py = t.y0 + 0.5 - Y[0];
  auto plane = [&](double a0, double a1, double a2, double limit, double stepLimit, int bits, int64_t& at,
                   int64_t& gx, int64_t& gy) {
    const double dgx = ((a1 - a0) * (Y[2] - Y[0]) - (a2 - a0) * (Y[1] - Y[0])) / d;
    const double dgy = ((a2 - a0) * (X[1] - X[0]) - (a1 - a0) * (X[2] - X[0])) / d;
    at = Fixed(a0 + dgx * px + dgy * py, limit, bits);
    gx = Fixed(dgx, stepLimit, bits);
    gy = Fixed(dgy, stepLimit, bits);
  };
  t.texture = texture;
  if (texture.texels && texture.width > 0 && texture.height > 0) {
    const double tw = texture.width, th = texture.height;
    plane(v0.u * tw, p1->u * tw, p2->u * tw, kMaxTexel, kMaxTexelStep, kUvBits, t.u, t.dux, t.duy);
    plane(v0.v * th, p1->v * th, p2->v * th, kMaxTexel, kMaxTexelStep, kUvBits, t.v, t.dvx, t.dvy);
  } else {
    t.texture = {};
  }
  t.flat = v0.r == p1->r && v0.r == p2->r && v0.g == p1->g && v0.g == p2->g && v0.b == p1->b && v0.b == p2->b &&
           v0.a == p1->a && v0.a == p2->a;
  t.flatColor = uint32_t(v0.r) | uint32_t(v0.g) << 8 | uint32_t(v0.b) << 16 | uint32_t(v0.a) << 24;
  t.white = t.flat && t.flatColor == 0xFFFFFFFFu;
  if (!t.flat) {
    const uint8_t Vertex::*channels[4] = {&Vertex::r, &Vertex::g, &Vertex::b, &Vertex::a};
    for (int k = 0; k < 4; ++k)
      plane(v0.*channels[k], p1->*channels[k], p2->*channels[k], 1 << 20, 1 << 20, kColorBits, t.color[k], t.dcx[k],
            t.dcy[k]);
  }
  return true;
}

void TriangleSpans(const TriangleSetup& t, int y0, int y1, std::vector<RowSpan>& out) {
  y0 = std::max(y0, t.y0);
  y1 = std::min(y1, t.y1);
  if (y0 >= y1) return;
  EdgeWalk walk[3];
  for (int k = 0; k < 3; ++k) walk[k].Start(t.edge[k], y0);
  for (int y = y0; y < y1; ++y) {
    int64_t lo = t.x0, hi = t.x1 - 1;
    bool empty = false;
    for (EdgeWalk& w : walk) {
      if (w.side > 0) lo = std::max(lo, w.bound);
      else if (w.side < 0) hi = std::min(hi, w.bound);
      else empty |= w.bound < 0;
      w.Step();
    }
    if (!empty && lo <= hi) out.push_back({y, int(lo), int(hi) + 1});
  }
}

void DrawTriangleRows(const RasterTarget& target, const TriangleSetup& t, int y0, int y1) {
  thread_local std::vector<RowSpan> spans;
  spans.clear();
  TriangleSpans(t, y0, y1, spans);
  for (const RowSpan& s : spans) DrawSpan(target, t, s.y, s.x0, s.x1);
}

void DrawTriangleReference(const RasterTarget& target, const TriangleSetup& t) {
  for (int y = t.y0; y < t.y1; ++y) {
    const int64_t sy = int64_t(y) * kSub + kSub / 2;
    uint8_t* row = target.pixels + size_t(y) * size_t(target.pitch);
    for (int x = t.x0; x < t.x1; ++x) {
      const int64_t sx = int64_t(x) * kSub + kSub / 2;
      bool inside = true;
      for (const TriangleSetup::Edge& e : t.edge) inside &= e.a * sx + e.b * sy + e.c >= 0;
      if (inside) Blend(row + size_t(x) * 4, PixelColor(t, x, y));
    }
  }
}

}  // namespace rh
