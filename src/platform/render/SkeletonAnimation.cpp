/*
 * Plays a rig as a renderer in the world. Initialize builds the skeleton and animation state, and
 * Update advances and poses them. PrepareFrame then collects the draw items and their local box,
 * which bounds and Draw read, so it has to run before them in a frame. Sprites are looked up by
 * name while drawing and remembered until the next Initialize.
 */
#include "platform/render/SkeletonAnimation.h"

#include <cstdio>

#include "platform/render/RigInstance.h"
#include "platform/render/Rigs.h"
#include "platform/render/Sprites.h"
#include "platform/scene/FieldIO.h"
#include "platform/time/Time.h"

namespace rh {

namespace {

// The initialiser registers the component during static initialisation; the bool exists only to
// make it run.
[[maybe_unused]] const bool registered = [] {
  using RH_CURRENT_TYPE = SkeletonAnimation;
  std::vector<FieldInfo> fields = Renderer::BaseFields();
  fields.push_back(RigNameField<SkeletonAnimation>());
  for (FieldInfo& f : std::vector<FieldInfo>{RH_FIELD(initialSkinName), RH_FIELD(animationName), RH_FIELD(loop),
                                             RH_FIELD(timeScale), RH_FIELD(color)})
    fields.push_back(std::move(f));
  return ComponentRegistry::Register<SkeletonAnimation>("SkeletonAnimation", std::move(fields));
}();

const char* NameOf(const Component* c) { return c->gameObject() ? c->gameObject()->name().c_str() : ""; }

}  // namespace

bool SkeletonAnimation::Initialize() {
  // Draw items and sprites belong to the previous rig. Dropping them first also means a failed
  // creation leaves nothing to draw.
  draws_.clear();
  sprites_.clear();
  if (!CreateRigInstance("SkeletonAnimation", NameOf(this), {rig, initialSkinName, animationName, loop}, skeleton_, state_))
    return false;
  // A step of zero applies the first animation at once, so the skeleton is posed before the first
  // Update.
  Advance(0);
  return true;
}

void SkeletonAnimation::Advance(float dt) {
  if (!skeleton_) return;
  state_->Update(dt * timeScale);
  if (!skeleton_) return;  // a listener may have re-initialised or cleared it
  state_->Apply(*skeleton_);
  skeleton_->color = color;
  skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::Awake() { Initialize(); }
void SkeletonAnimation::Update() { Advance(Time::deltaTime()); }

void SkeletonAnimation::PrepareFrame() {
  draws_.clear();
  localLo_ = localHi_ = {};
  if (!skeleton_) return;
  // Set again here so that a colour changed since the last Advance still shows in this frame.
  skeleton_->color = color;
  CollectDraws(*skeleton_, draws_);
  // Starts inside out, so the first corner replaces both ends. Each item is a unit square around
  // the origin placed by its world matrix: a plain scale by 2 gives corners at -1 and 1. With no
  // items the box stays zero.
  Vec2 lo{kInfinity, kInfinity}, hi{-kInfinity, -kInfinity};
  for (const SkeletonDrawItem& d : draws_)
    for (Vec2 c : {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{0.5f, 0.5f}, Vec2{-0.5f, 0.5f}})
      Encapsulate(lo, hi, d.world.Apply(c));
  if (!draws_.empty()) {
    localLo_ = lo;
    localHi_ = hi;
  }
}

Bounds SkeletonAnimation::bounds() const {
  const Transform* t = transform();
  const Vec3 pos = t ? t->position() : Vec3{};
  // With nothing to draw, the result is a box without size at the object's position.
  if (draws_.empty() || !t) return {pos, {}};
  return Bounds::OfLocalRect(t->worldMatrix(), localLo_, localHi_, pos.z);
}

const SpriteData* SkeletonAnimation::SpriteFor(std::string_view name) const {
  auto it = sprites_.find(name.data());
  if (it == sprites_.end()) {
    // A failed lookup is stored as well, so an unknown sprite is reported once and not on each
    // frame.
    Sprite s = Sprites::Find(std::string(name));
    if (!s)
      std::fprintf(stderr, "SkeletonAnimation '%s': rig '%s' shows unknown sprite '%.*s'\n", NameOf(this),
                   rig.c_str(), int(name.size()), name.data());
    it = sprites_.emplace(name.data(), s).first;
  }
  return it->second.data();
}

void SkeletonAnimation::Draw(DrawList& draw) const {
  if (draws_.empty()) return;
  const Mat2D saved = draw.matrix();
  const Mat2D toPixels = saved * transform()->worldMatrix();
  for (const SkeletonDrawItem& d : draws_) {
    const SpriteData* s = SpriteFor(d.sprite);
    if (!s || !s->textureData) continue;
    const float tw = float(s->textureData->width()), th = float(s->textureData->height());
    const float u0 = s->rect.x / tw, u1 = (s->rect.x + s->rect.width) / tw;
    // Texture v grows downwards while the quad's y grows upwards, so the bottom edge takes the
    // larger v. For a rect at y 16, height 16, in a texture 64 high, v0 is 0.5 and v1 is 0.25.
    const float v0 = (s->rect.y + s->rect.height) / th, v1 = s->rect.y / th;  // bottom, top
    // The item's matrix applies first, then the object's world matrix, then the mapping to pixels.
    draw.SetMatrix(toPixels * d.world);
    const Vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    const Vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    draw.Quad(s->textureData.get(), corners, uvs, d.color);
  }
  // The draw list is the caller's, so its matrix is put back for whatever is drawn next.
  draw.SetMatrix(saved);
}

}  // namespace rh
