#pragma once
// The base of every world renderer, and the frame renderer that draws them.
//
// A frame (RenderFrame): clear to the main camera's background; collect every active and
// enabled renderer of the scene and of the persistent scene; skip those outside the
// camera's view; sort by sorting layer, then sorting order, then hierarchy order; draw;
// then the canvas hook (the UI module draws its canvases there); then iris overlays.
#include <functional>
#include <string>

#include "platform/math/Math.h"
#include "platform/render/Bounds.h"
#include "platform/render/DrawList.h"
#include "platform/render/SpriteMaskInteraction.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"

namespace rh {

class Camera;
class Scene;

// What the canvas hook gets to draw with.
struct FrameContext {
  RenderBackend& backend;
  DrawList& draw;
  Camera* camera;        // the main camera; may be null
  Mat2D worldToPixels;   // of that camera for this output
  int width = 0, height = 0;
};

class Renderer : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
  // Set by the UI layout for a renderer that sits under a canvas (a victory burst on a
  // screen): the canvas draws it in its own order, so the world pass skips it.
  bool onCanvas = false;

  // World box of what is drawn (used to skip what the camera cannot see).
  virtual Bounds bounds() const = 0;
  // Draws with `draw`, whose matrix maps world units to output pixels.
  virtual void Draw(DrawList& draw) const = 0;
  // Called every frame for every active renderer before culling.
  virtual void PrepareFrame() {}

  // Position of the sorting layer (unknown names sort as "Default").
  int sortingLayerIndex() const;

  static void RenderFrame(Scene& scene, Scene* persistent, RenderBackend& backend);
  using CanvasHook = std::function<void(FrameContext&)>;
  static void SetCanvasHook(CanvasHook hook);

  // Registry fields shared by every renderer: sortingLayerName (checked against the layer
  // list), sortingOrder, maskInteraction.
  static std::vector<FieldInfo> BaseFields();

 private:
  mutable std::string cachedLayerName_;
  mutable int cachedLayerIndex_ = -2;
};

}  // namespace rh
