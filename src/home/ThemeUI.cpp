/*
 * Runs a decoration editor around three pieces of state keyed by slot name: the previewed choices,
 * the owned choices and, for the current slot, a copy of its prices. Start fills them from the
 * catalogue and the preference store, and an opening event shows the panels and lists the current
 * slot's pictures a few frames later. A click on a picture changes the preview, from which the
 * room node, the check marks, the notices and the buttons are then brought up to date. Saving
 * writes the preview to the store, while leaving reloads the previews from it, which drops what
 * was not saved. Purchases and advert rewards meet in Unlock, which extends the owned list without
 * saving the choice.
 */
#include "home/ThemeUI.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/GameConstant.h"
#include "core/GameUtils.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/Template.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UiMethods.h"
#include "platform/ui/UiTweens.h"
#include "services/AdsManager.h"
#include "services/SoundManager.h"
#include "services/TrackingManager.h"
#include "startup/GameAssetManager.h"

RH_REGISTER_COMPONENT(ThemeUI, RH_FIELD(m_configText), RH_FIELD(m_container), RH_FIELD(m_notice),
                      RH_FIELD(m_control), RH_FIELD(m_panelItems), RH_FIELD(m_panelItemsDetail),
                      RH_FIELD(m_itemsDetailContent), RH_FIELD(m_buttonNothing), RH_FIELD(m_showItemArrow),
                      RH_FIELD(m_showItemDetailArrow), RH_FIELD(m_decoObjects), RH_FIELD(m_items),
                      RH_FIELD(m_itemTemplates), RH_FIELD(m_spritesWall), RH_FIELD(m_spritesBed),
                      RH_FIELD(m_spritesCurtains), RH_FIELD(m_spritesDeco), RH_FIELD(m_spritesDecoLeft),
                      RH_FIELD(m_spritesDecoRight), RH_FIELD(m_spritesPaint));
RH_UI_METHOD(ThemeUI, ItemOnclick);
RH_UI_METHOD(ThemeUI, ItemDetailOnclick);
RH_UI_METHOD(ThemeUI, NoneOnclick);
RH_UI_METHOD(ThemeUI, SelectDecoOnclick);
RH_UI_METHOD(ThemeUI, BuyDecoOnclick);
RH_UI_METHOD(ThemeUI, GetDecoOnclick);
RH_UI_METHOD(ThemeUI, ShowItemOnclick);
RH_UI_METHOD(ThemeUI, ShowPanelDetailOnclick);
RH_UI_METHOD(ThemeUI, ExitOnclick);

