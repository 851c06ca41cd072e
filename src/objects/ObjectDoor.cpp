/*
 * Slides a panel between a closed height and one m_distance above it, toggled by matching trigger
 * messages. UpdateState, registered as an authoring step, lifts the panel of a door authored open,
 * and Awake relies on that when it subtracts the same distance to recover the closed height. Open
 * and Close each cancel the running tween and start from the panel's current place, sharing one
 * sound held in m_sound.
 */
#include "objects/ObjectDoor.h"

#include "core/GameConstant.h"
#include "platform/content/TiledLevel.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FieldIO.h"
#include "platform/tween/TransformTweens.h"
#include "play/GameController.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(ObjectDoor, RH_FIELD_PLACED(m_key, "the trigger key of the lever or plate that moves it"),
                      RH_FIELD(m_time), RH_FIELD(m_distance), RH_FIELD(m_isOpen), RH_FIELD(m_maskInteraction),
                      RH_FIELD_REQUIRED(m_door), RH_FIELD_REQUIRED(m_collider), RH_FIELD_REQUIRED(m_sprite));

namespace {
[[maybe_unused]] const bool kAuthoring = rh::AddAuthoringStep(ObjectDoor::kTypeName, &ObjectDoor::UpdateState);
}

void ObjectDoor::UpdateState(rh::AuthoredObject& door) {
  if (!door.Field(kTypeName, "m_isOpen", false).get<bool>()) return;
  const std::string path = door.RefPath(kTypeName, "m_door");
  // Without a path to a separate panel the key would name the door's root, and the whole door
  // would be lifted.
  if (path.empty() || path == ".") return;
  nlohmann::json at = door.Field(path + ":Transform", "position", nlohmann::json::array({0, 0, 0}));
  if (!at.is_array() || at.size() < 2) return;
  // The fallback is read from a default-constructed door, so the tools and the component agree on
  // the distance when the field is not set.
  at[1] = at[1].get<float>() + door.Field(kTypeName, "m_distance", ObjectDoor().m_distance).get<float>();
  door.Set(path + ":Transform", "position", at);
}

void ObjectDoor::Awake() {
  m_state = m_isOpen;
  m_subs.Add(GameController::triggerEvent, this, &ObjectDoor::OnTrigger);
  const rh::Vec3 at = m_door->localPosition();
  // An open panel authored at y = 6 with a distance of 4 has its closed place at 2, and is then
  // set back to 6.
  m_starPos = {at.x, m_isOpen ? at.y - m_distance : at.y};
  m_sprite->maskInteraction = m_maskInteraction;
  m_door->SetLocalPosition({at.x, m_starPos.y + (m_isOpen ? m_distance : 0), 0});
  // A door authored open lets the ball through from the start.
  m_collider->SetEnabled(!m_state);
}

void ObjectDoor::OnDestroy() {
  if (rh::Transform* d = m_door.get()) rh::KillTweens(d);
  // The sound is an object of its own, so a door destroyed in mid-slide has to remove it.
  if (rh::GameObject* s = m_sound.get()) rh::Destroy(s);
}

void ObjectDoor::OnTrigger(std::string key, bool) {
  if (key != m_key) return;
  const bool wasOpen = m_state;
  m_state = !m_state;
  if (wasOpen) Close();
  else Open();
}

void ObjectDoor::StartSound() {
  // A reversal in mid-slide keeps the sound that is already playing.
  if (m_sound) return;
  m_sound = rh::Ref<rh::GameObject>(
      SoundManager::PlaySound3D(GameConstant::AUDIO_OBJECT_DOOR_SWITCH, 10, true, transform()->position().xy()));
}

void ObjectDoor::Open() {
  StartSound();
  rh::KillTweens(m_door.get());
  rh::Ref<ObjectDoor> self(this);
  rh::DOLocalMoveY(m_door.get(), m_starPos.y + m_distance, m_time).OnComplete([self] {
    ObjectDoor* door = self.get();
    if (!door) return;
    door->m_collider->SetEnabled(false);
    if (rh::GameObject* s = door->m_sound.get()) rh::Destroy(s);
    door->m_sound.reset();
  });
}

void ObjectDoor::Close() {
  StartSound();
  m_collider->SetEnabled(true);
  // An opening still under way must be cancelled: its completion would switch the collider off on
  // a door that is closing.
  rh::KillTweens(m_door.get());
  rh::Ref<ObjectDoor> self(this);
  rh::DOLocalMoveY(m_door.get(), m_starPos.y, m_time).OnComplete([self] {
    ObjectDoor* door = self.get();
    if (!door) return;
    if (rh::GameObject* s = door->m_sound.get()) rh::Destroy(s);
    door->m_sound.reset();
  });
}
