#include "platform/render/SoftRaster.h"

#include <algorithm>
#include <cstring>

namespace rh {

namespace {

constexpr int kSub = 16;  // subpixel steps per pixel

struct Edge {
  int64_t a, b, c;  // E(x, y) = a·x + b·y + c over subpixel coordinates; inside when E >= 0
};

// Edge from p to q of a counter-clockwise (in y-down screen space: clockwise-looking)
// triangle; the bias makes pixels exactly on a non-top-left edge fall outside.
Edge MakeEdge(int64_t px, int64_t py, int64_t qx, int64_t qy) {
  Edge e{py - qy, qx - px, 0};
  e.c = -(e.a * px + e.b * py);
  const bool topLeft = (e.a > 0) || (e.a == 0 && e.b < 0);
  if (!topLeft) e.c -= 1;
  return e;
}

inline uint32_t Load(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline void Store(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// Source over destination; both straight-alpha RGBA packed little-endian (R in the low byte).
inline uint32_t Over(uint32_t src, uint32_t dst) {
  const uint32_t sa = src >> 24;
  if (sa == 255) return src;
  if (sa == 0) return dst;
  const uint32_t da = dst >> 24;
  // Colour: lerp by the source alpha, two channels per multiply.
  const uint32_t srb = src & 0x00FF00FFu, drb = dst & 0x00FF00FFu;
  const uint32_t sg = (src >> 8) & 0xFFu, dg = (dst >> 8) & 0xFFu;
  const uint32_t rb = (drb * (256 - sa - (sa >> 7)) + srb * (sa + (sa >> 7))) >> 8 & 0x00FF00FFu;
  const uint32_t g = (dg * (256 - sa - (sa >> 7)) + sg * (sa + (sa >> 7))) >> 8;
  const uint32_t a = da == 255 ? 255 : sa + da - (sa * da + 127) / 255;  // frames are mostly opaque
  return rb | (g << 8) | (a << 24);
}

inline uint32_t Modulate(uint32_t t, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  const uint32_t tr = t & 255, tg = (t >> 8) & 255, tb = (t >> 16) & 255, ta = t >> 24;
  return ((tr * r + 127) / 255) | (((tg * g + 127) / 255) << 8) | (((tb * b + 127) / 255) << 16) |
         (((ta * a + 127) / 255) << 24);
}

}  // namespace

void RasterTriangle(const RasterTarget& target, const ClipBox& clip, const Image* texture, const Vertex& v0,
                    const Vertex& v1in, const Vertex& v2in) {
  // Subpixel positions.
  auto fx = [](float f) { return int64_t(std::lround(f * kSub)); };
  int64_t x0 = fx(v0.x), y0 = fx(v0.y), x1 = fx(v1in.x), y1 = fx(v1in.y), x2 = fx(v2in.x), y2 = fx(v2in.y);
  const Vertex* p1 = &v1in;
  const Vertex* p2 = &v2in;
  int64_t area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
  if (area == 0) return;
  if (area < 0) {  // one winding for the edge functions
    std::swap(x1, x2);
    std::swap(y1, y2);
    std::swap(p1, p2);
    area = -area;
  }
  const Edge e0 = MakeEdge(x1, y1, x2, y2), e1 = MakeEdge(x2, y2, x0, y0), e2 = MakeEdge(x0, y0, x1, y1);

  const int bx0 = std::max(clip.x0, int((std::min({x0, x1, x2})) / kSub));
  const int bx1 = std::min(clip.x1, int((std::max({x0, x1, x2}) + kSub - 1) / kSub) + 1);
  const int by0 = std::max(clip.y0, int((std::min({y0, y1, y2})) / kSub));
  const int by1 = std::min(clip.y1, int((std::max({y0, y1, y2}) + kSub - 1) / kSub) + 1);
  if (bx0 >= bx1 || by0 >= by1) return;

  // Linear attributes over the triangle: value(px, py) = base + dx·px + dy·py (pixels).
  const float X0 = v0.x, Y0 = v0.y, X1 = p1->x, Y1 = p1->y, X2 = p2->x, Y2 = p2->y;
  const float d = (X1 - X0) * (Y2 - Y0) - (X2 - X0) * (Y1 - Y0);
  if (d == 0) return;
  auto gradient = [&](float a0, float a1, float a2, float& gx, float& gy) {
    gx = ((a1 - a0) * (Y2 - Y0) - (a2 - a0) * (Y1 - Y0)) / d;
    gy = ((a2 - a0) * (X1 - X0) - (a1 - a0) * (X2 - X0)) / d;
  };
  const int tw = texture ? texture->width : 1, th = texture ? texture->height : 1;
  float dudx = 0, dudy = 0, dvdx = 0, dvdy = 0;
  if (texture) {
    gradient(v0.u * float(tw), p1->u * float(tw), p2->u * float(tw), dudx, dudy);
    gradient(v0.v * float(th), p1->v * float(th), p2->v * float(th), dvdx, dvdy);
  }
  const bool flat = v0.r == p1->r && v0.r == p2->r && v0.g == p1->g && v0.g == p2->g && v0.b == p1->b &&
                    v0.b == p2->b && v0.a == p1->a && v0.a == p2->a;
  float grad[4][2] = {};
  if (!flat) {
    gradient(v0.r, p1->r, p2->r, grad[0][0], grad[0][1]);
    gradient(v0.g, p1->g, p2->g, grad[1][0], grad[1][1]);
    gradient(v0.b, p1->b, p2->b, grad[2][0], grad[2][1]);
    gradient(v0.a, p1->a, p2->a, grad[3][0], grad[3][1]);
  }
  const uint32_t cr = v0.r, cg = v0.g, cb = v0.b, ca = v0.a;
  const bool white = flat && cr == 255 && cg == 255 && cb == 255 && ca == 255;
  const uint32_t flatColor = cr | (cg << 8) | (cb << 16) | (ca << 24);
  const uint8_t* tex = texture ? texture->rgba.data() : nullptr;

  for (int y = by0; y < by1; ++y) {
    const int64_t sy = int64_t(y) * kSub + kSub / 2;
    // The row's span: where all three edge functions are >= 0.
    float left = float(bx0), right = float(bx1 - 1);
    bool empty = false;
    for (const Edge* e : {&e0, &e1, &e2}) {
      const double rowC = double(e->b * sy + e->c);
      if (e->a == 0) {
        if (rowC < 0) empty = true;
        continue;
      }
      const float xs = float((-rowC / double(e->a) - kSub / 2) / kSub);  // pixel where E crosses 0
      if (e->a > 0) left = std::max(left, std::floor(xs));
      else right = std::min(right, std::ceil(xs));
    }
    if (empty || left > right) continue;
    int xa = std::max(bx0, int(left) - 1), xb = std::min(bx1 - 1, int(right) + 1);
    int64_t sx = int64_t(xa) * kSub + kSub / 2;
    int64_t w0 = e0.a * sx + e0.b * sy + e0.c, w1 = e1.a * sx + e1.b * sy + e1.c, w2 = e2.a * sx + e2.b * sy + e2.c;
    const int64_t s0 = e0.a * kSub, s1 = e1.a * kSub, s2 = e2.a * kSub;
    const float py = float(y) + 0.5f, px0 = float(xa) + 0.5f;
    float u = texture ? v0.u * float(tw) + dudx * (px0 - X0) + dudy * (py - Y0) : 0;
    float v = texture ? v0.v * float(th) + dvdx * (px0 - X0) + dvdy * (py - Y0) : 0;
    float col[4] = {};
    if (!flat)
      for (int k = 0; k < 4; ++k) {
        const float base[4] = {float(v0.r), float(v0.g), float(v0.b), float(v0.a)};
        col[k] = base[k] + grad[k][0] * (px0 - X0) + grad[k][1] * (py - Y0);
      }
    uint8_t* row = target.pixels + size_t(y) * size_t(target.pitch);
    if (tex && flat) {
      // The common case (a sprite with one tint): find the inside run once (the triangle is
      // convex), then fill it without edge tests.
      int x = xa;
      for (; x <= xb && (w0 | w1 | w2) < 0; ++x, w0 += s0, w1 += s1, w2 += s2) {
        u += dudx;
        v += dvdx;
      }
      int end = x;
      for (; end <= xb && (w0 | w1 | w2) >= 0; ++end, w0 += s0, w1 += s1, w2 += s2) {
      }
      for (; x < end; ++x, u += dudx, v += dvdx) {
        const int tx = std::clamp(int(u), 0, tw - 1), ty = std::clamp(int(v), 0, th - 1);
        uint32_t src = Load(tex + (size_t(ty) * size_t(tw) + size_t(tx)) * 4);
        if (!white) src = Modulate(src, cr, cg, cb, ca);
        const uint32_t sa = src >> 24;
        if (sa == 0) continue;
        uint8_t* dst = row + size_t(x) * 4;
        Store(dst, sa == 255 ? src : Over(src, Load(dst)));
      }
      continue;
    }
    for (int x = xa; x <= xb; ++x, w0 += s0, w1 += s1, w2 += s2, u += dudx, v += dvdx) {
      if ((w0 | w1 | w2) < 0) {
        if (!flat)
          for (int k = 0; k < 4; ++k) col[k] += grad[k][0];
        continue;
      }
      uint32_t src;
      if (tex) {
        const int tx = std::clamp(int(u), 0, tw - 1), ty = std::clamp(int(v), 0, th - 1);
        src = Load(tex + (size_t(ty) * size_t(tw) + size_t(tx)) * 4);
        if (!white) {
          if (flat) {
            src = Modulate(src, cr, cg, cb, ca);
          } else {
            auto c8 = [](float f) { return uint32_t(std::clamp(f, 0.0f, 255.0f) + 0.5f); };
            src = Modulate(src, c8(col[0]), c8(col[1]), c8(col[2]), c8(col[3]));
          }
        }
      } else if (flat) {
        src = flatColor;
      } else {
        auto c8 = [](float f) { return uint32_t(std::clamp(f, 0.0f, 255.0f) + 0.5f); };
        src = c8(col[0]) | (c8(col[1]) << 8) | (c8(col[2]) << 16) | (c8(col[3]) << 24);
      }
      if (!flat)
        for (int k = 0; k < 4; ++k) col[k] += grad[k][0];
      if ((src >> 24) == 0) continue;  // clear texels leave the pixel alone
      uint8_t* dst = row + size_t(x) * 4;
      Store(dst, (src >> 24) == 255 ? src : Over(src, Load(dst)));
    }
  }
}

}  // namespace rh
