/*
 * Shows the popups one at a time and queues requests that arrive while one is up. A request opens
 * its root at once or waits in m_queue; closing shrinks the panel, and CloseFinished then hides
 * the root and opens the next request, or gives the screen back through ShowMainUI. m_prev holds
 * what is open, including a popup still shrinking, and closing_ marks those that are shrinking.
 * The back key works through the top popup's own close button.
 */
#include "home/PopupManager.h"

#include <algorithm>

#include "core/MainController.h"
#include "home/PopupDailyReward.h"
#include "home/PopupStore.h"
#include "home/ThemeUI.h"
#include "platform/app/Input.h"
#include "platform/scene/FieldIO.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Clickable.h"
#include "services/AdsManager.h"

RH_REGISTER_COMPONENT(PopupManager, RH_FIELD(m_store), RH_FIELD(m_dailyReward), RH_FIELD(m_luckySpin),
                      RH_FIELD(m_rateUs), RH_FIELD(m_unlockSkin), RH_FIELD(m_treasure), RH_FIELD(m_shop));

namespace {
// The open and close animations scale this child, not the root. A root without a "panel" still
// works, but appears and vanishes at once.
rh::Transform* PanelOf(rh::GameObject* root) { return root ? root->transform()->Find("panel") : nullptr; }

bool Contains(const std::vector<rh::Ref<rh::GameObject>>& list, const rh::GameObject* g) {
  return std::any_of(list.begin(), list.end(), [g](const auto& r) { return r.get() == g; });
}

void Remove(std::vector<rh::Ref<rh::GameObject>>& list, const rh::GameObject* g) {
  list.erase(std::remove_if(list.begin(), list.end(), [g](const auto& r) { return r.get() == g || !r.get(); }),
             list.end());
}
}  // namespace

void PopupManager::Awake() {
  subs_.Add(MainController::openPopupEvent, this, &PopupManager::OnOpenPopup);
  subs_.Add(MainController::closePopupEvent, this, &PopupManager::OnClosePopup);
  subs_.Add(MainController::showDailyRewardEvent, this, &PopupManager::OnShowDailyReward);
}

void PopupManager::Update() {
  if (rh::Input::GetKeyDown(rh::Key::Escape) && !AdsManager::AdvertOnScreen()) Back();
}

namespace {
// The close control of what is shown under `root`: the last one drawn (the top-most) that is
// shown, responds, and would get a finger put on it.
rh::Button* CloseControlOf(rh::GameObject* root) {
  // Names must match exactly: a close button called anything else is invisible to the back key.
  static const char* const kNames[] = {"button-close", "button-back", "button-exit", "button-no-thank", "button-got"};
  rh::Button* found = nullptr;
  for (rh::Button* b : root->GetComponentsInChildren<rh::Button>(false)) {
    const std::string& name = b->gameObject()->name();
    if (std::none_of(std::begin(kNames), std::end(kNames), [&](const char* n) { return name == n; })) continue;
    if (b->isActiveAndEnabled() && b->IsInteractable() && rh::TapReaches(b->gameObject())) found = b;
  }
  return found;
}
}  // namespace

// Popups already shrinking are skipped, so a second press can't close the same one again. Clicking
// the real button, instead of closing the root directly, runs whatever that button's handler does
// first, such as stopping a wheel. Returns false when there is nothing to close or no control can
// be reached.
bool PopupManager::Back() {
  rh::GameObject* top = nullptr;
  for (auto it = m_prev.rbegin(); it != m_prev.rend() && !top; ++it)
    if (it->get() && !Contains(closing_, it->get())) top = it->get();
  if (!top)  // the room editor, when it is open
    if (ThemeUI* editor = gameObject()->GetComponentInChildren<ThemeUI>(false))
      if (rh::GameObject* container = editor->m_container.get(); container && container->activeInHierarchy())
        top = container;
  if (!top) return false;
  rh::Button* close = CloseControlOf(top);
  if (!close) return false;
  close->OnPointerClick({});
  return true;
}

rh::GameObject* PopupManager::RootOf(PopupType type) const {
  switch (type) {
    case PopupType::Store: return m_store.get();
    case PopupType::DailyReward: return m_dailyReward.get();
    case PopupType::LuckySpin: return m_luckySpin.get();
    case PopupType::RateUs: return m_rateUs.get();
    case PopupType::UnlockSkin: return m_unlockSkin.get();
    case PopupType::Treasure: return m_treasure.get();
    case PopupType::Shop: return m_shop.get();
  }
  return nullptr;
}

