#pragma once
// Where something sits in a rectangle: text in its label, children in a layout group.
#include <vector>

#include "platform/scene/Registry.h"

namespace rh {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

template <>
struct EnumNames<TextAnchor> {
  static const std::vector<std::pair<const char*, TextAnchor>>& Get() {
    static const std::vector<std::pair<const char*, TextAnchor>> names = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
    return names;
  }
};

// 0 left, 0.5 centre, 1 right.
inline float AnchorColumn(TextAnchor a) { return float(int(a) % 3) * 0.5f; }
// 0 upper, 0.5 middle, 1 lower.
inline float AnchorRow(TextAnchor a) { return float(int(a) / 3) * 0.5f; }

}  // namespace rh
