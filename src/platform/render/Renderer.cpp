/*
 * Resolves a renderer's sorting layer name to a position in the layer list, and builds the
 * registry fields that renderers share. Loading rejects an unknown layer name, while the lookup
 * falls back to "Default".
 */
#include "platform/render/Renderer.h"

#include "platform/render/SortingLayers.h"
#include "platform/scene/FieldIO.h"

namespace rh {

int Renderer::sortingLayerIndex() const {
  // -2 means nothing has been looked up yet; stored results are 0 or more. The name is compared on
  // each call because the field is public and may be assigned directly.
  if (cachedLayerIndex_ == -2 || cachedLayerName_ != sortingLayerName) {
    cachedLayerName_ = sortingLayerName;
    const int i = SortingLayers::IndexOf(sortingLayerName);
    cachedLayerIndex_ = i >= 0 ? i : std::max(0, SortingLayers::IndexOf("Default"));
  }
  return cachedLayerIndex_;
}

std::vector<FieldInfo> Renderer::BaseFields() {
  FieldInfo layer;
  layer.name = "sortingLayerName";
  layer.typeName = "sortingLayerName";
  layer.load = [](Component* c, const Json& j, LoadContext& ctx) {
    if (!j.is_string()) {
      ctx.Error("expected a sorting layer name");
      return;
    }
    const std::string name = j.get<std::string>();
    if (SortingLayers::IndexOf(name) < 0) {
      ctx.Error("unknown sorting layer '" + name + "'");
      return;
    }
    static_cast<Renderer*>(c)->sortingLayerName = name;
  };
  layer.save = [](const Component* c, const SaveContext&) { return Json(static_cast<const Renderer*>(c)->sortingLayerName); };
  return {layer, MakeField("sortingOrder", &Renderer::sortingOrder, "sortingOrder"),
          MakeField("maskInteraction", &Renderer::maskInteraction, "maskInteraction")};
}

}  // namespace rh
