#pragma once
// The game's window: SDL2, resizable, landscape, 1280 × 720 at first, drawn through an
// SdlBackend. Keys: F11 toggles full screen, F12 saves a screenshot PNG into the folder it
// was given, F3 toggles the frame-time overlay. Keyboard, game controller, mouse and fingers
// become rh::Input state (see InputMapper); the raw pointer stream goes to onPointer.
// Losing focus releases all input and reports a pause; the close button reports a quit.
//
//   auto window = rh::Window::Open({}, error);
//   while (!window->quitRequested()) {
//     window->PollEvents();             // Input::NewFrame, then this frame's events
//     engine.Tick(dt);
//     rh::Renderer::RenderFrame(scene, &persistent, window->backend());
//     window->Present();
//   }
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/FrameTimeOverlay.h"
#include "platform/render/InputMapper.h"
#include "platform/render/Letterbox.h"
#include "platform/render/PointerEvent.h"
#include "platform/render/SdlBackend.h"

struct SDL_Window;
struct _SDL_GameController;

namespace rh {

struct WindowOptions {
  std::string title = "Roll Home";
  int width = 1280, height = 720;
  bool fullscreen = false;
  std::string screenshotDir = ".";
};

class Window {
 public:
  // Opens the window (and SDL's video and controller parts). Null with `error` on failure.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // What the game draws into: the whole window, or its landscape band when the window is
  // taller than wide (Letterbox.h). Touches and Device::Info's screen size are the band's.
  RenderBackend& backend() { return *letterbox_; }
  int width() const { return backend_->width(); }   // output pixels
  int height() const { return backend_->height(); }

  // Starts the input frame (Input::NewFrame) and handles every pending event.
  void PollEvents();
  // Sleeps until an event arrives or `milliseconds` pass (while the game is suspended).
  void WaitForEvents(int milliseconds);
  // Focus lost or minimised (onPause(true) was reported), until it comes back.
  bool paused() const { return paused_; }
  // Saves a requested screenshot, draws the overlay when it is on, and shows the frame.
  void Present();

  bool quitRequested() const { return quit_; }
  void SetFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  void SetFrameTimeOverlay(bool on) { overlayOn_ = on; }
  bool frameTimeOverlay() const { return overlayOn_; }
  // Seconds since the last Present (the frame's real duration).
  double SecondsSinceLastPresent() const;
  // A message box for a problem the player must see (damaged installation).
  static void ShowError(const std::string& title, const std::string& message);
  // Saves the next presented frame (what F12 does).
  void RequestScreenshot() { screenshotPending_ = true; }
  const std::string& lastScreenshot() const { return lastScreenshot_; }

  std::function<void()> onQuit;
  std::function<void(bool paused)> onPause;
  std::function<void(const PointerEvent&)> onPointer;

 private:
  Window() = default;
  void HandleWindowEvent(const void* sdlEvent);
  void UpdateScreenSize();
  void Pause(bool paused);
  void SaveScreenshot();
  void Deliver();

  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlBackend> backend_;
  std::unique_ptr<LetterboxBackend> letterbox_;
  std::vector<_SDL_GameController*> controllers_;
  InputMapper mapper_;
  std::vector<PointerEvent> pointers_;
  FrameTimeOverlay overlay_;
  DrawList overlayDraw_;
  WindowOptions options_;
  bool quit_ = false, fullscreen_ = false, overlayOn_ = false, screenshotPending_ = false, paused_ = false;
  uint64_t lastPresent_ = 0;
  int screenshotCount_ = 0;
  std::string lastScreenshot_;
};

}  // namespace rh
