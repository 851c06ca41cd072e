#include "services/AdScreen.h"

#include <cmath>

#include "platform/render/Sprites.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"

RH_REGISTER_COMPONENT(AdScreen);

namespace {

const char* kWatchNotice = "Watch to the end for your reward";
const char* kDoneNotice = "Reward earned! Close the advert to collect it.";

rh::RectTransform* Place(rh::GameObject* g, rh::Vec2 anchor, rh::Vec2 at, rh::Vec2 size) {
  auto* rt = g->AddComponent<rh::RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  return rt;
}

void Stretch(rh::GameObject* g) {
  auto* rt = g->AddComponent<rh::RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
}

// The art's picture, or a flat shape of `fallback` when the art has none by that name.
rh::UIImage* Picture(rh::GameObject* g, const char* sprite, rh::Color fallback) {
  auto* img = g->AddComponent<rh::UIImage>();
  img->sprite = rh::Sprites::Find(sprite);
  if (img->sprite) {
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
  t->raycastTarget = false;
  return t;
}

rh::GameObject* Child(const char* name, rh::GameObject* parent) {
  return rh::GameObject::Create(name, parent->transform());
}

rh::GameObject* NewCanvas(const char* name, rh::GameObject* parent, int order) {
  rh::GameObject* g = Child(name, parent);
  g->AddComponent<rh::RectTransform>();
  g->AddComponent<rh::Canvas>()->sortingOrder = order;
  return g;
}

const rh::Color kInk{0.17f, 0.13f, 0.25f, 1};
const rh::Color kWatchColor{0.69f, 0.15f, 0.2f, 1};
const rh::Color kDoneColor{0.13f, 0.5f, 0.24f, 1};

}  // namespace

rh::LocalAdNetwork* AdScreen::Network() { return dynamic_cast<rh::LocalAdNetwork*>(&rh::AdMediation::Get()); }

void AdScreen::Awake() {
  BuildAdvert();
  BuildBanner();
  if (rh::LocalAdNetwork* net = Network(); net && !net->presenter()) net->SetPresenter(this);
}

void AdScreen::Update() {
  rh::LocalAdNetwork* net = Network();
  if (!net) return;
  if (!net->presenter()) net->SetPresenter(this);
  if (net->presenter() == this) net->Tick(rh::Time::unscaledDeltaTime());
}

void AdScreen::OnDestroy() {
  rh::LocalAdNetwork* net = Network();
  if (!net || net->presenter() != this) return;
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

  rh::GameObject* panel = Child("advert", root);
  Place(panel, {0.5f, 0.5f}, {0, -20}, {1240, 780});
  Picture(panel, "hud/panel", {1.0f, 0.97f, 0.9f, 1});

  rh::GameObject* art = Child("art", panel);
  Place(art, {0.5f, 0.5f}, {-310, 0}, {520, 460});
  Picture(art, "home/house", {0.95f, 0.55f, 0.25f, 1})->preserveAspect = true;

  rh::GameObject* title = Child("title", panel);
  Place(title, {0.5f, 0.5f}, {250, 220}, {640, 140});
  Label(title, "ROLL HOME", 96, kInk);
  rh::GameObject* message = Child("message", panel);
  Place(message, {0.5f, 0.5f}, {250, 30}, {640, 220});
  Label(message, "Roll, jump and bring the ball home!\nFree to play.", 46, kInk);
  rh::GameObject* notice = Child("notice", panel);
  Place(notice, {0.5f, 0.5f}, {250, -230}, {640, 120});
  m_notice = Label(notice, kWatchNotice, 38, kWatchColor);

  rh::GameObject* countdown = Child("countdown", root);
  Place(countdown, {1, 1}, {-200, -40}, {130, 140});
  m_countdownText = Label(countdown, "", 80, rh::Color::White());
  m_countdownText->outlineWidth = 5;
  m_countdownText->outlineColor = kInk;
  m_countdown = countdown;

  rh::GameObject* close = Child(kCloseName, root);
  Place(close, {1, 1}, {-40, -40}, {140, 140});
  Picture(close, "hud/button-close", {0.69f, 0.15f, 0.2f, 1});
  close->AddComponent<rh::Button>()->onClick.AddListener(this, &AdScreen::CloseOnclick);

  root->SetActive(false);
}

void AdScreen::BuildBanner() {
  rh::GameObject* root = NewCanvas(kBannerName, gameObject(), kBannerSortingOrder);
  m_banner = root;
  rh::GameObject* strip = Child("banner", root);
  Place(strip, {0.5f, 0}, {0, 0}, {1100, 150});
  Picture(strip, "hud/banner", {0.17f, 0.13f, 0.25f, 0.9f});
  rh::GameObject* icon = Child("icon", strip);
  Place(icon, {0, 0.5f}, {40, 0}, {110, 110});
  Picture(icon, "items/video-badge", {1.0f, 0.8f, 0.2f, 1})->raycastTarget = false;
  rh::GameObject* text = Child("text", strip);
  Place(text, {0.5f, 0.5f}, {60, 0}, {860, 130});
  Label(text, "ROLL HOME - play it free!", 48, rh::Color::White());
  root->SetActive(false);
}

void AdScreen::ShowAdvert(float countdownSeconds, std::function<void()> close) {
  m_close = std::move(close);
  m_shownSeconds = -1;
  if (rh::Text* t = m_notice.get()) {
    t->text = kWatchNotice;
    t->color = kWatchColor;
  }
  if (rh::GameObject* c = m_countdown.get()) c->SetActive(true);
  UpdateCountdown(countdownSeconds);
  if (rh::GameObject* a = m_advert.get()) a->SetActive(true);
}

void AdScreen::UpdateCountdown(float remainingSeconds) {
  const int seconds = static_cast<int>(std::ceil(remainingSeconds));
  if (seconds == m_shownSeconds) return;
  m_shownSeconds = seconds;
  if (rh::Text* t = m_countdownText.get()) t->text = std::to_string(seconds);
}

void AdScreen::CountdownDone() {
  if (rh::GameObject* c = m_countdown.get()) c->SetActive(false);
  if (rh::Text* t = m_notice.get()) {
    t->text = kDoneNotice;
    t->color = kDoneColor;
  }
}

void AdScreen::HideAdvert() {
  m_close = nullptr;
  if (rh::GameObject* a = m_advert.get()) a->SetActive(false);
}

void AdScreen::SetBannerVisible(bool visible) {
  if (rh::GameObject* b = m_banner.get()) b->SetActive(visible);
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
