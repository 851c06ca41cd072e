/*
 * Plays a rig's animation and draws it on a canvas. Initialize builds skeleton_ and state_ from
 * the rig name, Advance moves the state on and poses the skeleton, and Draw emits a textured quad
 * for each collected item whose sprite has a texture. The draw list and sprite lookups are caches
 * that the const Draw fills and Initialize empties.
 */
#include "platform/ui/SkeletonGraphic.h"

#include <cstdio>

#include "platform/render/RigInstance.h"
#include "platform/render/Rigs.h"
#include "platform/render/Sprites.h"
#include "platform/scene/FieldIO.h"
#include "platform/time/Time.h"

namespace rh {

namespace {

[[maybe_unused]] const bool registered = [] {
  using RH_CURRENT_TYPE = SkeletonGraphic;
  std::vector<FieldInfo> fields = Graphic::BaseFields();
  fields.push_back(RigNameField<SkeletonGraphic>());
  for (FieldInfo& f : std::vector<FieldInfo>{RH_FIELD(initialSkinName), RH_FIELD(animationName), RH_FIELD(loop),
                                             RH_FIELD(timeScale), RH_FIELD(scale)})
    fields.push_back(std::move(f));
  return ComponentRegistry::Register<SkeletonGraphic>(SkeletonGraphic::kTypeName, std::move(fields));
}();

const char* NameOf(const Component* c) { return c->gameObject() ? c->gameObject()->name().c_str() : ""; }

}  // namespace

bool SkeletonGraphic::Initialize() {
  draws_.clear();
  sprites_.clear();
  if (!CreateRigInstance("SkeletonGraphic", NameOf(this), {rig, initialSkinName, animationName, loop}, skeleton_, state_))
    return false;
  // Poses the skeleton at once, so that a draw before the next Update already shows the
  // animation's start.
  Advance(0);
  return true;
}

void SkeletonGraphic::Advance(float dt) {
  if (!skeleton_) return;
  state_->Update(dt * timeScale);
  if (!skeleton_) return;  // a listener may have re-initialised or cleared it
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
}

void SkeletonGraphic::Awake() {
  Graphic::Awake();
  if (!rig.empty()) Initialize();
}

void SkeletonGraphic::Update() { Advance(Time::deltaTime()); }

const SpriteData* SkeletonGraphic::SpriteFor(std::string_view name) const {
  // The key is the address of the name, not its text, so a name is found again only if it comes
  // from the same storage.
  auto it = sprites_.find(name.data());
  if (it == sprites_.end()) {
    Sprite s = Sprites::Find(std::string(name));
    if (!s)
      std::fprintf(stderr, "SkeletonGraphic '%s': rig '%s' shows unknown sprite '%.*s'\n", NameOf(this), rig.c_str(),
                   int(name.size()), name.data());
    // A failed lookup is stored too, so the message isn't repeated on every draw.
    it = sprites_.emplace(name.data(), s).first;
  }
  return it->second.data();
}

void SkeletonGraphic::Draw(UiDraw& ui) const {
  if (!skeleton_) return;
  skeleton_->color = drawColor();
  CollectDraws(*skeleton_, draws_);
  const float k = ui.referencePixelsPerUnit() * scale;
  // With 100 reference pixels per unit and a scale of 0.5, one rig unit covers 50 canvas units.
  const Mat2D toPixels = ui.matrix * Mat2D{k, 0, 0, k, 0, 0};
  for (const SkeletonDrawItem& d : draws_) {
    const SpriteData* s = SpriteFor(d.sprite);
    if (!s || !s->textureData) continue;
    const float tw = float(s->textureData->width()), th = float(s->textureData->height());
    // v is swapped: the quad's low corner takes the far side of the sprite's rect. For y 20 and
    // height 30 in a texture 100 high, uvLo.y is 0.5 and uvHi.y is 0.2.
    const Vec2 uvLo{s->rect.x / tw, (s->rect.y + s->rect.height) / th};
    const Vec2 uvHi{(s->rect.x + s->rect.width) / tw, s->rect.y / th};
    ui.Polygon(s->textureData.get(), MakeQuad({-0.5f, -0.5f}, {0.5f, 0.5f}, uvLo, uvHi), toPixels * d.world, d.color);
  }
}

}  // namespace rh
