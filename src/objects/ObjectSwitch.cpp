/*
 * Turns the angle of a hinged arm into an on/off state and, on the master lever alone, into
 * trigger messages. A ball's touch raises s_masterEvent, which makes one lever master and demotes
 * the others. From then on the master's Update raises its pose and state, and levers with its sync
 * key copy them. InitDirection is a separate authoring step that writes the arm's starting pose
 * into the level data.
 */
#include "objects/ObjectSwitch.h"

#include "core/GameConstant.h"
#include "platform/content/TiledLevel.h"
#include "platform/scene/FieldIO.h"
#include "play/BallRules.h"
#include "play/GameController.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(ObjectSwitch, RH_FIELD(m_keys), RH_FIELD(m_syncKey), RH_FIELD(m_invert),
                      RH_FIELD_REQUIRED(m_switchJoin), RH_FIELD_REQUIRED(m_switchIcon));

namespace {
[[maybe_unused]] const bool kAuthoring = rh::AddAuthoringStep(ObjectSwitch::kTypeName, &ObjectSwitch::InitDirection);
}

void ObjectSwitch::InitDirection(rh::AuthoredObject& lever) {
  const bool mirrored = lever.Field(kTypeName, "m_invert", false).get<bool>();
  const float angle = mirrored ? 42 : 320;
  const std::string arm = lever.RefPath(kTypeName, "m_switchJoin");
  const std::string icon = lever.RefPath(kTypeName, "m_switchIcon");
  if (!arm.empty() && arm != ".") {
    lever.Set(arm + ":Transform", "rotation", angle);
    lever.Set(arm + ":HingeJoint2D", "limits", {{"min", 0}, {"max", mirrored ? 80 : -80}});
  }
  if (!icon.empty() && icon != ".") lever.Set(icon + ":Transform", "rotation", angle);
  // The dial's colours swap sides on a mirrored lever.
  if (rh::AuthoredObject::ComponentOf(lever.TemplateObject("base"), "SpriteRenderer"))
    lever.Set("base:SpriteRenderer", "flipX", mirrored);
}

void ObjectSwitch::Awake() {
  m_on = false;
  m_master = false;
  m_subs.Add(s_syncTransformEvent, this, &ObjectSwitch::OnSyncTransform);
  m_subs.Add(s_masterEvent, this, &ObjectSwitch::OnMaster);
}

void ObjectSwitch::OnTriggerEnter2D(rh::Collider2D* other) {
  if (m_master || !IsBall(other)) return;
  s_masterEvent.Raise(transform());
}

void ObjectSwitch::OnMaster(rh::Transform* master) { m_master = master == transform(); }

void ObjectSwitch::Update() {
  rh::Transform* arm = m_switchJoin.get();
  const float a = arm->localEulerZ();
  // A normal lever starting at 320 stays off until the arm swings past 360 and reads, say, 10:
  // m_on equals m_invert (both false) and 10 <= 45, so it turns on. Back at 350 it turns off.
  // After a change the same test no longer holds, so SetState runs once per change and not every
  // frame.
  if (m_invert != m_on && a >= 315) SetState(m_invert);
  else if (m_invert == m_on && a <= 45) SetState(!m_invert);
  m_switchIcon->SetLocalRotation(a);
  if (m_master) s_syncTransformEvent.Raise(arm->localPosition(), arm->localRotation(), m_syncKey, m_on);
}

void ObjectSwitch::SetState(bool on) {
  m_on = on;
  if (!m_master) return;
  for (const std::string& key : m_keys) {
    SoundManager::PlaySound3D(GameConstant::AUDIO_OBJECT_SWITCH, 5, false, transform()->position().xy());
    GameController::DoTrigger(key, m_on);
  }
}

void ObjectSwitch::OnSyncTransform(rh::Vec3 position, float angle, std::string syncKey, bool state) {
  // The master hears its own event too and must not write its pose back to itself.
  if (m_master || syncKey != m_syncKey) return;
  rh::Transform* arm = m_switchJoin.get();
  arm->SetLocalPosition(position);
  arm->SetLocalRotation(angle);
  m_on = state;
}
