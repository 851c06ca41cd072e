#pragma once
// A loaded rig: setup pose, slots, skins, events and animations. Built once by LoadRig and
// shared read-only (std::shared_ptr<const SkeletonData>) by every skeleton that uses it.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/Skin.h"
#include "platform/math/Math.h"

namespace rh {

struct BoneData {
  std::string name;
  int parent = -1;  // always an earlier bone, or -1 for a top bone
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  // setup attachment name; empty: none
  Color color;
};

// A picture from the atlas, placed in its bone's space.
struct RegionAttachment {
  std::string name;    // the name it is keyed by in its skin
  std::string sprite;  // atlas region
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
  Color color;
  Mat2D local;  // unit quad around the origin → the picture in bone space
};

struct SkeletonData {
  std::string name;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;  // draw order
  std::vector<std::shared_ptr<const Skin>> skins;
  std::shared_ptr<const Skin> defaultSkin;  // the skin named "default", if any
  std::vector<std::string> events;
  std::vector<Animation> animations;
  std::deque<RegionAttachment> attachments;  // owned here; skins point into it (stable)

  int FindBone(const std::string& boneName) const;  // -1 when absent
  int FindSlot(const std::string& slotName) const;
  int FindEvent(const std::string& eventName) const;
  std::shared_ptr<const Skin> FindSkin(const std::string& skinName) const;
  const Animation* FindAnimation(const std::string& animationName) const;
};

}  // namespace rh
