#pragma once
// Ground and walls: a polygon filled with a repeating picture, with an edge strip (grass,
// sand, snow) along its top edges. The outline is in local units, any winding, not crossing
// itself. The pieces are made once per outline change; drawing only maps them.
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/MaskClip.h"

namespace rh {

class PolygonRenderer final : public Renderer {
 public:
  RH_COMPONENT_TYPE(PolygonRenderer)

  std::vector<Vec2> points;
  Sprite fill;             // repeats over the inside, one picture per its own size
  Sprite edge;             // repeats along the top edges
  float edgeHeight = 0.5f; // thickness of the strip
  float edgeSink = 0.2f;   // how much of it reaches below the surface
  float maxEdgeSlope = 55; // degrees from level; steeper edges get no strip
  Color color = Color::White();

  void SetPoints(std::vector<Vec2> outline);
  Bounds bounds() const override;
  void Draw(DrawList& draw) const override;

  // The fill triangles of an outline (ear clipping), three points each; empty when the
  // outline is degenerate. Exposed for tests.
  static std::vector<Vec2> Triangulate(const std::vector<Vec2>& outline);

  static std::vector<FieldInfo> Fields();

 private:
  struct Box {
    Vec2 lo, hi;
  };
  void Rebuild() const;
  void BoxPieces() const;
  mutable std::vector<ClipPolygon> fillPieces_, edgePieces_;
  mutable std::vector<Box> fillBoxes_, edgeBoxes_;  // local bounds of each piece
  mutable std::vector<Vec2> builtFor_;
  mutable const SpriteData* builtFill_ = nullptr;
  mutable const SpriteData* builtEdge_ = nullptr;
};

}  // namespace rh
