/*
 * Collects check functions in one list, runs them in the order they were added, and builds the
 * object paths their messages use.
 */
#include "objects/LevelChecks.h"

#include "platform/scene/GameObject.h"

namespace {
// The list is created on first use, so a static initialiser in another file can add to it whatever
// the initialisation order.
std::vector<LevelCheck>& Checks() {
  static std::vector<LevelCheck> checks;  // filled by static initialisers of other layers
  return checks;
}
}  // namespace

bool AddLevelCheck(LevelCheck check) {
  Checks().push_back(check);
  return true;
}

void RunLevelChecks(const rh::GameObject& level, const std::string& levelName, const std::string& fileName,
                    std::vector<std::string>& errors) {
  for (LevelCheck check : Checks()) check(level, levelName, fileName, errors);
}

std::string ObjectPath(const rh::GameObject& g, const rh::GameObject& level) {
  std::string path = g.name();
  for (const rh::GameObject* p = g.parentObject(); p; p = p->parentObject()) {
    path = p->name() + "/" + path;
    if (p == &level) break;
  }
  return path;
}
