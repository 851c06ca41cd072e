/*
 * Turns JSON object trees into game objects and back. BuildTree creates a detached tree:
 * BuildObject recurses through templates, headers, components, children and overrides, then the
 * queued reference fixups run. The Instantiate functions put such a tree under a parent or into a
 * scene; copying a live object goes through SaveTree and the same build. BuildScene does this for
 * a list of roots that may refer to each other. The MissingRequiredFields functions walk finished
 * trees and list the required fields that content left unset.
 */
#include "platform/scene/Template.h"

#include <cstdio>
#include <map>

#include "platform/scene/Engine.h"
#include "platform/scene/FieldIO.h"

namespace rh {

namespace {
std::map<std::string, Json>& Registered() {
  static std::map<std::string, Json> r;
  return r;
}
Templates::Provider& ProviderSlot() {
  static Templates::Provider p;
  return p;
}
}  // namespace

void Templates::SetProvider(Provider p) { ProviderSlot() = std::move(p); }
void Templates::Register(const std::string& name, Json tree) { Registered()[name] = std::move(tree); }
void Templates::ClearRegistered() { Registered().clear(); }
// Registered templates win over the provider, which is asked only when the name is not in the map.
// A pointer into the map survives the registration of other names, but not ClearRegistered.
const Json* Templates::Find(const std::string& name) {
  auto it = Registered().find(name);
  if (it != Registered().end()) return &it->second;
  return ProviderSlot() ? ProviderSlot()(name) : nullptr;
}

// Writes the private members of objects and components directly, so a tree can be put together
// before it belongs to a scene.
struct TreeBuilder {
  static void AddChild(GameObject* parent, std::unique_ptr<GameObject> child) {
    child->parent_ = parent;
    parent->children_.push_back(std::move(child));
  }
  static void SetActiveSelf(GameObject* g, bool a) { g->activeSelf_ = a; }
  static void SetEnabledRaw(Component* c, bool e) { c->enabled_ = e; }
  // The order matters: the subtree gets its scene, its persistence flag and its parent first, and
  // the active state is worked out last, when all of these are in place. The raw pointer is taken
  // first because AddChild takes over the ownership.
  static void PlaceUnder(GameObject* p, std::unique_ptr<GameObject> owned) {
    GameObject* raw = owned.get();
    raw->SetSceneRecursive(p->scene());
    raw->MarkPersistentRecursive(p->dontDestroyOnLoad());
    AddChild(p, std::move(owned));
    raw->transform()->MarkDirty();
    raw->UpdateActiveInHierarchy(p->activeInHierarchy());
  }
};

namespace {

// Starts from the current pose, so keys that are absent keep their values. This lets an instance
// or an override change just the position of a template's object.
void ReadTransform(const Json& j, GameObject* g, LoadContext& ctx) {
  Transform* t = g->transform();
  Vec3 p = t->localPosition();
  Vec3 s = t->localScale();
  if (j.contains("position")) FieldIO<Vec3>::Read(j["position"], p, ctx);
  if (j.contains("scale")) {
    const Json& sj = j["scale"];
    // A single number scales x and y and leaves z at 1: 2 gives (2, 2, 1). A list of two, such as
    // [2, 3], likewise gives (2, 3, 1).
    if (sj.is_number()) s = {sj.get<float>(), sj.get<float>(), 1};
    else {
      Vec3 v{1, 1, 1};
      FieldIO<Vec3>::Read(sj, v, ctx);
      if (sj.is_array() && sj.size() == 2) v.z = 1;
      s = v;
    }
  }
  t->SetLocalPosition(p);
  t->SetLocalScale(s);
  if (j.contains("rotation")) {
    if (j["rotation"].is_number()) t->SetLocalRotation(j["rotation"].get<float>());
    else ctx.Error("rotation must be a number of degrees");
  }
}

// For a template instance this runs on the object the template has already filled in, so only the
// keys present here replace the template's name, tag, layer, active flag and pose.
void ReadHeader(const Json& j, GameObject* g, LoadContext& ctx) {
  if (j.contains("name") && j["name"].is_string()) g->SetName(j["name"].get<std::string>());
  if (j.contains("tag") && j["tag"].is_string()) g->SetTag(j["tag"].get<std::string>());
  if (j.contains("layer")) {
    const Json& l = j["layer"];
    if (l.is_string()) {
      int layer = Layers::NameToLayer(l.get<std::string>());
      if (layer < 0) ctx.Error("unknown layer '" + l.get<std::string>() + "'");
      else g->SetLayer(layer);
    } else if (l.is_number_integer()) {
      g->SetLayer(l.get<int>());
    }
  }
  if (j.contains("active") && j["active"].is_boolean()) TreeBuilder::SetActiveSelf(g, j["active"].get<bool>());
  ReadTransform(j, g, ctx);
}

std::unique_ptr<GameObject> BuildObject(const Json& j, LoadContext& ctx, bool isRoot, int depth);

void AddComponents(const Json& list, GameObject* g, LoadContext& ctx) {
  if (!list.is_array()) {
    ctx.Error("\"components\" must be a list");
    return;
  }
  for (const Json& cj : list) {
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
      ctx.Error("a component needs a \"type\"");
      continue;
    }
    const std::string type = cj["type"].get<std::string>();
    const ComponentTypeInfo* info = ComponentRegistry::Find(type);
    if (!info) {
      ctx.Error("unknown component type '" + type + "'");
      continue;
    }
    Component* c = g->AddComponentByType(type);
    // The flag is set directly and then erased from the copy of the JSON; otherwise ApplyFields
    // would find it and go through SetEnabled while the tree is still being built.
    if (cj.contains("enabled") && cj["enabled"].is_boolean()) TreeBuilder::SetEnabledRaw(c, cj["enabled"].get<bool>());
    Json fields = cj;
    fields.erase("enabled");
    ApplyFields(c, fields, ctx);
  }
}

void AddChildren(const Json& list, GameObject* g, LoadContext& ctx, int depth) {
  if (!list.is_array()) {
    ctx.Error("\"children\" must be a list");
    return;
  }
  for (const Json& ch : list) {
    auto child = BuildObject(ch, ctx, false, depth + 1);
    // A child that fails to build has already reported why; it is left out and its siblings are
    // still built.
    if (child) TreeBuilder::AddChild(g, std::move(child));
  }
}

// Field overrides on a template instance: {"Type": {...}, "child/path:Type": {...}}.
void ApplyOverrides(const Json& overrides, GameObject* g, LoadContext& ctx) {
  if (!overrides.is_object()) {
    ctx.Error("\"fields\" must be an object");
    return;
  }
  for (auto it = overrides.begin(); it != overrides.end(); ++it) {
    std::string key = it.key();
    std::string path, type = key;
    // Splits at the last colon: "body/wheel:ObjectSaw" gives the path "body/wheel" and the type
    // "ObjectSaw". Without a colon the override is for the instance's own root.
    size_t colon = key.rfind(':');
    if (colon != std::string::npos) {
      path = key.substr(0, colon);
      type = key.substr(colon + 1);
    }
    GameObject* target = g;
    if (!path.empty()) {
      Transform* t = g->transform()->Find(path);
      if (!t) {
        ctx.Error("override for a missing child '" + path + "'");
        continue;
      }
      target = t->gameObject();
    }
    if (type == "Transform") {
      // The pose of a child (or of the root) as authored: "position", "rotation", "scale".
      const Json& pose = it.value();
      bool known = pose.is_object();
      // A single unknown key rejects the whole pose, so a misspelt override is reported and
      // nothing of it is applied.
      if (known)
        for (auto k = pose.begin(); k != pose.end(); ++k)
          known = known && (k.key() == "position" || k.key() == "rotation" || k.key() == "scale");
      if (!known) ctx.Error("a Transform override takes only \"position\", \"rotation\" and \"scale\"");
      else ReadTransform(pose, target, ctx);
      continue;
    }
    Component* c = nullptr;
    // Takes the first component of the type; further ones of the same type on that object cannot
    // be reached by an override.
    for (auto& comp : target->components())
      if (type == comp->typeName()) {
        c = comp.get();
        break;
      }
    if (!c) {
      ctx.Error("override for a missing component " + type + " on '" + target->name() + "'");
      continue;
    }
    ApplyFields(c, it.value(), ctx);
  }
}

// Builds one object and its subtree without placing it. Returns null, with an error recorded, when
// the nesting passes depth 64, the JSON is not an object, or its template is missing or fails.
// Each exit after ctx.where is extended has to restore it, or later errors would name the wrong
// object.
std::unique_ptr<GameObject> BuildObject(const Json& j, LoadContext& ctx, bool isRoot, int depth) {
  if (depth > 64) {
    ctx.Error("object tree nested too deeply");
    return nullptr;
  }
  if (!j.is_object()) {
    ctx.Error("an object must be a JSON object");
    return nullptr;
  }
  const std::string outer = ctx.where;
  const std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "GameObject";
  ctx.where = outer + (outer.empty() ? "" : " / ") + "object '" + name + "'";

  std::unique_ptr<GameObject> g;
  if (j.contains("template")) {
    if (!j["template"].is_string()) {
      ctx.Error("\"template\" must be a name");
      ctx.where = outer;
      return nullptr;
    }
    const std::string tname = j["template"].get<std::string>();
    const Json* base = Templates::Find(tname);
    if (!base) {
      ctx.Error("unknown template '" + tname + "'");
      ctx.where = outer;
      return nullptr;
    }
    // The template's own references are relative to its own root.
    BuildResult inner = BuildTree(*base, "template '" + tname + "'");
    // The template was built with a context of its own, so its references are already resolved and
    // its errors complete. They are prefixed with the place that uses the template.
    for (auto& e : inner.errors) ctx.errors.push_back(ctx.where + ": " + e);
    if (!inner.object) {
      ctx.where = outer;
      return nullptr;
    }
    g = std::move(inner.object);
  } else {
    g = std::make_unique<GameObject>(name);
  }
  // Set for the outermost object only, so that reference paths in the whole tree start from it.
  if (isRoot && !ctx.root) ctx.root = g.get();
  ReadHeader(j, g.get(), ctx);
  if (j.contains("components")) AddComponents(j["components"], g.get(), ctx);
  if (j.contains("children")) AddChildren(j["children"], g.get(), ctx, depth);
  // Overrides come last because they address components and children, which must exist by now,
  // including those the lines above have just added.
  if (j.contains("fields")) ApplyOverrides(j["fields"], g.get(), ctx);
  ctx.where = outer;
  return g;
}

void ReportErrors(const std::vector<std::string>& errors) {
  for (auto& e : errors) std::fprintf(stderr, "content error: %s\n", e.c_str());
}

// Without a parent the object becomes a root of the active scene, or of the persistent scene while
// no scene is active.
void Place(std::unique_ptr<GameObject> owned, Transform* parent) {
  if (parent) {
    TreeBuilder::PlaceUnder(parent->gameObject(), std::move(owned));
  } else {
    Scene* s = SceneManager::ActiveScene();
    if (!s) s = &SceneManager::PersistentScene();
    s->AddRoot(std::move(owned));
  }
}

}  // namespace

