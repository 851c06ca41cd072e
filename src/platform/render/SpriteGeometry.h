#pragma once
// The quads that draw a sprite: whole (Simple), nine-sliced over an area (Sliced: the
// borders keep their size, the middle stretches), or tiled over an area (Tiled: the borders
// keep their size, the middle repeats from the bottom-left, the last repeat is cut).
// Positions are local units around the pivot; texture coordinates are 0..1 of the page.
#include <utility>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Registry.h"

namespace rh {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

template <>
struct EnumNames<SpriteDrawMode> {
  static const std::vector<std::pair<const char*, SpriteDrawMode>>& Get() {
    static const std::vector<std::pair<const char*, SpriteDrawMode>> names = {
        {"Simple", SpriteDrawMode::Simple}, {"Sliced", SpriteDrawMode::Sliced}, {"Tiled", SpriteDrawMode::Tiled}};
    return names;
  }
};

struct SpriteQuad {
  Vec2 lo, hi;      // local rectangle
  Vec2 uvLo, uvHi;  // texture coordinates of lo and hi (uvLo.y is the bottom edge)
};

// Replaces `out`. `size` is the area for Sliced and Tiled (ignored for Simple; a zero size
// means the sprite's own size). Tiling stops at `maxQuads` quads.
void BuildSpriteQuads(const SpriteData& sprite, SpriteDrawMode mode, Vec2 size, std::vector<SpriteQuad>& out,
                      size_t maxQuads = 4096);

// The drawn area's local rectangle (before flips).
void SpriteLocalRect(const SpriteData& sprite, SpriteDrawMode mode, Vec2 size, Vec2& lo, Vec2& hi);

}  // namespace rh
