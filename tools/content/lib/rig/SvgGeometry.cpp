/*
 * Builds affine maps from SVG transform text, reads plain lengths, and splits a linear map back
 * into rotation and scale. ParseTransform turns each function of the list into one Affine and
 * multiplies it into a running product, while DecomposeLinear goes the other way and takes bare
 * coefficients. Malformed or degenerate input is reported by a false return, and nothing is kept
 * between calls.
 */
#include "lib/rig/SvgGeometry.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace rhtool::rig {

namespace {
constexpr double kPi = 3.14159265358979323846;

void SkipSeparators(const std::string& s, size_t& i) {
  while (i < s.size() && (std::isspace(static_cast<unsigned char>(s[i])) || s[i] == ',')) ++i;
}
}  // namespace

// Positive degrees turn the x axis towards the y axis, which looks clockwise in SVG's y-down space
// and counter-clockwise with y up.
Affine Affine::RotateDeg(double degrees) {
  const double r = degrees * kPi / 180.0, cs = std::cos(r), sn = std::sin(r);
  return {cs, sn, -sn, cs, 0, 0};
}

Affine Affine::operator*(const Affine& m) const {
  return {a * m.a + c * m.b, b * m.a + d * m.b, a * m.c + c * m.d, b * m.c + d * m.d, a * m.e + c * m.f + e,
          b * m.e + d * m.f + f};
}

bool Affine::Invert(Affine& out) const {
  const double det = Determinant();
  // Written as a negated "greater than" so that a NaN determinant is refused along with a
  // near-zero one.
  if (!(std::fabs(det) > 1e-12)) return false;
  out = {d / det, -b / det, -c / det, a / det, 0, 0};
  // The inverse offset is the old offset sent through the inverted linear part, so the line above
  // must run first. It also clears the target's e and f, so `out` must not be the object being
  // inverted.
  out.e = -(out.a * e + out.c * f);
  out.f = -(out.b * e + out.d * f);
  return true;
}

bool ParseTransform(const std::string& text, Affine& out, std::string& error) {
  // Blank text leaves this identity and succeeds; after a failure `out` holds the product of the
  // functions already read.
  out = {};
  size_t i = 0;
  for (;;) {
    SkipSeparators(text, i);
    if (i >= text.size()) return true;
    const size_t nameStart = i;
    while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) ++i;
    const std::string name = text.substr(nameStart, i - nameStart);
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (name.empty() || i >= text.size() || text[i] != '(') {
      error = "transform \"" + text + "\" is not a list of name(numbers)";
      return false;
    }
    ++i;
    std::vector<double> n;
    for (;;) {
      SkipSeparators(text, i);
      if (i < text.size() && text[i] == ')') break;
      const char* start = text.c_str() + i;
      char* end = nullptr;
      const double v = std::strtod(start, &end);
      // A missing ")" ends up here too, as strtod consumes nothing at the end of the text.
      if (end == start || !std::isfinite(v)) {
        error = "transform \"" + text + "\" has a bad number in " + name + "()";
        return false;
      }
      n.push_back(v);
      i += size_t(end - start);
    }
    ++i;
    auto arity = [&](std::initializer_list<size_t> allowed) {
      for (size_t k : allowed)
        if (n.size() == k) return true;
      error = "transform \"" + text + "\": " + name + "() takes " + std::to_string(*allowed.begin()) +
              (allowed.size() > 1 ? " or " + std::to_string(*(allowed.end() - 1)) : std::string{}) + " numbers";
      return false;
    };
    Affine m;
    if (name == "matrix") {
      if (!arity({6})) return false;
      m = {n[0], n[1], n[2], n[3], n[4], n[5]};
    } else if (name == "translate") {
      if (!arity({1, 2})) return false;
      m = Affine::Translate(n[0], n.size() > 1 ? n[1] : 0);
    } else if (name == "scale") {
      if (!arity({1, 2})) return false;
      m = Affine::Scale(n[0], n.size() > 1 ? n[1] : n[0]);
    } else if (name == "rotate") {
      if (!arity({1, 3})) return false;
      m = Affine::RotateDeg(n[0]);
      // Moves the centre to the origin, turns, and moves back: rotate(90 10 0) keeps (10, 0) in
      // place and sends (20, 0) to (10, 10).
      if (n.size() == 3) m = Affine::Translate(n[1], n[2]) * m * Affine::Translate(-n[1], -n[2]);
    } else if (name == "skewX" || name == "skewY") {
      if (!arity({1})) return false;
      const double t = std::tan(n[0] * kPi / 180.0);
      m = name == "skewX" ? Affine{1, 0, t, 1, 0, 0} : Affine{1, t, 0, 1, 0, 0};
    } else {
      error = "transform \"" + text + "\" has unknown function " + name + "()";
      return false;
    }
    // Multiplying on the right makes the last function act on a point first: "translate(10 0)
    // scale(2)" takes x = 3 to 16, not 26.
    out = out * m;
  }
}

bool ParseLength(const std::string& text, double& out) {
  const char* start = text.c_str();
  char* end = nullptr;
  out = std::strtod(start, &end);
  if (end == start || !std::isfinite(out)) return false;
  // Only trailing spaces are trimmed, so "12px " passes but "12 px" fails.
  std::string rest(end);
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.pop_back();
  return rest.empty() || rest == "px";
}

bool DecomposeLinear(double a, double b, double c, double d, RotationScale& out) {
  const double sx = std::hypot(a, b);
  const double det = a * d - b * c;
  if (!(sx > 1e-12) || !(std::fabs(det) > 1e-12)) return false;
  // scaleX is a length and never negative, so a mirror shows up as a negative scaleY: a = -1, d =
  // 1 gives rotation 180, scaleX 1, scaleY -1.
  const double sy = det / sx;
  // Columns at right angles: their dot product is small against their lengths.
  if (std::fabs(a * c + b * d) > 1e-6 * sx * std::hypot(c, d)) return false;
  out.rotation = std::atan2(b, a) * 180.0 / kPi;
  out.scaleX = sx;
  out.scaleY = sy;
  return true;
}

}  // namespace rhtool::rig
