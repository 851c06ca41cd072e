/*
 * Picks the sprites of one colour for the three parts of a teleport. Awake turns m_color into its
 * name through EnumNames, adds that name to each part's sprite prefix, and sets what it finds on
 * the part's SpriteRenderer.
 */
#include "objects/TeleportLook.h"

#include <string>

#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"

// These names also end the sprite names built in Awake, so changing one changes which sprites are
// looked up.
template <>
struct rh::EnumNames<TeleportLook::Color> {
  static const std::vector<std::pair<const char*, TeleportLook::Color>>& Get() {
    static const std::vector<std::pair<const char*, TeleportLook::Color>> n = {{"blue", TeleportLook::Color::Blue},
                                                                               {"orange", TeleportLook::Color::Orange},
                                                                               {"green", TeleportLook::Color::Green},
                                                                               {"pink", TeleportLook::Color::Pink}};
    return n;
  }
};

RH_REGISTER_COMPONENT(TeleportLook, RH_FIELD(m_color));

void TeleportLook::Awake() {
  std::string color;
  for (auto& [name, value] : rh::EnumNames<Color>::Get())
    if (value == m_color) color = name;
  // The ring on the teleport itself, its swirl and glow on the children of those names.
  const std::pair<const char*, const char*> parts[] = {{"", "objects/teleport-"},
                                                       {"swirl", "objects/teleport-swirl-"},
                                                       {"glow", "objects/teleport-glow-"}};
  for (auto [child, sprite] : parts) {
    rh::Transform* t = *child ? transform()->Find(child) : transform();
    rh::SpriteRenderer* r = t ? t->gameObject()->GetComponent<rh::SpriteRenderer>() : nullptr;
    // Orange gives "objects/teleport-swirl-orange" for the swirl. A part keeps its present sprite
    // when its child, its renderer or the new sprite is not found.
    if (rh::Sprite s = rh::Sprites::Find(sprite + color); r && s) r->sprite = s;
  }
}
