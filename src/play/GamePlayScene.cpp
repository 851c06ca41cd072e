/*
 * Drives the level's HUD from events. Awake subscribes the handlers and Start then calls
 * GameController::Init, so the order matters: what Init raises must find them attached. Once the
 * level is loaded, the iris opens around the ball and GameController::Ready follows; choosing a
 * star, ball or boss target leads to ReadyPlay. After that the handlers turn changes of points,
 * health, keys and hearts into text, bars and icons. When a change has a place in the level, an
 * icon flies from there, and the points and hearts counters move only when its flight gets far
 * enough. Flights that reuse one icon finish the earlier flight first.
 */
#include "play/GamePlayScene.h"

#include <algorithm>

#include "core/GameConstant.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "platform/app/Input.h"
#include "platform/device/Device.h"
#include "platform/scene/Engine.h"
#include "platform/render/Sprites.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/Template.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMethods.h"
#include "platform/ui/UiTweens.h"
#include "play/BallRules.h"
#include "play/GameController.h"
#include "play/PanelBoostItems.h"
#include "play/PanelPause.h"
#include "play/PanelRivive.h"
#include "services/AdsManager.h"
#include "services/SoundManager.h"
#include "services/TrackingManager.h"
#include "startup/GameAssetManager.h"

// Handlers such as InitUI and OnUpdateHealth use these fields without a null check, so the scene
// has to fill them in. m_player is not listed because FindPlayer fills it at run time.
RH_REGISTER_COMPONENT(GamePlayScene, RH_FIELD_REQUIRED(m_avatar), RH_FIELD_REQUIRED(m_textPoint),
                      RH_FIELD_REQUIRED(m_sliderPoint), RH_FIELD_REQUIRED(m_panelPause),
                      RH_FIELD_REQUIRED(m_panelRivive), RH_FIELD_REQUIRED(m_maskObject), RH_FIELD_REQUIRED(m_mask),
                      RH_FIELD_REQUIRED(m_healthProgress), RH_FIELD_REQUIRED(m_starTarget),
                      RH_FIELD_REQUIRED(m_ballTarget), RH_FIELD_REQUIRED(m_bossTarget),
                      RH_FIELD_REQUIRED(m_keyTarget), RH_FIELD_REQUIRED(m_effectKey), RH_FIELD_REQUIRED(m_textKey),
                      RH_FIELD_REQUIRED(m_textHeart), RH_FIELD_REQUIRED(m_noVideoAds),
                      RH_FIELD_REQUIRED(m_panelBoostItems), RH_FIELD_REQUIRED(m_objectTreasureKeys),
                      RH_FIELD_REQUIRED(m_spriteKeys), RH_FIELD_REQUIRED(m_buttonSkipLevel));
RH_UI_METHOD(GamePlayScene, ShowPanelPauseOnclick);
RH_UI_METHOD(GamePlayScene, RestartOnclick);
RH_UI_METHOD(GamePlayScene, SkipLevelOnclick);

