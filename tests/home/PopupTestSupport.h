#pragma once
// The home popups as they ship: a fresh game (test::GameTest) with the shipped templates of
// content/templates/home (stand-in pictures for their sprites), the shipped ball and chest
// rigs, silent clips, a small catalogue, a virtual device clock, a scripted advert SDK behind
// the real advert facade, and every hub event recorded. Popups are instantiated from their
// templates under a canvas, as the home scene does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameTest.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "platform/device/Clock.h"
#include "platform/scene/GameObject.h"
#include "services/AdsManager.h"
#include "services/AdsTestSupport.h"
#include "services/SoundManager.h"

namespace popuptest {

// Premium 10, 11, 12; coin 20 (300 coins), 21 (1500); rescue 27 (level 4), 28 (level 12).
// Every record's coin_ads is 200, which the rows must not show: the coin advert pays 500.
inline const char* kCatalogue = R"({
  "premium_skins": [{"id": 1, "skin": 10, "coin_ads": 200}, {"id": 2, "skin": 11, "coin_ads": 200},
                    {"id": 3, "skin": 12, "coin_ads": 200}],
  "coin_skins": [{"id": 4, "price": 300, "skin": 20, "coin_ads": 200},
                 {"id": 5, "price": 1500, "skin": 21, "coin_ads": 200}],
  "rescue_skins": [{"id": 6, "skin": 27, "level": 4, "coin_ads": 200},
                   {"id": 7, "skin": 28, "level": 12, "coin_ads": 200}]})";

// Stand-in pictures (64 x 48) for every sprite a content tree names that is not known yet.
void AddStandIns(const nlohmann::json& tree);

class PopupTest : public test::GameTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The template's object under the test canvas, as authored (popups start hidden).
  rh::GameObject* Place(const std::string& templateName);
  // Placed and shown, with one frame run.
  rh::GameObject* Show(const std::string& templateName);

  static void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  static rh::GameObject* Find(const rh::GameObject* root, const std::string& path);
  static bool Active(const rh::GameObject* root, const std::string& path);
  static std::string TextOf(const rh::GameObject* root, const std::string& path);
  static bool Interactable(const rh::GameObject* root, const std::string& path);
  // A tap as the player makes it: only on a shown, interactable button (or toggle).
  static bool Click(const rh::GameObject* root, const std::string& path);
  // The hub events raised since the last call, loading veil left out.
  std::vector<std::string> Events();
  // Clip names of the effects started since the last call.
  std::vector<std::string> TakeSounds();

  adstest::ScriptedAds* sdk = nullptr;
  AdsManager* ads = nullptr;
  SoundManager* sound = nullptr;
  rh::GameObject* canvas = nullptr;
  std::shared_ptr<rh::VirtualClock> clock;

 private:
  std::vector<rh::ObjectId> soundsSeen_;
};

}  // namespace popuptest
