/*
 * Computes where rows, columns and grids put their children, and reads and writes the padding.
 * Each SetLayout gathers the children into one shared list, measures the block, resizes the group
 * if asked, then derives the start offset from the group's final size and hands each child to
 * Place. Offsets run rightward and downward from the group's top-left corner; Place alone turns
 * them into anchored positions. Setters are mostly called only when a value differs, so a settled
 * layout changes nothing.
 */
#include "platform/ui/LayoutGroup.h"

#include <cmath>

#include "platform/scene/FieldIO.h"
#include "platform/ui/RectTransform.h"

namespace rh {

// The array form is taken whole or not at all: a wrong length or a non-number reports an error and
// leaves `v` as it was. The object form works side by side, so sides that are not named keep their
// current value and one bad side does not stop the others.
void FieldIO<RectOffset>::Read(const Json& j, RectOffset& v, LoadContext& ctx) {
  auto num = [](const Json& x) { return x.is_number(); };
  if (j.is_array() && j.size() == 4 && num(j[0]) && num(j[1]) && num(j[2]) && num(j[3])) {
    v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
  } else if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (!it.value().is_number()) {
        ctx.Error("padding '" + it.key() + "' must be a number");
        continue;
      }
      const float f = it.value().get<float>();
      if (it.key() == "left") v.left = f;
      else if (it.key() == "right") v.right = f;
      else if (it.key() == "top") v.top = f;
      else if (it.key() == "bottom") v.bottom = f;
      else ctx.Error("padding has no side '" + it.key() + "'");
    }
  } else {
    ctx.Error("expected [left, right, top, bottom]");
  }
}

Json FieldIO<RectOffset>::Write(const RectOffset& v, const SaveContext&) {
  return Json::array({v.left, v.right, v.top, v.bottom});
}

std::vector<FieldInfo> LayoutGroup::BaseFields() {
  return {MakeField("padding", &LayoutGroup::padding, "padding"),
          MakeField("childAlignment", &LayoutGroup::childAlignment, "childAlignment"),
          MakeField("resizeToContent", &LayoutGroup::resizeToContent, "resizeToContent")};
}

namespace {
// Puts the shared fields ahead of the group's own and registers both as one list; initialising the
// constants below is what runs it.
template <class T>
bool RegisterGroup(std::vector<FieldInfo> own) {
  std::vector<FieldInfo> fields = LayoutGroup::BaseFields();
  for (FieldInfo& f : own) fields.push_back(std::move(f));
  return ComponentRegistry::Register<T>(T::kTypeName, std::move(fields));
}

[[maybe_unused]] const bool registeredH =
    RegisterGroup<HorizontalLayoutGroup>({MakeField("spacing", &HorizontalLayoutGroup::spacing, "spacing")});
[[maybe_unused]] const bool registeredV =
    RegisterGroup<VerticalLayoutGroup>({MakeField("spacing", &VerticalLayoutGroup::spacing, "spacing")});
[[maybe_unused]] const bool registeredG = RegisterGroup<GridLayoutGroup>(
    {MakeField("cellSize", &GridLayoutGroup::cellSize, "cellSize"), MakeField("spacing", &GridLayoutGroup::spacing, "spacing"),
     MakeField("startAxis", &GridLayoutGroup::startAxis, "startAxis"),
     MakeField("constraintCount", &GridLayoutGroup::constraintCount, "constraintCount")});

// Reused by every group, so a steady layout allocates nothing.
std::vector<RectTransform*>& Scratch() {
  // There is one list for all groups, so its contents last only until the next Children(Scratch())
  // call. A SetLayout must not start another group's layout while it is still looping over it.
  static std::vector<RectTransform*> children;
  return children;
}
}  // namespace

void LayoutGroup::Children(std::vector<RectTransform*>& out) const {
  out.clear();
  for (const auto& child : gameObject()->children())
    if (child->activeSelf() && !child->isDestroyed())
      if (RectTransform* rt = RectOf(child.get())) out.push_back(rt);
}

// Anchors must be fixed before the size is read: with both anchors on one point the size no longer
// depends on the parent, and the position below is measured from the top-left corner.
void LayoutGroup::Place(RectTransform* child, float x, float y) const {
  const Vec2 topLeft{0, 1};
  if (!(child->anchorMin() == topLeft) || !(child->anchorMax() == topLeft)) child->SetAnchors(topLeft, topLeft);
  const Vec2 s = child->size(), p = child->pivot();
  // The anchored position locates the pivot, with y upward, so the pivot's distance from the
  // child's top-left is added and y is negated. A 100 x 40 child with a centred pivot at x 10, y
  // 20 goes to (10 + 50, -(20 + 20)) = (60, -40).
  const Vec2 at{x + p.x * s.x, -(y + (1 - p.y) * s.y)};
  if (!(child->anchoredPosition() == at)) child->SetAnchoredPosition(at);
}

