/*
 * Serves as the hub of a level run: its static functions update MainModel and raise events that
 * others, such as the camera and the ball's controller, subscribe to. Init resets the run and asks
 * for the map, and LevelReady has to come after the level's objects exist because it counts them.
 * A run ends through CompleteLevel, FailLevel or QuitLevel, which settle MainModel::levelResult
 * and open the home scene, or goes on through RestartLevel and Rivive. The model changes before
 * the matching event, so handlers read current values.
 */
#include "play/GameController.h"

#include "core/GameConstant.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "platform/scene/Scene.h"
#include "services/AdsManager.h"
#include "services/TrackingManager.h"
#include "startup/GameAssetManager.h"

namespace {

void OpenHome() {
  if (GameAssetManager* assets = GameAssetManager::api.get()) assets->LoadSceneMain(false);
}

// The run's record, which already holds the index the level loader placed.
LevelResult& RunResult() {
  if (!MainModel::levelResult) MainModel::levelResult = LevelResult{};
  return *MainModel::levelResult;
}

// What the level run's adverts grant; the advert facade looks them up by placement.
using G = GameConstant;
// The payload kind in each row must agree with the type its function takes out with std::get,
// since asking a variant for the wrong type throws.
const AdsRewards kLevelRewards{
    {G::ADS_RIVIVE, AdsPayloadKind::None, [](const AdsPayload&) { GameController::Rivive(); }},
    {G::ADS_GAME_COIN, AdsPayloadKind::Number, [](const AdsPayload& p) { GameController::UpdateCoin(std::get<int>(p)); }},
    {G::ADS_GAME_MAGNET, AdsPayloadKind::None, [](const AdsPayload&) { GameController::ActiveMagnet(); }},
    {G::ADS_GAME_BOOST_DAMAGE, AdsPayloadKind::DamageBoost,
     [](const AdsPayload& p) { GameController::UseBoostItem(std::get<BoostItem>(p)); }},
    {G::ADS_GAME_BOOST_HEALTH, AdsPayloadKind::HealthBoost,
     [](const AdsPayload& p) { GameController::UseBoostItem(std::get<BoostItem>(p)); }},
};

}  // namespace

void GameController::Init() {
  // Must come first, so that the health and key events below report the new run's values.
  MainModel::InitGameInfo();
  updateHealthEvent.Raise(MainModel::GetRemainHealth());
  loadMapEvent.Raise();
  updateTreasureKeyEvent.Raise(MainModel::levelTreasureKeys, std::nullopt, 0);
}

void GameController::LevelReady() {
  // A level with 12 star objects starts the counter at 12; one with none, or no active scene,
  // starts it at 100.
  size_t stars = 0;
  if (rh::Scene* scene = rh::SceneManager::ActiveScene()) stars = scene->FindAllWithTag(GameConstant::TAG_STAR).size();
  // Everything that counts toward the goal is tagged "star"; without any, a boss's health is
  // the counter.
  MainModel::remainPoint = stars > 0 ? static_cast<int>(stars) : 100;
  initUIEvent.Raise(MainModel::remainPoint);
  updatePointEvent.Raise(MainModel::remainPoint, std::nullopt, 0);
  levelLoadedEvent.Raise();
  MainController::UpdateHeart(0, std::nullopt);  // refreshes the heart counter
}

void GameController::Ready() { readyEvent.Raise(); }

void GameController::ReadyPlay() { readyPlayEvent.Raise(); }

void GameController::UpdateTarget(TargetType type) { updateTargetEvent.Raise(type); }

void GameController::UpdatePoint(int value, std::optional<rh::Vec3> itemPos, int direction) {
  MainModel::remainPoint -= value;
  updatePointEvent.Raise(MainModel::remainPoint, itemPos, direction);
}

void GameController::UpdateCoin(int value) { MainModel::levelCoin += value; }

void GameController::UpdateKeyTreasure(int value, std::optional<rh::Vec3> itemPos, int direction) {
  MainModel::levelTreasureKeys += value;
  updateTreasureKeyEvent.Raise(MainModel::levelTreasureKeys, itemPos, direction);
}

void GameController::UpdateHealth(int heath) {
  if (MainModel::health <= 0) return;  // a dead ball takes no further damage
  MainModel::health += heath;
  // Handlers receive a fraction of 100 points: 30 left gives 0.3. It is not clamped, so 10 points
  // less 25 gives -0.15, and the hurt event then carries true for a death.
  updateHealthEvent.Raise(static_cast<float>(MainModel::health) / 100.0f);
  ballHurtEvent.Raise(MainModel::health <= 0);
}

void GameController::SavePoint(rh::Vec2 position) { MainModel::savePoint = position; }

void GameController::PickupKey(const std::string& key) {
  MainModel::AddKey(key);
  keyPickupEvent.Raise(static_cast<int>(MainModel::keys.size()));
}

void GameController::RemoveKey(const std::string& key) {
  MainModel::RemoveKey(key);
  keyPickupEvent.Raise(static_cast<int>(MainModel::keys.size()));
}

void GameController::ActiveKey(const std::string& key, rh::Vec2 position) {
  if (!MainModel::HasKey(key)) return;
  // Reached only for a key the player holds; the count rises before the event, so handlers see
  // this call included.
  ++keyActiveCall;
  keyActiveEvent.Raise(key, position);
}

void GameController::DoTrigger(const std::string& key, bool state) { triggerEvent.Raise(key, state); }

