#include "startup/GameAssetManager.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Template.h"
#include "platform/time/Time.h"

// Registered for scene content; it has no authored fields.
[[maybe_unused]] static const bool kRegistered = rh::ComponentRegistry::Register<GameAssetManager>(GameAssetManager::kTypeName, {});

void GameAssetManager::Awake() {
  rh::DontDestroyOnLoad(gameObject());
  if (!api) api = this;
}

void GameAssetManager::OpenSceneMain(bool isAsync) { LoadSceneMain(isAsync); }

void GameAssetManager::LoadSceneMain(bool isAsync) { StartCoroutine(LoadSceneMainRoutine(isAsync)); }

void GameAssetManager::OpenSceneLevel(bool loading) { StartCoroutine(OpenSceneLevelRoutine(loading)); }

void GameAssetManager::LoadSceneLevel() { StartCoroutine(LoadSceneLevelRoutine()); }

rh::Routine GameAssetManager::LoadSceneMainRoutine(bool isAsync) {
  co_await rh::NextFrame();
  if (!isAsync) {
    rh::SceneManager::LoadScene(SCENE_MAIN);
    co_return;
  }
  auto op = rh::SceneManager::LoadSceneAsync(SCENE_MAIN);
  op->allowSceneActivation = false;
  while (!op->isDone) {
    updateEvent.Raise(op->progress * 0.2f / 0.9f + 0.8f);
    if (op->progress >= 0.9f) {
      updateEvent.Raise(1.0f);
      op->allowSceneActivation = true;
    }
    co_await rh::NextFrame();
  }
}

rh::Routine GameAssetManager::OpenSceneLevelRoutine(bool loading) {
  if (loading) {
    constexpr float kFrom = 0.8f, kTo = 1.0f, kDuration = 0.5f;
    float elapsed = 0;
    updateEvent.Raise(kFrom);
    while (elapsed < kDuration) {
      co_await rh::NextFrame();
      elapsed += rh::Time::deltaTime();
      updateEvent.Raise(kFrom + (kTo - kFrom) * std::min(1.0f, elapsed / kDuration));
    }
  }
  LoadSceneLevel();
}

rh::Routine GameAssetManager::LoadSceneLevelRoutine() {
  co_await rh::NextFrame();
  rh::SceneManager::LoadScene(SCENE_LEVEL);
}

const rh::Json* GameAssetManager::GetLevel(const std::string& levelName) const {
  // Templates come from whatever provides them (registered content now, the level bundle later).
  return rh::Templates::Find("level-" + levelName);
}
