/*
 * Takes a chest from closed to opened, with opened_ and the countdown idleIn_ as its state. Init
 * closes it and starts the countdown, which Update runs down before looping the idle; Open cancels
 * the countdown, fills in the prize and plays the opening, whose completion swaps the cover for
 * the prize. The completion listener is added by Update or Open, whichever first finds the cover's
 * animation state.
 */
#include "home/PopupTreasureItem.h"

#include "core/GameConstant.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/TrackEntry.h"
#include "platform/scene/FieldIO.h"
#include "services/SoundManager.h"

RH_REGISTER_COMPONENT(PopupTreasureItem, RH_FIELD(m_cover), RH_FIELD(m_gift), RH_FIELD(m_giftIcon), RH_FIELD(m_text));

namespace {
rh::GameObject* Child(const rh::GameObject* g, const std::string& path) {
  rh::Transform* t = g ? g->transform()->Find(path) : nullptr;
  return t ? t->gameObject() : nullptr;
}
}  // namespace

void PopupTreasureItem::FindParts() {
  rh::GameObject* me = gameObject();
  // Fills only unset references, so parts assigned in the scene win. Both Init and OnEnable call
  // this, and whichever runs first finds the parts.
  if (!m_cover)
    if (rh::GameObject* g = Child(me, "cover")) m_cover = g->GetComponent<rh::SkeletonGraphic>();
  if (!m_gift) m_gift = Child(me, "fx");
  if (!m_giftIcon)
    if (rh::GameObject* g = Child(me, "fx/icon")) m_giftIcon = g->GetComponent<rh::UIImage>();
  if (!m_text)
    if (rh::GameObject* g = Child(me, "fx/text")) m_text = g->GetComponent<rh::Text>();
}

void PopupTreasureItem::Init() {
  FindParts();
  opened_ = false;
  if (rh::SkeletonGraphic* cover = m_cover.get()) cover->gameObject()->SetActive(true);
  if (rh::GameObject* gift = m_gift.get()) gift->SetActive(false);
  idleIn_ = S_FRAMES_IDLE;
}

void PopupTreasureItem::OnEnable() { FindParts(); }

// Once, as soon as the cover's skeleton exists (it wakes after the chest itself).
void PopupTreasureItem::Listen() {
  if (listener_) return;
  rh::SkeletonGraphic* cover = m_cover.get();
  if (!cover || !cover->animationState()) return;
  // The listener holds a reference and checks it at each call instead of relying on a bare `this`.
  rh::Ref<PopupTreasureItem> self(this);
  listener_ = cover->animationState()->AddListener({.complete = [self](rh::TrackEntry& entry) {
    if (PopupTreasureItem* me = self.get()) me->OnCoverComplete(entry.animationName());
  }});
}

void PopupTreasureItem::OnDestroy() {
  if (rh::SkeletonGraphic* cover = m_cover.get(); cover && cover->animationState() && listener_)
    cover->animationState()->RemoveListener(listener_);
  listener_ = 0;
}

void PopupTreasureItem::Update() {
  Listen();
  // After Init the count goes 2 to 1 and returns, then 1 to 0 and goes on, so the idle starts in
  // the second Update. At -1 nothing is counted.
  if (idleIn_ < 0 || --idleIn_ > 0) return;
  idleIn_ = -1;
  if (opened_) return;
  if (rh::SkeletonGraphic* cover = m_cover.get(); cover && cover->animationState())
    cover->animationState()->SetAnimation(0, ANIM_IDLE, true);
}

void PopupTreasureItem::Open(const rh::Sprite& sprite, int quantity) {
  opened_ = true;
  // A countdown still running would replace the opening with the idle.
  idleIn_ = -1;
  if (rh::UIImage* icon = m_giftIcon.get()) {
    icon->sprite = sprite;
    icon->SetNativeSize();
  }
  if (rh::Text* text = m_text.get()) text->text = quantity > 0 ? "+" + std::to_string(quantity) : "";
  Listen();
  rh::SkeletonGraphic* cover = m_cover.get();
  // The opening is played only with the listener in place, since its completion is what reveals
  // the prize.
  if (cover && cover->animationState() && listener_) cover->animationState()->SetAnimation(0, ANIM_OPEN, false);
  else OnCoverComplete(ANIM_OPEN);  // nothing to play: show the prize at once
}

void PopupTreasureItem::OnCoverComplete(const std::string& animation) {
  // The looping idle also reports completions, and those must not reveal the prize.
  if (animation != ANIM_OPEN) return;
  if (rh::SkeletonGraphic* cover = m_cover.get()) cover->gameObject()->SetActive(false);
  if (rh::GameObject* gift = m_gift.get()) gift->SetActive(true);
  SoundManager::PlaySound(GameConstant::AUDIO_SPIN_WIN);
}
