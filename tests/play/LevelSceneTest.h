#pragma once
// The shipped level scene (HUD, panels, camera, controls, level manager) around small levels
// of the test's own, delivered in real bundles, with a sound manager on the null audio back
// end and recorded hub events.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/GameConstant.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "play/GamePlayScene.h"
#include "play/LevelManager.h"
#include "play/LevelBundles.h"
#include "play/PlayTest.h"
#include "play/Timeline.h"
#include "services/SoundManager.h"

namespace playtest {

// A level of the ball on a long floor, with `stars` stars far to its right.
inline rh::Json BallLevel(const std::string& name, int stars) {
  rh::Json children = rh::Json::array();
  children.push_back({{"name", "floor"},
                      {"tag", "ground"},
                      {"layer", "Ground"},
                      {"position", {0, -0.5}},
                      {"components", {{{"type", "BoxCollider2D"}, {"size", {400, 1}}}}}});
  children.push_back({{"template", "player"}, {"position", {0, 0.5}}});
  for (int i = 0; i < stars; ++i)
    children.push_back({{"template", "star"}, {"name", "star-" + std::to_string(i)}, {"position", {30 + 5 * i, 1}}});
  return {{"name", name}, {"children", children}};
}

class LevelSceneTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    audio = new rh::NullAudioBackend();
    rh::Audio::Install(std::unique_ptr<rh::NullAudioBackend>(audio));
    rh::AudioClips::Clear();
    for (const char* clip : {GameConstant::AUDIO_MUSIC_GAME, GameConstant::AUDIO_CLICK, GameConstant::AUDIO_EAT_ITEM})
      rh::AudioClips::Add(rh::AudioClip::Silent(clip, 2));
    scene_ = ContentJson("scenes/Level.scene");
    AddPlaceholderSprites(scene_);
  }
  void TearDown() override {
    PlayTest::TearDown();
    rh::AudioClips::Clear();
    rh::Audio::Install(nullptr);
  }

  // Starts the game's long-lived objects (assets on these levels, sound) once per test.
  void InstallLevels(const std::map<std::string, rh::Json>& levels) {
    ASSERT_TRUE(bundles.Install(levels));
    rh::GameObject::Create("sound-manager")->AddComponent<SoundManager>();
    watch();
  }
  // Opens the shipped level scene, which plays the profile's map level, and lets it start.
  void OpenShippedLevel() {
    rh::Json scene = scene_;
    const auto order = ContentJson("levels/order.json").get<std::vector<std::string>>();
    OpenLevel([scene, order](rh::Scene& s) {
      rh::BuildScene(s, scene, "Level.scene");
      // The campaign order, which the pack writes into the shipped scene.
      if (rh::GameObject* g = s.FindByName("LevelManager", true)) g->GetComponent<LevelManager>()->m_levelsSortDefault = order;
    });
    hud = Find("HUD")->GetComponent<GamePlayScene>();
    ASSERT_NE(hud, nullptr);
    Frames(1);
  }
  // What to write down; the default hears the events the HUD and the panels raise.
  std::function<void()> watch = [this] {
    timeline.Watch(GameController::readyEvent);
    timeline.Watch(GameController::readyPlayEvent);
    timeline.Watch(GameController::levelLoadedEvent);
    timeline.Watch(GameController::boostItemEvent);
    timeline.Watch(GameController::useBoostItemEvent);
  };

  static rh::GameObject* Find(const std::string& path) {
    rh::GameObject* g = rh::SceneManager::ActiveScene()->Find(path);
    EXPECT_NE(g, nullptr) << path;
    return g;
  }
  template <class T>
  static T* Get(const std::string& path) {
    rh::GameObject* g = Find(path);
    return g ? g->GetComponent<T>() : nullptr;
  }
  static std::string TextOf(const std::string& path) {
    rh::Text* t = Get<rh::Text>(path);
    return t ? t->text : "(no text)";
  }
  static bool Shown(const std::string& path) {
    rh::GameObject* g = Find(path);
    return g && g->activeInHierarchy();
  }
  // A click on a button or toggle, through what the content wires to it.
  static void Click(const std::string& path) {
    rh::GameObject* g = Find(path);
    ASSERT_NE(g, nullptr);
    if (auto* b = g->GetComponent<rh::Button>()) b->OnPointerClick({});
    else if (auto* t = g->GetComponent<rh::Toggle>()) t->OnPointerClick({});
    else FAIL() << path << " is not clickable";
  }

  GamePlayScene* hud = nullptr;
  rh::NullAudioBackend* audio = nullptr;
  Timeline timeline;
  LevelBundles bundles;

 private:
  rh::Json scene_;
};

}  // namespace playtest
