#pragma once
// Polled input state. The window layer (or the headless script) writes it once per frame;
// game code reads it. Keys are logical: the window maps the arrow keys, A/D/W and a gamepad
// onto Left, Right, Up; Space and the gamepad's south button onto Space.
#include <array>
#include <vector>

#include "platform/math/Math.h"

namespace rh {

enum class Key { Left, Right, Up, Down, Space, Escape, Enter, Count };

struct Touch {
  int id = 0;         // finger or mouse button id
  Vec2 position;      // screen pixels, origin top-left
};

class Input {
 public:
  static bool GetKey(Key k) { return held_[Index(k)]; }
  static bool GetKeyDown(Key k) { return held_[Index(k)] && !prev_[Index(k)]; }
  static bool GetKeyUp(Key k) { return !held_[Index(k)] && prev_[Index(k)]; }
  static int touchCount() { return static_cast<int>(touches_.size()); }
  static const std::vector<Touch>& touches() { return touches_; }

  // Written by the window layer / headless driver.
  static void SetKey(Key k, bool down) { held_[Index(k)] = down; }
  static void SetTouches(std::vector<Touch> t) { touches_ = std::move(t); }
  // Call at the start of each frame before new input arrives (for Down/Up edges).
  static void NewFrame() { prev_ = held_; }
  // Focus lost: nothing stays held.
  static void ReleaseAll() {
    held_.fill(false);
    touches_.clear();
  }

 private:
  static constexpr size_t Index(Key k) { return static_cast<size_t>(k); }
  static inline std::array<bool, static_cast<size_t>(Key::Count)> held_{};
  static inline std::array<bool, static_cast<size_t>(Key::Count)> prev_{};
  static inline std::vector<Touch> touches_;
};

}  // namespace rh
