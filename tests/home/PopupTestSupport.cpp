#include "home/PopupTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "home/HomeRandom.h"
#include "home/HomeTestSupport.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/render/Rigs.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Template.h"
#include "platform/services/AdMediationService.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"

namespace popuptest {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kContent = fs::path(ROLLHOME_SOURCE_DIR) / "content";

// A file that cannot be opened yields an empty string; for a template, the parse check in SetUp
// then reports the path.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

// "sprite" fields and sprite-list fields (m_sprite...).
void AddStandIns(const json& tree) {
  auto add = [](const json& name) {
    // Names already known are skipped, so a sprite used by several templates is added once and an
    // existing one is not replaced.
    if (name.is_string() && !name.get<std::string>().empty() && !rh::Sprites::Find(name.get<std::string>()))
      rh::Sprites::Add(rh::SpriteData{.name = name.get<std::string>(), .rect = {0, 0, 64, 48}});
  };
  if (tree.is_object()) {
    for (auto it = tree.begin(); it != tree.end(); ++it) {
      if (it.key() == "sprite") add(it.value());
      else if (it.key().rfind("m_sprite", 0) == 0 && it.value().is_array())
        for (const auto& n : it.value()) add(n);
      else AddStandIns(it.value());
    }
  } else if (tree.is_array()) {
    for (const auto& e : tree) AddStandIns(e);
  }
}

void PopupTest::SetUp() {
  GameTest::SetUp();
  rh::InstallTweenSystem();
  rh::InstallUISystem();
  rh::Tweens::KillAll();
  HomeRandom::Seed(11);
  clock = std::make_shared<rh::VirtualClock>(1773144000.0);
  rh::Clock::Install(clock);

  rh::Rigs::Clear();
  for (const char* rig : {"ball", "chest"})
    ASSERT_EQ(rh::Rigs::Load(rig, ReadFile(kContent / "rigs" / (std::string(rig) + ".json"))), "") << rig;
  rh::Sprites::Clear();
  rh::Templates::ClearRegistered();
  for (const auto& e : fs::directory_iterator(kContent / "templates" / "home")) {
    if (e.path().extension() != ".json") continue;
    // Parsing runs without exceptions; broken JSON comes back as discarded and stops the setup
    // with the file's path.
    json tree = json::parse(ReadFile(e.path()), nullptr, false);
    ASSERT_FALSE(tree.is_discarded()) << e.path();
    // Must come before the registration, which moves the tree away.
    AddStandIns(tree);
    rh::Templates::Register(e.path().stem().string(), std::move(tree));
  }

  rh::Audio::Install(std::make_unique<rh::NullAudioBackend>());
  rh::AudioClips::Clear();
  for (const char* clip : {"click", "spin-start", "spin-win", "collect-item"})
    rh::AudioClips::Add(rh::AudioClip::Silent(clip, 30));

  // The scripted SDK is started before the AdsManager component below is created.
  sdk = adstest::StartScriptedAds();
  AdsManager::s_log = [](const std::string&) {};

  MainController::LoadConfig(kCatalogue);
  Open("Home");
  sound = rh::GameObject::Create("sound-manager")->AddComponent<SoundManager>();
  ads = rh::GameObject::Create("ads-manager")->AddComponent<AdsManager>();
  canvas = rh::GameObject::Create("canvas");
  canvas->AddComponent<rh::RectTransform>();
  canvas->AddComponent<rh::Canvas>();
  hub.WatchMainController();
  // Gives the new components their first frame; the events and sounds it causes are then dropped,
  // so a case sees only its own.
  Frames(1);
  hub.Take();
  TakeSounds();
}

void PopupTest::TearDown() {
  GameTest::TearDown();
  hometest::ResetHomeWorld();
  rh::Templates::ClearRegistered();
  AdsManager::s_log = nullptr;
  adstest::EndScriptedAds();
}

rh::GameObject* PopupTest::Place(const std::string& templateName) {
  return rh::InstantiateTemplate(templateName, canvas->transform());
}

rh::GameObject* PopupTest::Show(const std::string& templateName) {
  rh::GameObject* g = Place(templateName);
  // A fatal assertion cannot be used in a function that returns a value, so the failure is
  // recorded and null returned; callers must expect that.
  EXPECT_NE(g, nullptr) << templateName;
  if (!g) return nullptr;
  g->SetActive(true);
  Frames(1);
  return g;
}

rh::GameObject* PopupTest::Find(const rh::GameObject* root, const std::string& path) {
  rh::Transform* t = root ? root->transform()->Find(path) : nullptr;
  return t ? t->gameObject() : nullptr;
}

bool PopupTest::Active(const rh::GameObject* root, const std::string& path) {
  rh::GameObject* g = Find(root, path);
  return g && g->activeInHierarchy();
}

std::string PopupTest::TextOf(const rh::GameObject* root, const std::string& path) {
  rh::GameObject* g = Find(root, path);
  rh::Text* t = g ? g->GetComponent<rh::Text>() : nullptr;
  // The fallback carries the path, so a failed comparison tells which object lacked its text.
  return t ? t->text : "<no text at " + path + ">";
}

bool PopupTest::Interactable(const rh::GameObject* root, const std::string& path) {
  rh::GameObject* g = Find(root, path);
  rh::Selectable* s = g ? g->GetComponent<rh::Selectable>() : nullptr;
  return s && s->IsInteractable();
}

bool PopupTest::Click(const rh::GameObject* root, const std::string& path) {
  rh::GameObject* g = Find(root, path);
  if (!g || !g->activeInHierarchy()) return false;
  if (auto* b = g->GetComponent<rh::Button>(); b && b->IsInteractable()) {
    b->onClick.Invoke();
    return true;
  }
  if (auto* t = g->GetComponent<rh::Toggle>(); t && t->IsInteractable()) {
    // Switches the toggle on and never off, so tapping one that is already on still counts as a
    // click.
    t->SetIsOn(true);
    return true;
  }
  return false;
}

std::vector<std::string> PopupTest::Events() {
  std::vector<std::string> out = hub.Take();
  std::erase_if(out, [](const std::string& l) { return l.rfind("activeLoadingEvent", 0) == 0; });
  return out;
}

std::vector<std::string> PopupTest::TakeSounds() {
  std::vector<std::string> out;
  if (!sound) return out;
  for (const auto& r : sound->m_sounds) {
    rh::AudioSource* s = r.get();
    // Skips sources that no longer exist and those reported earlier; the ids kept in soundsSeen_
    // are what make each call return only new effects.
    if (!s || std::find(soundsSeen_.begin(), soundsSeen_.end(), r.id()) != soundsSeen_.end()) continue;
    soundsSeen_.push_back(r.id());
    out.push_back(s->clip.name());
  }
  return out;
}

}  // namespace popuptest
