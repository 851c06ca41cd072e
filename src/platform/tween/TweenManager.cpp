/*
 * Stores tweens in slots named by index and generation, so an old id stops matching once its slot
 * is released. Create also lists the tween in order_, which Update walks; joining a sequence takes
 * it off that list but keeps its slot. Kills only queue the index in graveyard_, and Compact frees
 * the memory once no BusyScope is open.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>

namespace rh {

TweenManager& TweenManager::Get() {
  static TweenManager manager;
  return manager;
}

Tween& TweenManager::Create(TweenKind kind) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  // Taken after emplace_back, which may move the slots. The tweens are separate heap objects, so
  // pointers to them survive that growth.
  Slot& slot = slots_[index];
  slot.tween = std::make_unique<Tween>(TweenId{index, slot.generation}, kind);
  order_.push_back(slot.tween.get());
  ++active_;
  return *slot.tween;
}

Tween* TweenManager::Find(TweenId id) const {
  if (id.index == 0 || id.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[id.index];
  // A killed tween keeps its slot and generation until Compact runs, so its flag must be tested
  // too.
  if (slot.generation != id.generation || !slot.tween || slot.tween->killed()) return nullptr;
  return slot.tween.get();
}

void TweenManager::Update(float deltaTime) {
  if (updating_) return;  // an update from inside a callback would advance tweens twice
  updating_ = true;
  {
    BusyScope busy(*this);
    // Tweens created during this update are appended behind `count` and wait for the next.
    const size_t count = order_.size();
    // Indexing is required because a callback may create tweens and reallocate order_, which would
    // invalidate iterators.
    for (size_t i = 0; i < count; ++i) {
      Tween* t = order_[i];
      if (!t->killed() && !t->nested()) t->Advance(deltaTime);
    }
  }
  updating_ = false;
  // Must follow the end of the scope above; while busy_ is raised, Compact returns without
  // releasing anything.
  Compact();
}

void TweenManager::KillAll(bool complete) {
  {
    BusyScope busy(*this);
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
      Tween* t = order_[i];
      if (!t->killed() && !t->nested()) t->Kill(complete);
    }
  }
  Compact();
}

int TweenManager::KillTweensOf(ObjectId target, bool complete) {
  if (!target.valid()) return 0;
  int killed = 0;
  {
    BusyScope busy(*this);
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
      Tween* t = order_[i];
      if (t->killed() || t->nested() || !(t->settings.target == target)) continue;
      t->Kill(complete);
      ++killed;
    }
    // Tweens of this target inside other sequences just drop out of them.
    for (size_t i = 1; i < slots_.size(); ++i) {
      // Nested tweens may already be gone from order_, so the slots themselves are searched, from
      // 1 because slot 0 is unused.
      Tween* t = slots_[i].tween.get();
      if (t && !t->killed() && t->nested() && t->settings.target == target) {
        t->KillQuietly();
        ++killed;
      }
    }
  }
  Compact();
  return killed;
}

bool TweenManager::IsTweening(ObjectId target) const {
  if (!target.valid()) return false;
  for (size_t i = 1; i < slots_.size(); ++i) {
    const Tween* t = slots_[i].tween.get();
    if (t && !t->killed() && t->settings.target == target && !t->TargetGone()) return true;
  }
  return false;
}

void TweenManager::OnKilled(Tween& t, bool wasTopLevel) {
  // A nested tween was already subtracted in OnNested when it joined, so subtracting again would
  // count it twice.
  if (wasTopLevel) --active_;
  graveyard_.push_back(t.id().index);
}

void TweenManager::OnNested(Tween& t) { --active_; }

void TweenManager::Compact() {
  if (busy_ > 0) return;
  // Runs before the slots are reset, because the predicate reads each tween through its raw
  // pointer.
  order_.erase(std::remove_if(order_.begin(), order_.end(),
                              [](const Tween* t) { return t->killed() || t->nested(); }),
               order_.end());
  for (uint32_t index : graveyard_) {
    Slot& slot = slots_[index];
    slot.tween.reset();
    // The new generation is what makes old ids fail in Find; on wrapping it skips 0 and restarts
    // at 1.
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(index);
  }
  graveyard_.clear();
}

}  // namespace rh
