/*
 * Gathers the layout problems of a built level as lines in `errors` and carries on after each one.
 * A first pass over the level's direct children finds the balls, tests every LevelShape outline
 * and grows a box round the outlines on the Border layer. That box has to be complete before
 * positions can be held against it, so the children are walked a second time.
 */
#include "objects/LevelLayoutRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/GameConstant.h"
#include "objects/LevelChecks.h"
#include "objects/LevelShape.h"
#include "objects/LevelTheme.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "play/Player.h"

namespace {

using rh::Vec2;

// Twice the signed area of the outline.
double TwiceArea(const std::vector<Vec2>& p) {
  // Each edge adds the cross product of its two ends. A unit square gives 2 counter-clockwise and
  // -2 clockwise, so the caller compares the absolute value; an empty outline gives 0.
  double a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2& u = p[i];
    const Vec2& v = p[(i + 1) % p.size()];
    a += double(u.x) * v.y - double(v.x) * u.y;
  }
  return a;
}

// Positive when b lies left of the line from o through a, negative when right of it, 0 when on it.
double Cross(const Vec2& o, const Vec2& a, const Vec2& b) {
  return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}

// Whether segments ab and cd share a point (touching counts).
bool SegmentsMeet(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d) {
  const double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  constexpr double eps = 1e-9;
  auto onSegment = [](const Vec2& p, const Vec2& q, const Vec2& r) {  // r on pq, given collinear
    return std::min(p.x, q.x) - 1e-6f <= r.x && r.x <= std::max(p.x, q.x) + 1e-6f && std::min(p.y, q.y) - 1e-6f <= r.y &&
           r.y <= std::max(p.y, q.y) + 1e-6f;
  };
  // A true crossing: the ends of each segment lie strictly on opposite sides of the other.
  if (((d1 > eps && d2 < -eps) || (d1 < -eps && d2 > eps)) && ((d3 > eps && d4 < -eps) || (d3 < -eps && d4 > eps)))
    return true;
  // An end on the other segment's line counts only if it also lies within that segment's extent;
  // otherwise two separate pieces of one straight line would seem to meet.
  return (std::fabs(d1) <= eps && onSegment(c, d, a)) || (std::fabs(d2) <= eps && onSegment(c, d, b)) ||
         (std::fabs(d3) <= eps && onSegment(a, b, c)) || (std::fabs(d4) <= eps && onSegment(a, b, d));
}

// The first two edges of the outline that meet without being neighbours, as indices, or -1.
std::pair<int, int> FirstCrossing(const std::vector<Vec2>& p) {
  const size_t n = p.size();
  // Neighbouring edges share a corner, so j starts two further on. Four points leave the pairs
  // (0,2) and (1,3) to test, three points leave none.
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // the closing edge meets the first at their corner
      if (SegmentsMeet(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return {int(i), int(j)};
    }
  return {-1, -1};
}

// "7.tmj: object 'level-7/coin-3'", as the other level checks name objects.
std::string Named(const std::string& fileName, const rh::GameObject& g, const rh::GameObject& level) {
  return fileName + ": object '" + ObjectPath(g, level) + "'";
}

}  // namespace

void LevelLayoutRules::Check(const rh::GameObject& level, const std::string& fileName, bool boss, int targets,
                             std::vector<std::string>& errors) {
  std::vector<const rh::GameObject*> balls;
  // The limits start inside out, so the first border point replaces all four.
  float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
  bool bordered = false;
  for (const auto& child : level.children()) {
    const rh::GameObject& g = *child;
    if (g.GetComponent<Player>()) balls.push_back(&g);
    const LevelShape* shape = g.GetComponent<LevelShape>();
    if (!shape) continue;
    const rh::Vec3 at = g.transform()->localPosition(), scale = g.transform()->localScale();
    std::vector<Vec2> outline;
    // Outline points are local to the shape; scaled and shifted, they can be compared with the
    // children's local positions below.
    for (const Vec2& p : shape->m_points) outline.push_back({at.x + p.x * scale.x, at.y + p.y * scale.y});
    // Crossing is tested before area because a symmetrical bow tie sums to zero and would
    // otherwise be reported as having no area. The message counts edges from 1, so indices 0 and 2
    // read as 1 and 3.
    if (auto [i, j] = FirstCrossing(outline); i >= 0)
      errors.push_back(Named(fileName, g, level) + ": its outline crosses itself (edges " + std::to_string(i + 1) + " and " +
                       std::to_string(j + 1) + ")");
    else if (outline.size() < 3 || std::fabs(TwiceArea(outline)) < 1e-6)
      errors.push_back(Named(fileName, g, level) + ": its outline has no area (" + std::to_string(outline.size()) + " points)");
    if (g.layer() != rh::Layers::NameToLayer("Border")) continue;
    bordered = true;
    for (const Vec2& p : outline) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
  }
  if (balls.empty()) errors.push_back(fileName + ": the level has no player (the ball)");
  for (size_t i = 1; i < balls.size(); ++i)
    errors.push_back(Named(fileName, *balls[i], level) + ": a second player (the first is '" + balls[0]->name() + "')");
  if (!boss && targets == 0)
    errors.push_back(fileName + ": nothing for the goal to count (no star or ball to rescue tagged \"" +
                     GameConstant::TAG_STAR + "\", and no boss)");
  if (!bordered) {
    errors.push_back(fileName + ": the level has no borders (border polygons round the play area)");
  } else {
    for (const auto& child : level.children()) {
      const rh::Vec3 p = child->transform()->localPosition();
      // Only the object's position is tested, not its size, and against the box round all borders
      // rather than their outlines. A position exactly on the edge passes.
      if (p.x < minX || p.x > maxX || p.y < minY || p.y > maxY)
        errors.push_back(Named(fileName, *child, level) + ": at (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                         "), outside the borders");
    }
  }
  if (const LevelTheme* theme = level.GetComponent<LevelTheme>(); theme && !LevelTheme::IsKnownTheme(theme->m_theme))
    errors.push_back(fileName + ": unknown theme '" + theme->m_theme + "' (" + LevelTheme::KnownThemes() + ")");
}