namespace {

using Json = nlohmann::json;

void Click() { SoundManager::PlaySound(GameConstant::AUDIO_CLICK); }

// Parts may be absent from the scene, so a null object is skipped here and callers pass lookups
// straight in.
void Show(rh::GameObject* g, bool on) {
  if (g) g->SetActive(on);
}

// The path may run through several levels, and a null parent gives null, so lookups can be chained
// without checks.
rh::GameObject* Child(const rh::GameObject* g, const std::string& path) {
  rh::Transform* t = g ? g->transform()->Find(path) : nullptr;
  return t ? t->gameObject() : nullptr;
}

void SetAlpha(rh::UIImage* image, float alpha) {
  if (image) image->color.a = alpha;
}

// A room picture shows its sprite at full opacity, or nothing at all.
void PutSprite(rh::UIImage* image, const rh::Sprite& sprite) {
  if (!image) return;
  image->sprite = sprite;
  SetAlpha(image, sprite ? 1.0f : 0.0f);
}

// A choice's picture at its own proportions, shrunk to fit its item (room pictures are large).
void FitInside(rh::UIImage* image, const rh::GameObject* item) {
  // Native size comes first because the scale is worked out from the picture's own dimensions. The
  // room is 80% of the item: in a 200 x 200 item a 400 x 320 picture gets min(1, 160/400, 160/320)
  // = 0.4 and shows at 160 x 128, while a 100 x 100 picture keeps scale 1.
  image->SetNativeSize();
  rh::RectTransform* own = image->rectTransform();
  rh::RectTransform* box = rh::RectOf(item);
  if (!own || !box) return;
  const rh::Vec2 size = own->size(), room = box->size() * 0.8f;
  // An empty picture would otherwise divide by zero below.
  if (size.x <= 0 || size.y <= 0) return;
  const float k = std::min({1.0f, room.x / size.x, room.y / size.y});
  image->transform()->SetLocalScale({k, k, 1});
}

// The catalogue text: the field itself when it holds JSON, else a text of the home bundle.
std::optional<std::string> CatalogueText(const std::string& field) {
  // Leading blanks are skipped before looking for '{', so indented JSON still counts as the
  // catalogue itself. A value such as "decor" goes on to the bundle lookup.
  const size_t first = field.find_first_not_of(" \t\r\n");
  if (first != std::string::npos && field[first] == '{') return field;
  GameAssetManager* assets = GameAssetManager::api.get();
  if (!assets || !assets->m_bundleSceneMain) return std::nullopt;
  const rh::Bundle& bundle = *assets->m_bundleSceneMain;
  // With exceptions turned off, a broken manifest yields a discarded value, which fails the
  // is_object test and ends as a missing catalogue.
  const Json manifest = Json::parse(bundle.Text("manifest.json"), nullptr, false);
  if (!manifest.is_object() || !manifest.contains("texts") || !manifest["texts"].is_object()) return std::nullopt;
  // The manifest maps the text's name to an entry of the bundle. Both steps must succeed: the name
  // has to be listed as a string and the bundle has to hold that entry.
  auto entry = manifest["texts"].find(field);
  if (entry == manifest["texts"].end() || !entry->is_string() || !bundle.Has(entry->get<std::string>()))
    return std::nullopt;
  return std::string(bundle.Text(entry->get<std::string>()));
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void ThemeUI::Awake() {
  // configOk_ is still false until Start has read the catalogue, so an opening event that arrives
  // before then takes the closing path in OnShow.
  subs_.Add(MainController::editThemeEvent, this, &ThemeUI::OnShow);
  subs_.Add(MainController::unlockThemeEvent, this, &ThemeUI::OnUnlock);
  OnShow(false);
}

// The unlocked lists, the saved choices and the room are set up whether or not the catalogue was
// read. A failure leaves configOk_ false, which keeps the editor closed but not the room empty.
void ThemeUI::Start() {
  if (std::optional<std::string> text = CatalogueText(m_configText)) {
    if (std::optional<ThemeInfo> parsed = ThemeInfo::Parse(*text)) {
      m_config = std::move(*parsed);
      configOk_ = true;
    }
  } else {
    std::fprintf(stderr, "error: decoration catalogue '%s' is missing; the room editor stays closed\n",
                 m_configText.c_str());
  }
  m_unlocked.clear();
  for (const DecorSlot& slot : kDecorSlots) m_unlocked[slot.name] = ThemeRules::LoadUnlocked(slot);
  LoadSelected();
  DrawAll(true);
  m_isShowPanelItems = false;
  m_isShowPanelDetail = false;
}

// Replaces the previews of all slots with the saved choices, so calling it also discards unsaved
// previews. It leaves an entry for each slot, which later lookups in m_selected rely on.
void ThemeUI::LoadSelected() {
  for (const DecorSlot& slot : kDecorSlots) m_selected[slot.name] = ThemeRules::SavedChoice(slot);
}

// ---------------------------------------------------------------- lookups

const DecorSlot* ThemeUI::CurrentSlot() const {
  rh::GameObject* item = m_currentItem.get();
  return item ? ThemeRules::FindSlot(item->name()) : nullptr;
}

rh::GameObject* ThemeUI::RoomNode(const std::string& slot) const {
  for (const auto& r : m_decoObjects)
    if (rh::GameObject* g = r.get(); g && g->name() == slot) return g;
  return nullptr;
}

rh::GameObject* ThemeUI::ItemOf(const std::string& slot) const {
  for (const auto& r : m_items)
    if (rh::GameObject* g = r.get(); g && g->name() == slot) return g;
  return nullptr;
}

rh::GameObject* ThemeUI::TemplateOf(const std::string& slot) const {
  for (const auto& r : m_itemTemplates)
    if (rh::GameObject* g = r.get(); g && g->name() == slot) return g;
  return nullptr;
}

// Paint is the fallback, so a slot added to kDecorSlots needs its own line here or it would list
// the paint pictures.
const std::vector<rh::Sprite>& ThemeUI::SpritesOf(const DecorSlot& slot) const {
  const std::string name = slot.name;
  if (name == "wall") return m_spritesWall;
  if (name == "bed") return m_spritesBed;
  if (name == "curtains") return m_spritesCurtains;
  if (name == "deco") return m_spritesDeco;
  if (name == "deco-left") return m_spritesDecoLeft;
  if (name == "deco-right") return m_spritesDecoRight;
  return m_spritesPaint;
}

// ---------------------------------------------------------------- the room

void ThemeUI::DrawNode(const DecorSlot& slot, const std::string& choice, bool reset) {
  rh::GameObject* node = RoomNode(slot.name);
  if (!node) return;
  const rh::Sprite sprite = ThemeRules::FindChoice(SpritesOf(slot), choice);
  const std::string name = slot.name;
  if (name == "curtains") {
    // Both halves show the same picture, as wide as the picture; their height comes from the
    // node when they stretch with it, else from the picture.
    for (const char* half : {"curtains-left", "curtains-right"}) {
      rh::GameObject* g = Child(node, half);
      rh::UIImage* image = g ? g->GetComponent<rh::UIImage>() : nullptr;
      PutSprite(image, sprite);
      rh::RectTransform* rt = image ? image->rectTransform() : nullptr;
      if (rt && sprite) {
        const rh::Vec2 native = image->nativeSize();
        // On a stretched half the height set here is added to the height taken from the anchors,
        // so it must be 0. On a fixed half it is the whole height.
        const bool stretches = rt->anchorMin().y != rt->anchorMax().y;
        rt->SetSizeDelta({native.x, stretches ? 0.0f : native.y});
      }
    }
  } else if (rh::UIImage* image = node->GetComponent<rh::UIImage>()) {
    PutSprite(image, sprite);
    // The wall keeps the size given by its node; the other pictures take their own.
    if (sprite && name != "wall") image->SetNativeSize();
  }
  if (reset) {
    // The fold is stopped before the scale is restored, otherwise it would go on shrinking the
    // node after the reset.
    rh::KillTweens(node->transform());
    node->transform()->SetLocalScale({1, 1, 1});
  }
}

void ThemeUI::DrawAll(bool reset) {
  for (const DecorSlot& slot : kDecorSlots) DrawNode(slot, m_selected[slot.name], reset);
}

// ---------------------------------------------------------------- open and close

void ThemeUI::OnShow(bool show) {
  // A request to open without a readable catalogue is handled as a close, so the home screen gets
  // its controls back instead of waiting for an editor that does not appear.
  if (!show || !configOk_) {
    // A fill still waiting for its frames must not run on a closed editor.
    StopCoroutine(opening_);
    Show(m_container.get(), false);
    MainController::ShowMainUI();
    return;
  }
  Show(m_container.get(), true);
  // The flags are cleared first because the two panel methods return early when the state already
  // matches, and the panels would then not slide in.
  m_isShowPanelItems = false;
  m_isShowPanelDetail = false;
  ShowItemPanel(true);
  ShowDetailPanel(true);
  LoadSelected();
  // The slot edited last time stays current; "deco" is the start when there is none yet.
  if (!CurrentSlot()) m_currentItem = ItemOf("deco");
  StopCoroutine(opening_);
  opening_ = StartCoroutine(FillAfterOpen());
}

// The notices can be hidden without comparing, since OnShow has just reloaded the saved choices.
// ListChoices refreshes the controls itself but returns early without a slot or a list, so the
// last call covers that case.
rh::Routine ThemeUI::FillAfterOpen() {
  for (int i = 0; i < S_FRAMES_OPEN; ++i) co_await rh::NextFrame();
  Show(m_notice.get(), false);
  ShowSlotAlphas();
  for (const auto& r : m_items) Show(Child(r.get(), "notice"), false);
  ListChoices();
  DrawAll(true);
  RefreshControls();
}

void ThemeUI::ExitOnclick() {
  Click();
  StopCoroutine(exiting_);
  // A second click stops the first exit and starts its wait again, so two exits do not run side by
  // side.
  exiting_ = StartCoroutine(Exit());
}

rh::Routine ThemeUI::Exit() {
  // The wait equals the length of the slide, so the container is hidden after the panels have
  // gone. With both panels already in, one frame is enough.
  if (m_isShowPanelItems || m_isShowPanelDetail) {
    ShowItemPanel(false);
    ShowDetailPanel(false);
    co_await rh::Wait(S_TIME_SLIDE);
  } else {
    co_await rh::NextFrame();
  }
  // The previews are dropped before the redraw, which draws from m_selected. A pending advert
  // unlock is left alone.
  LoadSelected();
  DrawAll(true);
  for (const auto& r : m_items) Show(Child(r.get(), "notice"), false);
  OnShow(false);
}

// ---------------------------------------------------------------- slots and choices

void ThemeUI::ShowSlotAlphas() {
  for (const auto& r : m_items)
    if (rh::GameObject* g = r.get()) SetAlpha(g->GetComponent<rh::UIImage>(), g == m_currentItem.get() ? 1.0f : 0.5f);
}

void ThemeUI::ItemOnclick(rh::GameObject* item) {
  Click();
  // A click on the current slot does nothing more, so its list is not rebuilt.
  if (!item || item == m_currentItem.get() || !ThemeRules::FindSlot(item->name())) return;
  ShowDetailPanel(true);
  // The current item has to change before the next two calls, which both read it.
  m_currentItem = item;
  ShowSlotAlphas();
  ListChoices();
  if (rh::GameObject* node = RoomNode(item->name())) rh::DOShakeScale(node->transform(), 0.2f, 1, 10, 90, true);
}

// Rebuilds the list for the current slot and loads that slot's prices, which RefreshControls and
// BuyDecoOnclick depend on. It must therefore run after each change of slot.
void ThemeUI::ListChoices() {
  const DecorSlot* slot = CurrentSlot();
  rh::Transform* content = m_itemsDetailContent.get();
  if (!slot || !content) return;
  for (size_t i = 0; i < content->childCount(); ++i) {
    rh::GameObject* g = content->GetChild(i)->gameObject();
    // Items destroyed earlier in the same frame are still among the children and are passed over.
    if (g->name() == "nothing" || g->isDestroyed()) continue;
    g->SetActive(false);  // out of the layout at once; gone at the end of the frame
    rh::Destroy(g);
  }
  // The stored check marks belong to the items just removed, so the map is emptied before it is
  // filled again.
  m_currentItemsDetail.clear();
  const std::string& previewed = m_selected[slot->name];
  Show(Child(m_buttonNothing.get(), "check"), previewed.empty());
  Show(m_buttonNothing.get(), slot->nothingAllowed);
  m_decoInfoSelected = m_config.ForKey(slot->catalogueKey);

  rh::GameObject* templ = TemplateOf(slot->name);
  const bool curtains = std::string(slot->name) == "curtains";
  for (const rh::Sprite& sprite : SpritesOf(*slot)) {
    if (!templ || !sprite) continue;
    rh::GameObject* item = rh::Instantiate(templ, content);
    if (!item) continue;
    const std::string name = ThemeRules::ChoiceName(sprite);
    // The item's name is the choice itself: ItemDetailOnclick reads it back as the new preview.
    item->SetName(name);
    item->transform()->SetLocalPosition({0, 0, 0});
    item->transform()->SetLocalScale({1, 1, 1});
    item->SetActive(true);
    if (curtains) {
      for (const char* half : {"Image-left", "Image-right"})
        if (rh::GameObject* g = Child(item, half))
          if (auto* image = g->GetComponent<rh::UIImage>()) image->sprite = sprite;
    } else if (rh::GameObject* g = Child(item, "Image")) {
      if (auto* image = g->GetComponent<rh::UIImage>()) {
        image->sprite = sprite;
        FitInside(image, item);
      }
    }
    rh::GameObject* check = Child(item, "check");
    Show(check, name == previewed);
    m_currentItemsDetail[name] = check;
    if (auto* button = item->GetComponent<rh::Button>()) {
      // The listener holds a reference that can go empty instead of a bare pointer, so a click
      // that outlives its item is ignored.
      rh::Ref<rh::GameObject> ref(item);
      button->onClick.AddListener(this, [this, ref] {
        if (rh::GameObject* g = ref.get()) ItemDetailOnclick(g);
      });
    }
  }
  RefreshControls();
}

// A null item stands for the empty choice.
void ThemeUI::NoneOnclick() { ItemDetailOnclick(nullptr); }

void ThemeUI::ItemDetailOnclick(rh::GameObject* item) {
  Click();
  const DecorSlot* slot = CurrentSlot();
  if (!slot) return;
  rh::GameObject* node = RoomNode(slot->name);
  if (!node) return;
  // This is a reference into m_selected, so the old check mark has to be hidden before the
  // assignment below overwrites the name it is found by. Clicking the choice already previewed
  // hides its mark and shows it again.
  std::string& previewed = m_selected[slot->name];
  if (!previewed.empty())
    if (auto it = m_currentItemsDetail.find(previewed); it != m_currentItemsDetail.end()) Show(it->second.get(), false);
  previewed = item ? item->name() : "";
  const bool nothing = previewed.empty();
  Show(Child(m_buttonNothing.get(), "check"), nothing);
  if (!nothing)
    if (auto it = m_currentItemsDetail.find(previewed); it != m_currentItemsDetail.end()) Show(it->second.get(), true);

  // The node folds away, changes picture and unfolds.
  rh::Transform* t = node->transform();
  // Ends the fold of an earlier click, so that quick clicks do not leave two animations working on
  // one scale.
  rh::KillTweens(t);
  rh::Ref<ThemeUI> self(this);
  rh::Ref<rh::Transform> tref(t);
  const DecorSlot* s = slot;
  const std::string choice = previewed;
  // The picture changes at scale 0, after 0.1 s, and the node is back at full height after 0.2 s.
  // The choice is captured as a copy because a later click changes the preview, and the editor and
  // node are checked again because either may be gone by then.
  rh::DOScaleY(t, 0, S_TIME_PREVIEW).OnComplete([self, tref, s, choice] {
    ThemeUI* me = self.get();
    rh::Transform* tt = tref.get();
    if (!me || !tt) return;
    me->DrawNode(*s, choice, false);
    rh::DOScaleY(tt, 1, S_TIME_PREVIEW);
  });
  UpdateNotices();
  RefreshControls();
}

// ---------------------------------------------------------------- controls

void ThemeUI::RefreshControls() {
  rh::GameObject* control = m_control.get();
  if (!control) return;
  DecoControls c;
  if (const DecorSlot* slot = CurrentSlot()) {
    const std::string& choice = m_selected[slot->name];
    const DecoInfo* entry = ThemeRules::FindEntry(m_decoInfoSelected, choice);
    const auto& owned = m_unlocked[slot->name];
    const bool unlocked = std::find(owned.begin(), owned.end(), choice) != owned.end();
    c = ThemeRules::ControlsFor(entry, unlocked, MainModel::totalCoin);
  }
  Show(Child(control, "button-select"), c.select);
  Show(Child(control, "button-get"), c.get);
  rh::GameObject* buy = Child(control, "button-buy");
  Show(buy, c.buy);
  if (c.buy) {
    if (auto* b = buy ? buy->GetComponent<rh::Button>() : nullptr) b->interactable = c.buyInteractable;
    if (rh::GameObject* g = Child(buy, "text"))
      if (auto* text = g->GetComponent<rh::Text>()) text->text = GameUtils::CoinToString(c.price);
  }
}

// Compares the previews with the store, not with a remembered flag, so going back to the saved
// choice clears the notice. With "Tuong1" saved for the wall and "Tuong2" previewed, the wall
// button and the common notice light up, even while another slot is being edited.
void ThemeUI::UpdateNotices() {
  bool any = false;
  for (const DecorSlot& slot : kDecorSlots) {
    const bool differs = m_selected[slot.name] != ThemeRules::SavedChoice(slot);
    any = any || differs;
    Show(Child(ItemOf(slot.name), "notice"), differs);
  }
  Show(m_notice.get(), any);
}

void ThemeUI::SelectDecoOnclick() {
  Click();
  const DecorSlot* slot = CurrentSlot();
  if (!slot) return;
  // Saving comes before UpdateNotices, which reads the store again. The select button stays hidden
  // until the next RefreshControls.
  ThemeRules::SaveChoice(*slot, m_selected[slot->name]);
  Show(Child(m_control.get(), "button-select"), false);
  UpdateNotices();
}

void ThemeUI::BuyDecoOnclick() {
  Click();
  const DecorSlot* slot = CurrentSlot();
  if (!slot) return;
  const std::string choice = m_selected[slot->name];
  const DecoInfo* entry = ThemeRules::FindEntry(m_decoInfoSelected, choice);
  if (!entry) return;
  const auto& owned = m_unlocked[slot->name];
  const bool unlocked = std::find(owned.begin(), owned.end(), choice) != owned.end();
  // Only a priced choice not owned yet is sold: a price of 0 or less would give it away or
  // pay the player, and an owned one would be paid for twice.
  if (!ThemeRules::CanBuy(entry, unlocked, MainModel::totalCoin)) return;
  // Price and name are copied out first, so nothing after the coin change reads through the entry,
  // which points into m_decoInfoSelected.
  const int price = entry->price;
  const std::string name = entry->sprite_name;
  // A price of 500 is passed as -500. Paying before unlocking means the refresh inside Unlock
  // follows both changes; the choice remains a preview until it is selected.
  MainController::UpdateCoin(-price);
  Unlock(*slot, choice);
  TrackingManager::BuyTheme(slot->name, name);
}

void ThemeUI::GetDecoOnclick() {
  Click();
  const DecorSlot* slot = CurrentSlot();
  if (!slot) return;
  const std::string choice = m_selected[slot->name];
  // Recorded before the advert is requested, because the unlock event carries neither slot nor
  // choice. A later request replaces an earlier one.
  pending_ = PendingUnlock{slot->name, choice};
  TrackingManager::GetAdsTheme(slot->name, choice);
  if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowVideoReward(GameConstant::ADS_UNLOCK_THEME, {}, nullptr);
}

void ThemeUI::OnUnlock() {
  if (pending_) {
    const PendingUnlock p = *pending_;
    // Cleared before unlocking, so one request is used for one unlock. An event with no request
    // behind it unlocks the current preview instead.
    pending_.reset();
    if (const DecorSlot* slot = ThemeRules::FindSlot(p.slot)) Unlock(*slot, p.choice);
    return;
  }
  if (const DecorSlot* slot = CurrentSlot()) Unlock(*slot, m_selected[slot->name]);
}

// The slot may differ from the one on screen when an advert pays late. The refresh always works
// from the current slot, so the buttons still match what is previewed.
void ThemeUI::Unlock(const DecorSlot& slot, const std::string& choice) {
  ThemeRules::Unlock(slot, m_unlocked[slot.name], choice);
  RefreshControls();
}

// ---------------------------------------------------------------- panels

void ThemeUI::ShowItemOnclick() {
  Click();
  ShowItemPanel(!m_isShowPanelItems);
}

void ThemeUI::ShowPanelDetailOnclick() {
  Click();
  ShowDetailPanel(!m_isShowPanelDetail);
}

void ThemeUI::ShowItemPanel(bool show) {
  if (m_isShowPanelItems == show) return;
  m_isShowPanelItems = show;
  if (rh::Transform* arrow = m_showItemArrow.get()) {
    const rh::Vec3 s = arrow->localScale();
    // The arrow is mirrored along x to point the other way, and its other two scales are kept.
    arrow->SetLocalScale({show ? 1.0f : -1.0f, s.y, s.z});
  }
  Slide(m_tweenItems, m_panelItems.get(), true, show);
}

void ThemeUI::ShowDetailPanel(bool show) {
  if (m_isShowPanelDetail == show) return;
  m_isShowPanelDetail = show;
  if (rh::Transform* arrow = m_showItemDetailArrow.get()) {
    const rh::Vec3 s = arrow->localScale();
    arrow->SetLocalScale({show ? 1.0f : -1.0f, s.y, s.z});
  }
  Slide(m_tweenItemsDetail, m_panelItemsDetail.get(), false, show);
}

// The first show creates the tween and later calls replay it. A panel resting at x = -300 slides
// to 0 and, played backwards, returns to -300. If the tween were dropped on finishing, the next
// hide would find it inactive and leave the panel out, and a new one would start from 0 and have
// nowhere to go.
void ThemeUI::Slide(rh::TweenHandle& tween, rh::RectTransform* panel, bool alongX, bool show) {
  if (!panel) return;
  if (!tween.IsActive()) {
    if (!show) return;  // never shown: still where it rests
    // Made once, from where the panel rests in the scene, and kept to play both ways.
    tween = (alongX ? rh::DOAnchorPosX(panel, 0, S_TIME_SLIDE) : rh::DOAnchorPosY(panel, 0, S_TIME_SLIDE))
                .SetAutoKill(false);
    return;
  }
  if (show) tween.PlayForward();
  else tween.PlayBackwards();
}