namespace {
void Show(const rh::Ref<rh::GameObject>& g, bool on) { g->SetActive(on); }
// The same switch for a reference to a component: it acts on the object that carries it.
template <class T>
void ShowOf(const rh::Ref<T>& c, bool on) {
  c->gameObject()->SetActive(on);
}

// Where a HUD element rests and slides: its anchored position. Its local position is only
// laid out with the canvas after the scene has woken, so on creation it is not yet known.
rh::Vec2 Resting(const rh::GameObject* g) {
  if (rh::RectTransform* r = rh::RectOf(g)) return r->anchoredPosition();
  return g->transform()->localPosition().xy();
}
// Writes the same coordinate that Resting reads, so a value read there can be put back here
// unchanged. Without a RectTransform the local z is kept.
void PlaceAt(rh::GameObject* g, rh::Vec2 p) {
  if (rh::RectTransform* r = rh::RectOf(g)) r->SetAnchoredPosition(p);
  else g->transform()->SetLocalPosition({p.x, p.y, g->transform()->localPosition().z});
}
// Slides one axis (0: x, 1: y) of the resting place; the tween belongs to the transform.
rh::TweenHandle Slide(rh::GameObject* g, int axis, float to, float duration) {
  // The tween holds a reference, not a bare pointer: if the object goes while it slides, the
  // getter gives 0 and the setter does nothing.
  rh::Ref<rh::GameObject> ref(g);
  return rh::DOValue(
      g->transform(),
      [ref, axis] {
        rh::GameObject* o = ref.get();
        return o ? (axis == 0 ? Resting(o).x : Resting(o).y) : 0.0f;
      },
      [ref, axis](float v) {
        rh::GameObject* o = ref.get();
        if (!o) return;
        // The place is read afresh at each step and only one axis replaced, so the other axis
        // keeps whatever value it has by then.
        rh::Vec2 p = Resting(o);
        (axis == 0 ? p.x : p.y) = v;
        PlaceAt(o, p);
      },
      to, duration);
}
}  // namespace

// Each handler's parameters must match those of its event. OnReady answers levelLoadedEvent, not
// readyEvent, which belongs to the end of the iris opening.
void GamePlayScene::Listen() {
  subs_.Add(GameController::initUIEvent, this, &GamePlayScene::InitUI);
  subs_.Add(GameController::updatePointEvent, this, &GamePlayScene::OnUpdatePoint);
  subs_.Add(GameController::updateHealthEvent, this, &GamePlayScene::OnUpdateHealth);
  subs_.Add(GameController::updateTargetEvent, this, &GamePlayScene::OnTargetUpdate);
  subs_.Add(GameController::keyPickupEvent, this, &GamePlayScene::OnActiveKey);
  subs_.Add(GameController::levelLoadedEvent, this, &GamePlayScene::OnReady);
  subs_.Add(GameController::reviveEvent, this, &GamePlayScene::OnShowRevive);
  subs_.Add(GameController::activeBossEvent, this, &GamePlayScene::OnActiveBoss);
  subs_.Add(GameController::updateTreasureKeyEvent, this, &GamePlayScene::OnUpdateTreasureKey);
  subs_.Add(GameController::showSkipLevelEvent, this, &GamePlayScene::OnShowSkipLevel);
  subs_.Add(MainController::updateHeartEvent, this, &GamePlayScene::OnUpdateHeart);
  subs_.Add(MainController::noVideoRewardEvent, this, &GamePlayScene::OnNoVideoAds);
  subs_.Add(MainController::changeSkinEvent, this, &GamePlayScene::OnChangeSkin);
}

void GamePlayScene::Awake() {
  pointTarget.reset();
  keyTarget.reset();
  // Leaving here keeps configured_ false, and Start and OnDestroy then do nothing, since nothing
  // was subscribed or set up.
  if (!MainController::ConfigLoaded()) return;  // the loading scene is on its way
  configured_ = true;
  m_panelBoostItems->Init();
  Listen();
  m_ready = false;
  // The key icon is fixed for the whole scene, while pointTarget stays empty until OnTargetUpdate
  // picks the star or the ball.
  keyTarget = m_keyTarget;
  m_keyQuantity = 0;
  // Rest positions are recorded before anything slides. Later slides are measured from them, so
  // repeated calls do not add up.
  const rh::Vec2 p = Resting(m_noVideoAds.get());
  m_startPosNoVideo = {p.x, p.y, 0};
  m_startXButtonSkipLevel = Resting(m_buttonSkipLevel.get()).x;
  // The key effect tells the HUD when its flash is over.
  if (rh::AnimationState* state = m_effectKey->animationState()) {
    // The listener belongs to the animation state, so it holds a reference and checks it instead
    // of trusting that the scene is still there.
    rh::Ref<GamePlayScene> self(this);
    state->AddListener({.complete = [self](rh::TrackEntry&) {
      if (GamePlayScene* s = self.get()) s->ActiveKey();
    }});
    // If the state did not exist yet, this stays false and OnActiveKey adds the listener later.
    // The flag keeps it from being added twice, which would run ActiveKey twice for one flash.
    effectKeyListening_ = true;
  }
}

