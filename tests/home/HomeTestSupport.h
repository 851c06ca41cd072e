#pragma once
// A home screen to test against: a fresh game (test::GameTest) with a small catalogue, a
// ball rig whose animations each last one second, silent clips for every home sound, a
// virtual device clock, and a compact home tree holding every reference the home screen,
// the skin panel and the popup manager use (built from JSON, as content is).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameTest.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "home/ChangeSkinUI.h"
#include "home/HomeRandom.h"
#include "home/MainScene.h"
#include "home/PopupDailyReward.h"
#include "home/PopupManager.h"
#include "platform/device/Clock.h"
#include "platform/scene/GameObject.h"
#include "services/SoundManager.h"

namespace hometest {

// Premium 10, 11; coin 20 (300 coins), 21 (900); rescue 30 (won at map level 4).
inline const char* kCatalogue = R"({
  "premium_skins": [{"id": 1, "skin": 10, "coin_ads": 500}, {"id": 2, "skin": 11, "coin_ads": 500}],
  "coin_skins": [{"id": 3, "price": 300, "skin": 20, "coin_ads": 500},
                 {"id": 4, "price": 900, "skin": 21, "coin_ads": 500}],
  "rescue_skins": [{"id": 5, "skin": 30, "level": 4, "coin_ads": 500}]})";

// 2026-03-10 12:00:00 UTC.
constexpr double kNoon = 1773144000.0;

// Puts back what a home-screen test installs: tweens, the clock, sounds, rigs, sprites and the
// home's event handlers.
void ResetHomeWorld();

class HomeTest : public test::GameTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the home tree in the open scene (its objects wake at once) and lets it start.
  void BuildHome();
  // The popup manager alone, with roots for the given types (each with a "panel").
  PopupManager* BuildPopups(const std::vector<PopupType>& withRoots);
  // The daily-reward popup, hidden, with seven days.
  PopupDailyReward* BuildDaily();

  static void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  // Frames with the device clock moving along, as in a real run.
  void Live(float s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) {
      clock->Advance(1.0 / 60);
      Frames(1);
    }
  }
  // Local time is UTC + offsetSeconds; the clock moves only when told.
  void SetClock(double utc, int offsetSeconds = 0);
  void AdvanceClock(double seconds) { clock->Advance(seconds); }

  rh::GameObject* Find(const std::string& path) const;
  bool Active(const std::string& path) const;
  std::string TextOf(const std::string& path) const;
  // Clip names of the sound effects started and still alive, oldest first.
  std::vector<std::string> Sounds() const;
  int Playing(const std::string& clip) const;
  std::string Music() const;
  void ClearSounds();

  rh::GameObject* home = nullptr;
  MainScene* scene = nullptr;
  PopupManager* popups = nullptr;
  ChangeSkinUI* skins = nullptr;
  SoundManager* sound = nullptr;
  std::shared_ptr<rh::VirtualClock> clock;
};

}  // namespace hometest
