/*
 * Loads three encrypted resources, builds bundles from them and serves scenes, templates, levels
 * and avatars. Start launches LoadBundles, whose background reads each pass their text to Decode;
 * the third one decoded calls BuildBundles, which registers the scenes, installs the template
 * provider and raises completeEvent. The scene openers then run as coroutines and load the first
 * scene named in a bundle's manifest. Background answers hold a weak-style reference and stop when
 * the manager is gone. A damaged bundle fails the application, while a damaged avatar is only
 * logged.
 */
#include "startup/GameAssetManager.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "core/GameConstant.h"
#include "core/GameUtils.h"
#include "core/MainController.h"
#include "platform/app/Application.h"
#include "platform/app/MainThread.h"
#include "platform/content/TiledLevel.h"
#include "platform/crypto/Base64.h"
#include "platform/io/Files.h"
#include "platform/io/Json.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/time/Time.h"
#include "platform/ui/UIImage.h"

namespace fs = std::filesystem;

// Registered for scene content; it has no authored fields.
[[maybe_unused]] static const bool kRegistered =
    rh::ComponentRegistry::Register<GameAssetManager>(GameAssetManager::kTypeName, {});

namespace {

using FileRead = rh::io::FileText;

// Bundles and avatars are large; everything else is held to the text limit.
FileRead ReadFile(const std::string& path) { return rh::io::ReadFile(path, rh::io::kMaxResourceFile); }

// A JSON text of a bundle, or null when it is damaged (the reason in *error).
rh::Json ParseEntry(std::string_view text, std::string* error) {
  rh::io::JsonText parsed = rh::io::ParseJson(text);
  // The reason is written only on failure, so callers can tell a damaged entry from a valid JSON
  // null by whether their string stayed empty.
  if (!parsed.ok && error) *error = parsed.error;
  return parsed.ok ? std::move(parsed.value) : rh::Json();
}

// Packs the index above the generation: index 5 with generation 2 gives 0x0000000500000002.
// Objects that share an index but differ in generation therefore get different keys.
uint64_t Key(const rh::Object* o) {
  const rh::ObjectId id = o->id();
  return static_cast<uint64_t>(id.index) << 32 | id.generation;
}

// Lets the hub open the level scene without the progress animation. The manager is looked up when
// the hook is called, because none exists yet when the hook is set; without one the call does
// nothing.
[[maybe_unused]] const bool kHubHook = [] {
  MainController::hooks.openSceneLevel = [] {
    if (GameAssetManager* assets = GameAssetManager::api.get()) assets->OpenSceneLevel(false);
  };
  return true;
}();

}  // namespace

std::string GameAssetManager::ResourcePath(const std::string& name) {
  return (fs::path(rh::Application::resourcesDir()) / name).string();
}

void GameAssetManager::Awake() {
  rh::DontDestroyOnLoad(gameObject());
  // The first manager serves all callers. A later one leaves `api` alone, and Start then loads
  // nothing for it.
  if (!api) api = this;
}

void GameAssetManager::Start() {
  if (api.get() == this && s_loadOnStart) StartCoroutine(LoadBundles());
}

void GameAssetManager::OnDestroy() {
  // The provider set in BuildBundles captures a bare `this`, so it must go before the object does.
  // A manager that is not the serving one must leave it in place.
  if (api.get() == this) rh::Templates::SetProvider(nullptr);
}

void GameAssetManager::Fail(const std::string& resource, const std::string& why) {
  // Several resources can fail independently; only the first failure is reported, and the flag
  // also stops BuildBundles.
  if (failed_) return;
  failed_ = true;
  rh::Application::Fail(3, "damaged installation: the resource '" + resource + "' " + why);
}

rh::Routine GameAssetManager::LoadBundles() {
  co_await rh::Wait(0.1f);
  m_loadCount = 0;
  const char* resources[] = {RESOURCE_SCENE_MAIN, RESOURCE_SCENE_LEVEL, RESOURCE_LEVELS};
  rh::Ref<GameAssetManager> self(this);
  for (int type = 1; type <= 3; ++type) {
    const std::string name = resources[type - 1];
    // The reads may finish in any order, so each carries its type number and name along. The
    // background part captures only a copied path and touches no member of the manager.
    rh::RunInBackground<FileRead>([path = ResourcePath(name)] { return ReadFile(path); },
                                  [self, type, name](FileRead file) {
                                    GameAssetManager* me = self.get();
                                    if (!me) return;
                                    if (!file.ok) return me->Fail(name, file.error);
                                    me->Decode(type, std::move(file.text));
                                  });
  }
}

