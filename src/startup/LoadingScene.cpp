#include "startup/LoadingScene.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/MainController.h"
#include "core/MainModel.h"
#include "platform/scene/FieldIO.h"
#include "platform/tween/TransformTweens.h"
#include "services/AdsManager.h"
#include "services/TrackingManager.h"
#include "startup/GameAssetManager.h"

RH_REGISTER_COMPONENT(LoadingScene, RH_FIELD_REQUIRED(m_process), RH_FIELD(m_storeConfig));

void LoadingScene::Start() {
  std::ifstream in(GameAssetManager::ResourcePath(m_storeConfig), std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  else std::fprintf(stderr, "rollhome: the store catalogue %s is missing\n", m_storeConfig.c_str());
  MainController::LoadConfig(in ? text.str() : "{}");

  subs_.Add(GameAssetManager::updateEvent, this, &LoadingScene::OnUpdate);
  subs_.Add(GameAssetManager::completeEvent, this, &LoadingScene::OnLoadResourceComplete);

  // The bar runs its own three seconds, whatever the real progress.
  m_process->SetValue(0);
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
  GameAssetManager::completeEvent.Detach(this, &LoadingScene::OnLoadResourceComplete);
  if (AdsManager* ads = AdsManager::Instance.get()) ads->LoadBaner();
  GameAssetManager* assets = GameAssetManager::api.get();
  if (assets) {
    if (!GameAssetManager::s_tryLevelFile.empty() || MainModel::CheckForcePlayTutorial()) assets->OpenSceneLevel(true);
    else assets->OpenSceneMain(true);
  }
  TrackingManager::LoadingEnd();
}
