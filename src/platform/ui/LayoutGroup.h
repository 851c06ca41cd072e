#pragma once
// Rows, columns and grids of children (store rows, the daily reward's days). Every frame the
// layout places the active children with a RectTransform one after another from the top-left,
// inside the padding, with `spacing` between them, and shifts the block by `childAlignment`.
// Children are anchored to the group's top-left corner and keep their own size (grid cells
// get `cellSize`). With `resizeToContent` the group takes the size of what it holds along
// its direction (scroll contents).
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/TextAnchor.h"

namespace rh {

class RectTransform;

enum class GridAxis { Horizontal, Vertical };

template <>
struct EnumNames<GridAxis> {
  static const std::vector<std::pair<const char*, GridAxis>>& Get() {
    static const std::vector<std::pair<const char*, GridAxis>> names = {{"Horizontal", GridAxis::Horizontal},
                                                                        {"Vertical", GridAxis::Vertical}};
    return names;
  }
};

class LayoutGroup : public Component {
 public:
  static constexpr const char* kTypeName = "LayoutGroup";

  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool resizeToContent = false;

  // Places the children now (the canvas layout calls it every frame).
  virtual void SetLayout() = 0;

  static std::vector<FieldInfo> BaseFields();

 protected:
  // The active children with a RectTransform, in hierarchy order.
  void Children(std::vector<RectTransform*>& out) const;
  // Puts a child's top-left corner at (x, y) from the group's top-left (y downward).
  void Place(RectTransform* child, float x, float y) const;
};

class HorizontalLayoutGroup final : public LayoutGroup {
 public:
  RH_COMPONENT_TYPE(HorizontalLayoutGroup)
  float spacing = 0;
  void SetLayout() override;
};

class VerticalLayoutGroup final : public LayoutGroup {
 public:
  RH_COMPONENT_TYPE(VerticalLayoutGroup)
  float spacing = 0;
  void SetLayout() override;
};

class GridLayoutGroup final : public LayoutGroup {
 public:
  RH_COMPONENT_TYPE(GridLayoutGroup)
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  GridAxis startAxis = GridAxis::Horizontal;  // fill rows first, or columns first
  int constraintCount = 0;  // columns (or rows, filling columns first); 0: as many as fit
  void SetLayout() override;
};

}  // namespace rh
