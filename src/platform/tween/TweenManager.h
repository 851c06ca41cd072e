#pragma once
// Owns every tween, advances the top-level ones in creation order once per frame, and keeps
// the random source of shakes. Tween memory is only released between updates, so a tween
// killed from inside a callback stays valid until the running update has unwound.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenRandom.h"

namespace rh {

class TweenManager {
 public:
  static TweenManager& Get();

  Tween& Create(TweenKind kind);
  // The live tween of this id (nested ones included), or nullptr.
  Tween* Find(TweenId id) const;

  void Update(float deltaTime);
  void KillAll(bool complete);
  int ActiveCount() const { return active_; }
  int KillTweensOf(ObjectId target, bool complete);
  bool IsTweening(ObjectId target) const;
  TweenRandom& random() { return random_; }

  // Bookkeeping called by tweens.
  void OnKilled(Tween& t, bool wasTopLevel);
  void OnNested(Tween& t);

  // Marks a stretch in which tween memory must not be released.
  class BusyScope {
   public:
    explicit BusyScope(TweenManager& m) : m_(m) { ++m_.busy_; }
    ~BusyScope() { --m_.busy_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

   private:
    TweenManager& m_;
  };

 private:
  TweenManager() = default;
  void Compact();

  struct Slot {
    std::unique_ptr<Tween> tween;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_ = std::vector<Slot>(1);  // slot 0 stays unused
  std::vector<uint32_t> free_;
  std::vector<Tween*> order_;        // top-level tweens in creation order
  std::vector<uint32_t> graveyard_;  // killed, memory not yet released
  int active_ = 0;
  int busy_ = 0;
  bool updating_ = false;
  TweenRandom random_;
};

}  // namespace rh
