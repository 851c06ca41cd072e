#pragma once
// Handles to tweens and sequences: cheap to copy, chainable, and harmless once the tween is
// gone (every call then does nothing and IsActive() is false).
//
//   rh::TweenHandle h = rh::Tweens::To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 0.5f)
//                           .SetEase(rh::Ease::InBack)
//                           .OnComplete([] { ... });
//   h.Kill();
//
// Tweens added to a sequence belong to it: their ease and callbacks may still be changed, but
// timing (delay, loops) is fixed once added and playback calls on them (Play, Kill, Goto, ...)
// are ignored; control the sequence instead.
#include <utility>

#include "platform/scene/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTypes.h"

namespace rh {

namespace detail {

class TweenHandleCore {
 public:
  TweenHandleCore() = default;
  explicit TweenHandleCore(TweenId id) : id_(id) {}

  TweenId id() const { return id_; }
  // Alive: not killed (a finished tween with auto-kill on is killed).
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  bool IsBackwards() const;
  // The playhead, from 0 to Duration() × loops (the start delay is not part of it).
  float Elapsed() const;
  // One loop.
  float Duration() const;
  float Delay() const;
  int CompletedLoops() const;

  void Kill(bool complete = false) const;
  bool operator==(const TweenHandleCore&) const = default;

 protected:
  enum class Cb { Start, Update, StepComplete, Complete, Rewind, Kill };
  void DoSetEase(Ease e) const;
  void DoSetDelay(float seconds) const;
  void DoSetLoops(int loops, LoopType type) const;
  void DoSetRelative(bool relative) const;
  void DoSetAutoKill(bool autoKill) const;
  void DoSetTarget(const Object* target) const;
  void DoFrom(bool relative) const;
  void DoSetCallback(Cb which, TweenCallback fn) const;
  void DoPlay() const;
  void DoPause() const;
  void DoPlayForward() const;
  void DoPlayBackwards() const;
  void DoRestart() const;
  void DoRewind() const;
  void DoComplete() const;
  void DoGoto(float position, bool andPlay) const;

  TweenId id_;
};

}  // namespace detail

// The chainable operations shared by tweens and sequences.
template <class Self>
class TweenControls : public detail::TweenHandleCore {
 public:
  using TweenHandleCore::TweenHandleCore;

  Self SetEase(Ease e) const { DoSetEase(e); return Me(); }
  // Seconds to wait before the first play; inside a sequence, an interval before the tween.
  Self SetDelay(float seconds) const { DoSetDelay(seconds); return Me(); }
  // loops: 1 or more, or -1 for endless.
  Self SetLoops(int loops, LoopType type = LoopType::Restart) const { DoSetLoops(loops, type); return Me(); }
  // The end value is a change from the start value (set before the tween starts).
  Self SetRelative(bool relative = true) const { DoSetRelative(relative); return Me(); }
  // Off: the finished tween stays for PlayBackwards, Restart, Goto.
  Self SetAutoKill(bool autoKill) const { DoSetAutoKill(autoKill); return Me(); }
  // The tween dies silently once `target` is no longer alive; KillTweensOf finds it.
  Self SetTarget(const Object* target) const { DoSetTarget(target); return Me(); }
  // Plays from the given end value (or current + it when relative) to the current value,
  // which is set to the start at once.
  Self From(bool relative = false) const { DoFrom(relative); return Me(); }

  // Once, when the tween first moves (after its delay).
  Self OnStart(TweenCallback fn) const { DoSetCallback(Cb::Start, std::move(fn)); return Me(); }
  // Every step the value changes, in both directions.
  Self OnUpdate(TweenCallback fn) const { DoSetCallback(Cb::Update, std::move(fn)); return Me(); }
  // At the end of every loop.
  Self OnStepComplete(TweenCallback fn) const { DoSetCallback(Cb::StepComplete, std::move(fn)); return Me(); }
  // At the end of the last loop (again each time it is reached anew).
  Self OnComplete(TweenCallback fn) const { DoSetCallback(Cb::Complete, std::move(fn)); return Me(); }
  // When playing backwards reaches the start.
  Self OnRewind(TweenCallback fn) const { DoSetCallback(Cb::Rewind, std::move(fn)); return Me(); }
  // When killed (not when its target died).
  Self OnKill(TweenCallback fn) const { DoSetCallback(Cb::Kill, std::move(fn)); return Me(); }

  Self Play() const { DoPlay(); return Me(); }
  Self Pause() const { DoPause(); return Me(); }
  // Play on from where it stands, towards the end or the start.
  Self PlayForward() const { DoPlayForward(); return Me(); }
  Self PlayBackwards() const { DoPlayBackwards(); return Me(); }
  // Back to the start (delay included) and play forward.
  Self Restart() const { DoRestart(); return Me(); }
  // Back to the start and pause (fires OnRewind if it had moved).
  Self Rewind() const { DoRewind(); return Me(); }
  // Jump to the end (of the running loop, when endless) and fire what that crosses.
  Self Complete() const { DoComplete(); return Me(); }
  // Put the playhead at `position` seconds (loops included, delay skipped).
  Self Goto(float position, bool andPlay = false) const { DoGoto(position, andPlay); return Me(); }

 private:
  Self Me() const { return Self(id_); }
};

class TweenHandle final : public TweenControls<TweenHandle> {
 public:
  using TweenControls::TweenControls;
};

class Sequence final : public TweenControls<Sequence> {
 public:
  using TweenControls::TweenControls;

  // Building works until the sequence first plays. A tween can join one sequence only, and
  // only before it has played; configure it before adding it.
  Sequence Append(const detail::TweenHandleCore& t) const;
  // Starts with the previously added tween.
  Sequence Join(const detail::TweenHandleCore& t) const;
  Sequence Insert(float at, const detail::TweenHandleCore& t) const;
  Sequence AppendInterval(float seconds) const;
  Sequence PrependInterval(float seconds) const;
  Sequence AppendCallback(TweenCallback fn) const;
  Sequence InsertCallback(float at, TweenCallback fn) const;

  operator TweenHandle() const { return TweenHandle(id_); }
};

}  // namespace rh
