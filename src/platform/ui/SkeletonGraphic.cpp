#include "platform/ui/SkeletonGraphic.h"

#include <cstdio>

#include "platform/anim/SkinApply.h"
#include "platform/render/Rigs.h"
#include "platform/render/Sprites.h"
#include "platform/scene/FieldIO.h"
#include "platform/time/Time.h"

namespace rh {

namespace {

FieldInfo RigField() {
  FieldInfo f;
  f.name = f.typeName = "rig";
  f.load = [](Component* c, const Json& j, LoadContext& ctx) {
    if (!j.is_string()) {
      ctx.Error("expected a rig name");
      return;
    }
    const std::string name = j.get<std::string>();
    if (!name.empty() && !Rigs::Find(name)) {
      ctx.Error("unknown rig '" + name + "'");
      return;
    }
    static_cast<SkeletonGraphic*>(c)->rig = name;
  };
  f.save = [](const Component* c, const SaveContext&) { return Json(static_cast<const SkeletonGraphic*>(c)->rig); };
  return f;
}

[[maybe_unused]] const bool registered = [] {
  using RH_CURRENT_TYPE = SkeletonGraphic;
  std::vector<FieldInfo> fields = Graphic::BaseFields();
  fields.push_back(RigField());
  for (FieldInfo& f : std::vector<FieldInfo>{RH_FIELD(initialSkinName), RH_FIELD(animationName), RH_FIELD(loop),
                                             RH_FIELD(timeScale), RH_FIELD(scale)})
    fields.push_back(std::move(f));
  return ComponentRegistry::Register<SkeletonGraphic>(SkeletonGraphic::kTypeName, std::move(fields));
}();

const char* NameOf(const Component* c) { return c->gameObject() ? c->gameObject()->name().c_str() : ""; }

}  // namespace

bool SkeletonGraphic::Initialize() {
  skeleton_.reset();
  state_.reset();
  draws_.clear();
  sprites_.clear();
  auto data = Rigs::Find(rig);
  if (!data) {
    std::fprintf(stderr, "SkeletonGraphic '%s': unknown rig '%s'\n", NameOf(this), rig.c_str());
    return false;
  }
  skeleton_ = std::make_unique<Skeleton>(data);
  state_ = std::make_unique<AnimationState>(data);
  if (!initialSkinName.empty() && !ApplySkinByName(*skeleton_, nullptr, initialSkinName))
    std::fprintf(stderr, "SkeletonGraphic '%s': rig '%s' has no skin '%s'\n", NameOf(this), rig.c_str(),
                 initialSkinName.c_str());
  if (!animationName.empty() && !state_->SetAnimation(0, animationName, loop))
    std::fprintf(stderr, "SkeletonGraphic '%s': rig '%s' has no animation '%s'\n", NameOf(this), rig.c_str(),
                 animationName.c_str());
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
  auto it = sprites_.find(name.data());
  if (it == sprites_.end()) {
    Sprite s = Sprites::Find(std::string(name));
    if (!s)
      std::fprintf(stderr, "SkeletonGraphic '%s': rig '%s' shows unknown sprite '%.*s'\n", NameOf(this), rig.c_str(),
                   int(name.size()), name.data());
    it = sprites_.emplace(name.data(), s).first;
  }
  return it->second.data();
}

void SkeletonGraphic::Draw(UiDraw& ui) const {
  if (!skeleton_) return;
  skeleton_->color = drawColor();
  CollectDraws(*skeleton_, draws_);
  const float k = ui.referencePixelsPerUnit() * scale;
  const Mat2D toPixels = ui.matrix * Mat2D{k, 0, 0, k, 0, 0};
  for (const SkeletonDrawItem& d : draws_) {
    const SpriteData* s = SpriteFor(d.sprite);
    if (!s || !s->textureData) continue;
    const float tw = float(s->textureData->width()), th = float(s->textureData->height());
    const Vec2 uvLo{s->rect.x / tw, (s->rect.y + s->rect.height) / th};
    const Vec2 uvHi{(s->rect.x + s->rect.width) / tw, s->rect.y / th};
    ui.Polygon(s->textureData.get(), MakeQuad({-0.5f, -0.5f}, {0.5f, 0.5f}, uvLo, uvHi), toPixels * d.world, d.color);
  }
}

}  // namespace rh
