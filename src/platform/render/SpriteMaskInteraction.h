#pragma once
// How a renderer relates to the sprite masks in the scene.
#include <utility>
#include <vector>

#include "platform/scene/Registry.h"

namespace rh {

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

template <>
struct EnumNames<SpriteMaskInteraction> {
  static const std::vector<std::pair<const char*, SpriteMaskInteraction>>& Get() {
    static const std::vector<std::pair<const char*, SpriteMaskInteraction>> names = {
        {"None", SpriteMaskInteraction::None},
        {"VisibleInsideMask", SpriteMaskInteraction::VisibleInsideMask},
        {"VisibleOutsideMask", SpriteMaskInteraction::VisibleOutsideMask}};
    return names;
  }
};

}  // namespace rh
