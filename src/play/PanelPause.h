#pragma once
// The pause panel: sound settings, restart, home, skip level. It does not stop the level.
#include "platform/scene/Component.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

class PanelPause : public rh::Component {
 public:
  RH_COMPONENT_TYPE(PanelPause)
  rh::Ref<rh::Toggle> m_music, m_sound, m_vibration;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void RestartOnclick();
  void HomeOnclick();
  void CloseOnclick();
  void SkipLevelOnclick();
  void MusicOnclick();
  void SoundOnclick();
  void VibrationOnclick();
};
