/*
 * Keeps a list of the colliders on the plate and turns its changes from empty to occupied and back
 * into button tweens and messages for m_key. Awake must run first, since it stores the raised
 * height that a release returns to.
 */
#include "objects/ObjectSwitchPress.h"

#include <algorithm>

#include "core/GameConstant.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/FieldIO.h"
#include "platform/tween/TransformTweens.h"
#include "play/GameController.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(ObjectSwitchPress, RH_FIELD_PLACED(m_key, "the trigger key of the door it moves"),
                      RH_FIELD_REQUIRED(m_button));

void ObjectSwitchPress::Awake() {
  m_on = false;
  m_colliders.clear();
  m_posY = m_button->localPosition().y;
}

bool ObjectSwitchPress::Presses(const rh::Collider2D* other) {
  if (!other || !other->IsAlive() || !other->gameObject()) return false;
  const std::string& tag = other->gameObject()->tag();
  return tag == GameConstant::TAG_PLAYER || tag == GameConstant::TAG_OBJECT_BOX ||
         tag == GameConstant::TAG_MONSTER_MOVE_GROUND;
}

void ObjectSwitchPress::OnTriggerEnter2D(rh::Collider2D* other) {
  if (!Presses(other)) return;
  // Listed even when the plate is already down, because release waits for an empty list: with a
  // ball and a box on it, one leaving takes the count from 2 to 1 and the plate stays down.
  m_colliders.emplace_back(other);
  if (m_on) return;
  SoundManager::PlaySound3D(GameConstant::AUDIO_OBJECT_SWITCH_PRESS, 5, false, transform()->position().xy());
  m_on = true;
  rh::KillTweens(m_button.get());
  rh::DOLocalMoveY(m_button.get(), 0, 0.2f);
  GameController::DoTrigger(m_key, true);
}

void ObjectSwitchPress::OnTriggerExit2D(rh::Collider2D* other) {
  // A collider being destroyed is no longer alive here: its entry is the empty one.
  const size_t before = m_colliders.size();
  auto same = std::find_if(m_colliders.begin(), m_colliders.end(), [&](auto& c) { return c.get() == other; });
  if (same != m_colliders.end()) m_colliders.erase(same);
  std::erase_if(m_colliders, [](auto& c) { return !c; });
  // An unchanged count means this exit removed nothing, as with a body that Presses refused, so it
  // cannot release the plate.
  if (m_colliders.size() == before || !m_on || !m_colliders.empty()) return;
  m_on = false;
  rh::KillTweens(m_button.get());
  rh::DOLocalMoveY(m_button.get(), m_posY, 0.2f);
  GameController::DoTrigger(m_key, false);
}
