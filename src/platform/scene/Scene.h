#pragma once
// Scenes and the scene manager.
//
// A scene is a list of root objects. Scenes are registered by name with a builder; loading
// replaces the active scene at the end of the frame. Objects marked persistent move to a
// scene of their own that is never unloaded.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"

namespace rh {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  const std::string& name() const { return name_; }

  // Adds a root object (takes ownership) and activates it if it is active itself.
  GameObject* AddRoot(std::unique_ptr<GameObject> obj);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  // First active object with the tag, in hierarchy order; nullptr when none.
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
  // Root object by name, or a slash path from the roots ("Canvas/HUD/button-pause").
  GameObject* Find(const std::string& path) const;
  // The first active object of that name anywhere (depth first).
  GameObject* FindByName(const std::string& name, bool includeInactive = false) const;
  void ForEachObject(const std::function<void(GameObject*)>& fn, bool includeInactive = true) const;
  bool loaded() const { return loaded_; }

 private:
  friend class GameObject;
  friend class Transform;
  friend class Engine;
  friend class SceneManager;
  std::unique_ptr<GameObject> DetachRoot(GameObject* obj);
  void DestroyAllNow();

  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  bool loaded_ = false;
};

struct AsyncOperation {
  float progress = 0;                 // 0 … 0.9 while loading, 1 when done
  bool allowSceneActivation = true;
  bool isDone = false;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  static void RegisterScene(const std::string& name, Builder builder);
  static bool HasScene(const std::string& name);
  static void UnregisterAll();

  // Replaces the active scene by the named one at the end of this frame.
  static void LoadScene(const std::string& name);
  // Loads in the background; progress runs to 0.9 and the switch waits for
  // allowSceneActivation.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  static void ReloadActiveScene();

  static Scene* ActiveScene();
  static Scene& PersistentScene();
  static const std::string& ActiveSceneName();
  // Called after a scene has been loaded and activated (its objects awoken).
  static std::function<void(Scene&)>& SceneLoadedHook();

 private:
  friend class Engine;
};

}  // namespace rh
