#pragma once
// One band of rows of a frame, drawn without the pixels that end up hidden. The triangles are
// first walked front to back: each row keeps the ranges that later triangles cover with opaque
// pixels (the sky under the ground, a far layer under a near one), and each triangle keeps
// only the parts of its spans outside them. Those parts are then drawn back to front as
// usual. A hidden pixel would have been overwritten anyway, so the picture is the same.
#include <cstdint>
#include <vector>

#include "platform/render/SoftRaster.h"

namespace rh {

// Draws rows [y0, y1) of `triangles` in order; `clear`: the rows are first cleared to
// `clearColor` (RGBA packed, R in the low byte) where nothing opaque covers them.
void DrawBand(const RasterTarget& target, const std::vector<TriangleSetup>& triangles, int y0, int y1, bool clear,
              uint32_t clearColor);

}  // namespace rh
