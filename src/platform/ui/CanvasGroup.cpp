/*
 * Folds the CanvasGroup settings along an object's ancestor chain into one state: opacities
 * multiply, while the two switches stay on only if every contributing group has them on.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/scene/FieldIO.h"
#include "platform/ui/ComponentLookup.h"

namespace rh {

RH_REGISTER_COMPONENT(CanvasGroup, RH_FIELD(alpha), RH_FIELD(interactable), RH_FIELD(blocksRaycasts),
                      RH_FIELD(ignoreParentGroups));

GroupState ApplyGroups(const GameObject* g, GroupState s) {
  for (const auto& c : g->components()) {
    if (!IsExactly<CanvasGroup>(c.get())) continue;
    const auto* group = static_cast<const CanvasGroup*>(c.get());
    if (!group->enabled() || !group->IsAlive()) continue;
    // Drops what was inherited before applying this group: with 0.5 from above and an own alpha of
    // 0.8, the result is 0.8, not 0.4.
    if (group->ignoreParentGroups) s = GroupState{};
    s.alpha *= Clamp01(group->alpha);
    s.interactable = s.interactable && group->interactable;
    s.blocksRaycasts = s.blocksRaycasts && group->blocksRaycasts;
  }
  return s;
}

GroupState GroupStateOf(const GameObject* g) {
  // Root first, so a group that ignores its parents resets what came before it.
  const GameObject* chain[64];
  int n = 0;
  // Collects up to 64 objects, nearest first; ancestors beyond that do not contribute.
  for (; g && n < 64; g = g->parentObject()) chain[n++] = g;
  GroupState s;
  while (n > 0) s = ApplyGroups(chain[--n], s);
  return s;
}

}  // namespace rh
