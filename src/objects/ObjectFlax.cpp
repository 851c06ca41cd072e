/*
 * Fits a strip's parts to its authored width and gives both halves the same force. The registered
 * authoring step runs ResizeWidth and then UpdateForce, which edit the override values of an
 * AuthoredObject. RefPath supplies the path of a referenced part, and KeyOf makes it the key for
 * that part's component.
 */
#include "objects/ObjectFlax.h"

#include "platform/content/TiledLevel.h"
#include "platform/scene/FieldIO.h"

RH_REGISTER_COMPONENT(ObjectFlax, RH_FIELD(m_healthReduce), RH_FIELD(m_width), RH_FIELD(m_forceMagnitude),
                      RH_FIELD_REQUIRED(m_left), RH_FIELD_REQUIRED(m_right), RH_FIELD_REQUIRED(m_item));

namespace {

using nlohmann::json;

// The override key of a component on the object a reference path names ("" or ".": the root).
std::string KeyOf(const std::string& path, const char* type) {
  // Path "Left" with type "Transform" gives "Left:Transform"; the root's key is the bare type.
  return path.empty() || path == "." ? std::string(type) : path + ":" + type;
}

[[maybe_unused]] const bool kAuthoring = rh::AddAuthoringStep(ObjectFlax::kTypeName, [](rh::AuthoredObject& strip) {
  ObjectFlax::ResizeWidth(strip);
  ObjectFlax::UpdateForce(strip);
});

}  // namespace

void ObjectFlax::ResizeWidth(rh::AuthoredObject& strip) {
  // A drawn rectangle's width wins over the field, and is written back so that m_width matches the
  // parts.
  const float width =
      strip.rect ? strip.rect->first : strip.Field(kTypeName, "m_width", ObjectFlax().m_width).get<float>();
  strip.Set(kTypeName, "m_width", width);
  const std::string left = strip.RefPath(kTypeName, "m_left"), right = strip.RefPath(kTypeName, "m_right");
  const json leftAt = strip.Field(KeyOf(left, "Transform"), "position", json::array({0, 0, 0}));
  // Both halves are placed at the left one's height.
  const float y = leftAt.is_array() && leftAt.size() >= 2 ? leftAt[1].get<float>() : 0.0f;
  for (const auto& [path, side] : {std::pair{left, -1.0f}, std::pair{right, 1.0f}}) {
    if (path.empty()) continue;
    const json size = strip.Field(KeyOf(path, "BoxCollider2D"), "size", json::array({1, 1}));
    strip.Set(KeyOf(path, "BoxCollider2D"), "size", json::array({width / 2, size[1]}));
    // A width of 8 gives two boxes 4 wide, placed at -2 and 2, so they meet in the middle.
    strip.Set(KeyOf(path, "Transform"), "position", json::array({side * width / 4, y, 0}));
  }
  if (const std::string item = strip.RefPath(kTypeName, "m_item"); !item.empty()) {
    const json size = strip.Field(KeyOf(item, "SpriteRenderer"), "size", json::array({1, 1}));
    strip.Set(KeyOf(item, "SpriteRenderer"), "size", json::array({width, size[1]}));
  }
}

void ObjectFlax::UpdateForce(rh::AuthoredObject& strip) {
  const json force = strip.Field(kTypeName, "m_forceMagnitude", ObjectFlax().m_forceMagnitude);
  for (const char* side : {"m_left", "m_right"})
    if (const std::string path = strip.RefPath(kTypeName, side); !path.empty())
      strip.Set(KeyOf(path, "AreaEffector2D"), "forceMagnitude", force);
}