// The result belongs to no scene yet and the caller owns it. It can hold an object and errors at
// once, since most problems skip just the faulty part.
BuildResult BuildTree(const Json& tree, const std::string& where) {
  BuildResult r;
  LoadContext ctx;
  ctx.where = where;
  r.object = BuildObject(tree, ctx, true, 0);
  // Runs after the whole tree is built, so a reference may name an object that comes later in the
  // JSON. It must happen before ctx goes out of scope, because the fixups refer to it, and before
  // the errors are moved out, because they may add some.
  for (size_t i = 0; i < ctx.fixups.size(); ++i) ctx.fixups[i]();
  r.errors = std::move(ctx.errors);
  return r;
}

GameObject* Instantiate(const Json& tree, Transform* parent, const std::string& where) {
  BuildResult r = BuildTree(tree, where);
  ReportErrors(r.errors);
  // Content errors alone do not stop the instance; only a root that could not be built does.
  if (!r.object) return nullptr;
  GameObject* raw = r.object.get();
  Place(std::move(r.object), parent);
  return raw;
}

GameObject* InstantiateTemplate(const std::string& name, Transform* parent) {
  const Json* t = Templates::Find(name);
  if (!t) {
    std::fprintf(stderr, "content error: unknown template '%s'\n", name.c_str());
    return nullptr;
  }
  return Instantiate(*t, parent, "template '" + name + "'");
}

