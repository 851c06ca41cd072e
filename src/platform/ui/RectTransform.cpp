/*
 * Keeps a Transform's local position in step with anchors, pivot and an anchored offset. The local
 * position is the anchor reference in the parent's rectangle plus `anchored_`. Adopt turns outside
 * moves of the Transform into a new offset, Apply writes the offset back as a position, and Sync
 * does both when needed. The synced fields record the position, reference and parent last agreed
 * on, which is how either side's change is noticed. Most setters therefore call Adopt before
 * changing a value and Apply after it.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/FieldIO.h"
#include "platform/ui/ComponentLookup.h"

namespace rh {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 LerpEach(Vec2 a, Vec2 b, Vec2 t) { return {Lerp(a.x, b.x, t.x), Lerp(a.y, b.y, t.y)}; }
}  // namespace

RectTransform* RectOf(const GameObject* g) { return FindExactly<RectTransform>(g); }

std::vector<FieldInfo> RectTransform::Fields() {
  std::vector<FieldInfo> fields = {MakeField("anchorMin", &RectTransform::anchorMin_, "anchorMin"),
                                   MakeField("anchorMax", &RectTransform::anchorMax_, "anchorMax"),
                                   MakeField("pivot", &RectTransform::pivot_, "pivot"),
                                   MakeField("sizeDelta", &RectTransform::sizeDelta_, "sizeDelta")};
  // An authored anchored position wins over the authored "position" once the element is
  // laid out; a later move of the Transform (before that) is still noticed.
  FieldInfo anchored;
  anchored.name = anchored.typeName = "anchoredPosition";
  anchored.load = [](Component* c, const Json& j, LoadContext& ctx) {
    auto* rt = static_cast<RectTransform*>(c);
    // Starting from the current value and storing only after a clean read keeps a bad entry from
    // changing the element.
    Vec2 v = rt->anchored_;
    const size_t before = ctx.errors.size();
    FieldIO<Vec2>::Read(j, v, ctx);
    if (ctx.errors.size() != before) return;
    rt->anchored_ = v;
    // Marking the present local position as seen stops Adopt from replacing the loaded offset,
    // while clearing `haveRef_` makes the next Sync apply it.
    rt->syncedLocal_ = rt->transform()->localPosition().xy();
    rt->haveLocal_ = true;
    rt->haveRef_ = false;
  };
  anchored.save = [](const Component* c, const SaveContext& ctx) {
    return FieldIO<Vec2>::Write(static_cast<const RectTransform*>(c)->anchoredPosition(), ctx);
  };
  fields.push_back(std::move(anchored));
  return fields;
}

RectTransform* RectTransform::parentRect() const {
  const GameObject* g = gameObject();
  const GameObject* p = g ? g->parentObject() : nullptr;
  // Sizes are read up the chain many times a frame; keep the parent's rectangle.
  if (p != parentSeen_ || !parentRect_) {
    parentSeen_ = p;
    parentRect_ = RectOf(p);
  }
  return parentRect_.get();
}

// Anchors take a share of the parent and sizeDelta is added to it: in a parent 800 wide, anchors 0
// to 1 with a sizeDelta of -40 give 760. Without a parent rectangle sizeDelta is the whole size.
Vec2 RectTransform::size() const {
  const RectTransform* p = parentRect();
  if (!p) return sizeDelta_;
  return Mul(p->size(), anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
  const Vec2 s = size();
  // The pivot is the local origin: a width of 100 with pivot 0.25 spans x from -25 to 75.
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::AnchorReference() const {
  const RectTransform* p = parentRect();
  if (!p) return {0, 0};
  const Rect pr = p->rect();
  return pr.min() + Mul(Vec2{pr.width, pr.height}, LerpEach(anchorMin_, anchorMax_, pivot_));
}

bool RectTransform::SameParent() const { return gameObject()->parentObject() == syncedParent_; }

Vec2 RectTransform::anchoredPosition() const {
  const Vec2 local = transform()->localPosition().xy();
  // The Transform was moved since the last sync, so the offset is worked out as Adopt would, but
  // without storing it.
  if (!haveLocal_ || local != syncedLocal_)
    return local - (haveRef_ && SameParent() ? syncedRef_ : AnchorReference());
  return anchored_;
}

void RectTransform::Adopt() {
  const Vec2 local = transform()->localPosition().xy();
  if (haveLocal_ && local == syncedLocal_) return;
  // A move is measured from the reference the element was last placed with, so a parent resized in
  // the meantime does not leak into the offset. Under a new parent that reference means nothing
  // and a fresh one is taken.
  const Vec2 ref = haveRef_ && SameParent() ? syncedRef_ : AnchorReference();
  anchored_ = local - ref;
  syncedLocal_ = local;
  syncedRef_ = ref;
  syncedParent_ = gameObject()->parentObject();
  haveLocal_ = haveRef_ = true;
}

void RectTransform::Apply() {
  Transform* t = transform();
  const Vec3 local = t->localPosition();
  const Vec2 ref = AnchorReference();
  const Vec2 want = ref + anchored_;
  // Writes only on a real change and keeps the local z, which anchoring does not control.
  if (want != local.xy()) t->SetLocalPosition({want.x, want.y, local.z});
  syncedLocal_ = want;
  syncedRef_ = ref;
  syncedParent_ = gameObject()->parentObject();
  haveLocal_ = haveRef_ = true;
}

void RectTransform::Sync() {
  Adopt();
  // A resized parent or changed pivot shows up as a different reference, and the element is then
  // moved to keep its offset.
  if (!haveRef_ || AnchorReference() != syncedRef_) Apply();
}

void RectTransform::SetAnchorMin(Vec2 v) {
  Adopt();
  anchorMin_ = v;
  Apply();
}

void RectTransform::SetAnchorMax(Vec2 v) {
  Adopt();
  anchorMax_ = v;
  Apply();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  Adopt();
  anchorMin_ = min;
  anchorMax_ = max;
  Apply();
}

void RectTransform::SetPivot(Vec2 v) {
  // Adopt has to run while the old pivot still holds; the offset is then kept, so the rectangle
  // shifts around the pivot point.
  Adopt();
  pivot_ = v;
  Apply();
}

void RectTransform::SetSizeDelta(Vec2 v) {
  Adopt();
  sizeDelta_ = v;
  Apply();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  // No Adopt here: the offset is being replaced, so any outside move is meant to be overwritten.
  anchored_ = v;
  Apply();
}

// Order is bottom-left, top-left, top-right, bottom-right, with y upward.
void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
  const Rect r = rect();
  const Transform* t = transform();
  corners[0] = t->TransformPoint({r.x, r.y, 0});
  corners[1] = t->TransformPoint({r.x, r.y + r.height, 0});
  corners[2] = t->TransformPoint({r.x + r.width, r.y + r.height, 0});
  corners[3] = t->TransformPoint({r.x + r.width, r.y, 0});
}

Vec3 RectTransform::worldCenter() const {
  const Rect r = rect();
  return transform()->TransformPoint({r.center().x, r.center().y, 0});
}

// Solves size() for sizeDelta: a width of 500 in a parent 800 wide with anchors 0 to 0.5 needs 500
// - 400 = 100. The other axis is untouched.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s) {
  const RectTransform* p = parentRect();
  const Vec2 parentSize = p ? p->size() : Vec2{};
  Vec2 d = sizeDelta_;
  if (axis == Axis::Horizontal) d.x = s - parentSize.x * (anchorMax_.x - anchorMin_.x);
  else d.y = s - parentSize.y * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(d);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float s) {
  // The offset on the other axis is kept, so an outside move must be taken in first.
  Adopt();
  const bool horizontal = edge == Edge::Left || edge == Edge::Right;
  const bool far = edge == Edge::Right || edge == Edge::Top;
  const float a = far ? 1.0f : 0.0f;
  if (horizontal) {
    anchorMin_.x = anchorMax_.x = a;
    sizeDelta_.x = s;
    // Joins the anchors on the chosen edge and offsets the pivot so the near side sits `inset`
    // inside it. With inset 10, size 100 and pivot 0.25, Left gives 10 + 25 = 35 and Right gives
    // -10 - 75 = -85.
    anchored_.x = far ? -inset - s * (1 - pivot_.x) : inset + s * pivot_.x;
  } else {
    anchorMin_.y = anchorMax_.y = a;
    sizeDelta_.y = s;
    anchored_.y = far ? -inset - s * (1 - pivot_.y) : inset + s * pivot_.y;
  }
  Apply();
}

namespace {
[[maybe_unused]] const bool registered =
    ComponentRegistry::Register<RectTransform>(RectTransform::kTypeName, RectTransform::Fields());
}  // namespace

}  // namespace rh
