#include "play/LevelManager.h"

#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "core/MainModel.h"
#include "platform/app/Application.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"
#include "play/GameController.h"
#include "services/TrackingManager.h"
#include "startup/GameAssetManager.h"

RH_REGISTER_COMPONENT(LevelManager, RH_FIELD(m_levelStart), RH_FIELD(m_loadFromCache), RH_FIELD(m_levelsSortDefault));

namespace {
// (0, number) for "level-12", (1, 0) for names without a number after "level-".
std::tuple<int, long long> LevelKey(const std::string& name) {
  const std::string prefix = "level-";
  // The digit test keeps names such as "level-" or "level-boss" out of the numbered group. Parsing
  // stops at the first non-digit, so "level-12b" has the key (0, 12).
  if (name.rfind(prefix, 0) == 0 && name.size() > prefix.size() && std::isdigit(static_cast<unsigned char>(name[prefix.size()]))) {
    return {0, std::strtoll(name.c_str() + prefix.size(), nullptr, 10)};
  }
  return {1, 0};
}
}  // namespace

bool LevelManager::LevelComparer::operator()(const std::string& x, const std::string& y) const {
  auto kx = LevelKey(x), ky = LevelKey(y);
  // Comparing the numbers puts "level-2" before "level-10", which a plain text comparison would
  // reverse.
  if (kx != ky) return kx < ky;
  return x < y;
}

void LevelManager::Awake() {
  subs_.Add(GameController::loadMapEvent, this, &LevelManager::OnLoad);
  subs_.Add(GameController::finishEvent, this, &LevelManager::OnFinish);
}

void LevelManager::OnLoad() { StartLevel(); }

void LevelManager::StartLevel() {
  MainModel::FindNextBossLevel(m_levelsSortDefault);
  std::string& tryLevel = GameAssetManager::s_tryLevel;
  const bool trying = !tryLevel.empty();
  recordProgress_ = m_loadFromCache && !trying;
  if (m_loadFromCache || trying) {
    m_levelStart = MainModel::GetMapLevel();
  } else {
    MainModel::mapLevel = m_levelStart;
    MainModel::mapSortOrder = m_levelsSortDefault;
  }

  // The default order's length decides the wrapping, even when the names come from the
  // remote order.
  std::optional<int> index = MainModel::MapLevelToIndex(m_levelStart, static_cast<int>(m_levelsSortDefault.size()));
  if (!index && !trying) {
    GameController::QuitLevel();
    return;
  }
  const int i = index.value_or(0);
  if (MainModel::levelResult) MainModel::levelResult->realMapLevel = i;

  std::string name;
  const rh::Json* level = nullptr;
  GameAssetManager* assets = GameAssetManager::api.get();
  s_tryingName = trying ? tryLevel : std::string();
  if (trying) {
    // The level tried out stays for every reload of the run (a restart, a revive without a
    // save point), and nothing of it is recorded.
    name = tryLevel;
    if (assets) level = assets->GetLevel(name);
  } else {
    const auto& remote = MainModel::mapSortOrder;
    if (i < static_cast<int>(remote.size())) name = remote[static_cast<size_t>(i)];
    else if (i < static_cast<int>(m_levelsSortDefault.size())) name = m_levelsSortDefault[static_cast<size_t>(i)];
    else name = std::to_string(i);
    if (assets) level = assets->GetLevel(name);
    // A remote name without a template falls back to the default order's name at the index.
    if (!level && i < static_cast<int>(m_levelsSortDefault.size()) && name != m_levelsSortDefault[static_cast<size_t>(i)]) {
      std::fprintf(stderr, "rollhome: level '%s' of the level order has no template; playing '%s'\n", name.c_str(),
                   m_levelsSortDefault[static_cast<size_t>(i)].c_str());
      name = m_levelsSortDefault[static_cast<size_t>(i)];
      if (assets) level = assets->GetLevel(name);
    }
  }
  if (!level) {
    GameController::QuitLevel();
    return;
  }
  std::vector<std::string> errors;
  if (!rh::InstantiateChecked(*level, transform(), "level '" + name + "'", errors)) {
    for (size_t k = 1; k < errors.size(); ++k) std::fprintf(stderr, "content error: %s\n", errors[k].c_str());
    // A level from the command line is the user's; one from the bundle is the installation's.
    rh::Application::Fail(trying ? 2 : 3, (trying ? "" : "damaged installation: ") +
                                              (errors.empty() ? "level '" + name + "' cannot be built" : errors[0]));
    return;
  }
  if (levelPlaced) levelPlaced(name);
  GameController::LevelReady();
  TrackingManager::StartLevel(m_levelStart);
}

void LevelManager::OnFinish(rh::Vec2) {
  if (!recordProgress_) return;
  // The map level itself is saved, not the wrapped index, so progress keeps counting past the end
  // of the list. The next boss level is then searched again from the new position.
  MainModel::SaveMapLevel(m_levelStart);
  MainModel::FindNextBossLevel(m_levelsSortDefault);
}