void GamePlayScene::Start() {
  if (!configured_) return;
  GameController::Init();
}

void GamePlayScene::OnDestroy() {
  if (!configured_) return;
  // The boost panel listens only while its HUD is there (it may be going in the same frame).
  if (PanelBoostItems* boost = m_panelBoostItems.get()) boost->Clear();
  // These are static and would otherwise outlast the scene whose icons they point to.
  pointTarget.reset();
  keyTarget.reset();
}

rh::GameObject* GamePlayScene::FindPlayer() const {
  return FindBall(gameObject()->scene());
}

// Looks the ball up only when m_player is empty or its object is gone, then keeps it for the next
// frames. With no ball the centre stays where it was.
void GamePlayScene::CentreIrisOnBall() {
  rh::IrisMask* iris = m_mask.get();
  rh::GameObject* ball = m_player.get();
  if (!ball) {
    ball = FindPlayer();
    m_player = rh::Ref<rh::GameObject>(ball);
  }
  if (ball) m_mask->center = ball->transform()->position();
}

void GamePlayScene::Update() {
  // Until the iris has opened, the hole follows the ball frame by frame, as the ball may still
  // move.
  if (!m_ready) CentreIrisOnBall();
  // Back (Escape, the phone's back button) and pause (P, a gamepad's start) open the pause
  // panel and close it again, as its buttons do; an advert on screen keeps its keys.
  using rh::Input;
  if ((Input::GetKeyDown(rh::Key::Escape) || Input::GetKeyDown(rh::Key::Pause)) && !AdsManager::AdvertOnScreen()) {
    rh::GameObject* pause = m_panelPause.get();
    // The open panel is tested first because CanPause does not look at the pause panel itself; the
    // other way round, the key would open it again instead of closing it.
    if (pause && pause->activeInHierarchy()) {
      if (PanelPause* panel = pause->GetComponent<PanelPause>()) panel->CloseOnclick();
    } else if (CanPause()) {
      ShowPanelPauseOnclick();
    }
  }
}

bool GamePlayScene::CanPause() const {
  // Not before the level has opened, and not over the revive offer or the boosts.
  const auto shown = [](const rh::GameObject* g) { return g && g->activeInHierarchy(); };
  const PanelBoostItems* boost = m_panelBoostItems.get();
  return m_ready && m_panelPause.get() && !shown(m_panelRivive.get()) && !(boost && shown(boost->gameObject()));
}

void GamePlayScene::OnApplicationPause(bool paused) {
  // A player who looked away comes back to the pause panel, not to a level that ran on.
  if (paused && CanPause()) Show(m_panelPause, true);
}

// The opening waits for a ball. Without one OpenIris does not start, m_ready stays false and
// CanPause keeps refusing.
void GamePlayScene::OnReady() {
  rh::GameObject* ball = FindPlayer();
  if (!ball) return;
  m_player = rh::Ref<rh::GameObject>(ball);
  StartCoroutine(OpenIris());
}

rh::Routine GamePlayScene::OpenIris() {
  CentreIrisOnBall();
  m_mask->side = 0;
  Show(m_maskObject, true);
  rh::Ref<rh::IrisMask> ref = m_mask;
  auto side = [ref] { rh::IrisMask* m = ref.get(); return m ? static_cast<int>(m->side) : 0; };
  auto setSide = [ref](int v) { if (rh::IrisMask* m = ref.get()) m->side = static_cast<float>(v); };
  bool opened = false;
  rh::Sequence open = rh::Tweens::NewSequence().SetTarget(this);
  open.Append(rh::Tweens::To(side, setSide, 256, 1.0f).SetEase(rh::Ease::InQuart))
      .AppendInterval(0.5f)
      .Append(rh::Tweens::To(side, setSide, 3000, 0.5f).SetEase(rh::Ease::InQuart))
      .AppendCallback([&opened] { opened = true; });
  co_await rh::WaitUntil([&opened] { return opened; });
  SoundManager::PlaySound(GameConstant::AUDIO_MUSIC_GAME, true, true);
  Show(m_maskObject, false);
  // Set before Ready is called, so whatever Ready sets off already finds the level open. It also
  // ends the iris tracking in Update and lets CanPause succeed.
  m_ready = true;
  GameController::Ready();
}