// A template name takes precedence over an object; a reference with neither, or whose object is
// gone, gives null.
GameObject* Instantiate(const TemplateRef& ref, Transform* parent) {
  if (!ref.name.empty()) return InstantiateTemplate(ref.name, parent);
  if (GameObject* g = ref.object.get()) return Instantiate(g, parent);
  return nullptr;
}

Json SaveTree(const GameObject* root) {
  // With the root as context, references inside the tree are saved as paths and references out of
  // it as ids. A copy therefore points to its own parts, but shares the outside objects with the
  // original.
  SaveContext ctx{root};
  // The lambda calls itself through the std::function it is stored in, which is why it captures by
  // reference. Apart from name and position, values are written only where they differ from the
  // default.
  std::function<Json(const GameObject*)> save = [&](const GameObject* g) {
    Json j = Json::object();
    j["name"] = g->name();
    if (!g->tag().empty()) j["tag"] = g->tag();
    if (g->layer() != 0) j["layer"] = g->layer();
    if (!g->activeSelf()) j["active"] = false;
    Vec3 p = g->transform()->localPosition();
    Vec3 s = g->transform()->localScale();
    j["position"] = Json::array({p.x, p.y, p.z});
    if (g->transform()->localRotation() != 0) j["rotation"] = g->transform()->localRotation();
    if (!(s == Vec3{1, 1, 1})) j["scale"] = Json::array({s.x, s.y, s.z});
    Json comps = Json::array();
    for (auto& c : g->components()) {
      // The transform is already saved as position, rotation and scale. Components that have been
      // destroyed but not yet freed must not come back in the copy.
      if (dynamic_cast<Transform*>(c.get()) || !c->IsAlive()) continue;
      if (!ComponentRegistry::Find(c->typeName())) {
        std::fprintf(stderr, "warning: %s on '%s' is not registered and is not copied\n", c->typeName(), g->name().c_str());
        continue;
      }
      comps.push_back(SaveFields(c.get(), ctx));
    }
    if (!comps.empty()) j["components"] = comps;
    Json children = Json::array();
    for (auto& ch : g->children())
      if (!ch->isDestroyed()) children.push_back(save(ch.get()));
    if (!children.empty()) j["children"] = children;
    return j;
  };
  return save(root);
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  if (!original) return nullptr;
  Json tree = SaveTree(original);
  return Instantiate(tree, parent, "copy of '" + original->name() + "'");
}