// Stays true during the closing animation, because the root leaves m_prev only in CloseFinished.
bool PopupManager::IsOpen(PopupType type) const {
  rh::GameObject* root = RootOf(type);
  return root && Contains(m_prev, root);
}

void PopupManager::OnOpenPopup(PopupType type, std::optional<std::string> data) {
  Remove(m_prev, nullptr);  // forget roots destroyed meanwhile
  // A popup that is still shrinking also counts as open, so a request made then waits for
  // CloseFinished. Repeats aren't merged: asking for the open popup again shows it once more after
  // it closes.
  if (m_prev.empty()) OpenPopup({type, std::move(data)});
  else m_queue.push_back({type, std::move(data)});
}

void PopupManager::OpenPopup(PopupData request) {
  // A request whose root is unset or gone is dropped and the next one tried, so it can't block
  // those queued behind it.
  for (;;) {
    if (rh::GameObject* root = RootOf(request.pType)) {
      // The store lists what the catalogue it is handed says.
      if (request.pType == PopupType::Store && request.data)
        if (PopupStore* store = root->GetComponentInChildren<PopupStore>(true)) store->Init(*request.data);
      root->SetActive(true);
      if (rh::Transform* panel = PanelOf(root)) {
        // A leftover closing tween would keep pulling the scale back to zero.
        rh::KillTweens(panel);
        panel->SetLocalScale({0, 0, 1});
        rh::DOScale(panel, 1.0f, S_TIME_SCALE).SetEase(rh::Ease::OutBack);
      }
      m_prev.emplace_back(root);
      return;
    }
    if (!m_prev.empty()) return;
    if (m_queue.empty()) break;
    request = std::move(m_queue.front());
    m_queue.pop_front();
  }
  // Nothing could open. The home screen hides its controls for every request (it may hear of
  // this one after us), so they come back a frame later, if still nothing is open then.
  StopCoroutine(handBack_);
  handBack_ = StartCoroutine(HandBackIfIdle());
}

rh::Routine PopupManager::HandBackIfIdle() {
  co_await rh::NextFrame();
  Remove(m_prev, nullptr);
  // If a popup opened during that frame, the controls stay hidden and CloseFinished brings them
  // back later.
  if (m_prev.empty() && m_queue.empty()) MainController::ShowMainUI();
}

void PopupManager::OnClosePopup(PopupType type) {
  rh::GameObject* root = RootOf(type);
  // Only an open popup closes, and only once.
  if (!root || !Contains(m_prev, root) || Contains(closing_, root)) return;
  closing_.emplace_back(root);
  rh::Ref<PopupManager> self(this);
  rh::Ref<rh::GameObject> rootRef(root);
  rh::Transform* panel = PanelOf(root);
  if (!panel) {
    CloseFinished(rootRef);
    return;
  }
  rh::KillTweens(panel);
  // Closing may interrupt the opening animation, so the panel is set to full size and shrinks from
  // there.
  panel->SetLocalScale({1, 1, 1});
  rh::DOScale(panel, 0.0f, S_TIME_SCALE).SetEase(rh::Ease::InBack).OnComplete([self, rootRef] {
    if (PopupManager* m = self.get()) m->CloseFinished(rootRef);
  });
}

// With A open and B queued, closing A opens B without showing the main screen in between; that
// returns after B closes. The root is hidden and removed from both lists first, so m_prev is empty
// when the next popup opens. If the root was destroyed during the animation, Remove still clears
// its dead entry.
void PopupManager::CloseFinished(rh::Ref<rh::GameObject> rootRef) {
  rh::GameObject* root = rootRef.get();
  if (root) root->SetActive(false);
  Remove(closing_, root);
  Remove(m_prev, root);
  if (!m_prev.empty()) return;
  if (m_queue.empty()) {
    MainController::ShowMainUI();
    return;
  }
  // The request is taken off the queue before opening, since OpenPopup itself pulls from the front
  // when a root is missing.
  PopupData next = std::move(m_queue.front());
  m_queue.pop_front();
  OpenPopup(std::move(next));
}

void PopupManager::OnShowDailyReward() {
  rh::GameObject* root = m_dailyReward.get();
  PopupDailyReward* daily = root ? root->GetComponent<PopupDailyReward>() : nullptr;
  // Going through the hub, not straight to OpenPopup here, lets the other listeners of the event
  // hear of it, and the request queues like any other.
  if (daily && daily->HasReward()) MainController::OpenPopup(PopupType::DailyReward);
}
