/*
 * Turns key frames into a pose by writing local bone and slot values straight into a Skeleton. For
 * each keyed property, Apply finds the surrounding keys, blends them through the key's curve and
 * combines the result with the setup pose. ResetToSetup undoes exactly the properties that Apply
 * would write, so a following animation that lacks those keys does not inherit them.
 */
#include "platform/anim/Animation.h"

#include <algorithm>

#include "platform/anim/Skeleton.h"

namespace rh {

namespace {

// Index of the last key at or before `time`, or -1 when time is before the first key.
template <class Key>
int KeyAt(const std::vector<Key>& keys, float time) {
  // Keys must be sorted by time. With keys at 0, 0.5 and 1, time 0.5 finds the key at 1 and
  // returns index 1; a time before 0 returns -1.
  auto it = std::upper_bound(keys.begin(), keys.end(), time,
                             [](float t, const Key& k) { return t < k.time; });
  return static_cast<int>(it - keys.begin()) - 1;
}

float Mix(float a, float b, float t) { return Lerp(a, b, t); }
Vec2 Mix(Vec2 a, Vec2 b, float t) { return Lerp(a, b, t); }
Color Mix(Color a, Color b, float t) { return Lerp(a, b, t); }

// The keyed value at `time`; false before the first key.
template <class Key, class Value>
bool Sample(const std::vector<Key>& keys, float time, Value& out) {
  const int i = KeyAt(keys, time);
  // The output is left untouched here, so the caller must supply its own setup value.
  if (i < 0) return false;
  const Key& k = keys[static_cast<std::size_t>(i)];
  // From the last key on, its value is held.
  if (static_cast<std::size_t>(i) + 1 == keys.size()) {
    out = k.value;
    return true;
  }
  // upper_bound guarantees next.time > time >= k.time, so the span is positive.
  const Key& next = keys[static_cast<std::size_t>(i) + 1];
  // With keys at 0.2 and 0.6, time 0.3 gives 0.1 / 0.4 = 0.25, which the curve then reshapes
  // before blending.
  const float fraction = (time - k.time) / (next.time - k.time);
  out = Mix(k.value, next.value, k.curve.Apply(fraction));
  return true;
}

}  // namespace

void Animation::Apply(Skeleton& skeleton, float time) const {
  auto& bones = skeleton.bones();
  for (const BoneTimeline& tl : this->bones) {
    Bone& bone = bones[static_cast<std::size_t>(tl.bone)];
    const BoneData& setup = *bone.data;
    if (!tl.rotate.empty()) {
      float angle = 0;
      // Computed from the setup value, not the current one, so applying the same time twice gives
      // the same pose.
      bone.rotation = setup.rotation + (Sample(tl.rotate, time, angle) ? angle : 0.0f);
    }
    if (!tl.translate.empty()) {
      Vec2 offset;
      if (!Sample(tl.translate, time, offset)) offset = {};
      bone.x = setup.x + offset.x;
      bone.y = setup.y + offset.y;
    }
    if (!tl.scale.empty()) {
      Vec2 factor;
      // Scale multiplies, so its neutral value is 1, where rotation and translation use 0.
      if (!Sample(tl.scale, time, factor)) factor = {1, 1};
      bone.scaleX = setup.scaleX * factor.x;
      bone.scaleY = setup.scaleY * factor.y;
    }
  }

  auto& slots = skeleton.slots();
  for (const SlotTimeline& tl : this->slots) {
    Slot& slot = slots[static_cast<std::size_t>(tl.slot)];
    if (!tl.attachment.empty()) {
      // Attachments switch at their key with no blending.
      const int i = KeyAt(tl.attachment, time);
      const std::string* name = nullptr;
      if (i < 0)
        name = &slot.data->attachment;
      else if (!tl.attachment[static_cast<std::size_t>(i)].none)
        name = &tl.attachment[static_cast<std::size_t>(i)].name;
      slot.attachment = name && !name->empty() ? skeleton.GetAttachment(tl.slot, *name) : nullptr;
    }
    // Sample writes directly into the slot's color; the setup color is used only when it reports
    // no key yet.
    if (!tl.color.empty() && !Sample(tl.color, time, slot.color)) slot.color = slot.data->color;
  }
}

void Animation::ResetToSetup(Skeleton& skeleton) const {
  auto& bones = skeleton.bones();
  for (const BoneTimeline& tl : this->bones) {
    Bone& bone = bones[static_cast<std::size_t>(tl.bone)];
    if (!tl.rotate.empty()) bone.rotation = bone.data->rotation;
    if (!tl.translate.empty()) {
      bone.x = bone.data->x;
      bone.y = bone.data->y;
    }
    if (!tl.scale.empty()) {
      bone.scaleX = bone.data->scaleX;
      bone.scaleY = bone.data->scaleY;
    }
  }
  auto& slots = skeleton.slots();
  for (const SlotTimeline& tl : this->slots) {
    Slot& slot = slots[static_cast<std::size_t>(tl.slot)];
    if (!tl.attachment.empty())
      slot.attachment = slot.data->attachment.empty() ? nullptr
                                                      : skeleton.GetAttachment(tl.slot, slot.data->attachment);
    if (!tl.color.empty()) slot.color = slot.data->color;
  }
}

}  // namespace rh
