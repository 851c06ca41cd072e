#pragma once
// Splits a simple polygon (any winding, possibly concave) into convex pieces of at most
// `maxVertices` corners, counter-clockwise: ear clipping, then merging neighbouring pieces while
// the union stays convex. Degenerate outlines (fewer than three distinct corners, no area)
// give no pieces.
#include <vector>

#include "platform/math/Math.h"

namespace rh {

// Removes repeated corners (closer than `weld`) and corners on a straight line, and turns
// the outline counter-clockwise. Returns false when no area is left.
bool CleanOutline(std::vector<Vec2>& points, float weld);

bool IsConvexCcw(const std::vector<Vec2>& points);

std::vector<std::vector<Vec2>> ConvexPieces(std::vector<Vec2> outline, int maxVertices, float weld);

}  // namespace rh
