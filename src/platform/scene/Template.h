#pragma once
// Object trees from JSON: scenes, object templates and runtime levels share one format.
//
// {"name": "coin", "tag": "coin", "layer": "Collectible", "active": true,
//  "position": [x, y, z], "rotation": degrees, "scale": [sx, sy, sz],
//  "components": [{"type": "ObjectCoin", "m_text": {"ref": "label"}}],
//  "children": [ ... ]}
//
// An object may instead start from a named template and override parts of it:
// {"template": "coin", "name": "coin 3", "position": [4, 1],
//  "fields": {"ObjectCoin": {...}, "label:TextMesh": {...}},    // "child/path:Type" for children
//             "arm:Transform": {"position": [0, 1], "rotation": 42}}  // a child's pose, as in "children"
//  "components": [ extra components ], "children": [ extra children ]}
//
// References {"ref": "a/b"} are paths of names from the root of the tree being read ("."
// is the root; "#2" is the third child). In a scene file the first name is a root object.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"

namespace rh {

// Where named templates come from (the content bundles install a provider).
class Templates {
 public:
  using Provider = std::function<const Json*(const std::string& name)>;
  static void SetProvider(Provider p);
  // Templates registered directly (tests, built-in objects); looked up before the provider.
  static void Register(const std::string& name, Json tree);
  static void ClearRegistered();
  static const Json* Find(const std::string& name);
};

struct BuildResult {
  std::unique_ptr<GameObject> object;   // detached, not yet awake
  std::vector<std::string> errors;
};

// Builds a detached tree (no Awake until it is placed in a scene).
BuildResult BuildTree(const Json& tree, const std::string& where = "");

// Builds and places under `parent` (local pose as authored) or at the active scene's root.
// Errors are written to standard error with `where`; returns null when the tree is unusable.
GameObject* Instantiate(const Json& tree, Transform* parent = nullptr, const std::string& where = "");
GameObject* InstantiateTemplate(const std::string& name, Transform* parent = nullptr);
GameObject* Instantiate(const TemplateRef& ref, Transform* parent = nullptr);
// A copy of an existing object (keeping its local pose) under `parent`.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
// A copy placed at a world position.
GameObject* Instantiate(const GameObject* original, Vec3 worldPosition, Transform* parent);

// The tree of an object as JSON (fields of registered components, references inside the
// tree as paths, references outside it by id).
Json SaveTree(const GameObject* root);

// Fills a scene from {"objects": [ ...trees... ]}; references may cross root objects.
std::vector<std::string> BuildScene(Scene& scene, const Json& sceneJson, const std::string& where = "");

// The required fields (RH_FIELD_REQUIRED) that a built tree leaves unset, one message each,
// naming `where` (the file), the object by its path of names from the root and the field:
//   "content/templates/level/coin.json: object 'coin/fx': ObjectCoin.m_effect is required but not set"
// Placed fields (RH_FIELD_PLACED) count too, with their hint, unless the tree is a template:
//   "9.tmj: object 'level-9/saw-3': ObjectSaw.m_path is required but not set (draw the saw ...)"
enum class RequiredScope { Placed, Template };
std::vector<std::string> MissingRequiredFields(const GameObject& root, const std::string& where,
                                               RequiredScope scope = RequiredScope::Placed);
// The same for a tree still in JSON (a template or a converted level), built for the purpose;
// problems of the build itself are BuildTree's to report and are not repeated here.
std::vector<std::string> MissingRequiredFields(const Json& tree, const std::string& where,
                                               RequiredScope scope = RequiredScope::Placed);
// The same over every root object of a scene.
std::vector<std::string> MissingRequiredFields(const Scene& scene, const std::string& where);

}  // namespace rh
