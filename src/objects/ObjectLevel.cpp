/*
 * Writes the current map level into the sign once, on waking.
 */
#include "objects/ObjectLevel.h"

#include "core/MainModel.h"
#include "platform/scene/FieldIO.h"

RH_REGISTER_COMPONENT(ObjectLevel, RH_FIELD(m_text));

void ObjectLevel::Awake() {
  if (rh::TextMesh* t = m_text.get()) t->text = "LEVEL " + std::to_string(MainModel::mapLevel);
}
