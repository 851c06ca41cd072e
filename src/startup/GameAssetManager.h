#pragma once
// Owns the content for the rest of the process: decrypts the three bundles at start-up,
// switches between the home scene and the level scene, hands out level templates by name and
// decodes skin avatars on demand.
//
//   GameAssetManager::api->OpenSceneLevel(false);   // home -> level, one frame later
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/Bundle.h"
#include "platform/event/Event.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/time/Routine.h"

namespace rh {
class UIImage;
}

class GameAssetManager : public rh::Component {
 public:
  RH_COMPONENT_TYPE(GameAssetManager)

  // Resource names of the encrypted content.
  static constexpr const char* RESOURCE_SCENE_MAIN = "bundles/scene-main";
  static constexpr const char* RESOURCE_SCENE_LEVEL = "bundles/scene-level";
  static constexpr const char* RESOURCE_LEVELS = "bundles/levels";

  // The first instance created; it survives every scene switch.
  static inline rh::Ref<GameAssetManager> api;
  // Loading progress shown by the loading bar, 0 … 1.
  static inline rh::Event<float> updateEvent{"updateEvent"};
  // All bundles are ready.
  static inline rh::Event<> completeEvent{"completeEvent"};
  // A level file to play instead of the shipped ones (the headless --level option).
  static inline std::string s_tryLevelFile;
  // Its level name once it is loaded: the level scene plays it once, instead of the one the
  // profile is at, and records nothing.
  static inline std::string s_tryLevel;
  // Off: the bundles are not read at start (tests that build their scenes themselves); the
  // switches then open the scenes "Home" and "Level" registered by name.
  static inline bool s_loadOnStart = true;

  // Decrypted bundle bytes, only between decoding and building.
  std::vector<uint8_t> m_seceneMain, m_sceneLevel, m_levels;
  std::optional<rh::Bundle> m_bundleSceneMain, m_bundleSceneLevel, m_bundleLevel;
  std::map<int, rh::Sprite> m_avatars;
  int m_loadCount = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OpenSceneMain(bool isAsync);
  void LoadSceneMain(bool isAsync);
  void OpenSceneLevel(bool loading);
  void LoadSceneLevel();
  // The template "level-" + levelName, or null.
  const rh::Json* GetLevel(const std::string& levelName) const;
  // Puts the skin's avatar on `target` through `apply`, decoding it the first time. An answer
  // that arrives after the target is gone, or after a newer request for the same target,
  // changes nothing.
  void RequestAvatar(int skin, rh::Object* target, std::function<void(const rh::Sprite&)> apply);
  // The same for a picture of the interface, sized to the avatar when nativeSize.
  void GetAvatar(int skin, rh::UIImage* target, bool nativeSize);

  bool ready() const { return ready_; }
  // Where a resource lives on disk.
  static std::string ResourcePath(const std::string& name);

 private:
  rh::Routine LoadBundles();
  void Decode(int type, std::string resourceText);
  void BuildBundles();
  bool BuildBundle(const char* name, std::vector<uint8_t>& bytes, std::optional<rh::Bundle>& out);
  void RegisterScene(const rh::Bundle& bundle, const char* resource);
  const rh::Json* FindTemplate(const std::string& name) const;
  void LoadTryLevel();
  void Fail(const std::string& resource, const std::string& why);
  rh::Routine LoadSceneMainRoutine(bool isAsync);
  rh::Routine OpenSceneLevelRoutine(bool loading);
  rh::Routine LoadSceneLevelRoutine();
  std::string FirstSceneName(const std::optional<rh::Bundle>& bundle) const;

  bool ready_ = false;
  bool failed_ = false;
  // Parsed JSON of bundle entries, by template name (parsed once, on first use).
  mutable std::map<std::string, rh::Json> parsed_;
  std::map<std::string, std::pair<const rh::Bundle*, std::string>> templateEntries_;
  std::map<uint64_t, unsigned> avatarRequests_;  // target -> its latest request
  unsigned nextAvatarRequest_ = 1;
};
