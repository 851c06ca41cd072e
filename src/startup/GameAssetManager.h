#pragma once
// Owns the switches between the home scene and the level scene for the rest of the process.
// This first version opens the scenes "Home" and "Level" by name; the encrypted bundles that
// will carry them (and the level templates and avatars) come later.
//
//   GameAssetManager::api->OpenSceneLevel(false);   // home -> level, one frame later
#include <string>

#include "platform/event/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/time/Routine.h"

class GameAssetManager : public rh::Component {
 public:
  RH_COMPONENT_TYPE(GameAssetManager)

  static constexpr const char* SCENE_MAIN = "Home";
  static constexpr const char* SCENE_LEVEL = "Level";

  // The first instance created; it survives every scene switch.
  static inline rh::Ref<GameAssetManager> api;
  // Loading progress shown by the loading bar, 0 … 1.
  static inline rh::Event<float> updateEvent{"updateEvent"};

  void Awake() override;

  void OpenSceneMain(bool isAsync);
  // After one frame: the home scene replaces the current one at once, or (async) loads in the
  // background with its progress mapped onto 0.8 … 1 of the bar.
  void LoadSceneMain(bool isAsync);
  // With loading, the bar first runs from 0.8 to 1 in 0.5 s.
  void OpenSceneLevel(bool loading);
  // After one frame the level scene replaces the current one.
  void LoadSceneLevel();
  // The template "level-" + levelName, or null when there is none.
  const rh::Json* GetLevel(const std::string& levelName) const;

 private:
  rh::Routine LoadSceneMainRoutine(bool isAsync);
  rh::Routine OpenSceneLevelRoutine(bool loading);
  rh::Routine LoadSceneLevelRoutine();
};
