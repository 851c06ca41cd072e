#pragma once
// Polled input state. The window layer (or the headless script) writes it once per frame;
// game code reads it. Keys are logical: the window maps the arrow keys, A/D/W and a gamepad
// onto Left, Right, Up; Space and the gamepad's south button onto Space; Escape, the phone's
// back button and the gamepad's back button onto Escape; P and the gamepad's start onto Pause.
//
// No press is lost: a key pressed and released again before the frame ran (a quick tap)
// still reads as held for that one frame (until the next NewFrame, and at most through the
// frame after the press).
#include <array>
#include <vector>

#include "platform/math/Math.h"
#include "platform/time/Time.h"

namespace rh {

enum class Key { Left, Right, Up, Down, Space, Escape, Enter, Pause, Count };

struct Touch {
  int id = 0;         // finger or mouse button id
  Vec2 position;      // screen pixels, origin top-left
};

class Input {
 public:
  static bool GetKey(Key k) { return held_[Index(k)] || Pressed(Index(k)); }
  static bool GetKeyDown(Key k) { return GetKey(k) && !prev_[Index(k)]; }
  static bool GetKeyUp(Key k) { return !GetKey(k) && prev_[Index(k)]; }
  static int touchCount() { return static_cast<int>(touches_.size()); }
  static const std::vector<Touch>& touches() { return touches_; }
  // Mouse wheel notches turned since the last frame (y > 0: away from the player, x > 0: to
  // the right), and where the mouse is (screen pixels), pressed or not.
  static Vec2 scrollDelta() { return scroll_; }
  static Vec2 mousePosition() { return mouse_; }

  // Written by the window layer / headless driver.
  static void SetKey(Key k, bool down) {
    if (down && !held_[Index(k)]) {  // seen by the next frame even if let go at once
      pressed_[Index(k)] = true;
      pressedFor_[Index(k)] = Time::frameCount() + 1;
    }
    held_[Index(k)] = down;
  }
  static void SetTouches(std::vector<Touch> t) { touches_ = std::move(t); }
  static void SetMouse(Vec2 position, Vec2 scroll) {
    mouse_ = position;
    scroll_ = scroll;
  }
  // Call at the start of each frame before new input arrives (for Down/Up edges).
  static void NewFrame() {
    for (size_t i = 0; i < prev_.size(); ++i) prev_[i] = held_[i] || Pressed(i);
    pressed_.fill(false);
    scroll_ = {};
  }
  // Focus lost: nothing stays held.
  static void ReleaseAll() {
    held_.fill(false);
    pressed_.fill(false);
    touches_.clear();
    scroll_ = {};
  }

 private:
  static constexpr size_t Index(Key k) { return static_cast<size_t>(k); }
  static bool Pressed(size_t i) { return pressed_[i] && pressedFor_[i] >= Time::frameCount(); }
  static inline std::array<bool, static_cast<size_t>(Key::Count)> held_{};
  static inline std::array<bool, static_cast<size_t>(Key::Count)> pressed_{};  // went down this frame
  static inline std::array<long long, static_cast<size_t>(Key::Count)> pressedFor_{};  // the frame it is for
  static inline std::array<bool, static_cast<size_t>(Key::Count)> prev_{};
  static inline std::vector<Touch> touches_;
  static inline Vec2 mouse_, scroll_;
};

}  // namespace rh
