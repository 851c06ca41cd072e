#pragma once
// The look of a level: which theme (spring, summer, autumn, winter, night, cave) its ground and the
// camera's background layers show.
#include <string>

#include "platform/scene/Component.h"

class LevelTheme : public rh::Component {
 public:
  RH_COMPONENT_TYPE(LevelTheme)
  std::string m_theme = "spring";
  void Awake() override;
  static bool IsKnownTheme(const std::string& theme);
  static std::string KnownThemes();  // "spring, summer, …" for messages
};