GameObject* Instantiate(const GameObject* original, Vec3 worldPosition, Transform* parent) {
  GameObject* g = Instantiate(original, parent);
  // Set after placing, so the position is a world position whatever the parent's own pose is.
  if (g) g->transform()->SetPosition(worldPosition);
  return g;
}

std::vector<std::string> BuildScene(Scene& scene, const Json& sceneJson, const std::string& where) {
  LoadContext ctx;
  ctx.where = where;
  std::vector<GameObject*> roots;
  ctx.roots = &roots;
  if (!sceneJson.is_object() || !sceneJson.contains("objects") || !sceneJson["objects"].is_array()) {
    ctx.Error("a scene needs an \"objects\" list");
    return ctx.errors;
  }
  std::vector<std::unique_ptr<GameObject>> built;
  for (const Json& o : sceneJson["objects"]) {
    // Each root is its own tree for template overrides, but references go through `roots`.
    GameObject* keepRoot = ctx.root;
    // BuildObject fills in ctx.root only while it is null, so it is cleared for each root object.
    // References still go through ctx.roots, which ResolvePath checks first.
    ctx.root = nullptr;
    auto g = BuildObject(o, ctx, true, 0);
    ctx.root = keepRoot;
    if (g) {
      roots.push_back(g.get());
      built.push_back(std::move(g));
    }
  }
  // All roots exist now, so one may refer to another in either direction. The scene gets them only
  // afterwards, so AddRoot, which can activate them, finds the references already set.
  for (size_t i = 0; i < ctx.fixups.size(); ++i) ctx.fixups[i]();
  for (auto& g : built) scene.AddRoot(std::move(g));
  return ctx.errors;
}

namespace {
// Walks the tree depth first and builds the slash path shown in the messages from object names.
void CollectMissing(const GameObject& g, const std::string& path, const std::string& where, RequiredScope scope,
                    std::vector<std::string>& out) {
  for (auto& c : g.components()) {
    const ComponentTypeInfo* info = ComponentRegistry::Find(c->typeName());
    if (!info) continue;
    for (const FieldInfo& f : info->fields) {
      // The order of the tests matters: isSet is filled in for required fields only, and calling
      // an empty std::function throws. Placed fields are let off for a template, because the
      // object that places it has yet to supply them.
      if (!f.required || (f.placed && scope == RequiredScope::Template) || f.isSet(c.get())) continue;
      std::string line = where + ": object '" + path + "': " + info->name + "." + f.name + " is required but not set";
      if (!f.hint.empty()) line += " (" + f.hint + ")";
      out.push_back(std::move(line));
    }
  }
  for (auto& child : g.children()) CollectMissing(*child, path + "/" + child->name(), where, scope, out);
}
}  // namespace

std::vector<std::string> MissingRequiredFields(const GameObject& root, const std::string& where, RequiredScope scope) {
  std::vector<std::string> out;
  CollectMissing(root, root.name(), where, scope, out);
  return out;
}

// Builds the tree just for the check and drops it on return. Build errors are not part of the
// result, so an empty list can also mean that the root could not be built.
std::vector<std::string> MissingRequiredFields(const Json& tree, const std::string& where, RequiredScope scope) {
  BuildResult built = BuildTree(tree, where);
  return built.object ? MissingRequiredFields(*built.object, where, scope) : std::vector<std::string>{};
}

std::vector<std::string> MissingRequiredFields(const Scene& scene, const std::string& where) {
  std::vector<std::string> out;
  // Everything in a scene counts as placed, so placed fields are demanded here as well.
  for (auto& root : scene.roots()) CollectMissing(*root, root->name(), where, RequiredScope::Placed, out);
  return out;
}

}  // namespace rh
