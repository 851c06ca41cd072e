#pragma once
// A named animation: key frames per bone and slot, and named event keys.
#include <string>
#include <vector>

#include "platform/anim/Curve.h"
#include "platform/math/Math.h"

namespace rh {

class Skeleton;

struct FloatKey {
  float time = 0;
  float value = 0;
  Curve curve;  // toward the next key
};

struct Vec2Key {
  float time = 0;
  Vec2 value;
  Curve curve;
};

struct ColorKey {
  float time = 0;
  Color value;
  Curve curve;
};

struct AttachmentKey {
  float time = 0;
  std::string name;  // empty with `none` set: the slot is emptied
  bool none = false;
};

struct EventKey {
  float time = 0;
  int event = 0;  // index into SkeletonData::events
};

// Offsets from the bone's setup pose: rotation adds, translation adds, scale multiplies.
struct BoneTimeline {
  int bone = 0;
  std::vector<FloatKey> rotate;
  std::vector<Vec2Key> translate;
  std::vector<Vec2Key> scale;
};

struct SlotTimeline {
  int slot = 0;
  std::vector<AttachmentKey> attachment;
  std::vector<ColorKey> color;
};

struct Animation {
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
  std::vector<EventKey> events;  // by time

  // Poses the skeleton's local bone and slot state at `time` (0..duration). Properties
  // without keys are left alone; before a timeline's first key its property is at setup.
  void Apply(Skeleton& skeleton, float time) const;
  // Puts every property this animation keys back to its setup value.
  void ResetToSetup(Skeleton& skeleton) const;
};

}  // namespace rh
