#pragma once
// The bits of SVG geometry a rig source needs: affine transforms (the `transform` attribute),
// plain lengths, and turning a 2 × 2 matrix back into rotation and scale.
#include <string>

namespace rhtool::rig {

// x' = a x + c y + e, y' = b x + d y + f (the SVG matrix(a b c d e f)).
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  static Affine Translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Affine Scale(double x, double y) { return {x, 0, 0, y, 0, 0}; }
  static Affine RotateDeg(double degrees);

  Affine operator*(const Affine& m) const;  // this ∘ m
  void Apply(double x, double y, double& ox, double& oy) const {
    ox = a * x + c * y + e;
    oy = b * x + d * y + f;
  }
  Affine Linear() const { return {a, b, c, d, 0, 0}; }
  double Determinant() const { return a * d - b * c; }
  bool Invert(Affine& out) const;  // false when singular
};

// Parses an SVG transform list ("translate(10 20) rotate(30, 5 5) matrix(...)"). False with
// `error` on anything else.
bool ParseTransform(const std::string& text, Affine& out, std::string& error);

// A plain SVG length: a number, optionally followed by "px". False for other units or text.
bool ParseLength(const std::string& text, double& out);

// A linear map as rotation × scale (degrees, counter-clockwise positive in a y-up frame).
// False when the map skews (its columns are not at right angles) or is singular.
struct RotationScale {
  double rotation = 0, scaleX = 1, scaleY = 1;
};
bool DecomposeLinear(double a, double b, double c, double d, RotationScale& out);

}  // namespace rhtool::rig
