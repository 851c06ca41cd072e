#pragma once
// Settings shared by a whole branch of the UI: its opacity (multiplied down the branch),
// whether its controls respond, and whether it takes pointer hits at all.
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace rh {

class CanvasGroup final : public Component {
 public:
  RH_COMPONENT_TYPE(CanvasGroup)

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;  // this group starts afresh instead of inheriting
};

// What the groups above an object (itself included) add up to.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Applies one object's enabled groups to the state inherited from its parent.
GroupState ApplyGroups(const GameObject* g, GroupState inherited);
// The state of an object from the root down.
GroupState GroupStateOf(const GameObject* g);

}  // namespace rh
