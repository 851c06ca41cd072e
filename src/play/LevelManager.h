#pragma once
// Picks the level for the current map level, places it in the level scene, tells the level
// run it is ready, and records progress when the ball reaches the goal.
#include <functional>
#include <string>
#include <vector>

#include "platform/event/Subscriptions.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class LevelManager : public rh::Component {
 public:
  RH_COMPONENT_TYPE(LevelManager)

  int m_levelStart = 0;
  bool m_loadFromCache = true;
  std::vector<std::string> m_levelsSortDefault;

  // Orders level templates by the number after "level-". Names without a number come after
  // the numbered ones; ties (and the unnumbered) are ordered by the full name, so sorting
  // with it is well defined.
  struct LevelComparer {
    bool operator()(const std::string& x, const std::string& y) const;
  };

  // Told the name of every level placed (the headless trace writes it down).
  static inline std::function<void(const std::string& levelName)> levelPlaced;

  void Awake() override;

  void OnLoad();
  void StartLevel();
  void OnFinish(rh::Vec2 finishPoint);

  // The name of the level being tried out (a level file given on the command line) while it is
  // placed and played, else empty: its sign shows that name, since its map level is not its own.
  static inline std::string s_tryingName;

 private:
  rh::Subscriptions subs_;
  bool recordProgress_ = true;
};