// Resets the counter for a new run: a maxPoint of 12 shows "0/12" with an empty bar. The key icons
// stay hidden until a key is picked up.
void GamePlayScene::InitUI(int maxPoint) {
  m_maxPoint = maxPoint;
  m_textPoint->text = "0/" + std::to_string(maxPoint);
  m_sliderPoint->SetValue(0);
  Show(m_keyTarget, false);
  ShowOf(m_effectKey, false);
  ShowOf(m_textKey, false);
  if (GameAssetManager* assets = GameAssetManager::api.get()) assets->GetAvatar(MainModel::currentSkin, m_avatar.get(), true);
}

// Leaves boss mode and makes the chosen icon the goal of flying points. Any type other than Ball
// gets the star.
void GamePlayScene::OnTargetUpdate(TargetType type) {
  m_bossLevel = false;
  Show(m_starTarget, false);
  Show(m_ballTarget, false);
  if (rh::Transform* bar = m_bossTarget->transform()->parent()) bar->gameObject()->SetActive(false);
  const rh::Ref<rh::GameObject>& icon = type == TargetType::Ball ? m_ballTarget : m_starTarget;
  Show(icon, true);
  pointTarget = icon;
  GameController::ReadyPlay();
}

// The boss bar is the parent of m_bossTarget, so showing the parent shows both. pointTarget is not
// set here, because in boss mode OnUpdatePoint returns before it needs one.
void GamePlayScene::OnActiveBoss(rh::Sprite avatar, bool activeItem) {
  m_bossLevel = true;
  Show(m_starTarget, false);
  Show(m_ballTarget, false);
  rh::UIImage& boss = *m_bossTarget;
  if (rh::Transform* bar = boss.transform()->parent()) bar->gameObject()->SetActive(true);
  boss.sprite = avatar;
  // Must follow the sprite change, since the native size is taken from the current sprite.
  boss.SetNativeSize();
  m_panelBoostItems->gameObject()->SetActive(activeItem);
  // With the boost panel on show, ReadyPlay is not called from here; without it, play starts at
  // once.
  if (!activeItem) GameController::ReadyPlay();
}

