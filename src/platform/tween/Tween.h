#pragma once
// One tween or sequence as the manager keeps it. Game code reaches it only through handles
// (TweenHandle, Sequence), which are harmless once the tween is gone.
//
// Time model: the playhead `position` runs from 0 to duration × loops (endless when loops is
// -1); the start delay is waited out before it first moves and is not part of it. Values are
// a pure function of the playhead, so jumping, reversing and completing are all "move the
// playhead", and callbacks fire for what the move crossed.
#include <cstdint>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenPath.h"
#include "platform/tween/TweenTypes.h"

namespace rh {

enum class TweenKind : uint8_t { Value, Path, Jump, Shake, Punch, Sequence };

struct TweenSettings {
  float duration = 0;
  float delay = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  bool relative = false;
  bool autoKill = true;
  ObjectId target;
};

struct TweenCallbacks {
  TweenCallbackPtr onStart, onUpdate, onStepComplete, onComplete, onRewind, onKill;
};

// What a tween moves and the parameters of its shape.
struct TweenShape {
  TweenAccessor access;
  TweenValue end;                 // Value and Jump: the end value (a change when relative)
  std::vector<Vec3> waypoints;    // Path
  PathType pathType = PathType::Linear;
  int resolution = 10;
  float jumpPower = 0;            // Jump
  int jumps = 1;
  Vec3 strength;                  // Shake; Punch: the punch
  int vibrato = 10;
  float randomness = 90;
  float elasticity = 1;
  bool fadeOut = true;
  bool flat = false;              // a one-component (float) shake
  bool angle = false;             // Value: a rotation in degrees, moved as `rotateMode` says
  RotateMode rotateMode = RotateMode::FastBeyond360;
};

class Tween;

struct SequenceItem {
  double at = 0;            // start on the sequence's timeline
  TweenId tween;            // a nested tween, or else (index 0)
  TweenCallback callback;   // a callback fired when the timeline passes `at`
};

class Tween {
 public:
  Tween(TweenId id, TweenKind kind);
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  TweenSettings settings;
  TweenCallbacks callbacks;
  TweenShape shape;

  TweenId id() const { return id_; }
  TweenKind kind() const { return kind_; }
  bool killed() const { return killed_; }
  bool nested() const { return parent_ != nullptr; }
  Tween* parent() const { return parent_; }
  bool playing() const { return playing_ && !killed_; }
  bool backwards() const { return backwards_; }
  bool completed() const { return completed_; }
  bool advanced() const { return advanced_; }
  double position() const { return position_; }
  int CompletedLoops() const;
  // 1 or more; -1 for endless (inside a sequence endless counts as once).
  int LoopCount() const;
  // duration × loops; infinite for endless loops.
  double FullDuration() const;

  // One frame of the manager's update (top-level tweens only).
  void Advance(float deltaTime);

  void Play() { playing_ = true; }
  void Pause() { playing_ = false; }
  void PlayForward();
  void PlayBackwards();
  void Restart();
  void Rewind();
  void Complete();
  void Goto(double position, bool andPlay);
  void Kill(bool complete = false);
  // Gone without a word (target destroyed, owner killed): no callback fires.
  void KillQuietly();
  // Starts from `end` (or current + end when relative) and plays to the current value.
  void From(bool relative);

  // Sequence building; ignored once the sequence has started to play.
  bool Append(Tween* t);
  bool Join(Tween* t);
  bool Insert(double at, Tween* t);
  void AppendInterval(double interval);
  void PrependInterval(double interval);
  void AppendCallback(TweenCallback cb);
  void InsertCallback(double at, TweenCallback cb);

  // True when the target was given and is no longer alive.
  bool TargetGone() const;

 private:
  void Startup();
  TweenValue Evaluate(float progress) const;
  TweenValue ValueAt(double position) const;
  void LoopAt(double position, int& loop, double& local) const;
  void Apply(const TweenValue& v);
  bool Fire(const TweenCallbackPtr& cb);
  bool FireNow(const TweenCallback* cb);
  bool FireUpdate();
  void MoveTo(double target, bool silent);
  void MoveToZeroLength(bool reached, bool silent);
  void FinishCompletion(uint32_t serial);
  void MarkKilled();
  bool Adopt(Tween* t, double at);

  // Sequence timeline (TweenSequence.cpp).
  void AdvanceSequence(double from, double to, bool silent);
  void RunTimeline(double to, bool silent);
  void ResetNested(bool toEnd);
  double TimelineAt(int loop, double local) const;
  void SeekInSequence(double local, bool silent);
  bool Moved(uint32_t serial) const { return killed_ || serial != serial_; }

  TweenId id_;
  TweenKind kind_;
  Tween* parent_ = nullptr;

  // Playback state.
  double position_ = 0;
  float delayElapsed_ = 0;
  uint32_t serial_ = 0;       // bumped by every move, so a callback that moves us is noticed
  bool playing_ = true;
  bool backwards_ = false;
  bool started_ = false;      // start values captured
  bool startFired_ = false;
  bool completed_ = false;
  bool advanced_ = false;     // updated at least once by the manager
  bool killed_ = false;
  bool from_ = false;
  bool firingUpdate_ = false;

  // Captured at start-up.
  TweenValue start_, end_, loopDelta_;
  ArcPath path_;
  std::vector<Vec3> offsets_;

  // Sequences.
  std::vector<SequenceItem> items_;
  double lastAt_ = 0;         // where the last tween was added (Join adds beside it)
  double seqTime_ = -1;       // timeline time last applied; -1 is "before the start"
};

}  // namespace rh
