#pragma once
// One SVG file to pixels at the game's art density (128 pixels per world unit).
//
// Size rule: a drawing's size in world units is its viewBox size (or, without a viewBox, its
// width and height in pixels) divided by 128, so one SVG unit is one pixel. The root <svg>
// element may say otherwise and add sprite settings:
//   data-ppu="64"          SVG units per world unit (the drawing is then rasterised larger)
//   data-pivot="0.5 0"     pivot, 0..1 from the bottom-left (default the centre)
//   data-border="l b r t"  nine-slice borders in SVG units
#include <string>

#include "platform/render/Image.h"
#include "platform/render/Sprite.h"

namespace rhtool::atlas {

constexpr float kPixelsPerUnit = 128;

struct RasterSprite {
  std::string name;        // sprite name inside its atlas
  rh::Image image;         // straight-alpha RGBA
  rh::Vec2 pivot{0.5f, 0.5f};
  rh::SpriteBorder border;  // pixels
};

// Reads the settings on the root element and rasterises. False with `error` (no file name)
// when the text is not a usable SVG.
bool RasterizeSvg(const std::string& svgText, RasterSprite& out, std::string& error, int maxSide = 2044);

// librsvg's messages may span lines; a build log wants one line per fault.
std::string OneLineMessage(const char* msg);

}  // namespace rhtool::atlas
