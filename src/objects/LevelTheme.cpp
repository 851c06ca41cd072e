/*
 * Dresses a level when it wakes: the theme name selects the ground pictures for its themed shapes
 * and the one background layer left active under the main camera. The name serves as a key
 * throughout, so sprite names and background children have to match it exactly. An unknown name is
 * replaced before any lookup.
 */
#include "objects/LevelTheme.h"

#include <cstdio>

#include "objects/LevelShape.h"
#include "platform/render/Camera.h"
#include "platform/render/PolygonRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"

RH_REGISTER_COMPONENT(LevelTheme, RH_FIELD(m_theme));

namespace {
const char* const kThemes[] = {"spring", "summer", "autumn", "winter", "night", "cave"};
}

bool LevelTheme::IsKnownTheme(const std::string& t) {
  for (const char* known : kThemes)
    if (t == known) return true;
  return false;
}

std::string LevelTheme::KnownThemes() {
  std::string list;
  for (const char* known : kThemes) list += (list.empty() ? "" : ", ") + std::string(known);
  return list;
}

void LevelTheme::Awake() {
  if (!IsKnownTheme(m_theme)) {
    std::fprintf(stderr, "content error: unknown level theme '%s'; using spring\n", m_theme.c_str());
    m_theme = "spring";
  }
  // Ground and walls drawn in the theme's colours.
  const rh::Sprite fill = rh::Sprites::Find("ground/" + m_theme + "-fill");
  const rh::Sprite top = rh::Sprites::Find("ground/" + m_theme + "-top");
  for (LevelShape* shape : gameObject()->GetComponentsInChildren<LevelShape>(true)) {
    if (!shape->m_themed) continue;
    if (auto* picture = shape->GetComponent<rh::PolygonRenderer>()) {
      // A picture that was not found leaves the shape's own one in place, and a shape without an
      // edge does not gain one.
      if (fill) picture->fill = fill;
      if (top && picture->edge) picture->edge = top;
    }
  }
  // The camera's background: one child per theme, only this level's shown.
  rh::Camera* camera = rh::Camera::main();
  rh::Transform* background = camera ? camera->transform()->Find("Background") : nullptr;
  if (!background) return;
  for (size_t i = 0; i < background->childCount(); ++i) {
    rh::Transform* layer = background->GetChild(i);
    // Every layer is set, not just the matching one, so a layer left on by an earlier level goes
    // off.
    layer->gameObject()->SetActive(layer->gameObject()->name() == m_theme);
  }
}
