/*
 * Keeps only an id and resolves it to a tween through the manager on each call, so a handle never
 * holds a pointer that could dangle. Queries and setters accept nested tweens as well, while
 * playback calls and Kill accept only those outside a sequence. A failed lookup turns setters into
 * no-ops and makes queries return false or zero. The sequence builders look up both sides and pass
 * the child on even when it is null, because Adopt refuses null.
 */
#include "platform/tween/TweenHandle.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace rh {
namespace detail {
namespace {

Tween* Live(TweenId id) { return TweenManager::Get().Find(id); }
// Playback belongs to the outermost tween; nested ones are driven by their sequence.
Tween* Controllable(TweenId id) {
  Tween* t = Live(id);
  return t && !t->nested() ? t : nullptr;
}
// Infinity would survive the max, hence the finiteness test: -2 and infinity both give 0, while
// 0.5 stays 0.5.
float Sane(float seconds) { return std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f; }

}  // namespace

bool TweenHandleCore::IsActive() const { return Live(id_) != nullptr; }
bool TweenHandleCore::IsPlaying() const {
  const Tween* t = Live(id_);
  // Adopt sets a nested tween's own playing flag, so that flag alone doesn't show whether it
  // moves; the parent's is asked too.
  return t && t->playing() && !(t->nested() && !t->parent()->playing());
}
bool TweenHandleCore::IsComplete() const {
  const Tween* t = Live(id_);
  return t && t->completed();
}
bool TweenHandleCore::IsBackwards() const {
  const Tween* t = Live(id_);
  return t && t->backwards();
}
float TweenHandleCore::Elapsed() const {
  const Tween* t = Live(id_);
  return t ? static_cast<float>(t->position()) : 0.0f;
}
float TweenHandleCore::Duration() const {
  const Tween* t = Live(id_);
  return t ? t->settings.duration : 0.0f;
}
float TweenHandleCore::Delay() const {
  const Tween* t = Live(id_);
  return t ? t->settings.delay : 0.0f;
}
int TweenHandleCore::CompletedLoops() const {
  const Tween* t = Live(id_);
  return t ? t->CompletedLoops() : 0;
}

void TweenHandleCore::Kill(bool complete) const {
  if (Tween* t = Controllable(id_)) t->Kill(complete);
}

void TweenHandleCore::DoSetEase(Ease e) const {
  if (Tween* t = Live(id_)) t->settings.ease = e;
}
void TweenHandleCore::DoSetDelay(float seconds) const {
  // Inside a sequence the delay has already become an interval of its timeline.
  Tween* t = Live(id_);
  if (t && !t->nested()) t->settings.delay = Sane(seconds);
}
void TweenHandleCore::DoSetLoops(int loops, LoopType type) const {
  if (Tween* t = Live(id_)) {
    if (t->nested()) return;  // the sequence has already laid out its time
    // Any negative count is stored as -1 and zero becomes 1, so -5 gives -1, 0 gives 1 and 3 stays
    // 3.
    t->settings.loops = loops < 0 ? -1 : std::max(1, loops);
    t->settings.loopType = type;
  }
}
void TweenHandleCore::DoSetRelative(bool relative) const {
  if (Tween* t = Live(id_)) t->settings.relative = relative;
}
void TweenHandleCore::DoSetAutoKill(bool autoKill) const {
  if (Tween* t = Live(id_)) t->settings.autoKill = autoKill;
}
void TweenHandleCore::DoSetTarget(const Object* target) const {
  // Storing the id rather than the pointer lets the object be destroyed while the tween still
  // refers to it.
  if (Tween* t = Live(id_)) t->settings.target = target ? target->id() : ObjectId{};
}
void TweenHandleCore::DoFrom(bool relative) const {
  if (Tween* t = Live(id_)) t->From(relative);
}
// There is one slot per event: a second callback replaces the first, and an empty one clears it.
void TweenHandleCore::DoSetCallback(Cb which, TweenCallback fn) const {
  Tween* t = Live(id_);
  if (!t) return;
  TweenCallbacks& c = t->callbacks;
  // The switch must cover every Cb value, since the assignment below dereferences slot
  // unconditionally.
  TweenCallbackPtr* slot = nullptr;
  switch (which) {
    case Cb::Start: slot = &c.onStart; break;
    case Cb::Update: slot = &c.onUpdate; break;
    case Cb::StepComplete: slot = &c.onStepComplete; break;
    case Cb::Complete: slot = &c.onComplete; break;
    case Cb::Rewind: slot = &c.onRewind; break;
    case Cb::Kill: slot = &c.onKill; break;
  }
  // A running callback holds its own reference, so replacing it here is safe.
  *slot = fn ? std::make_shared<const TweenCallback>(std::move(fn)) : nullptr;
}
void TweenHandleCore::DoPlay() const {
  if (Tween* t = Controllable(id_)) t->Play();
}
void TweenHandleCore::DoPause() const {
  if (Tween* t = Controllable(id_)) t->Pause();
}
void TweenHandleCore::DoPlayForward() const {
  if (Tween* t = Controllable(id_)) t->PlayForward();
}
void TweenHandleCore::DoPlayBackwards() const {
  if (Tween* t = Controllable(id_)) t->PlayBackwards();
}
void TweenHandleCore::DoRestart() const {
  if (Tween* t = Controllable(id_)) t->Restart();
}
void TweenHandleCore::DoRewind() const {
  if (Tween* t = Controllable(id_)) t->Rewind();
}
void TweenHandleCore::DoComplete() const {
  if (Tween* t = Controllable(id_)) t->Complete();
}
void TweenHandleCore::DoGoto(float position, bool andPlay) const {
  // Negative or non-finite positions become 0; no upper limit is applied at this level.
  if (Tween* t = Controllable(id_)) t->Goto(Sane(position), andPlay);
}

}  // namespace detail