void GameAssetManager::Decode(int type, std::string resourceText) {
  rh::Ref<GameAssetManager> self(this);
  // Must keep the order used in LoadBundles: 1 is the main scene, 2 the level scene, 3 the levels.
  // The choice of member below relies on the same numbers.
  const char* names[] = {RESOURCE_SCENE_MAIN, RESOURCE_SCENE_LEVEL, RESOURCE_LEVELS};
  const std::string name = names[type - 1];
  // Decryption yields Base64 text rather than the bundle's bytes, so a second decoding step
  // follows it.
  GameUtils::DecryptString(std::move(resourceText), GameConstant::DECODE_STRING, 256,
                           [self, type, name](rh::crypto::DecryptResult plain) {
                             GameAssetManager* me = self.get();
                             if (!me) return;
                             if (!plain.ok) return me->Fail(name, "does not decrypt (" + plain.error + ")");
                             rh::crypto::Base64Decoded bytes = rh::crypto::Base64Decode(plain.plain);
                             if (!bytes.ok) return me->Fail(name, "is not Base64 inside (" + bytes.error + ")");
                             (type == 1 ? me->m_seceneMain : type == 2 ? me->m_sceneLevel : me->m_levels) =
                                 std::move(bytes.bytes);
                             me->m_loadCount += 1;
                             // Only successes are counted. With all three decoded the count
                             // reaches 3 and building starts; if one fails, it stops at 2 and
                             // building is never reached from here.
                             if (me->m_loadCount > 2) me->BuildBundles();
                           });
}

bool GameAssetManager::BuildBundle(const char* name, std::vector<uint8_t>& bytes, std::optional<rh::Bundle>& out) {
  std::string error;
  out = rh::Bundle::Parse(std::move(bytes), &error);
  // Leaves the member buffer empty and asks for its memory back, whatever Parse did with the
  // vector.
  bytes.clear();
  bytes.shrink_to_fit();
  if (!out) {
    Fail(name, "is not a bundle (" + error + ")");
    return false;
  }
  std::string why;
  const rh::Json manifest = ParseEntry(out->Text("manifest.json"), &why);
  if (!manifest.is_object()) {
    // Valid JSON that is not an object also ends here; `why` is then empty and the brackets are
    // left out.
    Fail(name, "has no readable manifest" + (why.empty() ? std::string() : " (" + why + ")"));
    return false;
  }
  // Each entry keeps a pointer to the bundle inside `out`, so that member must not be reset or
  // reassigned while templates are served. When two bundles name the same template, the one built
  // later wins.
  if (manifest.contains("templates") && manifest["templates"].is_object())
    for (auto it = manifest["templates"].begin(); it != manifest["templates"].end(); ++it)
      if (it.value().is_string()) templateEntries_[it.key()] = {&*out, it.value().get<std::string>()};
  return true;
}

void GameAssetManager::BuildBundles() {
  if (failed_) return;
  if (!BuildBundle(RESOURCE_SCENE_MAIN, m_seceneMain, m_bundleSceneMain)) return;
  if (!BuildBundle(RESOURCE_SCENE_LEVEL, m_sceneLevel, m_bundleSceneLevel)) return;
  if (!BuildBundle(RESOURCE_LEVELS, m_levels, m_bundleLevel)) return;
  RegisterScene(*m_bundleSceneMain, RESOURCE_SCENE_MAIN);
  RegisterScene(*m_bundleSceneLevel, RESOURCE_SCENE_LEVEL);
  rh::Templates::SetProvider([this](const std::string& name) { return FindTemplate(name); });
  if (!s_tryLevelFile.empty()) {
    LoadTryLevel();
    // LoadTryLevel returns nothing and reports trouble through Application::Fail, so the quitting
    // state is checked before the content is announced as ready.
    if (rh::Application::quitting()) return;
  }
  // Set before the event, so that listeners already find the manager ready.
  ready_ = true;
  completeEvent.Raise();
}

std::string GameAssetManager::FirstSceneName(const std::optional<rh::Bundle>& bundle) const {
  // Without loading there is no manifest to read, so fixed names are used. The bundle is
  // recognised by its address: pass the member itself, as a copy of the main bundle would give
  // "Level".
  if (!s_loadOnStart) return &bundle == &m_bundleSceneMain ? "Home" : "Level";
  if (!bundle) return "";
  const rh::Json manifest = ParseEntry(bundle->Text("manifest.json"), nullptr);
  if (!manifest.is_object() || !manifest.contains("scenes") || !manifest["scenes"].is_array() ||
      manifest["scenes"].empty() || !manifest["scenes"][0].is_string())
    return "";
  // The scene's name is its file name without the last extension: "scenes/Home.json" gives "Home".
  // RegisterScene derives names the same way, and the two must agree for LoadScene to find the
  // scene.
  return fs::path(manifest["scenes"][0].get<std::string>()).stem().string();
}