void GamePlayScene::OnUpdatePoint(int remainPoint, std::optional<rh::Vec3> startPos, int direction) {
  if (m_bossLevel) {
    // UpdatePointProgres shows maximum minus its argument, so passing the difference turns the
    // count round: with a maximum of 100 and 70 left it gets 30 and shows "70/100". A boss bar
    // thus empties where a star counter fills.
    UpdatePointProgres(m_maxPoint - remainPoint);
    return;
  }
  rh::GameObject* target = pointTarget.get();
  if (!startPos || !target) {
    UpdatePointProgres(remainPoint);
    return;
  }
  // The copy gets the target's own parent, so the local positions of both can be compared directly
  // as the ends of the path.
  rh::GameObject* copy = rh::Instantiate(target, target->transform()->parent());
  if (!copy) {
    UpdatePointProgres(remainPoint);
    return;
  }
  rh::Transform* t = copy->transform();
  // Only x and y come from the level; z stays that of the HUD icon.
  t->SetPosition({startPos->x, startPos->y, t->position().z});
  const rh::Vec3 p0 = t->localPosition();
  const rh::Vec3 p2 = target->transform()->localPosition();
  const float d = static_cast<float>(direction);
  t->SetLocalScale({0, 0, 1});
  rh::Ref<GamePlayScene> self(this);
  rh::Ref<rh::GameObject> copyRef(copy);
  rh::UIImage* image = copy->GetComponent<rh::UIImage>();
  rh::Sequence fly = rh::Tweens::NewSequence().SetTarget(t);
  // Grows in 0.1 s and flies for 0.8 s, bending by way of a point 100 up and 100 to the facing
  // side: direction -1 passes p0 + (-100, 100). The counter moves on landing, after 0.9 s. Each
  // flight carries its own remainPoint.
  fly.Append(rh::DOScale(t, rh::Vec3{1, 1, 1}, 0.1f))
      .Append(rh::DOLocalPath(t, {p0, p0 + rh::Vec3{d * 100, 100, 0}, p2}, 0.8f, rh::PathType::CatmullRom, 10)
                  .SetEase(rh::Ease::InCubic))
      .AppendCallback([self, remainPoint] {
        if (GamePlayScene* s = self.get()) s->UpdatePointProgres(remainPoint);
      })
      .Append(rh::DOScale(t, rh::Vec3{1.5f, 1.5f, 1}, 0.5f));
  // Join runs the fade alongside the step appended last, the final swelling, so it has to come
  // directly after it.
  if (image) fly.Join(rh::DOFade(image, 0, 0.5f));
  fly.AppendCallback([copyRef] {
    if (rh::GameObject* c = copyRef.get()) rh::Destroy(c);
  });
}

// r is what remains: with a maximum of 10 and 4 left, the text reads "6/10" and the bar moves to
// 0.6. The text does not go below 0.
void GamePlayScene::UpdatePointProgres(int r) {
  const int done = std::max(m_maxPoint - r, 0);
  m_textPoint->text = std::to_string(done) + "/" + std::to_string(m_maxPoint);
  // The old tween goes first, or two would write to the same slider. A maximum of 0 starts no new
  // one, which avoids dividing by zero.
  sliderTween_.Kill();
  if (m_maxPoint > 0)
    sliderTween_ = rh::DOValue(m_sliderPoint.get(), static_cast<float>(m_maxPoint - r) / static_cast<float>(m_maxPoint), 0.5f);
}

void GamePlayScene::OnUpdateHealth(float percent) {
  m_healthProgress->fillAmount = percent;
}

void GamePlayScene::ShowKeyIcons() {
  Show(m_keyTarget, m_keyQuantity > 0);
  ShowOf(m_textKey, m_keyQuantity > 1);
  m_textKey->text = "X" + std::to_string(m_keyQuantity);
}

void GamePlayScene::OnActiveKey(int count) {
  // A smaller count means a key was used up: the icons change at once, with no flash. Otherwise
  // they wait for the effect to complete, or change directly if there is no animation state.
  if (count < m_keyQuantity) {
    m_keyQuantity = count;
    ShowKeyIcons();
    return;
  }
  m_keyQuantity = count;
  rh::SkeletonGraphic* fx = m_effectKey.get();
  fx->gameObject()->SetActive(true);
  if (!effectKeyListening_ && fx->animationState()) {
    rh::Ref<GamePlayScene> self(this);
    fx->animationState()->AddListener({.complete = [self](rh::TrackEntry&) {
      if (GamePlayScene* s = self.get()) s->ActiveKey();
    }});
    effectKeyListening_ = true;
  }
  if (fx->animationState()) fx->animationState()->SetAnimation(0, "animation", false);
  else ActiveKey();
}

void GamePlayScene::ActiveKey() {
  ShowOf(m_effectKey, false);
  ShowKeyIcons();
}

