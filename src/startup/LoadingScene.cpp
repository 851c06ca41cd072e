/*
 * Runs the loading scene: it checks the store catalogue, hands it to the hub, starts the bar and
 * waits for the asset manager to finish. Completion reaches OnLoadResourceComplete either through
 * the event or directly from Start when the bundles were ready first. That method then picks the
 * next scene.
 */
#include "startup/LoadingScene.h"

#include <cstdio>

#include "core/CatalogueReader.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/StoreConfig.h"
#include "platform/app/Application.h"
#include "platform/io/Files.h"
#include "platform/scene/FieldIO.h"
#include "platform/tween/TransformTweens.h"
#include "services/AdsManager.h"
#include "services/TrackingManager.h"
#include "startup/GameAssetManager.h"

RH_REGISTER_COMPONENT(LoadingScene, RH_FIELD_REQUIRED(m_process), RH_FIELD(m_storeConfig));

void LoadingScene::Start() {
  // The catalogue is part of the installation: a missing or damaged one ends the game.
  const rh::io::FileText file = rh::io::ReadFile(GameAssetManager::ResourcePath(m_storeConfig));
  // This parse is a trial run: its result is dropped and only the problems gathered by the
  // collector matter. The hub gets the text itself once the list is empty.
  std::vector<std::string> problems;
  if (file.ok) {
    CatalogueReader::Collect collect(problems);
    StoreConfig::Parse(file.text);
  }
  if (!file.ok || !problems.empty()) {
    rh::Application::Fail(3, "damaged installation: the store catalogue '" + m_storeConfig + "' " +
                                 (file.ok ? "is damaged (" + problems[0] + ")" : file.error));
    return;
  }
  MainController::LoadConfig(file.text);

  subs_.Add(GameAssetManager::updateEvent, this, &LoadingScene::OnUpdate);
  subs_.Add(GameAssetManager::completeEvent, this, &LoadingScene::OnLoadResourceComplete);

  // The bar runs its own three seconds, whatever the real progress.
  m_process->SetValue(0);
  // The tween may outlive the slider, so both callbacks go through a reference that is checked at
  // each step.
  rh::Ref<rh::Slider> ref = m_process;
  bar_ = rh::DOValue(
             m_process.get(), [ref] { rh::Slider* s = ref.get(); return s ? s->value() : 0.0f; },
             [ref](float v) { if (rh::Slider* s = ref.get()) s->SetValue(v); }, 1.0f, 3.0f)
             .SetEase(rh::Ease::Linear);
  TrackingManager::LoadingStart();
  // The bundles may have been ready before this scene started.
  if (GameAssetManager* assets = GameAssetManager::api.get(); assets && assets->ready()) OnLoadResourceComplete();
}

void LoadingScene::OnDestroy() { bar_.Kill(); }

void LoadingScene::OnLoadResourceComplete() {
  // Detaching first keeps a later completion event from opening a scene twice after Start has
  // called this directly.
  GameAssetManager::completeEvent.Detach(this, &LoadingScene::OnLoadResourceComplete);
  if (AdsManager* ads = AdsManager::Instance.get()) ads->LoadBaner();
  GameAssetManager* assets = GameAssetManager::api.get();
  if (assets) {
    if (!GameAssetManager::s_tryLevelFile.empty() || MainModel::CheckForcePlayTutorial()) assets->OpenSceneLevel(true);
    else assets->OpenSceneMain(true);
  }
  TrackingManager::LoadingEnd();
}
