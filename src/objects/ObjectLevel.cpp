/*
 * Writes the label once, at creation: LevelManager::s_tryingName if not empty, otherwise the
 * number, so 12 gives "LEVEL 12".
 */
#include "objects/ObjectLevel.h"

#include "core/MainModel.h"
#include "platform/scene/FieldIO.h"
#include "play/LevelManager.h"

RH_REGISTER_COMPONENT(ObjectLevel, RH_FIELD_REQUIRED(m_text));

void ObjectLevel::Awake() {
  const std::string& tried = LevelManager::s_tryingName;
  m_text->text = "LEVEL " + (tried.empty() ? std::to_string(MainModel::mapLevel) : tried);
}