void GameController::StopPlayer() { stopPlayerEvent.Raise(); }

void GameController::ResumePlayer() { resumePlayerEvent.Raise(); }

void GameController::Finish(rh::Vec3 finishPoint) {
  // The camera takes the finish point as its focus from this event, and StopPlayer then freezes
  // the ball.
  finishEvent.Raise(finishPoint.xy());
  StopPlayer();
}

void GameController::CompleteLevel() {
  // The level loader has already recorded the level, so this is the played map level + 1.
  const int m = MainModel::GetMapLevel();
  LevelResult& result = RunResult();
  result.isComplete = true;
  // Has to be read before UpdateTotalCoin below, so that the record keeps the total from before
  // this level's reward.
  result.oldCoin = MainModel::totalCoin;
  result.coin = MainModel::levelCoin;
  result.mapLevel = m;
  // Only the difference is passed on: 7 keys in the run against a stored 5 gives 2.
  MainModel::UpdateKeyTreasure(MainModel::levelTreasureKeys - MainModel::keyQuantity);
  // The total is credited with the coins times COIN_RATIO, while result.coin above keeps the plain
  // count.
  MainModel::UpdateTotalCoin(MainModel::levelCoin * GameConstant::COIN_RATIO);
  OpenHome();
  // After playing map level 7, m is 8 and 7 is tracked.
  TrackingManager::CompleteLevel(m - 1);
}

void GameController::FailLevel() {
  const int m = MainModel::GetMapLevel();
  LevelResult& result = RunResult();
  result.isComplete = false;
  result.oldCoin = MainModel::totalCoin;
  // A failed run records no coins, and nothing from levelCoin is added to the total here.
  result.coin = 0;
  result.mapLevel = m;
  TrackingManager::FailLevel(m);
  OpenHome();
}

void GameController::QuitLevel() {
  // Leaves no result at all, whereas a won or failed run leaves a filled one.
  MainModel::levelResult.reset();
  OpenHome();
}

void GameController::RePlay() { rh::SceneManager::ReloadActiveScene(); }

void GameController::RestartLevel() {
  // The ball is frozen in both cases. With a heart left, one is spent and the run resumes at once;
  // with none, only the event goes out, and Rivive can still follow from the ADS_RIVIVE grant
  // without costing a heart.
  StopPlayer();
  if (MainModel::totalHeart > 0) {
    MainController::UpdateHeart(-1, std::nullopt);
    Rivive();
  } else {
    reviveEvent.Raise(MainModel::S_TIME_RIVIVE);
  }
}

void GameController::Rivive() {
  if (!MainModel::savePoint) {
    // No save point touched: the run starts over, and the new Init resets it.
    rh::SceneManager::ReloadActiveScene();
    return;
  }
  MainModel::ResetSavePoint();
  // 1.0 is a full bar, on the same scale as in UpdateHealth.
  updateHealthEvent.Raise(1.0f);
  loadSavePointEvent.Raise(MainModel::savePoint);
  TrackingManager::ReviveLevel(MainModel::GetMapLevel());
}

void GameController::UpdateTargetYCamera(float y) { updateTargetYCameraEvent.Raise(y); }

void GameController::ZoomCamera(float ratio, float time) { zoomCameraEvent.Raise(ratio, time); }

void GameController::ShakeCamera() { shakeCameraEvent.Raise(); }

void GameController::ActiveMagnet() { activeMagnetEvent.Raise(); }

void GameController::ActiveCoin(bool active) { activeCoinEvent.Raise(active); }

void GameController::ActiveBoss(rh::Sprite avatar, bool activeItem) {
  activeBossEvent.Raise(avatar, activeItem);
  // A value of 0 leaves the counter alone and only sends it again, so displays refresh when the
  // boss appears.
  UpdatePoint(0, std::nullopt, 0);
}

// The leading :: is needed because the member function BoostItem hides the type of the same name
// inside this class.
void GameController::ActiveBoostItem(::BoostItem item) { activeBoostItemEvent.Raise(item); }

void GameController::UseBoostItem(::BoostItem item) { useBoostItemEvent.Raise(item); }

void GameController::BoostItem() { boostItemEvent.Raise(); }

void GameController::ShowSkipLevel(bool active) { showSkipLevelEvent.Raise(active); }

// The events are static and outlive a scene, so handlers left in them would carry over to the next
// one. Each event raised in this file is cleared here, and a new one needs its own line.
void GameController::ClearAllEvents() {
  levelLoadedEvent.Clear();
  readyEvent.Clear();
  readyPlayEvent.Clear();
  finishEvent.Clear();
  updateTargetEvent.Clear();
  updateTargetYCameraEvent.Clear();
  loadMapEvent.Clear();
  initUIEvent.Clear();
  updatePointEvent.Clear();
  updateHealthEvent.Clear();
  loadSavePointEvent.Clear();
  stopPlayerEvent.Clear();
  resumePlayerEvent.Clear();
  triggerEvent.Clear();
  keyPickupEvent.Clear();
  keyActiveEvent.Clear();
  ballHurtEvent.Clear();
  reviveEvent.Clear();
  zoomCameraEvent.Clear();
  activeMagnetEvent.Clear();
  activeBoostItemEvent.Clear();
  useBoostItemEvent.Clear();
  activeBossEvent.Clear();
  shakeCameraEvent.Clear();
  activeCoinEvent.Clear();
  boostItemEvent.Clear();
  updateTreasureKeyEvent.Clear();
  showSkipLevelEvent.Clear();
}
