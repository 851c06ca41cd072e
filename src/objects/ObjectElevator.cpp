#include "objects/ObjectElevator.h"

#include <algorithm>
#include <cmath>

#include "core/GameConstant.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FieldIO.h"
#include "platform/tween/TransformTweens.h"
#include "play/GameController.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(ObjectElevator, RH_FIELD(m_key), RH_FIELD(m_time), RH_FIELD(m_height), RH_FIELD(m_topToBot),
                      RH_FIELD_REQUIRED(m_floor), RH_FIELD(m_shaft), RH_FIELD(m_cable));

void ObjectElevator::Awake() {
  subs_.Add(GameController::triggerEvent, this, &ObjectElevator::OnTrigger);
  m_state = false;
  // The floor waits at the end its resting state sends it to: the bottom, or the top when
  // inverted.
  const rh::Vec2 rest = m_topToBot ? GetTopPos() : GetBotPos();
  const rh::Vec3 p = m_floor->localPosition();
  m_floor->SetLocalPosition({p.x, rest.y, p.z});
  if (rh::SpriteRenderer* shaft = m_shaft.get()) shaft->size = {shaft->size.x, m_height};
  ResizeCable();
}

void ObjectElevator::OnDestroy() {
  if (rh::Transform* floor = m_floor.get()) rh::KillTweens(floor);
  StopSound();
}

rh::Vec2 ObjectElevator::GetTopPos() const { return {m_floor->localPosition().x, GetDistanceMove() + MIN_Y}; }
rh::Vec2 ObjectElevator::GetBotPos() const { return {m_floor->localPosition().x, MIN_Y}; }

float ObjectElevator::TripTime(float y, float startY) const {
  const float speed = GetDistanceMove() / m_time;
  if (!(speed > 0)) return 0;  // a shaft with no travel, or no time: there at once
  const float t = m_time - std::fabs(y - startY) / speed;
  return std::max(t, 0.0f);
}

void ObjectElevator::OnTrigger(std::string key, bool state) {
  if (key != m_key || state == m_state) return;
  m_state = state;
  if (state != m_topToBot) MoveUp();
  else MoveDown();
}

void ObjectElevator::StartSound() {
  if (m_sound) return;
  m_sound = rh::Ref<rh::GameObject>(
      SoundManager::PlaySound3D(GameConstant::AUDIO_OBJECT_ELEVATOR, 10, true, m_floor->position().xy()));
}

void ObjectElevator::StopSound() {
  if (rh::GameObject* sound = m_sound.get()) rh::Destroy(sound);
  m_sound.reset();
}

// The hum stays where a trip down started it.
void ObjectElevator::MoveDown() {
  StartSound();
  rh::KillTweens(m_floor.get());
  const float y = m_floor->localPosition().y;
  rh::Ref<ObjectElevator> self(this);
  rh::DOLocalMoveY(m_floor.get(), MIN_Y, TripTime(y, GetDistanceMove() + MIN_Y))
      .SetEase(rh::Ease::Linear)
      .OnComplete([self] {
        if (ObjectElevator* e = self.get()) e->StopSound();
      });
}

// On the way up the hum rides with the floor, also one a trip down had started.
void ObjectElevator::MoveUp() {
  StartSound();
  rh::KillTweens(m_floor.get());
  if (rh::GameObject* sound = m_sound.get()) {
    sound->transform()->SetParent(m_floor.get(), false);
    sound->transform()->SetLocalPosition({0, 0, 0});
  }
  const float y = m_floor->localPosition().y;
  rh::Ref<ObjectElevator> self(this);
  rh::DOLocalMoveY(m_floor.get(), GetDistanceMove() + MIN_Y, TripTime(y, MIN_Y))
      .SetEase(rh::Ease::Linear)
      .OnComplete([self] {
        if (ObjectElevator* e = self.get()) e->StopSound();
      });
}

void ObjectElevator::LateUpdate() { ResizeCable(); }

// The cable hangs from the pulley under the top beam to the floor's walking surface.
void ObjectElevator::ResizeCable() {
  rh::SpriteRenderer* cable = m_cable.get();
  if (!cable) return;
  constexpr float kPulleyBelowTop = 0.4f, kFloorSurface = 0.16f;
  const float top = m_height - kPulleyBelowTop;
  cable->transform()->SetLocalPosition({m_floor->localPosition().x, top, 0});
  cable->size = {cable->size.x, std::max(0.0f, top - (m_floor->localPosition().y + kFloorSurface))};
}
