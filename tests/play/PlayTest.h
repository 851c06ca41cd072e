#pragma once
// A level-play world for the tests of the ball, the camera, the HUD, the panels and the level
// objects: a clean game (GameTest) whose "Level" scene a test fills, with the game's own
// settings (layers, collision matrix, sorting layers), the shipped level templates and rigs,
// and helpers to run time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/GameTest.h"
#include "core/MainModel.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/Skin.h"
#include "platform/app/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Rigs.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Template.h"
#include "platform/time/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/UiSystem.h"
#include "play/GameController.h"
#include "play/InputController.h"
#include "startup/GameBoot.h"

namespace playtest {

inline std::string ReadContent(const std::string& relative) {
  std::ifstream in(std::string(ROLLHOME_SOURCE_DIR) + "/content/" + relative, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline rh::Json ContentJson(const std::string& relative) {
  rh::Json j = rh::Json::parse(ReadContent(relative), nullptr, false);
  EXPECT_FALSE(j.is_discarded()) << relative;
  return j;
}

// The name of the rig's skin a skeleton wears. Skins go on as a copy named "new-skin", so it
// is the rig's skin with exactly the same attachments ("" when none matches).
inline std::string WornSkin(const rh::Skeleton* skeleton) {
  const rh::Skin* worn = skeleton ? skeleton->skin() : nullptr;
  if (!worn) return "";
  for (const auto& skin : skeleton->data().skins) {
    if (skin->AttachmentCount() != worn->AttachmentCount()) continue;
    bool same = true;
    skin->ForEach([&](int slot, const std::string& name, const rh::RegionAttachment* a) {
      same = same && worn->GetAttachment(slot, name) == a;
    });
    if (same) return skin->name();
  }
  return "";
}

// Stand-ins for the pictures a tree names ("sprite" fields and sprite lists), since the atlases
// are built from the art only with the content; each is 64 × 64 pixels at 128 per unit.
inline void AddPlaceholderSprites(const rh::Json& tree) {
  auto add = [](const rh::Json& name) {
    if (name.is_string() && !rh::Sprites::Find(name.get<std::string>()))
      rh::Sprites::Add(rh::SpriteData{.name = name.get<std::string>(), .rect = {0, 0, 64, 64}});
  };
  if (tree.is_object()) {
    for (auto it = tree.begin(); it != tree.end(); ++it) {
      if (it.key() == "sprite" || it.key() == "fill" || it.key() == "edge") add(it.value());
      else if (it.key().rfind("m_sprite", 0) == 0 && it.value().is_array())  // sprite lists
        for (const auto& n : it.value()) add(n);
      else AddPlaceholderSprites(it.value());
    }
  } else if (tree.is_array()) {
    for (const auto& e : tree) AddPlaceholderSprites(e);
  }
}

// Every shipped rig and level template (player, coin, star, home, ...), registered by name.
// The rigs are the hand-written ones and those the build made from rig sources.
inline void LoadShippedContent() {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(ROLLHOME_SOURCE_DIR) / "content";
  for (const fs::path& dir : {root / "rigs", fs::path(ROLLHOME_BINARY_DIR) / "content" / "rigs"})
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().extension() == ".json") {
        std::ifstream in(e.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_EQ(rh::Rigs::Load(e.path().stem().string(), text), "") << e.path();
      }
  for (const auto& e : fs::directory_iterator(root / "templates" / "level"))
    if (e.path().extension() == ".json")
    {
      rh::Json tree = ContentJson("templates/level/" + e.path().filename().string());
      AddPlaceholderSprites(tree);
      rh::Templates::Register(e.path().stem().string(), std::move(tree));
    }
}

class PlayTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    MainModel::LoadConfig("{}");
    rh::InstallTweenSystem();
    rh::InstallUISystem();
    rh::Physics2D::EnsureInstalled();
    // The layers, collision matrix and sorting layers the game runs with, by the game's own step.
    ASSERT_TRUE(GameBoot::ApplySettings(std::string(ROLLHOME_SOURCE_DIR) + "/content"));
    LoadShippedContent();
    rh::Input::ReleaseAll();
  }
  void TearDown() override {
    GameTest::TearDown();
    rh::Input::ReleaseAll();
    rh::Templates::ClearRegistered();
    rh::Rigs::Clear();
    rh::Sprites::Clear();
    rh::Physics2D::ResetCollisionMatrix();
    rh::SortingLayers::ResetToDefault();
  }

  // Opens the level scene with `build` filling it.
  void OpenLevel(std::function<void(rh::Scene&)> build) {
    levelContent = std::move(build);
    Open("Level");
  }
  // Frames of 1/60 s for about `seconds`.
  static void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  // Frames until `done` holds (at most `limit` seconds); the seconds that took.
  static double Until(const std::function<bool()>& done, double limit = 10) {
    const double start = rh::Time::time();
    while (!done() && rh::Time::time() - start < limit) Frames(1);
    return rh::Time::time() - start;
  }
  static rh::GameObject* Place(const std::string& templateName, rh::Vec2 at, rh::Transform* parent = nullptr) {
    rh::GameObject* g = rh::InstantiateTemplate(templateName, parent);
    EXPECT_NE(g, nullptr) << templateName;
    if (g) g->transform()->SetPosition({at.x, at.y, 0});
    return g;
  }
  // A flat static floor tagged "ground" on the ground layer, its top at y = top.
  static rh::GameObject* Floor(float top = 0, float width = 200, const std::string& tag = "ground",
                               const std::string& layer = "Ground") {
    rh::GameObject* g = rh::GameObject::Create("floor");
    g->SetTag(tag);
    g->SetLayer(rh::Layers::NameToLayer(layer));
    g->transform()->SetPosition({0, top - 0.5f, 0});
    auto* box = g->AddComponent<rh::BoxCollider2D>();
    box->SetSize({width, 1});
    box->SetFriction(0.8f);
    return g;
  }
};

// A level that holds a floor at y = 0 and the shipped ball standing on it at x = 0, settled.
class BallOnFloorTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    OpenLevel([this](rh::Scene&) {
      level = rh::GameObject::Create("level");
      Floor(0);
      ball = Place("player", {0, 0.5f}, level->transform());
    });
    Seconds(0.3);
  }
  rh::GameObject* level = nullptr;
  rh::GameObject* ball = nullptr;
};

}  // namespace playtest
