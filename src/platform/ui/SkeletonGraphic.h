#pragma once
// A skeletal animation drawn on a canvas (the home ball, store previews, the revive panel's
// ball, the key effect): a rig by name, an initial skin, an initial animation (looping or
// not) and a time scale. The skeleton's origin sits at the RectTransform's pivot; one rig
// unit is the canvas's referencePixelsPerUnit canvas units times `scale`. It advances in
// the frame's Update; completions and named events come from its AnimationState.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonDraw.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace rh {

class SkeletonGraphic final : public Graphic {
 public:
  RH_COMPONENT_TYPE(SkeletonGraphic)

  std::string rig;
  std::string initialSkinName;   // empty: the rig's default attachments
  std::string animationName;     // played on track 0 when it starts; empty: setup pose
  bool loop = true;
  float timeScale = 1;
  float scale = 1;

  // Null until the rig is set up (Awake, or Initialize after changing `rig`).
  Skeleton* skeleton() const { return skeleton_.get(); }
  AnimationState* animationState() const { return state_.get(); }
  bool valid() const { return skeleton_ != nullptr; }

  // (Re)creates the skeleton and state from `rig`, puts on the initial skin and starts the
  // initial animation. False (message on standard error) when the rig is unknown.
  bool Initialize();
  // Advances the animation by dt seconds (before the time scale) and poses the skeleton.
  void Advance(float dt);

  void Awake() override;
  void Update() override;
  void Draw(UiDraw& ui) const override;

 private:
  const SpriteData* SpriteFor(std::string_view name) const;
  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
  mutable std::vector<SkeletonDrawItem> draws_;
  mutable std::unordered_map<const char*, Sprite> sprites_;  // by the rig's own name strings
};

}  // namespace rh
