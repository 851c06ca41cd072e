#include "objects/ObjectLevel.h"

#include "core/MainModel.h"
#include "platform/scene/FieldIO.h"

RH_REGISTER_COMPONENT(ObjectLevel, RH_FIELD_REQUIRED(m_text));

void ObjectLevel::Awake() {
  m_text->text = "LEVEL " + std::to_string(MainModel::mapLevel);
}