void GameAssetManager::RegisterScene(const rh::Bundle& bundle, const char* resource) {
  const rh::Json manifest = ParseEntry(bundle.Text("manifest.json"), nullptr);
  if (!manifest.is_object() || !manifest.contains("scenes") || !manifest["scenes"].is_array()) return;
  for (const rh::Json& path : manifest["scenes"]) {
    if (!path.is_string()) continue;
    const std::string entry = path.get<std::string>();
    const std::string sceneName = fs::path(entry).stem().string();
    std::string why;
    // Parsed now rather than on loading, so damage shows up at start. The shared pointer keeps the
    // tree alive for the builder below, which can use it again each time the scene is built.
    auto tree = std::make_shared<rh::Json>(ParseEntry(bundle.Text(entry), &why));
    if (!why.empty()) {
      Fail(resource, "holds a damaged scene '" + entry + "' (" + why + ")");
      return;
    }
    rh::SceneManager::RegisterScene(sceneName, [tree, entry, resource](rh::Scene& scene) {
      const std::vector<std::string> errors = rh::BuildScene(scene, *tree, entry);
      // Starts at 1 because errors[0] is reported through Fail below; the others are printed
      // first.
      for (size_t i = 1; i < errors.size(); ++i) std::fprintf(stderr, "content error: %s\n", errors[i].c_str());
      if (!errors.empty())
        rh::Application::Fail(3, "damaged installation: the resource '" + std::string(resource) + "': " + errors[0]);
    });
  }
}

const rh::Json* GameAssetManager::FindTemplate(const std::string& name) const {
  // Templates are parsed on first request and then answered from this cache. Callers receive
  // pointers into it, so an entry must not be removed while one is in use.
  auto cached = parsed_.find(name);
  if (cached != parsed_.end()) return &cached->second;
  auto it = templateEntries_.find(name);
  if (it == templateEntries_.end()) return nullptr;
  std::string why;
  rh::Json j = ParseEntry(it->second.first->Text(it->second.second), &why);
  if (!why.empty()) {
    std::fprintf(stderr, "content error: the template '%s' is damaged (%s)\n", name.c_str(), why.c_str());
    // A damaged template is not cached, so each further request parses it and logs the error
    // again.
    return nullptr;
  }
  return &parsed_.emplace(name, std::move(j)).first->second;
}

const rh::Json* GameAssetManager::GetLevel(const std::string& levelName) const {
  // Levels are ordinary templates with a prefix: level "12" is looked up as "level-12".
  return FindTemplate("level-" + levelName);
}

void GameAssetManager::LoadTryLevel() {
  const std::string file = s_tryLevelFile;
  const FileRead read = rh::io::ReadFile(file);
  // A file that cannot be read is a wrong option (status 2); one that is there but damaged is
  // damaged content (status 3), as a damaged bundle is.
  if (!read.ok) {
    rh::Application::Fail(2, "the level file " + file + " " + read.error);
    return;
  }
  const rh::io::JsonText parsed = rh::io::ParseJson(read.text);
  if (!parsed.ok) {
    rh::Application::Fail(3, "the level file " + file + " is " + parsed.error);
    return;
  }
  const rh::Json& map = parsed.value;
  const std::string name = fs::path(file).stem().string();
  rh::LevelConversion conv = rh::ConvertTiledLevel(map, name, file);
  std::vector<std::string> errors = conv.errors;
  // Each check runs only when the one before found nothing, so the later ones never work on a tree
  // from a failed conversion.
  if (errors.empty()) errors = rh::CheckLevelRules(conv.tree, name, file);
  if (errors.empty()) errors = rh::MissingRequiredFields(conv.tree, file);
  if (!errors.empty()) {
    for (size_t i = 1; i < errors.size(); ++i) std::fprintf(stderr, "rollhome: %s\n", errors[i].c_str());
    rh::Application::Fail(3, errors[0]);
    return;
  }
  // Goes straight into the cache, which FindTemplate searches before the bundles. A file "7.json"
  // thus replaces any bundled "level-7".
  parsed_["level-" + name] = conv.tree;
  s_tryLevel = name;
}

