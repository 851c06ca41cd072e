// This game's rules for its levels, handed to the level converter when the program starts
// (platform/content/TiledLevel.h): what every level root carries and what a level must hold.
#include <functional>
#include <string>

#include "core/GameConstant.h"
#include "objects/LevelTheme.h"
#include "objects/ObjectBall.h"
#include "objects/ObjectHome.h"
#include "objects/ObjectStar.h"
#include "objects/TriggerKeyRules.h"
#include "platform/content/TiledLevel.h"
#include "platform/scene/GameObject.h"
#include "play/MapConfig.h"

namespace {

// A goal; every star and ball to rescue tagged "star" (the goal counts what is so tagged); no
// stars in a boss level (a level named "boss…" or holding a boss), whose boss is the counter;
// trigger keys that are sent and heard (TriggerKeyRules).
void CheckLevel(rh::GameObject& level, const std::string& levelName, const std::string& fileName,
                std::vector<std::string>& errors) {
  bool hasHome = false;
  int stars = 0;
  bool boss = levelName.rfind("boss", 0) == 0;
  std::function<void(rh::GameObject*)> walk = [&](rh::GameObject* g) {
    for (auto& comp : g->components()) {
      const std::string t = comp->typeName();
      if (t == ObjectHome::kTypeName) hasHome = true;
      if (t.rfind("ObjectBoss", 0) == 0) boss = true;
      if ((t == ObjectStar::kTypeName || t == ObjectBall::kTypeName) && g->tag() != GameConstant::TAG_STAR)
        errors.push_back(fileName + ": object '" + g->name() + "': " + t + " must be tagged \"" +
                         GameConstant::TAG_STAR + "\" (it is tagged \"" + g->tag() + "\")");
    }
    if (g->tag() == GameConstant::TAG_STAR && g->activeSelf()) ++stars;
    for (auto& ch : g->children()) walk(ch.get());
  };
  walk(&level);
  if (!hasHome) errors.push_back(fileName + ": the level has no goal (" + ObjectHome::kTypeName + ")");
  if (boss && stars > 0) errors.push_back(fileName + ": a boss level must not have stars (it has " + std::to_string(stars) + ")");
  TriggerKeyRules::Check(level, fileName, errors);
}

// Every level times its skip-level offer (MapConfig) and has a look (LevelTheme, the map property
// "theme" for short).
[[maybe_unused]] const bool kRegistered = [] {
  rh::SetLevelRules({{MapConfig::kTypeName, LevelTheme::kTypeName},
                     {{"theme", std::string(LevelTheme::kTypeName) + ".m_theme"}},
                     &CheckLevel});
  return true;
}();

}  // namespace
