#pragma once
// The rectangle of a UI element, laid out against its parent's rectangle.
//
// The anchors (0..1 of the parent's rectangle) give a reference area; the element's size is
// that area's size plus `sizeDelta`, and its pivot sits at `anchoredPosition` from the
// pivot-weighted point of that area. The Transform's local position is derived from these
// and kept in step by the canvas layout, so when the parent grows (another screen shape) an
// element anchored to a corner stays at that corner. Moving the Transform directly (a tween,
// a world position) is noticed and becomes the new anchored position.
//
// An element whose parent has no RectTransform is sized by `sizeDelta` alone.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

namespace rh {

class RectTransform final : public Component {
 public:
  RH_COMPONENT_TYPE(RectTransform)

  enum class Axis { Horizontal, Vertical };
  enum class Edge { Left, Right, Top, Bottom };

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec2 anchoredPosition() const;
  // These keep the anchored position (the rectangle moves with the anchors and pivot).
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetSizeDelta(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetAnchoredPositionX(float x) { SetAnchoredPosition({x, anchoredPosition().y}); }
  void SetAnchoredPositionY(float y) { SetAnchoredPosition({anchoredPosition().x, y}); }

  // The rectangle in local space (the pivot is the origin).
  Rect rect() const;
  Vec2 size() const;
  // World corners: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec3 corners[4]) const;
  Vec3 worldCenter() const;
  // Makes the size along an axis `size`, whatever the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one edge of the parent, `inset` from it, with the given size along that axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The parent's RectTransform, or null.
  RectTransform* parentRect() const;
  // Brings the local position in line with the anchored position (or adopts a local
  // position that was changed from outside). The canvas layout calls it every frame.
  void Sync();

  static std::vector<FieldInfo> Fields();

 private:
  Vec2 AnchorReference() const;  // local point of the parent the anchored position is from
  bool SameParent() const;       // the parent of the last sync
  void Adopt();                  // takes over an outside move of the local position
  void Apply();                  // writes the local position from the anchored position

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  Vec2 anchored_{0, 0};
  // The local position and anchor reference as last written or adopted: a local position
  // that differs was moved from outside, relative to that reference.
  Vec2 syncedLocal_{0, 0};
  Vec2 syncedRef_{0, 0};
  const GameObject* syncedParent_ = nullptr;  // a new parent means a new reference
  bool haveLocal_ = false;  // false: the local position is the truth until first sync
  bool haveRef_ = false;    // false: place from the anchored position at the first sync
  mutable const GameObject* parentSeen_ = nullptr;
  mutable Ref<RectTransform> parentRect_;
};

// The RectTransform of an object, or null.
RectTransform* RectOf(const GameObject* g);

}  // namespace rh
