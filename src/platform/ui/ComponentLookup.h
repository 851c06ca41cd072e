#pragma once
// Finding the UI's own final component types by type name. The layout and drawing passes
// look at every component of every element each frame, and a failed dynamic_cast walks the
// whole class tree comparing type names; one name comparison is far cheaper.
#include <cstring>
#include <type_traits>

#include "platform/scene/GameObject.h"

namespace rh {

template <class T>
bool IsExactly(const Component* c) {
  static_assert(std::is_final_v<T>, "only final types can be recognised by name");
  return std::strcmp(c->typeName(), T::kTypeName) == 0;
}

template <class T>
T* FindExactly(const GameObject* g) {
  if (!g) return nullptr;
  for (const auto& c : g->components())
    if (IsExactly<T>(c.get()) && c->IsAlive()) return static_cast<T*>(c.get());
  return nullptr;
}

// True for the components no UI pass needs to cast: the transform and the rectangle.
inline bool IsLayoutOnly(const GameObject* g, const Component* c) {
  return c == g->transform() || std::strcmp(c->typeName(), "RectTransform") == 0;
}

}  // namespace rh
