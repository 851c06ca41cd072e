/*
 * Carries commands from the screens to MainModel and announces the outcome through events.
 * Commands that alter the profile let the model update and save first, so handlers already see the
 * new values; others only raise an event. Work belonging to higher layers goes through hooks,
 * which are tested for null before each call.
 */
#include "core/MainController.h"

#include "core/MainModel.h"
#include "platform/scene/Scene.h"

void MainController::LoadConfig(const std::string& storeConfig) { MainModel::LoadConfig(storeConfig); }

bool MainController::ConfigLoaded() {
  if (MainModel::configLoaded) return true;
  // A game started from any other scene goes through loading first.
  rh::SceneManager::LoadScene("Loading");
  return false;
}

// Announces the present state without changing the profile, so listeners can draw themselves from
// it. The old skin is given as 0 because no switch took place.
void MainController::UpdateUI() {
  changeSkinEvent.Raise(0, MainModel::currentSkin);
  updateLevelResultEvent.Raise(MainModel::levelResult);
  updateHeartEvent.Raise(MainModel::totalHeart, std::nullopt);
  updateSpinCountEvent.Raise();
  updateKeyTreasureEvent.Raise();
  TrySkinUI(MainModel::GetRandomSkin());
}

void MainController::OpenPopup(PopupType type) {
  std::optional<std::string> data;
  if (type == PopupType::Store) data = MainModel::storeConfig;
  openPopupEvent.Raise(type, data);
}

void MainController::ClosePopup(PopupType type) { closePopupEvent.Raise(type); }

void MainController::ShowMainUI() { showMainUIEvent.Raise(); }

// A negative amount spends coins. The event carries the new balance, not the change.
void MainController::UpdateCoin(int coin) {
  MainModel::UpdateTotalCoin(coin);
  updateCoinEvent.Raise(MainModel::totalCoin);
}

void MainController::UpdateHeart(int heart, std::optional<rh::Vec3> itemPos) {
  MainModel::UpdateHeart(heart);
  updateHeartEvent.Raise(MainModel::totalHeart, itemPos);
}

void MainController::BuyCoinSkin(int coin, int skin) {
  // This test is what refuses a purchase: the model clamps the balance at 0, so without it 100
  // coins would buy a skin costing 300.
  if (MainModel::totalCoin < coin) return;
  MainModel::Transaction purchase;  // the skin and its price, saved together
  MainModel::BuySkin(skin);
  // The transaction is still open while this and the next event are raised, so saves made by their
  // handlers fall within the same batch.
  UpdateCoin(-coin);
  updateStoreSkinEvent.Raise(skin);
  if (hooks.skinUnlocked) hooks.skinUnlocked(skin);
}

void MainController::SelectSkin(int skin) {
  // Read before the overwrite, since handlers receive both the old and the new skin.
  const int old = MainModel::currentSkin;
  MainModel::currentSkin = skin;
  // Saved at once: a phone may end the app without a quit.
  MainModel::SaveAllInfo();
  changeSkinEvent.Raise(old, skin);
  updateStoreSkinEvent.Raise(skin);
}

// Really selects and saves the skin, unlike TrySkinUI, which only raises an event.
void MainController::TrySkin(int skin) {
  SelectSkin(skin);
  if (hooks.skinTried) hooks.skinTried(skin);
}

void MainController::TrySkinUI(int skin) { trySkinUIEvent.Raise(skin); }

void MainController::ClaimX2DailyReward() { claimX2DailyRewardEvent.Raise(); }

void MainController::CheckAndShowDailyReward() { showDailyRewardEvent.Raise(); }

void MainController::ShowNoVideoReward() { noVideoRewardEvent.Raise(); }

// GetMapLevel is the stored level plus one, so storing it marks the current level as completed.
// With 4 stored, 5 is written and the next read gives 6.
void MainController::SkipLevel() {
  MainModel::SaveMapLevel(MainModel::GetMapLevel());
  if (hooks.openSceneLevel) hooks.openSceneLevel();
}

// Without a level result the count is 0, yet the bonus and reset events still go out.
void MainController::X2LevelReward() {
  // Credits the run's coin count twice in all (here and in BonusCoin); the notice shows it once.
  const int coin = MainModel::levelResult ? MainModel::levelResult->coin : 0;
  MainModel::Transaction bonus;  // both halves, saved together
  MainModel::UpdateTotalCoin(coin);
  BonusCoin(coin);
  resetUiEvent.Raise();
}

// The event carries the amount added. updateCoinEvent is not raised, so listeners to the balance
// hear nothing from here.
void MainController::BonusCoin(int coin) {
  MainModel::UpdateTotalCoin(coin);
  bonusCoinEvent.Raise(coin);
}

void MainController::BonusHeart(int heart) {
  MainModel::UpdateHeart(heart);
  bonusHeartEvent.Raise(heart);
}

void MainController::ActiveLoading(bool active) { activeLoadingEvent.Raise(active); }

void MainController::UpdateSpin(int quantity) {
  MainModel::spinQuatity = MainModel::AddClamped(MainModel::spinQuatity, quantity);
  MainModel::SaveAllInfo();
  updateSpinCountEvent.Raise();
}

void MainController::DoLuckySpin() { doLuckySpinRequestEvent.Raise(); }

// The event has no value; handlers read the new count from MainModel.
void MainController::UpdateKeyTreasure(int key) {
  MainModel::UpdateKeyTreasure(key);
  updateKeyTreasureEvent.Raise();
}

void MainController::EditTheme(bool edit) { editThemeEvent.Raise(edit); }

void MainController::UnlockTheme() { unlockThemeEvent.Raise(); }

// The list is kept by hand, so a new event must be added here too. Hooks stay set.
void MainController::ClearAllEvents() {
  openPopupEvent.Clear();
  closePopupEvent.Clear();
  showMainUIEvent.Clear();
  updateCoinEvent.Clear();
  updateHeartEvent.Clear();
  updateStoreSkinEvent.Clear();
  changeSkinEvent.Clear();
  updateLevelResultEvent.Clear();
  claimX2DailyRewardEvent.Clear();
  showDailyRewardEvent.Clear();
  noVideoRewardEvent.Clear();
  bonusHeartEvent.Clear();
  bonusCoinEvent.Clear();
  resetUiEvent.Clear();
  activeLoadingEvent.Clear();
  trySkinUIEvent.Clear();
  updateSpinCountEvent.Clear();
  doLuckySpinRequestEvent.Clear();
  updateKeyTreasureEvent.Clear();
  editThemeEvent.Clear();
  unlockThemeEvent.Clear();
}