void GameAssetManager::RequestAvatar(int skin, rh::Object* target, std::function<void(const rh::Sprite&)> apply) {
  if (!target) return;
  const uint64_t key = Key(target);
  const unsigned request = nextAvatarRequest_++;
  // Recorded even when the avatar is already cached, so that an older answer cannot replace a
  // newer picture. If a target asks for one skin as request 7 and then for a cached one as request
  // 8, the late answer to 7 no longer matches and is dropped.
  avatarRequests_[key] = request;
  auto found = m_avatars.find(skin);
  if (found != m_avatars.end()) {
    // A cached avatar is applied before this method returns; otherwise `apply` runs later, from
    // the background answer.
    apply(found->second);
    return;
  }
  const std::string resource = "avatars/avatar-" + std::to_string(skin) + ".png";
  struct Decoded {
    bool ok = false;
    std::vector<uint8_t> png;
    std::string error;
  };
  rh::Ref<GameAssetManager> self(this);
  // The target may be destroyed while the file is read, so the answer keeps its id and looks it up
  // again instead of holding the pointer.
  const rh::ObjectId targetId = target->id();
  rh::RunInBackground<Decoded>(
      [path = ResourcePath(resource)] {
        Decoded d;
        FileRead file = ReadFile(path);
        if (!file.ok) {
          d.error = "is missing";
          return d;
        }
        // This already runs in the background, so the direct form of decryption is used instead of
        // the one with a callback.
        rh::crypto::DecryptResult plain = GameUtils::DecryptStringNow(file.text, GameConstant::DECODE_STRING, 256);
        if (!plain.ok) {
          d.error = "does not decrypt (" + plain.error + ")";
          return d;
        }
        rh::crypto::Base64Decoded bytes = rh::crypto::Base64Decode(plain.plain);
        if (!bytes.ok) {
          d.error = "is not Base64 inside";
          return d;
        }
        d.ok = true;
        d.png = std::move(bytes.bytes);
        return d;
      },
      [self, skin, key, request, targetId, resource, apply = std::move(apply)](Decoded d) {
        GameAssetManager* me = self.get();
        if (!me) return;
        // Another request for the same skin may have finished first; its sprite is then used and
        // this result is ignored, even a failed one.
        auto it = me->m_avatars.find(skin);
        if (it == me->m_avatars.end()) {
          if (!d.ok) {
            std::fprintf(stderr, "rollhome: the avatar '%s' %s\n", resource.c_str(), d.error.c_str());
            return;
          }
          std::string error;
          rh::Sprite sprite = rh::Sprites::FromPng(d.png.data(), d.png.size(), error);
          if (!sprite) {
            std::fprintf(stderr, "rollhome: the avatar '%s' is not a picture (%s)\n", resource.c_str(), error.c_str());
            return;
          }
          // Cached before the request is checked, so the work of an outdated request still serves
          // later ones.
          it = me->m_avatars.emplace(skin, sprite).first;
        }
        // Only the latest request for a target that still exists shows its answer.
        auto latest = me->avatarRequests_.find(key);
        if (latest == me->avatarRequests_.end() || latest->second != request) return;
        // An answered request is removed, so the map does not keep an entry for it.
        me->avatarRequests_.erase(latest);
        if (!rh::Object::Find(targetId)) return;
        apply(it->second);
      });
}

void GameAssetManager::GetAvatar(int skin, rh::UIImage* target, bool nativeSize) {
  if (!target) return;
  // The answer can come after the image is gone, so the lambda holds a reference and tests it
  // before use.
  rh::Ref<rh::UIImage> image(target);
  RequestAvatar(skin, target, [image, nativeSize](const rh::Sprite& sprite) {
    rh::UIImage* img = image.get();
    if (!img) return;
    img->sprite = sprite;
    if (nativeSize) img->SetNativeSize();
  });
}

void GameAssetManager::OpenSceneMain(bool isAsync) { LoadSceneMain(isAsync); }
void GameAssetManager::LoadSceneMain(bool isAsync) { StartCoroutine(LoadSceneMainRoutine(isAsync)); }
void GameAssetManager::OpenSceneLevel(bool loading) { StartCoroutine(OpenSceneLevelRoutine(loading)); }
void GameAssetManager::LoadSceneLevel() { StartCoroutine(LoadSceneLevelRoutine()); }

rh::Routine GameAssetManager::LoadSceneMainRoutine(bool isAsync) {
  co_await rh::NextFrame();
  const std::string name = FirstSceneName(m_bundleSceneMain);
  // The name is empty when the bundle is absent or its manifest lists no usable scene; the current
  // scene then stays.
  if (name.empty()) co_return;
  if (!isAsync) {
    rh::SceneManager::LoadScene(name);
    co_return;
  }
  auto op = rh::SceneManager::LoadSceneAsync(name);
  // Activation is held back so that listeners can be sent 1.0 before the new scene takes over.
  op->allowSceneActivation = false;
  while (!op->isDone) {
    // Maps progress 0 to 0.9 onto the last fifth of the bar, 0.8 to 1.0: a progress of 0.45 is
    // sent as 0.9.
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
    // The bar is driven by time alone here, as the scene load starts only afterwards. The clamp
    // keeps a late frame from overshooting: at 0.52 s it sends 1.0 instead of 1.008.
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
  const std::string name = FirstSceneName(m_bundleSceneLevel);
  if (!name.empty()) rh::SceneManager::LoadScene(name);
}