// value is the total held, not the change. With 2 of 3, slots 0 and 1 are filled, slot 2 is
// emptied, and slot 1 is the one the flying key lands in.
void GamePlayScene::OnUpdateTreasureKey(int value, std::optional<rh::Vec3> startPos, int direction) {
  rh::GameObject* row = m_objectTreasureKeys.get();
  rh::Transform* keys = row->transform()->Find("keys");
  if (!keys) return;
  const rh::Sprite full = m_spriteKeys.size() > 0 ? m_spriteKeys[0] : rh::Sprite();
  const rh::Sprite empty = m_spriteKeys.size() > 1 ? m_spriteKeys[1] : rh::Sprite();
  rh::UIImage* lastFilled = nullptr;
  for (size_t i = 0; i < keys->childCount(); ++i) {
    rh::UIImage* icon = keys->GetChild(i)->gameObject()->GetComponent<rh::UIImage>();
    if (!icon) continue;
    if (static_cast<int>(i) < value) {
      icon->sprite = full;
      lastFilled = icon;
    } else {
      icon->sprite = empty;
    }
  }
  if (!startPos || !lastFilled) return;
  rh::Transform* temp = row->transform()->Find("key-temp");
  if (!temp) return;
  keyFlight_.Kill(true);  // a previous flight lands at once
  // Emptied until the key lands. This comes after the earlier flight is finished, because that
  // flight's landing fills its own slot, which may be this one, and its end hides the shared
  // key-temp.
  lastFilled->sprite = empty;
  temp->SetPosition({startPos->x, startPos->y, temp->position().z});
  const rh::Vec3 p0 = temp->localPosition();
  // key-temp and the slot have different parents, so it is moved onto the slot for a moment to
  // read that place in its own local space, then put back at the start.
  temp->SetPosition(lastFilled->transform()->position());
  const rh::Vec3 p2 = temp->localPosition();
  temp->SetLocalPosition(p0);
  temp->gameObject()->SetActive(true);
  rh::UIImage* tempImage = temp->gameObject()->GetComponent<rh::UIImage>();
  // The same object serves each flight, and the last one left it faded out and enlarged, so alpha
  // and scale are set anew.
  if (tempImage) tempImage->color.a = 1;
  temp->SetLocalScale({0, 0, 1});
  const float d = static_cast<float>(direction);
  rh::Ref<rh::UIImage> iconRef(lastFilled);
  rh::Ref<rh::Transform> tempRef(temp);
  rh::Sequence fly = rh::Tweens::NewSequence().SetTarget(temp);
  fly.Append(rh::DOScale(temp, rh::Vec3{1, 1, 1}, 0.1f))
      .Append(rh::DOLocalPath(temp, {p0, p0 + rh::Vec3{d * 100, 100, 0}, p2}, 0.8f, rh::PathType::CatmullRom, 10)
                  .SetEase(rh::Ease::InCubic))
      .AppendCallback([iconRef, full] {
        if (rh::UIImage* i = iconRef.get()) i->sprite = full;
      })
      .Append(rh::DOScale(temp, rh::Vec3{2, 2, 1}, 0.5f));
  if (tempImage) fly.Join(rh::DOFade(tempImage, 0, 0.5f));
  fly.AppendCallback([tempRef] {
    if (rh::Transform* t = tempRef.get()) t->gameObject()->SetActive(false);
  });
  keyFlight_ = fly;
}

