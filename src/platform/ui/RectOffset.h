#pragma once
// Insets from the four sides of a rectangle: a layout group's padding, a text's margins.
#include "platform/scene/Registry.h"

namespace rh {

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const RectOffset&) const = default;
};

// JSON: [left, right, top, bottom] or {"left": .., "right": .., "top": .., "bottom": ..}.
template <>
struct FieldIO<RectOffset> {
  static void Read(const Json& j, RectOffset& v, LoadContext& ctx);
  static Json Write(const RectOffset& v, const SaveContext&);
};

}  // namespace rh
