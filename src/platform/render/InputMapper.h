#pragma once
// Turns SDL input events into the engine's logical input: the arrow keys, A/D/W/S, Space,
// Escape, P, Enter and a game controller (d-pad, left stick, south, back and start buttons)
// onto rh::Input keys; the mouse's left button and every finger onto rh::Input touches, its
// wheel onto the scroll; and the raw pointer stream (down / move / up) for the UI. Holds its
// own state, so it is tested by feeding it events without a window.
//
// Nothing pressed is lost: a key, click or touch that goes down and up again between two
// frames is handed to the next frame as held (the key for that frame, the pointer down for
// that frame and lifted on the following one).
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
  // Pointer positions are given relative to this output pixel (the game's band on a
  // portrait screen, see Letterbox.h).
  void SetOrigin(Vec2 origin) { origin_ = origin; }
  // Writes the held keys and current touches into rh::Input (once a frame, after the events).
  void Apply();
  // Nothing held any more (focus lost). Pointers still down get an Up.
  void ReleaseAll(std::vector<PointerEvent>& pointers);

  bool held(Key k) const;

 private:
  struct Finger {
    int64_t sdlId;
    int id;
    Vec2 position;
    bool fresh = false;  // went down since the last Apply
  };
  void HandleEvent(const SDL_Event& e, Vec2 windowToPixels, Vec2 outputSize, std::vector<PointerEvent>& pointers);
  static constexpr int kKeys = static_cast<int>(Key::Count);
  std::array<uint8_t, kKeys> keyboard_{};  // how many mapped keyboard keys hold each key
  std::array<bool, kKeys> padButtons_{};
  float stickX_ = 0, stickY_ = 0;
  std::vector<int> heldScancodes_;
  std::array<bool, kKeys> pressedSinceApply_{};
  Vec2 origin_;
  Vec2 wheel_;  // notches since the last Apply
  bool mouseDown_ = false, mouseFresh_ = false;
  std::vector<Touch> pendingTaps_;  // pointers that went down and up since the last Apply
  Vec2 mouse_;
  std::vector<Finger> fingers_;
};

}  // namespace rh