void HorizontalLayoutGroup::SetLayout() {
  RectTransform* self = GetComponent<RectTransform>();
  if (!self) return;
  auto& kids = Scratch();
  Children(kids);
  float total = padding.left + padding.right;
  // Spacing is counted between children only, so the first one adds none: widths 50, 60 and 70
  // with spacing 10 make 200 plus padding.
  for (size_t i = 0; i < kids.size(); ++i) total += kids[i]->size().x + (i ? spacing : 0);
  if (resizeToContent && self->size().x != total) self->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, total);
  // Read after the resize, so the alignment works with the new width.
  const Vec2 area = self->size();
  const float innerH = area.y - padding.top - padding.bottom;
  // `total` already includes the padding, so the difference is the free space. With left padding
  // 10, area 300, total 200 and a column factor of 0.5 the row starts at 60. Children wider than
  // the area make the difference negative, and any factor above 0 then shifts the row left.
  float x = padding.left + (area.x - total) * AnchorColumn(childAlignment);
  for (RectTransform* k : kids) {
    const Vec2 s = k->size();
    Place(k, x, padding.top + (innerH - s.y) * AnchorRow(childAlignment));
    x += s.x + spacing;
  }
}

// The horizontal layout with the axes swapped: heights add up along y, and each child is aligned
// by itself across the width.
void VerticalLayoutGroup::SetLayout() {
  RectTransform* self = GetComponent<RectTransform>();
  if (!self) return;
  auto& kids = Scratch();
  Children(kids);
  float total = padding.top + padding.bottom;
  for (size_t i = 0; i < kids.size(); ++i) total += kids[i]->size().y + (i ? spacing : 0);
  if (resizeToContent && self->size().y != total) self->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, total);
  const Vec2 area = self->size();
  const float innerW = area.x - padding.left - padding.right;
  float y = padding.top + (area.y - total) * AnchorRow(childAlignment);
  for (RectTransform* k : kids) {
    const Vec2 s = k->size();
    Place(k, padding.left + (innerW - s.x) * AnchorColumn(childAlignment), y);
    y += s.y + spacing;
  }
}

// Splits the children into lines of `along` cells, sizes the block from the resulting columns and
// rows, then places each cell by its index. Cell size comes from the group, so the children's own
// sizes play no part.
void GridLayoutGroup::SetLayout() {
  RectTransform* self = GetComponent<RectTransform>();
  if (!self) return;
  auto& kids = Scratch();
  Children(kids);
  const size_t n = kids.size();
  const Vec2 area = self->size();
  const bool rowsFirst = startAxis == GridAxis::Horizontal;
  // Cells along the first axis: fixed, or as many as fit.
  int along = constraintCount;
  if (along <= 0) {
    const float room = rowsFirst ? area.x - padding.left - padding.right : area.y - padding.top - padding.bottom;
    const float step = (rowsFirst ? cellSize.x + spacing.x : cellSize.y + spacing.y);
    // The last cell needs no spacing after it, so one spacing is added to the room first: 320 of
    // room with cells of 100 and spacing 10 gives floor(330 / 110) = 3. A step of zero or less
    // would divide badly, so it falls back to 1.
    along = step > 0 ? int(std::floor((room + (rowsFirst ? spacing.x : spacing.y)) / step)) : 1;
  }
  // Keeps the divisions below valid when not even one cell fits.
  along = std::max(1, along);
  // Division rounded up: 7 children at 3 per line need (7 + 2) / 3 = 3 lines.
  const int lines = int((n + size_t(along) - 1) / size_t(along));
  // A single unfilled line counts only the cells it has, so 2 children with room for 5 are aligned
  // as a block of 2.
  const int cols = rowsFirst ? std::min<int>(along, int(n)) : lines;
  const int rows = rowsFirst ? lines : std::min<int>(along, int(n));
  const float w = cols * cellSize.x + std::max(0, cols - 1) * spacing.x;
  const float h = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
  // Only the direction in which lines are added is resized. The other one may have decided
  // `along`, so changing it here could make the count above wrong.
  if (resizeToContent) {
    const float want = padding.top + padding.bottom + h;
    if (rowsFirst && self->size().y != want) self->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, want);
    const float wantW = padding.left + padding.right + w;
    if (!rowsFirst && self->size().x != wantW) self->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, wantW);
  }
  const Vec2 now = self->size();
  const float x0 = padding.left + (now.x - padding.left - padding.right - w) * AnchorColumn(childAlignment);
  const float y0 = padding.top + (now.y - padding.top - padding.bottom - h) * AnchorRow(childAlignment);
  for (size_t i = 0; i < n; ++i) {
    RectTransform* k = kids[i];
    const int a = int(i) % along, b = int(i) / along;
    // With 3 cells along, child 5 has a = 2 and b = 1: column 2, row 1 when filling rows, column
    // 1, row 2 when filling columns.
    const int col = rowsFirst ? a : b, row = rowsFirst ? b : a;
    // A matching sizeDelta is not enough: with separated anchors the parent's size is added to it,
    // so the anchors are checked and joined as well.
    if (!(k->sizeDelta() == cellSize) || !(k->anchorMin() == k->anchorMax())) {
      k->SetAnchors({0, 1}, {0, 1});
      k->SetSizeDelta(cellSize);
    }
    Place(k, x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y));
  }
}

}  // namespace rh
