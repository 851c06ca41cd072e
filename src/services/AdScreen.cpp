/*
 * Builds the advert overlay and the banner strip once, as two hidden canvases, and afterwards only
 * switches them on and off and rewrites their texts. Every frame Update refreshes the bottom inset
 * and, while this object is the local network's presenter, passes the unscaled frame time to the
 * network. ShowAdvert resets the reused widgets and stores the close callback, which the close
 * button runs and HideAdvert drops. Widgets are held as Refs and tested before use, so a presenter
 * call that finds one gone skips it.
 */
#include "services/AdScreen.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/render/Sprites.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/device/Device.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UIImage.h"

RH_REGISTER_COMPONENT(AdScreen);

namespace {

const char* kWatchNotice = "Watch to the end for your reward";
const char* kDoneNotice = "Reward earned! Close to collect it.";

// One point serves as both anchors and the pivot, so `at` is the offset between the same corner of
// parent and child. With {1, 1} and {-40, -40} the child's top right corner sits 40 units in from
// the parent's.
rh::RectTransform* Place(rh::GameObject* g, rh::Vec2 anchor, rh::Vec2 at, rh::Vec2 size) {
  auto* rt = g->AddComponent<rh::RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  return rt;
}

// Anchors at opposite corners with a zero size delta make the child exactly as large as its
// parent, whatever the screen size.
void Stretch(rh::GameObject* g) {
  auto* rt = g->AddComponent<rh::RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
}

// The first of the art's pictures that exists, or a flat shape of `fallback`.
rh::UIImage* Picture(rh::GameObject* g, std::initializer_list<const char*> sprites, rh::Color fallback) {
  auto* img = g->AddComponent<rh::UIImage>();
  // The names are tried in order of preference. When none is found the last assignment leaves the
  // sprite empty, which the test below relies on.
  for (const char* name : sprites)
    if ((img->sprite = rh::Sprites::Find(name))) break;
  if (img->sprite) {
    // A picture with a border is drawn sliced, so its corners keep their shape when the rectangle
    // has other proportions.
    if (img->sprite.data()->border.any()) img->type = rh::ImageType::Sliced;
  } else {
    img->color = fallback;
  }
  return img;
}

rh::Text* Label(rh::GameObject* g, const std::string& text, float size, rh::Color color) {
  auto* t = g->AddComponent<rh::Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  // Texts take no touches, so a press on one reaches the picture behind it.
  t->raycastTarget = false;
  return t;
}

rh::GameObject* Child(const char* name, rh::GameObject* parent) {
  return rh::GameObject::Create(name, parent->transform());
}

rh::GameObject* NewCanvas(const char* name, rh::GameObject* parent, int order) {
  rh::GameObject* g = Child(name, parent);
  g->AddComponent<rh::RectTransform>();
  auto* canvas = g->AddComponent<rh::Canvas>();
  canvas->sortingOrder = order;
  canvas->screenMatchMode = rh::ScreenMatchMode::Expand;  // as the game's screens, so the banner's strip matches them
  return g;
}

const rh::Color kInk{0.17f, 0.13f, 0.25f, 1};
constexpr float kBannerHeight = 150;  // canvas units of the strip at the bottom
const rh::Color kDoneColor{0.13f, 0.5f, 0.24f, 1};

}  // namespace

// The cast gives null when another SDK is installed, so callers must test the result. It is looked
// up on each call because the network can be replaced at run time.
rh::LocalAdNetwork* AdScreen::Network() { return dynamic_cast<rh::LocalAdNetwork*>(&rh::AdMediation::Get()); }

void AdScreen::Awake() {
  BuildAdvert();
  BuildBanner();
  // The place is taken only when it is free, so a second AdScreen does not push out the first.
  if (rh::LocalAdNetwork* net = Network(); net && !net->presenter()) net->SetPresenter(this);
}

void AdScreen::Update() {
  // Done every frame, before the early return, so the inset follows a change of screen size with
  // any network.
  ReserveBannerStrip();
  rh::LocalAdNetwork* net = Network();
  if (!net) return;
  if (!net->presenter()) net->SetPresenter(this);
  // Only the presenter ticks; two AdScreens would otherwise count the same frame twice.
  if (net->presenter() == this) net->Tick(rh::Time::unscaledDeltaTime());
}

