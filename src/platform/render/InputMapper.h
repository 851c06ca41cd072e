#pragma once
// Turns SDL input events into the engine's logical input: the arrow keys, A/D/W/S, Space,
// Escape, Enter and a game controller (d-pad, left stick, south button) onto rh::Input keys;
// the mouse's left button and every finger onto rh::Input touches; and the raw pointer
// stream (down / move / up) for the UI. Holds its own state, so it is tested by feeding it
// events without a window.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/app/Input.h"
#include "platform/render/PointerEvent.h"

union SDL_Event;

namespace rh {

class InputMapper {
 public:
  // `windowToPixels` scales window coordinates (mouse) to output pixels; `outputSize` is
  // the output in pixels (fingers come normalised 0..1). Pointer events are appended.
  void Handle(const SDL_Event& e, Vec2 windowToPixels, Vec2 outputSize, std::vector<PointerEvent>& pointers);
  // Writes the held keys and current touches into rh::Input.
  void Apply() const;
  // Nothing held any more (focus lost). Pointers still down get an Up.
  void ReleaseAll(std::vector<PointerEvent>& pointers);

  bool held(Key k) const;

 private:
  struct Finger {
    int64_t sdlId;
    int id;
    Vec2 position;
  };
  static constexpr int kKeys = static_cast<int>(Key::Count);
  std::array<uint8_t, kKeys> keyboard_{};  // how many mapped keyboard keys hold each key
  std::array<bool, kKeys> padButtons_{};
  float stickX_ = 0, stickY_ = 0;
  std::vector<int> heldScancodes_;
  bool mouseDown_ = false;
  Vec2 mouse_;
  std::vector<Finger> fingers_;
};

}  // namespace rh