void GamePlayScene::OnUpdateHeart(int value, std::optional<rh::Vec3> itemPos) {
  rh::Text* text = m_textHeart.get();
  rh::Transform* holder = m_avatar->transform()->parent();
  rh::Transform* item = itemPos && holder ? holder->Find("item-heart") : nullptr;
  // Without a position or an item-heart to fly, the number is written straight away.
  if (!item) {
    text->text = std::to_string(value);
    return;
  }
  // Finishing the earlier flight writes its value and hides the item, so this must come before the
  // item is placed and shown again.
  heartFlight_.Kill(true);
  item->SetPosition({itemPos->x, itemPos->y, item->position().z});
  item->gameObject()->SetActive(true);
  rh::UIImage* image = item->gameObject()->GetComponent<rh::UIImage>();
  if (image) image->color.a = 1;
  item->SetLocalScale({0, 0, 1});
  rh::Transform* textParent = text->transform()->parent();
  // Used as a local position for the item, so the text's parent and item-heart need to share one
  // parent space.
  const rh::Vec3 to = textParent ? textParent->localPosition() : item->localPosition();
  rh::Ref<rh::Text> textRef(text);
  rh::Ref<rh::Transform> itemRef(item);
  rh::Sequence fly = rh::Tweens::NewSequence().SetTarget(item);
  fly.Append(rh::DOScale(item, rh::Vec3{1, 1, 1}, 0.1f))
      .Append(rh::DOLocalMove(item, to, 0.8f).SetEase(rh::Ease::InCubic))
      .Append(rh::DOScale(item, rh::Vec3{0, 0, 1}, 0.5f));
  if (image) fly.Join(rh::DOFade(image, 0, 0.5f));
  // The number changes at the very end, 1.4 s after the start, once the heart has shrunk away.
  fly.AppendCallback([textRef, itemRef, value] {
    if (rh::Text* t = textRef.get()) t->text = std::to_string(value);
    if (rh::Transform* i = itemRef.get()) i->gameObject()->SetActive(false);
  });
  heartFlight_ = fly;
}

void GamePlayScene::OnChangeSkin(int, int skin) {
  if (GameAssetManager* assets = GameAssetManager::api.get()) assets->GetAvatar(skin, m_avatar.get(), true);
}

void GamePlayScene::OnShowSkipLevel(bool active) {
  rh::GameObject* button = m_buttonSkipLevel.get();
  // Slide ties its tween to this transform, so this stops a slide still under way. Shown, the
  // button rests 500 left of its recorded x: 300 becomes -200.
  rh::KillTweens(button->transform());
  Slide(button, 0, active ? m_startXButtonSkipLevel - 500 : m_startXButtonSkipLevel, 1.0f);
}

// Starts the notice over. The old routine must be stopped as well as the tweens, or its pending
// slide would take the new notice away too early.
void GamePlayScene::OnNoVideoAds() {
  rh::GameObject* notice = m_noVideoAds.get();
  rh::KillTweens(notice->transform());
  StopCoroutine(noVideo_);
  PlaceAt(notice, m_startPosNoVideo.xy());
  notice->SetActive(true);
  noVideo_ = StartCoroutine(NoVideoNotice());
}

rh::Routine GamePlayScene::NoVideoNotice() {
  Slide(m_noVideoAds.get(), 1, m_startPosNoVideo.y - 400, 0.5f);
  // The wait runs from the start of the slide, not its end: 0.5 s moving and 2 s at rest. The
  // notice then slides back and is hidden after about 3 s in all.
  co_await rh::Wait(2.5f);
  rh::GameObject* notice = m_noVideoAds.get();
  rh::Ref<rh::GameObject> ref(notice);
  Slide(notice, 1, m_startPosNoVideo.y, 0.5f).OnComplete([ref] {
    if (rh::GameObject* n = ref.get()) n->SetActive(false);
  });
}

void GamePlayScene::OnShowRevive(int time) {
  rh::GameObject* panel = m_panelRivive.get();
  panel->SetActive(true);
  if (PanelRivive* revive = panel->GetComponent<PanelRivive>()) revive->SetTime(time);
}

void GamePlayScene::ShowPanelPauseOnclick() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK, false, false);
  Show(m_panelPause, true);
}

void GamePlayScene::RestartOnclick() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK, false, false);
  GameController::RePlay();
}

void GamePlayScene::SkipLevelOnclick() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK, false, false);
  // With kDevShortcuts on, the level is skipped with no advert. Otherwise a rewarded video is
  // requested, and the callback given here only reports the level to tracking.
  if constexpr (rh::kDevShortcuts) {
    MainController::SkipLevel();
    return;
  }
  if (AdsManager* ads = AdsManager::Instance.get())
    ads->ShowVideoReward(GameConstant::ADS_SKIP_LEVEL, {}, [] { TrackingManager::SkipLevel(MainModel::GetMapLevel()); });
}