void AdScreen::OnDestroy() {
  // The inset is shared state that outlives this object, so it is cleared before any early return.
  rh::SafeArea::SetBottomInset(0);
  rh::LocalAdNetwork* net = Network();
  if (!net || net->presenter() != this) return;
  // Cleared before Close, so the network no longer holds this object when it ends the advert.
  net->SetPresenter(nullptr);
  // Nobody is left to count down or to press close: end the advert rather than leave it hanging.
  if (net->showing()) net->Close();
}

void AdScreen::BuildAdvert() {
  rh::GameObject* root = NewCanvas(kAdvertName, gameObject(), kAdvertSortingOrder);
  m_advert = root;

  // The backdrop takes every touch, so nothing under the advert can be pressed.
  rh::GameObject* backdrop = Child("backdrop", root);
  Stretch(backdrop);
  backdrop->AddComponent<rh::UIImage>()->color = {0.07f, 0.09f, 0.16f, 1};

  rh::GameObject* card = Child("advert", root);
  if (rh::Sprite art = rh::Sprites::Find("popups/advert-card")) {
    Stretch(card);
    auto* img = card->AddComponent<rh::UIImage>();
    img->sprite = art;
    // The art keeps its proportions inside the stretched rectangle, and the backdrop fills what is
    // left over.
    img->preserveAspect = true;
  } else {
    // Without the art: a plain card that still says what it is.
    Place(card, {0.5f, 0.5f}, {0, 0}, {1240, 780});
    Picture(card, {"hud/panel"}, {1.0f, 0.97f, 0.9f, 1});
    rh::GameObject* title = Child("title", card);
    Place(title, {0.5f, 0.5f}, {0, 120}, {1100, 200});
    Label(title, "ROLL HOME", 120, kInk);
    rh::GameObject* message = Child("message", card);
    Place(message, {0.5f, 0.5f}, {0, -80}, {1100, 160});
    Label(message, "Roll, jump and bring the ball home!", 56, kInk);
  }

  rh::GameObject* notice = Child("notice", root);
  Place(notice, {0, 0}, {60, 30}, {880, 90});  // bottom left, clear of the card's own button
  m_notice = Label(notice, kWatchNotice, 44, rh::Color::White());
  m_notice->alignment = rh::TextAnchor::MiddleLeft;
  m_notice->outlineWidth = 4;
  m_notice->outlineColor = kInk;

  rh::GameObject* countdown = Child("countdown", root);
  // The close button covers 40 to 170 units from the right edge (40 + 130), so starting at 180
  // leaves a gap of 10 between the two.
  Place(countdown, {1, 1}, {-180, -30}, {150, 150});
  Picture(countdown, {"popups/advert-ring-back"}, {0.17f, 0.13f, 0.25f, 0.6f})->raycastTarget = false;
  rh::GameObject* ring = Child("ring", countdown);
  Stretch(ring);
  // Without this picture m_ring stays empty and UpdateCountdown skips it; the number of seconds
  // still shows.
  if (rh::Sprite r = rh::Sprites::Find("popups/advert-ring")) {
    rh::UIImage* img = ring->AddComponent<rh::UIImage>();
    img->sprite = r;
    img->type = rh::ImageType::Filled;
    img->fillMethod = rh::FillMethod::Radial360;
    img->fillOrigin = 2;  // from the top, clockwise
    img->raycastTarget = false;
    m_ring = img;
  }
  rh::GameObject* seconds = Child("seconds", countdown);
  Stretch(seconds);
  m_countdownText = Label(seconds, "", 64, rh::Color::White());
  m_countdownText->outlineWidth = 4;
  m_countdownText->outlineColor = kInk;
  // Parent of the ring and the number, so switching it off hides both.
  m_countdown = countdown;

  rh::GameObject* close = Child(kCloseName, root);
  Place(close, {1, 1}, {-40, -40}, {130, 130});
  Picture(close, {"popups/advert-close", "hud/button-close"}, {0.69f, 0.15f, 0.2f, 1});
  // The button works from the moment the advert appears, so the player can leave before the
  // countdown ends.
  close->AddComponent<rh::Button>()->onClick.AddListener(this, &AdScreen::CloseOnclick);

  root->SetActive(false);
}

