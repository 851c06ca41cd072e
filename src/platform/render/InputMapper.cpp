/*
 * Folds keyboard, controller, mouse and finger events into one held state. Handle takes events as
 * they come, updates that state and appends pointer events at once; Apply then publishes keys,
 * touches and wheel to Input and resets what is counted per frame. Presses that ended before Apply
 * survive in pressedSinceApply_ and pendingTaps_. Pointer id 0 is the mouse, and fingers count
 * from 1.
 */
#include "platform/render/InputMapper.h"

#include <SDL.h>

#include <algorithm>

namespace rh {

namespace {

constexpr float kStickThreshold = 0.5f;

// Several scancodes can lead to the same key, which is why keyboard_ counts instead of storing a
// flag. -1 marks a scancode without a key.
int KeyOfScancode(SDL_Scancode s) {
  switch (s) {
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_A: return int(Key::Left);
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_D: return int(Key::Right);
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_W: return int(Key::Up);
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_S: return int(Key::Down);
    case SDL_SCANCODE_SPACE: return int(Key::Space);
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return int(Key::Escape);  // the phone's back button
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return int(Key::Enter);
    case SDL_SCANCODE_P:
    case SDL_SCANCODE_PAUSE: return int(Key::Pause);
    default: return -1;
  }
}

int KeyOfButton(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return int(Key::Left);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return int(Key::Right);
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return int(Key::Up);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return int(Key::Down);
    case SDL_CONTROLLER_BUTTON_A: return int(Key::Space);  // the south button
    case SDL_CONTROLLER_BUTTON_BACK: return int(Key::Escape);
    case SDL_CONTROLLER_BUTTON_START: return int(Key::Pause);
    default: return -1;
  }
}

}  // namespace

// Any one source is enough: letting go of the d-pad does not release a direction the stick or
// keyboard still holds.
bool InputMapper::held(Key k) const {
  const int i = int(k);
  if (keyboard_[size_t(i)] > 0 || padButtons_[size_t(i)]) return true;
  switch (k) {
    case Key::Left: return stickX_ < -kStickThreshold;
    case Key::Right: return stickX_ > kStickThreshold;
    case Key::Up: return stickY_ < -kStickThreshold;  // SDL's stick y grows downward
    case Key::Down: return stickY_ > kStickThreshold;
    default: return false;
  }
}

void InputMapper::Handle(const SDL_Event& e, Vec2 windowToPixels, Vec2 outputSize, std::vector<PointerEvent>& out) {
  HandleEvent(e, windowToPixels, outputSize, out);
  // Whatever went down is seen by the next frame, even when it is let go again before it.
  for (int i = 0; i < kKeys; ++i)
    if (held(Key(i))) pressedSinceApply_[size_t(i)] = true;
}

