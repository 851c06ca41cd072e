/*
 * Opens the SDL window with its back end, turns SDL events into input and pause or quit reports,
 * and shows finished frames. PollEvents sends each event to the window's own handling, to the
 * mapper or to both, then applies the mapped input and delivers the collected pointer events.
 * Present times the frame, saves a pending screenshot, adds the overlay and shows the result. Size
 * changes go through UpdateScreenSize, which keeps the drawing area, pointer origin and reported
 * screen size in step.
 */
#include "platform/render/Window.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/app/Input.h"
#include "platform/device/Device.h"

namespace rh {

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  // Touches should not also arrive as mouse clicks (and the reverse): we map both ourselves.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return nullptr;
  }
  // From here on an early return destroys the partly built window, and the destructor closes
  // whatever was opened, including the SDL subsystems. That is why it tests window_ for null.
  std::unique_ptr<Window> w(new Window());
  w->options_ = options;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->fullscreen_ = options.fullscreen;
  w->backend_ = SdlBackend::Create(w->window_, error);
  if (!w->backend_) return nullptr;
  // The empty area is only a placeholder until UpdateScreenSize below sets the real one; that call
  // needs both back ends to exist.
  w->letterbox_ = std::make_unique<LetterboxBackend>(*w->backend_, Rect{});
  SDL_DisableScreenSaver();  // keep the screen awake while playing
  w->UpdateScreenSize();
  w->lastPresent_ = SDL_GetPerformanceCounter();
  return w;
}

// Goes from user to used: the letterbox refers to the back end, and the back end was created on
// the window, so the window must outlast both.
Window::~Window() {
  for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
  letterbox_.reset();
  backend_.reset();
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

void Window::UpdateScreenSize() {
  const Rect area = GameArea(backend_->width(), backend_->height());
  letterbox_->SetArea(area);
  mapper_.SetOrigin(area.min());
  Device::Info().screenWidth = int(area.width);
  Device::Info().screenHeight = int(area.height);
}

void Window::SetFullscreen(bool on) {
  // The flag changes only when SDL accepts the switch, so after a refusal fullscreen() still tells
  // the mode in force.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
  UpdateScreenSize();
}

// Losing focus and being minimised can both arrive for one interruption, so a repeated state is
// ignored and onPause hears each change once. When pausing, pointer events are delivered and input
// is released before onPause runs, so the handler finds no input still held.
void Window::Pause(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) {
    mapper_.ReleaseAll(pointers_);
    Deliver();
    Input::ReleaseAll();
  }
  if (onPause) onPause(paused);
}

void Window::Deliver() {
  if (onPointer)
    for (const PointerEvent& p : pointers_) onPointer(p);
  // Cleared even without a listener, so undelivered events neither pile up nor reach a handler
  // that is set later.
  pointers_.clear();
}

void Window::HandleWindowEvent(const void* raw) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  switch (e.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreenSize(); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED: Pause(true); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED: Pause(false); break;
    default: break;
  }
}

void Window::PollEvents() {
  Input::NewFrame();
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  const Vec2 output{float(backend_->width()), float(backend_->height())};
  // Converts window coordinates to output pixels, which differ on high-density screens: a
  // 1280-wide window with 2560 output pixels gives 2. The lower bound of 1 prevents a division by
  // zero.
  const Vec2 scale{output.x / float(std::max(ww, 1)), output.y / float(std::max(wh, 1))};
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        if (onQuit) onQuit();
        break;
      case SDL_WINDOWEVENT: HandleWindowEvent(&e); break;
      case SDL_APP_WILLENTERBACKGROUND: Pause(true); break;
      case SDL_APP_DIDENTERFOREGROUND: Pause(false); break;
      case SDL_CONTROLLERDEVICEADDED:
        // For an added controller `which` is a device index, but for a removed one it is an
        // instance id, hence the search through the open controllers below.
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) controllers_.push_back(c);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        for (size_t i = 0; i < controllers_.size(); ++i)
          if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controllers_[i])) == e.cdevice.which) {
            SDL_GameControllerClose(controllers_[i]);
            controllers_.erase(controllers_.begin() + long(i));
            break;
          }
        break;
      case SDL_KEYDOWN:
        // Holding a function key down toggles or requests only once, while the mapper still
        // receives the repeats.
        if (!e.key.repeat) {
          if (e.key.keysym.scancode == SDL_SCANCODE_F11) SetFullscreen(!fullscreen_);
          else if (e.key.keysym.scancode == SDL_SCANCODE_F12) RequestScreenshot();
          else if (e.key.keysym.scancode == SDL_SCANCODE_F3) overlayOn_ = !overlayOn_;
        }
        mapper_.Handle(e, scale, output, pointers_);
        break;
      default: mapper_.Handle(e, scale, output, pointers_); break;
    }
  }
  mapper_.Apply();
  Deliver();
}

// With a null event pointer SDL leaves the event in the queue, so the next PollEvents still
// handles it.
void Window::WaitForEvents(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

void Window::SaveScreenshot() {
  // Cleared first, so a failed save is reported once and not tried again on every frame.
  screenshotPending_ = false;
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(options_.screenshotDir, ec);
  const std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  // The time stamp has a resolution of one second; the running count keeps two shots within the
  // same second from sharing a name.
  const std::string path =
      (fs::path(options_.screenshotDir) / ("rollhome-" + std::string(stamp) + "-" + std::to_string(++screenshotCount_) + ".png"))
          .string();
  const std::vector<uint8_t> png = ReadFramePng(*backend_);
  if (png.empty() || !WriteFileBytes(path, png)) {
    std::fprintf(stderr, "screenshot: cannot write %s\n", path.c_str());
    return;
  }
  lastScreenshot_ = path;
  std::fprintf(stderr, "screenshot: %s\n", path.c_str());
}

double Window::SecondsSinceLastPresent() const {
  return double(SDL_GetPerformanceCounter() - lastPresent_) / double(SDL_GetPerformanceFrequency());
}

void Window::ShowError(const std::string& title, const std::string& message) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

void Window::Present() {
  const uint64_t t = SDL_GetPerformanceCounter();
  // Counter ticks divided by ticks per second: 160000 ticks at 10000000 per second make a frame of
  // 0.016 s.
  overlay_.AddFrame(double(t - lastPresent_) / double(SDL_GetPerformanceFrequency()));
  lastPresent_ = t;
  if (screenshotPending_) SaveScreenshot();  // the game's frame, without the overlay
  if (overlayOn_) {
    overlayDraw_.Begin(*backend_);
    overlay_.Draw(overlayDraw_, double(t) / double(SDL_GetPerformanceFrequency()));
    overlayDraw_.End();
  }
  backend_->Present();
}

}  // namespace rh
