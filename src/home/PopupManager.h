#pragma once
// Shows the home screen's popups one at a time: a request while one is open (or closing)
// waits in a queue; each popup's "panel" child scales in when it opens and out when it
// closes; when the last one has closed and nothing waits, the home screen gets its controls
// back (MainController::ShowMainUI).
//
// The back key (the phone's back button, Escape on a desktop) closes what is on top by its
// own rule: it presses the top popup's close control (a shown "button-close" or "button-back",
// or over a result panel its "button-no-thank" or "button-got"), or the room editor's
// "button-exit", only when a finger could press it there too. A popup whose close control is
// hidden (the treasure while keys are left) stays; with nothing open, back does nothing.
//
// A type without a root in this scene is skipped: the queue goes on, and when nothing ends
// up open the home screen gets its controls back all the same.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/PopupType.h"
#include "home/PopupData.h"
#include "platform/event/Subscriptions.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

class PopupManager : public rh::Component {
 public:
  RH_COMPONENT_TYPE(PopupManager)

  static constexpr float S_TIME_SCALE = 0.25f;  // seconds of the panel's scale in and out

  rh::Ref<rh::GameObject> m_store;
  rh::Ref<rh::GameObject> m_dailyReward;
  rh::Ref<rh::GameObject> m_luckySpin;
  rh::Ref<rh::GameObject> m_rateUs;
  rh::Ref<rh::GameObject> m_unlockSkin;
  rh::Ref<rh::GameObject> m_treasure;
  rh::Ref<rh::GameObject> m_shop;
  std::deque<PopupData> m_queue;             // waiting requests, oldest first
  std::vector<rh::Ref<rh::GameObject>> m_prev;  // popups open now (closing ones included)

  void OnOpenPopup(PopupType type, std::optional<std::string> data);
  void OnClosePopup(PopupType type);
  void OnShowDailyReward();

  // The root of a popup type in this scene, or null.
  rh::GameObject* RootOf(PopupType type) const;
  bool IsOpen(PopupType type) const;

  void Awake() override;
  void Update() override;

  // What the back key does; true when it pressed a control.
  bool Back();

 private:
  rh::Subscriptions subs_;
  // Opens the request, or when its root is missing the next one that can open.
  void OpenPopup(PopupData request);
  void CloseFinished(rh::Ref<rh::GameObject> root);
  rh::Routine HandBackIfIdle();
  std::vector<rh::Ref<rh::GameObject>> closing_;
  rh::RoutineHandle handBack_;
};