void InputMapper::HandleEvent(const SDL_Event& e, Vec2 windowToPixels, Vec2 outputSize, std::vector<PointerEvent>& out) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int k = KeyOfScancode(e.key.keysym.scancode);
      if (k < 0) break;
      const int sc = int(e.key.keysym.scancode);
      // SDL repeats KEYDOWN while a key stays down, so only a scancode not yet listed may raise
      // the count. With Left and A both down the count is 2, and releasing A leaves 1, still held.
      // A KEYUP arriving after ReleaseAll finds no entry and cannot take the unsigned count below
      // zero.
      auto it = std::find(heldScancodes_.begin(), heldScancodes_.end(), sc);
      if (e.type == SDL_KEYDOWN && it == heldScancodes_.end()) {
        heldScancodes_.push_back(sc);
        ++keyboard_[size_t(k)];
      } else if (e.type == SDL_KEYUP && it != heldScancodes_.end()) {
        heldScancodes_.erase(it);
        --keyboard_[size_t(k)];
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const int k = KeyOfButton(e.cbutton.button);
      if (k >= 0) padButtons_[size_t(k)] = e.type == SDL_CONTROLLERBUTTONDOWN;
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      // The axis runs from -32768 to 32767, so full left would come out slightly below -1 without
      // the clamp.
      const float v = std::clamp(float(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = v;
      else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = v;
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL also makes mouse events out of touches. They are dropped because the finger events
      // report the same contact, which would otherwise count twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      // With a scale of 2 and the origin at (0, 437), a click at window point (100, 300) becomes
      // (200, 163).
      mouse_ = Vec2{float(e.button.x) * windowToPixels.x, float(e.button.y) * windowToPixels.y} - origin_;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // A release that follows ReleaseAll stops here, since its Up was already sent.
      if (down == mouseDown_) break;
      mouseDown_ = down;
      if (down) mouseFresh_ = true;
      else if (mouseFresh_) pendingTaps_.push_back({0, mouse_});  // clicked within one frame
      out.push_back({down ? PointerEvent::Phase::Down : PointerEvent::Phase::Up, 0, mouse_});
      break;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      mouse_ = Vec2{float(e.motion.x) * windowToPixels.x, float(e.motion.y) * windowToPixels.y} - origin_;
      // Hovering only updates the position; the pointer stream gets moves while the button is
      // down.
      if (mouseDown_) out.push_back({PointerEvent::Phase::Move, 0, mouse_});
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // A flipped wheel reports reversed values, and the sign turns them back. Several wheel
      // events in one frame add up.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      wheel_ += Vec2{float(e.wheel.x), float(e.wheel.y)} * flip;
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Vec2 p = Vec2{e.tfinger.x * outputSize.x, e.tfinger.y * outputSize.y} - origin_;
      const int64_t sdlId = int64_t(e.tfinger.fingerId);
      auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.sdlId == sdlId; });
      if (e.type == SDL_FINGERDOWN) {
        if (it != fingers_.end()) break;
        // The smallest id not in use, so ids stay small and stable while a finger is down.
        int id = 1;
        // With fingers 1 and 3 down, a new one gets 2. Ids of pending taps are taken as well,
        // because the next Apply still reports them and two touches would share an id.
        while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; }) ||
               std::any_of(pendingTaps_.begin(), pendingTaps_.end(), [&](const Touch& t) { return t.id == id; }))
          ++id;
        fingers_.push_back({sdlId, id, p, true});
        out.push_back({PointerEvent::Phase::Down, id, p});
      } else if (it != fingers_.end()) {
        it->position = p;
        out.push_back({e.type == SDL_FINGERUP ? PointerEvent::Phase::Up : PointerEvent::Phase::Move, it->id, p});
        if (e.type == SDL_FINGERUP) {
          // A finger that an earlier Apply has reported needs no extra frame; its absence from the
          // next touch list is the release.
          if (it->fresh) pendingTaps_.push_back({it->id, p});  // a tap within one frame
          fingers_.erase(it);
        }
      }
      break;
    }
    default: break;
  }
}

void InputMapper::Apply() {
  for (int i = 0; i < kKeys; ++i) {
    // The press is written before the present state, so Input is told of a tapped key even though
    // held() is already false.
    if (pressedSinceApply_[size_t(i)]) Input::SetKey(Key(i), true);
    Input::SetKey(Key(i), held(Key(i)));
  }
  pressedSinceApply_.fill(false);
  std::vector<Touch> touches;
  // When the mouse was clicked and is down again, this entry already covers id 0, and the loop
  // over pendingTaps_ skips the older tap to avoid a duplicate.
  if (mouseDown_) touches.push_back({0, mouse_});
  for (Finger& f : fingers_) {
    touches.push_back({f.id, f.position});
    f.fresh = false;
  }
  // Pointers that went down and up since the last frame stay down for this one, so the UI
  // sees the press now and the release next frame: a quick tap still clicks.
  for (const Touch& t : pendingTaps_)
    if (t.id != 0 || !mouseDown_) touches.push_back(t);
  // Emptying the list makes these touches missing from the next Apply, which ends them.
  pendingTaps_.clear();
  mouseFresh_ = false;
  Input::SetTouches(std::move(touches));
  Input::SetMouse(mouse_, wheel_);
  wheel_ = {};
}

// Input itself changes only at the next Apply. Pending taps are dropped without an Up because
// theirs went out when they ended.
void InputMapper::ReleaseAll(std::vector<PointerEvent>& out) {
  keyboard_.fill(0);
  pressedSinceApply_.fill(false);
  pendingTaps_.clear();
  mouseFresh_ = false;
  wheel_ = {};
  padButtons_.fill(false);
  heldScancodes_.clear();
  stickX_ = stickY_ = 0;
  if (mouseDown_) out.push_back({PointerEvent::Phase::Up, 0, mouse_});
  mouseDown_ = false;
  for (const Finger& f : fingers_) out.push_back({PointerEvent::Phase::Up, f.id, f.position});
  fingers_.clear();
}

}  // namespace rh