void AdScreen::BuildBanner() {
  rh::GameObject* root = NewCanvas(kBannerName, gameObject(), kBannerSortingOrder);
  m_banner = root;
  rh::GameObject* strip = Child("banner", root);
  // ReserveBannerStrip uses the same height, so the strip and the space kept free for it change
  // together.
  Place(strip, {0.5f, 0}, {0, 0}, {1100, kBannerHeight});
  Picture(strip, {"hud/banner"}, {0.17f, 0.13f, 0.25f, 0.9f});
  rh::GameObject* icon = Child("icon", strip);
  Place(icon, {0, 0.5f}, {40, 0}, {110, 110});
  Picture(icon, {"items/video-badge"}, {1.0f, 0.8f, 0.2f, 1})->raycastTarget = false;
  rh::GameObject* text = Child("text", strip);
  Place(text, {0.5f, 0.5f}, {60, 0}, {860, 130});
  Label(text, "ROLL HOME - play it free!", 48, rh::Color::White());
  root->SetActive(false);
}

void AdScreen::ShowAdvert(float countdownSeconds, std::function<void()> close) {
  m_close = std::move(close);
  // No real count is -1, so the UpdateCountdown call below writes its number whatever the last
  // advert left behind.
  m_shownSeconds = -1;
  // Must be set before UpdateCountdown, which divides by it.
  m_countdownTotal = countdownSeconds;
  if (rh::Text* t = m_notice.get()) {
    t->text = kWatchNotice;
    t->outlineColor = kInk;
  }
  if (rh::GameObject* c = m_countdown.get()) c->SetActive(true);
  UpdateCountdown(countdownSeconds);
  // Switched on last, so the previous advert's texts are never seen.
  if (rh::GameObject* a = m_advert.get()) a->SetActive(true);
}

void AdScreen::UpdateCountdown(float remainingSeconds) {
  // With 2.5 of 10 seconds left the ring is a quarter full. A total of zero gives an empty ring
  // instead of a division by zero.
  if (rh::UIImage* ring = m_ring.get())
    ring->fillAmount = m_countdownTotal > 0 ? std::clamp(remainingSeconds / m_countdownTotal, 0.0f, 1.0f) : 0;
  // Rounded up, so 2.1 seconds left reads 3 and 0 appears only when the time has run out.
  const int seconds = static_cast<int>(std::ceil(remainingSeconds));
  // Called with every step of the countdown, but the text is rewritten only when the whole number
  // changes.
  if (seconds == m_shownSeconds) return;
  m_shownSeconds = seconds;
  if (rh::Text* t = m_countdownText.get()) t->text = std::to_string(seconds);
}

// The advert itself stays up; it goes when HideAdvert is called.
void AdScreen::CountdownDone() {
  if (rh::GameObject* c = m_countdown.get()) c->SetActive(false);
  if (rh::Text* t = m_notice.get()) {
    t->text = kDoneNotice;
    t->outlineColor = kDoneColor;
  }
}

void AdScreen::HideAdvert() {
  // Dropping the callback makes a later press do nothing and releases whatever it captured.
  m_close = nullptr;
  if (rh::GameObject* a = m_advert.get()) a->SetActive(false);
}

void AdScreen::SetBannerVisible(bool visible) {
  if (rh::GameObject* b = m_banner.get()) b->SetActive(visible);
  // Applied at once, so the screens need not wait for the next Update.
  ReserveBannerStrip();
}

void AdScreen::ReserveBannerStrip() {
  // The screens keep their controls above the strip while it is shown (SafeArea).
  rh::GameObject* b = m_banner.get();
  const rh::Canvas* canvas = b ? b->GetComponent<rh::Canvas>() : nullptr;
  // activeInHierarchy also covers a switched-off parent: a strip that cannot be seen reserves
  // nothing.
  if (!b || !b->activeInHierarchy() || !canvas) {
    rh::SafeArea::SetBottomInset(0);
    return;
  }
  const rh::DeviceInfo& screen = rh::Device::Info();
  // The strip is measured in canvas units, so its height is scaled to the screen: at a factor of
  // 0.5 the 150 units reserve 75.
  const float scale = canvas->ScaleFactorFor(screen.screenWidth, screen.screenHeight);
  rh::SafeArea::SetBottomInset(kBannerHeight * scale);
}

void AdScreen::CloseOnclick() {
  // A copy: closing hides the advert, which drops the stored callback.
  if (std::function<void()> close = m_close) close();
}

std::string AdScreen::countdownText() const {
  const rh::GameObject* c = m_countdown.get();
  const rh::Text* t = m_countdownText.get();
  return c && c->activeSelf() && t ? t->text : std::string();
}
