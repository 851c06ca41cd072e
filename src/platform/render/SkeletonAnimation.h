#pragma once
// A skeletal animation in the world: a rig by name, an initial skin, an initial animation
// (looping or not) and a time scale. It advances in the frame's Update and draws the
// skeleton's pictures through the sprite registry. Bone positions are in the object's space.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonDraw.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace rh {

class SkeletonAnimation final : public Renderer {
 public:
  RH_COMPONENT_TYPE(SkeletonAnimation)

  std::string rig;               // a rig loaded with Rigs
  std::string initialSkinName;   // empty: the rig's default attachments
  std::string animationName;     // played on track 0 when it starts; empty: setup pose
  bool loop = true;
  float timeScale = 1;
  Color color = Color::White();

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
  void PrepareFrame() override;
  Bounds bounds() const override;
  void Draw(DrawList& draw) const override;

 private:
  const SpriteData* SpriteFor(std::string_view name) const;
  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
  std::vector<SkeletonDrawItem> draws_;
  Vec2 localLo_, localHi_;
  mutable std::unordered_map<const char*, Sprite> sprites_;  // by the rig's own name strings
};

}  // namespace rh
