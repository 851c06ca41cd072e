#pragma once
// The hub of the level scene. Everything in a level run passes through it; the numbers live
// in MainModel's level-run fields. Level objects attach to the events when created and detach
// when destroyed.
#include <optional>
#include <string>

#include "core/BoostItems.h"
#include "core/TraceFormats.h"
#include "platform/event/Event.h"
#include "platform/math/Math.h"
#include "platform/render/Sprite.h"
#include "play/TargetType.h"

class GameController {
 public:
  // Events, in declaration order. itemPos is where the item that caused a change was (or
  // absent); direction is the ball's facing when it took it (+1, −1, or 0).
  static inline rh::Event<> levelLoadedEvent{"levelLoadedEvent"};
  static inline rh::Event<> readyEvent{"readyEvent"};
  static inline rh::Event<> readyPlayEvent{"readyPlayEvent"};
  static inline rh::Event<rh::Vec2> finishEvent{"finishEvent"};
  static inline rh::Event<TargetType> updateTargetEvent{"updateTargetEvent"};
  static inline rh::Event<float> updateTargetYCameraEvent{"updateTargetYCameraEvent"};
  static inline rh::Event<> loadMapEvent{"loadMapEvent"};
  static inline rh::Event<int> initUIEvent{"initUIEvent"};
  static inline rh::Event<int, std::optional<rh::Vec3>, int> updatePointEvent{"updatePointEvent"};
  static inline rh::Event<float> updateHealthEvent{"updateHealthEvent"};
  static inline rh::Event<std::optional<rh::Vec2>> loadSavePointEvent{"loadSavePointEvent"};
  static inline rh::Event<> stopPlayerEvent{"stopPlayerEvent"};
  static inline rh::Event<> resumePlayerEvent{"resumePlayerEvent"};
  static inline rh::Event<std::string, bool> triggerEvent{"triggerEvent"};
  static inline rh::Event<int> keyPickupEvent{"keyPickupEvent"};
  static inline rh::Event<std::string, rh::Vec2> keyActiveEvent{"keyActiveEvent"};
  static inline rh::Event<bool> ballHurtEvent{"ballHurtEvent"};
  static inline rh::Event<int> reviveEvent{"reviveEvent"};
  static inline rh::Event<float, float> zoomCameraEvent{"zoomCameraEvent"};
  static inline rh::Event<> activeMagnetEvent{"activeMagnetEvent"};
  // The record type is spelled ::BoostItem here: the command BoostItem() shares its name.
  static inline rh::Event<::BoostItem> activeBoostItemEvent{"activeBoostItemEvent"};
  static inline rh::Event<::BoostItem> useBoostItemEvent{"useBoostItemEvent"};
  static inline rh::Event<rh::Sprite, bool> activeBossEvent{"activeBossEvent"};
  static inline rh::Event<> shakeCameraEvent{"shakeCameraEvent"};
  static inline rh::Event<bool> activeCoinEvent{"activeCoinEvent"};
  static inline rh::Event<> boostItemEvent{"boostItemEvent"};
  static inline rh::Event<int, std::optional<rh::Vec3>, int> updateTreasureKeyEvent{"updateTreasureKeyEvent"};
  static inline rh::Event<bool> showSkipLevelEvent{"showSkipLevelEvent"};

  // Starts a run; the level loader places the level (and calls LevelReady) inside loadMapEvent.
  static void Init();
  // Counts the active objects tagged "star"; a level without any (a boss level) starts at 100.
  static void LevelReady();
  static void Ready();
  static void ReadyPlay();
  static void UpdateTarget(TargetType type);
  static void UpdatePoint(int value, std::optional<rh::Vec3> itemPos, int direction);
  static void UpdateCoin(int value);
  static void UpdateKeyTreasure(int value, std::optional<rh::Vec3> itemPos, int direction);
  // A signed change of health; a dead ball takes no more.
  static void UpdateHealth(int heath);
  static void SavePoint(rh::Vec2 position);
  static void PickupKey(const std::string& key);
  static void RemoveKey(const std::string& key);
  // Raises keyActiveEvent only while a key of that name is held; each raise is a new call,
  // numbered in keyActiveCall, so that one key alone answers it.
  static void ActiveKey(const std::string& key, rh::Vec2 position);
  static inline unsigned keyActiveCall = 0;
  static void DoTrigger(const std::string& key, bool state);
  static void StopPlayer();
  static void ResumePlayer();
  static void Finish(rh::Vec3 finishPoint);
  static void CompleteLevel();
  static void FailLevel();
  static void QuitLevel();
  static void RePlay();
  static void RestartLevel();
  static void Rivive();
  static void UpdateTargetYCamera(float y);
  static void ZoomCamera(float ratio, float time);
  static void ShakeCamera();
  static void ActiveMagnet();
  static void ActiveCoin(bool active);
  static void ActiveBoss(rh::Sprite avatar, bool activeItem);
  static void ActiveBoostItem(::BoostItem item);
  static void UseBoostItem(::BoostItem item);
  static void BoostItem();
  static void ShowSkipLevel(bool active);

  // Detaches every handler of every event (tests).
  static void ClearAllEvents();
};