namespace {
Tween* LiveSequence(TweenId id) {
  Tween* t = TweenManager::Get().Find(id);
  // A Sequence can be constructed from any TweenId, so the kind is checked before timeline calls
  // go through.
  return t && t->kind() == TweenKind::Sequence ? t : nullptr;
}
}  // namespace

Sequence Sequence::Append(const detail::TweenHandleCore& t) const {
  // A refused child, such as one that already has a parent, leaves the timeline unchanged, and the
  // false result is dropped so the chain continues.
  if (Tween* s = LiveSequence(id_)) s->Append(TweenManager::Get().Find(t.id()));
  return *this;
}
Sequence Sequence::Join(const detail::TweenHandleCore& t) const {
  // After appending undelayed tweens of 1 and 2 seconds the last start is 1, so the joined tween
  // also starts at 1.
  if (Tween* s = LiveSequence(id_)) s->Join(TweenManager::Get().Find(t.id()));
  return *this;
}
Sequence Sequence::Insert(float at, const detail::TweenHandleCore& t) const {
  // The child's delay is added to the given time: at 2 with a delay of 0.5 it begins at 2.5, yet a
  // following Join counts from 2.
  if (Tween* s = LiveSequence(id_)) s->Insert(at, TweenManager::Get().Find(t.id()));
  return *this;
}
Sequence Sequence::AppendInterval(float seconds) const {
  // Lengthens the timeline without moving the last start, so a Join after it still lines up with
  // the earlier tween.
  if (Tween* s = LiveSequence(id_)) s->AppendInterval(seconds);
  return *this;
}
Sequence Sequence::PrependInterval(float seconds) const {
  if (Tween* s = LiveSequence(id_)) s->PrependInterval(seconds);
  return *this;
}
Sequence Sequence::AppendCallback(TweenCallback fn) const {
  if (Tween* s = LiveSequence(id_)) s->AppendCallback(std::move(fn));
  return *this;
}
Sequence Sequence::InsertCallback(float at, TweenCallback fn) const {
  if (Tween* s = LiveSequence(id_)) s->InsertCallback(at, std::move(fn));
  return *this;
}

}  // namespace rh
