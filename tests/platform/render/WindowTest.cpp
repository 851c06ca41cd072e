/*
 * Drives a real Window without a display. The tests push SDL events into the queue, let PollEvents
 * translate them, and then look at Input, the pause and quit callbacks, the overlay flag or the
 * saved screenshot. Each test gets its own window, and a temporary folder is removed afterwards.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "RenderFixtures.h"
#include "platform/app/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"

using namespace rh;

namespace {

// The real window on SDL's off-screen video driver: events pushed into SDL's queue come out
// as input, pauses and screenshots.
class WindowTest : public rhtest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // Has to be set before the window opens, because SDL picks its video driver when video starts;
    // the 1 replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir = std::filesystem::temp_directory_path() / ("rh-window-" + std::to_string(getpid()));
    WindowOptions o;
    o.width = 320;
    o.height = 180;
    o.screenshotDir = (dir / "shots").string();
    std::string error;
    window = Window::Open(o, error);
    // A skip here leaves out the test body, but TearDown still runs and so has to cope with a null
    // window.
    if (!window) GTEST_SKIP() << "no off-screen video driver: " << error;
  }
  void TearDown() override {
    window.reset();
    std::filesystem::remove_all(dir);
    SceneTest::TearDown();
  }
  static void Push(Uint32 type, SDL_Scancode sc = SDL_SCANCODE_UNKNOWN) {
    // Zeroing the event leaves the key's repeat count at 0, so it reads as a fresh press.
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    SDL_PushEvent(&e);
  }
  static void PushWindow(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
  }
  std::filesystem::path dir;
  std::unique_ptr<Window> window;
};

TEST_F(WindowTest, StartsAtTheAskedSizeAndReportsItAsTheScreen) {
  EXPECT_EQ(window->width(), 320);
  EXPECT_EQ(window->height(), 180);
  // The base fixture had set 1280, so this value can only come from opening the window.
  EXPECT_EQ(Device::Info().screenWidth, 320);
}

TEST_F(WindowTest, KeysFocusAndQuitArriveThroughPollEvents) {
  std::vector<bool> pauses;
  bool quit = false;
  window->onPause = [&](bool p) { pauses.push_back(p); };
  window->onQuit = [&] { quit = true; };
  Push(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
  window->PollEvents();
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  // A poll without new events ends the "just pressed" state, while the key stays held because no
  // key-up came.
  window->PollEvents();
  EXPECT_TRUE(Input::GetKey(Key::Space));
  EXPECT_FALSE(Input::GetKeyDown(Key::Space));
  PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  window->PollEvents();
  // No key-up was pushed here either; losing the focus alone releases the key.
  EXPECT_FALSE(Input::GetKey(Key::Space));  // nothing stays held
  PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
  Push(SDL_QUIT);
  window->PollEvents();
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
  EXPECT_TRUE(quit);
  EXPECT_TRUE(window->quitRequested());
}

TEST_F(WindowTest, F12SavesTheFrameAndF3TogglesTheOverlay) {
  MakeCamera()->backgroundColor = {0, 0, 1, 1};
  Push(SDL_KEYDOWN, SDL_SCANCODE_F12);
  Push(SDL_KEYDOWN, SDL_SCANCODE_F3);
  window->PollEvents();
  EXPECT_TRUE(window->frameTimeOverlay());
  Renderer::RenderFrame(scene(), nullptr, window->backend());
  window->Present();
  // The path is read only after the full sequence of polling, rendering and presenting.
  ASSERT_FALSE(window->lastScreenshot().empty());
  std::vector<uint8_t> png;
  ASSERT_TRUE(ReadFileBytes(window->lastScreenshot(), png));
  Image img;
  std::string error;
  ASSERT_TRUE(DecodePng(png.data(), png.size(), img, error)) << error;
  EXPECT_EQ(img.width, 320);
  // The saved frame is the game's: the overlay in the corner is not in it.
  EXPECT_EQ(img.pixel(8, 8)[2], 255);
  EXPECT_EQ(img.pixel(8, 8)[0], 0);
}

}  // namespace
