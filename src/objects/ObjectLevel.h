/*
 * Holds a text reference that is filled in when the component awakes.
 */
#pragma once
// The level number sign.
#include "platform/render/TextMesh.h"
#include "platform/scene/Component.h"

class ObjectLevel : public rh::Component {
 public:
  RH_COMPONENT_TYPE(ObjectLevel)
  rh::Ref<rh::TextMesh> m_text;
  void Awake() override;
};
