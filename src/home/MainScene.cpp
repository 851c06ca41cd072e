/*
 * Runs the home screen: hub events become texts, panels, sounds and tweens, and button taps become
 * popups, adverts or the start of a level. Awake subscribes once the configuration is loaded, and
 * Start then asks the hub to update the UI, so the handlers have to be listening by then.
 * OnUpdateLevelResult picks the plain, won or failed view; a win also starts the follow-ups, the
 * delayed music and the coin shower. m_currentCoins holds the amount on display, which the coin
 * tween moves towards the total. Coroutines and tween callbacks look objects up again through
 * Refs, because these may be gone by then.
 */
#include "home/MainScene.h"

#include <algorithm>

#include "core/GameConstant.h"
#include "core/GameExtension.h"
#include "core/GameUtils.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "home/BallUi.h"
#include "home/HomeRandom.h"
#include "home/HomeRules.h"
#include "home/LuckySpinTimer.h"
#include "platform/device/Clock.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/Template.h"
#include "platform/render/Sprites.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMethods.h"
#include "platform/ui/UiTweens.h"
#include "services/AdsManager.h"
#include "services/SoundManager.h"
#include "services/TrackingManager.h"
#include "startup/GameAssetManager.h"

RH_REGISTER_COMPONENT(MainScene, RH_FIELD(m_maskObject), RH_FIELD(m_mask), RH_FIELD(m_mainPanel), RH_FIELD(m_textCoin),
                      RH_FIELD(m_textHeart), RH_FIELD(m_avatar), RH_FIELD(m_ball), RH_FIELD(m_objComplete),
                      RH_FIELD(m_objFail), RH_FIELD(m_buttonPlay), RH_FIELD(m_coinCompletePos),
                      RH_FIELD(m_coinCompleteHolder), RH_FIELD(m_coinCompleteFinishPos), RH_FIELD(m_textLevel),
                      RH_FIELD(m_textTimeLuckySpin), RH_FIELD(m_levelProgress), RH_FIELD(m_bossAvatar),
                      RH_FIELD(m_noVideoAds), RH_FIELD(m_bonusHeart), RH_FIELD(m_bonusCoin), RH_FIELD(m_effectWin),
                      RH_FIELD(m_trySkinUi), RH_FIELD(m_spriteBoss), RH_FIELD(m_objectKeys), RH_FIELD(m_spriteKeys),
                      RH_FIELD(m_buttonDecor));
RH_UI_METHOD(MainScene, PlayOnclick);
RH_UI_METHOD(MainScene, ShopOnclick);
RH_UI_METHOD(MainScene, DailyRewardOnclick);
RH_UI_METHOD(MainScene, LuckySpinOnclick);
RH_UI_METHOD(MainScene, HeartAdsOnclick);
RH_UI_METHOD(MainScene, CoinAdsOnclick);
RH_UI_METHOD(MainScene, SkipLevelOnclick);
RH_UI_METHOD(MainScene, X2LevelRewardOnclick);
RH_UI_METHOD(MainScene, X2FreeLevelRewardOnclick);
RH_UI_METHOD(MainScene, EditThemeOnclick);
RH_UI_METHOD(MainScene, OnResetUi);

namespace {

// The scene's fields are not registered as required, so the helpers skip an object that is not
// set.
void Show(const rh::Ref<rh::GameObject>& g, bool on) {
  if (rh::GameObject* o = g.get()) o->SetActive(on);
}
void Show(rh::GameObject* g, bool on) {
  if (g) g->SetActive(on);
}
template <class T>
void ShowOf(const rh::Ref<T>& c, bool on) {
  if (T* x = c.get()) x->gameObject()->SetActive(on);
}
void Click() { SoundManager::PlaySound(GameConstant::AUDIO_CLICK); }
void Banner(bool on) {
  if (AdsManager* ads = AdsManager::Instance.get()) on ? ads->ShowBanner() : ads->HideBanner();
}
// Passes no payload and no callback, so the home screen itself grants nothing for the video.
// Without an ads manager the call does nothing.
void Advert(const char* placement) {
  if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowVideoReward(placement, {}, nullptr);
}
void HomeMusic() { SoundManager::PlaySound(GameConstant::AUDIO_MUSIC_HOME, true, true); }
rh::Transform* ChildOf(const rh::Ref<rh::GameObject>& g, const char* path) {
  rh::GameObject* o = g.get();
  return o ? o->transform()->Find(path) : nullptr;
}
void SetText(rh::Transform* t, const std::string& text) {
  // Accepts null, because ChildOf returns null when the parent or the path is missing.
  if (rh::Text* label = t ? t->gameObject()->GetComponent<rh::Text>() : nullptr) label->text = text;
}

}  // namespace

// ---- Start ----

void MainScene::Listen() {
  subs_.Add(MainController::openPopupEvent, this, &MainScene::OnOpenPopup);
  subs_.Add(MainController::showMainUIEvent, this, &MainScene::OnShow);
  subs_.Add(MainController::updateCoinEvent, this, &MainScene::OnUpdateCoin);
  subs_.Add(MainController::changeSkinEvent, this, &MainScene::OnChangeSkin);
  subs_.Add(MainController::trySkinUIEvent, this, &MainScene::OnTrySkin);
  subs_.Add(MainController::updateHeartEvent, this, &MainScene::OnUpdateHeart);
  subs_.Add(MainController::updateLevelResultEvent, this, &MainScene::OnUpdateLevelResult);
  subs_.Add(MainController::noVideoRewardEvent, this, &MainScene::OnNoVideoAds);
  subs_.Add(MainController::bonusHeartEvent, this, &MainScene::OnBonusHeart);
  subs_.Add(MainController::bonusCoinEvent, this, &MainScene::OnBonusCoin);
  subs_.Add(MainController::resetUiEvent, this, &MainScene::OnResetUi);
  subs_.Add(MainController::updateSpinCountEvent, this, &MainScene::OnUpdateSpin);
  subs_.Add(MainController::updateKeyTreasureEvent, this, &MainScene::OnUpdateKey);
}

void MainScene::Awake() {
  if (!MainController::ConfigLoaded()) return;  // the loading scene is on its way
  // Start checks this flag, so a scene woken without the configuration neither listens nor asks
  // for an update.
  configured_ = true;
  m_stop = false;
  // Its resting place is its anchored position: the local one is only laid out with the
  // canvas after the scene has woken (it rests above the top edge and drops into view).
  if (rh::GameObject* notice = m_noVideoAds.get()) {
    if (rh::RectTransform* rt = rh::RectOf(notice)) m_startPosNoVideo = {rt->anchoredPosition().x, rt->anchoredPosition().y, 0};
    else m_startPosNoVideo = notice->transform()->localPosition();
  }
  Listen();
}

void MainScene::Start() {
  if (!configured_) return;
  MainController::UpdateUI();
  Show(m_buttonDecor, MainModel::showDecor);
  Banner(true);
}

// ---- Hub events ----

void MainScene::OnOpenPopup(PopupType, std::optional<std::string>) {
  Show(m_mainPanel, false);
  Banner(false);
}

void MainScene::OnShow() {
  Show(m_mainPanel, true);
  Banner(true);
}

void MainScene::ShowCoins(int coins) {
  if (rh::Text* t = m_textCoin.get()) t->text = GameUtils::CoinToString(coins);
}

// Counts the text from the amount on display to the new one in a second. The running tween is
// killed first, or two would write m_currentCoins in turn. The next one starts where the last had
// got to: stopped at 180 on its way to 300, an update to 500 counts from 180 to 500.
void MainScene::OnUpdateCoin(int coin) {
  m_coinTween.Kill();
  if (coin == m_currentCoins) {
    ShowCoins(coin);
    return;
  }
  rh::Ref<MainScene> self(this);
  m_coinTween = rh::Tweens::To(
                    [self] { MainScene* s = self.get(); return s ? s->m_currentCoins : 0; },
                    [self](int v) {
                      if (MainScene* s = self.get()) {
                        s->m_currentCoins = v;
                        s->ShowCoins(v);
                      }
                    },
                    coin, 1.0f)
                    .SetTarget(this);
}

void MainScene::OnChangeSkin(int, int newSkin) {
  GameExtension::SetSkin(m_ball.get(), std::to_string(newSkin));
  if (GameAssetManager* assets = GameAssetManager::api.get()) assets->GetAvatar(newSkin, m_avatar.get(), true);
}

// A tried skin changes only the ball; the avatar follows in OnChangeSkin.
void MainScene::OnTrySkin(int skin) { GameExtension::SetSkin(m_ball.get(), std::to_string(skin)); }

void MainScene::OnUpdateHeart(int heart, std::optional<rh::Vec3>) {
  if (rh::Text* t = m_textHeart.get()) t->text = std::to_string(heart);
}

// Fills the key row from the left: with keyQuantity 2 and three slots, the first two get
// m_spriteKeys[0] and the third m_spriteKeys[1]. A sprite missing from the list is replaced by a
// default one.
void MainScene::OnUpdateKey() {
  rh::GameObject* row = m_objectKeys.get();
  if (!row) return;
  const rh::Sprite owned = m_spriteKeys.size() > 0 ? m_spriteKeys[0] : rh::Sprite();
  const rh::Sprite empty = m_spriteKeys.size() > 1 ? m_spriteKeys[1] : rh::Sprite();
  rh::Transform* t = row->transform();
  for (size_t i = 0; i < t->childCount(); ++i)
    if (rh::UIImage* slot = t->GetChild(i)->gameObject()->GetComponent<rh::UIImage>())
      slot->sprite = static_cast<int>(i) < MainModel::keyQuantity ? owned : empty;
}

// With no spin left the countdown is shown and started. Otherwise only its text is hidden; a
// countdown already running goes on.
void MainScene::OnUpdateSpin() {
  if (MainModel::spinQuatity <= 0) ScheduleLuckySpin();
  else ShowOf(m_textTimeLuckySpin, false);
}

void MainScene::OnResetUi() {
  // Stopped before the hiding, or a pending ShowDecline would bring text-nothanks back after the
  // reset.
  StopCoroutine(decline_);
  Show(CompleteChild("text-nothanks"), false);
  Show(CompleteChild("button-x2-reward"), false);
  Show(CompleteChild("button-x2-reward-ads"), false);
  Show(m_buttonPlay, true);
}

rh::GameObject* MainScene::CompleteChild(const char* path) const {
  rh::Transform* t = ChildOf(m_objComplete, path);
  return t ? t->gameObject() : nullptr;
}

// Goes through BallUi when the ball has one, since its SetAnimation also stops the idle and
// gesture cycle, which would otherwise replace the animation. A ball without it just loops the
// animation on track 0.
void MainScene::SetBallAnimation(const std::string& name) {
  rh::SkeletonGraphic* ball = m_ball.get();
  if (!ball) return;
  if (BallUi* controller = ball->GetComponent<BallUi>()) controller->SetAnimation(name);
  else if (ball->animationState()) ball->animationState()->SetAnimation(0, name, true);
}

// ---- After a level ----

void MainScene::OnUpdateLevelResult(std::optional<LevelResult> result) {
  const int mapLevel = MainModel::GetMapLevel();

  if (rh::UIImage* boss = m_bossAvatar.get()) {
    const rh::Sprite* portrait = HomeRules::BossPortrait(m_spriteBoss, MainModel::nextBossName);
    // No portrait hides the image, so it does not keep the picture of an earlier boss.
    boss->gameObject()->SetActive(portrait != nullptr);
    if (portrait) {
      boss->sprite = *portrait;
      boss->SetNativeSize();
    }
  }
  if (rh::Slider* bar = m_levelProgress.get()) {
    const HomeRules::BossBar b = HomeRules::BossBarFor(mapLevel, MainModel::nexMapBoss, MainModel::lastMapBoss);
    // A tween left from an earlier update would go on writing the bar and override the value set
    // next.
    rh::Tweens::KillTweensOf(bar);
    bar->SetValue(b.from);
    if (b.animate) rh::DOValue(bar, b.to, 0.5f);
  }

  // The label names the level of the result when there is one, otherwise the profile's map level.
  const int labelLevel = result ? result->mapLevel : mapLevel;
  if (rh::Text* label = m_textLevel.get()) {
    label->text = HomeRules::LevelLabel(labelLevel);
    // The frame is the label's parent, so hiding it hides the text too.
    if (rh::Transform* frame = label->transform()->parent())
      frame->gameObject()->SetActive(HomeRules::ShowLevelFrame(labelLevel));
  }

  if (!result) {
    HomeMusic();
    Show(m_objComplete, false);
    Show(m_objFail, false);
    Show(m_buttonPlay, true);
    // Set directly, without counting: an update with the same total then finds nothing to animate.
    m_currentCoins = MainModel::totalCoin;
    ShowCoins(m_currentCoins);
    Show(m_trySkinUi, true);
    return;
  }

  Show(m_buttonPlay, false);
  // Starts the display at the amount from before the level. After a win, CoinMoveFinish counts on
  // from here: with oldCoin 200 and a total of 260, the text runs from 200 to 260.
  m_currentCoins = result->oldCoin;
  ShowCoins(m_currentCoins);
  if (result->isComplete) {
    Show(m_trySkinUi, false);
    Show(m_objComplete, true);
    Show(m_objFail, false);
    ShowLevelComplete(*result);
    return;
  }
  Show(m_trySkinUi, true);
  Show(m_objComplete, false);
  Show(m_objFail, true);
  SoundManager::PlaySound(GameConstant::AUDIO_GAMEOVER);
  StartCoroutine(MusicAfter(S_TIME_MUSIC_FAIL));
  SetBallAnimation(GameConstant::PLAYER_ANIMATION_SAD);
}

void MainScene::ShowLevelComplete(const LevelResult& r) {
  SoundManager::PlaySound(GameConstant::AUDIO_VICTORY);
  StartCoroutine(FollowUps(r));
  if (rh::ParticleSystem* fx = m_effectWin.get()) {
    fx->gameObject()->SetActive(true);
    fx->Play();
  }

  const HomeRules::X2Offer offer = HomeRules::X2OfferFor(r.mapLevel, MainModel::levelShowX2Reward);
  // The decline text starts hidden even when it is offered; ShowDecline reveals it after its
  // delay.
  Show(CompleteChild("text-nothanks"), false);
  Show(CompleteChild("button-x2-reward-ads"), offer.advert);
  Show(CompleteChild("button-x2-reward"), offer.free);
  Show(CompleteChild("button-x2-reward/hand"), offer.hand);
  if (offer.decline) {
    // Ends a wait left from an earlier result, which would show the text too soon.
    StopCoroutine(decline_);
    decline_ = StartCoroutine(ShowDecline());
  }

  StartCoroutine(MusicAfter(S_TIME_MUSIC_WIN));
  // The text shows r.coin times COIN_RATIO, while the shower gets the plain r.coin.
  SetText(ChildOf(m_objComplete, "level-reward/text-level-value"),
          GameUtils::CoinToString(r.coin * GameConstant::COIN_RATIO));
  SetBallAnimation(GameConstant::PLAYER_ANIMATION_LAUGH);
  StartCoroutine(CreateCompleteCoin(r.coin));
}

// Takes the result by value, because the coroutine runs on after ShowLevelComplete has returned.
// The steps are chosen before the wait, so a change to the profile during the delay does not alter
// them.
rh::Routine MainScene::FollowUps(LevelResult r) {
  const std::vector<HomeRules::FollowUp> steps = HomeRules::FollowUpsAfter(r);
  // The countdown starts at once; the popups are asked for a moment later, in order.
  for (HomeRules::FollowUp f : steps)
    if (f == HomeRules::FollowUp::LuckySpinCountdown) ScheduleLuckySpin();
  co_await rh::Wait(S_TIME_POPUP_DELAY);
  for (HomeRules::FollowUp f : steps) {
    switch (f) {
      case HomeRules::FollowUp::UnlockSkin: MainController::OpenPopup(PopupType::UnlockSkin); break;
      case HomeRules::FollowUp::Treasure: MainController::OpenPopup(PopupType::Treasure); break;
      case HomeRules::FollowUp::DailyReward: MainController::CheckAndShowDailyReward(); break;
      case HomeRules::FollowUp::RateUs: MainController::OpenPopup(PopupType::RateUs); break;
      case HomeRules::FollowUp::Shop: MainController::OpenPopup(PopupType::Shop); break;
      // Already started before the wait, so there is nothing left to do in its turn.
      case HomeRules::FollowUp::LuckySpinCountdown: break;
    }
  }
}

rh::Routine MainScene::ShowDecline() {
  // Milliseconds to seconds. Dividing as double keeps the fraction: 1500 gives 1.5, not 1.
  co_await rh::Wait(static_cast<float>(static_cast<double>(MainModel::timeDelayNothanks) / 1000.0));
  Show(CompleteChild("text-nothanks"), true);
}

// Brings back the home music once the win or fail sound has had its time. It also shows the
// try-skin panel, which a win hides until then.
rh::Routine MainScene::MusicAfter(float seconds) {
  co_await rh::Wait(seconds);
  HomeMusic();
  Show(m_trySkinUi, true);
}

// ---- Coin shower ----

rh::Routine MainScene::CreateCompleteCoin(int coin) {
  // Copies the holder's "coin" child n times, 0.05 seconds apart, and sends each copy to a random
  // spot in the holder. The last landing starts CoinMoveFinish.
  const int n = HomeRules::ShowerCount(coin);
  rh::RectTransform* holder = m_coinCompleteHolder.get();
  rh::Transform* from = m_coinCompletePos.get();
  rh::Transform* templ = holder ? holder->transform()->Find("coin") : nullptr;
  // Checked before the rain sound starts, since it is the last coin's landing that ends that
  // sound.
  if (n == 0 || !holder || !from || !templ) co_return;

  rainCoin_ = rh::Ref<rh::GameObject>(SoundManager::PlaySound(GameConstant::AUDIO_RAIN_COIN, true, false));
  m_coins.clear();
  // Shared by the landing callbacks and kept on the heap: the last coin flies for 0.1 seconds but
  // the coroutine ends 0.05 seconds after launching it, so a local counter would be gone.
  auto arrived = std::make_shared<int>(0);
  const rh::Vec2 size = holder->size();
  rh::Ref<MainScene> self(this);
  for (int i = 0; i < n; ++i) {
    // Looked up again on each pass, because the wait at the end of the loop lets other code
    // destroy these objects.
    holder = m_coinCompleteHolder.get();
    templ = holder ? holder->transform()->Find("coin") : nullptr;
    from = m_coinCompletePos.get();
    if (!templ || !from) co_return;
    rh::GameObject* coinObject = rh::Instantiate(templ->gameObject(), holder->transform());
    if (!coinObject) co_return;
    m_coins.emplace_back(coinObject);
    coinObject->SetActive(true);
    rh::Transform* t = coinObject->transform();
    t->SetPosition(from->position());
    // Local to the holder and spread around its origin: a size of 400 by 200 gives x from -200 to
    // 200 and y from -100 to 100. The depth is kept.
    const rh::Vec3 spot{HomeRandom::Range(-size.x / 2, size.x / 2), HomeRandom::Range(-size.y / 2, size.y / 2),
                        t->localPosition().z};
    rh::DOLocalMove(t, spot, 0.1f).OnComplete([self, arrived, n] {
      // Only the last landing goes further: with n = 5, the first four return here.
      if (++*arrived != n) return;
      if (MainScene* s = self.get()) {
        if (rh::GameObject* rain = s->rainCoin_.get()) rh::Destroy(rain);
        s->StartCoroutine(s->CoinMoveFinish());
      }
    });
    co_await rh::Wait(0.05f);
  }
}

rh::Routine MainScene::CoinMoveFinish() {
  // The text starts counting as the first coin leaves, so the number rises while the coins fly.
  OnUpdateCoin(MainModel::totalCoin);
  // A copy, because a new shower clears m_coins and could do so during one of the waits below,
  // which would invalidate the loop.
  const std::vector<rh::Ref<rh::GameObject>> coins = m_coins;
  for (const rh::Ref<rh::GameObject>& ref : coins) {
    rh::GameObject* coin = ref.get();
    rh::Transform* to = m_coinCompleteFinishPos.get();
    if (coin && to) {
      SoundManager::PlaySound(GameConstant::AUDIO_EAT_COIN);
      rh::Ref<rh::GameObject> c(coin);
      rh::DOMove(coin->transform(), to->position(), 0.1f).OnComplete([c] {
        if (rh::GameObject* g = c.get()) rh::Destroy(g);
      });
    }
    co_await rh::Wait(0.05f);
  }
}

// ---- Bonus notices ----

void MainScene::OnBonusCoin(int coin) {
  SoundManager::PlaySound(GameConstant::AUDIO_EAT_ITEM);
  // A stopped notice never reaches its own clean-up, so its rain sound is destroyed here before
  // the next one begins.
  StopCoroutine(bonusCoin_);
  if (rh::GameObject* rain = bonusRain_.get()) rh::Destroy(rain);
  // With no notice to show, the text goes to the new total at once.
  if (!m_bonusCoin.get()) {
    OnUpdateCoin(MainModel::totalCoin);
    return;
  }
  Show(m_bonusCoin, true);
  SetText(ChildOf(m_bonusCoin, "text-coin-value"), "+" + std::to_string(coin));
  bonusCoin_ = StartCoroutine(BonusCoinNotice(coin));
}

rh::Routine MainScene::BonusCoinNotice(int) {
  // Leaves the "+" amount on show for half a second before the sound, the count and the flying
  // icons start.
  co_await rh::Wait(0.5f);
  bonusRain_ = rh::Ref<rh::GameObject>(SoundManager::PlaySound(GameConstant::AUDIO_RAIN_COIN, true, false));
  OnUpdateCoin(MainModel::totalCoin);
  // Ten icons fly whatever the amount. At 0.1 seconds each they take one second, as long as the
  // count started above.
  for (int i = 0; i < 10; ++i) {
    rh::Transform* icon = ChildOf(m_bonusCoin, "icon");
    rh::Transform* to = m_coinCompleteFinishPos.get();
    if (icon && to) {
      rh::GameObject* copy = rh::Instantiate(icon->gameObject(), icon->parent());
      if (copy) {
        copy->SetActive(true);
        copy->transform()->SetPosition(icon->position());
        rh::Ref<rh::GameObject> c(copy);
        rh::DOMove(copy->transform(), to->position(), 0.1f).OnComplete([c] {
          if (rh::GameObject* g = c.get()) rh::Destroy(g);
        });
      }
    }
    co_await rh::Wait(0.1f);
  }
  Show(m_bonusCoin, false);
  if (rh::GameObject* rain = bonusRain_.get()) rh::Destroy(rain);
}

void MainScene::OnBonusHeart(int heart) {
  SoundManager::PlaySound(GameConstant::AUDIO_EAT_ITEM);
  // Stops a running notice, so that two do not write the heart text in turn.
  StopCoroutine(bonusHeart_);
  if (!m_bonusHeart.get()) {
    OnUpdateHeart(MainModel::totalHeart, std::nullopt);
    return;
  }
  Show(m_bonusHeart, true);
  SetText(ChildOf(m_bonusHeart, "text-heart-value"), "+" + std::to_string(heart));
  bonusHeart_ = StartCoroutine(BonusHeartNotice(heart));
}

rh::Routine MainScene::BonusHeartNotice(int heart) {
  // The hub has already added the hearts; the text counts up to the total as they land.
  const int start = MainModel::totalHeart - heart;
  co_await rh::Wait(0.5f);
  rh::Ref<MainScene> self(this);
  for (int i = 0; i < heart; ++i) {
    rh::Transform* icon = ChildOf(m_bonusHeart, "icon");
    rh::UIImage* avatar = m_avatar.get();
    // The number this heart shows on landing: 3 hearts that bring the total to 8 give a start of
    // 5, then 6, 7 and 8.
    const int shown = start + i + 1;
    rh::GameObject* copy = icon ? rh::Instantiate(icon->gameObject(), icon->parent()) : nullptr;
    SoundManager::PlaySound(GameConstant::AUDIO_BONUS_HEART);
    if (copy && avatar) {
      copy->SetActive(true);
      copy->transform()->SetPosition(icon->position());
      rh::Ref<rh::GameObject> c(copy);
      // Each callback holds its own number, so the text is right for the heart that lands and not
      // for the one launched last.
      rh::DOMove(copy->transform(), avatar->transform()->position(), 0.2f).OnComplete([self, c, shown] {
        if (MainScene* s = self.get())
          if (rh::Text* t = s->m_textHeart.get()) t->text = std::to_string(shown);
        if (rh::GameObject* g = c.get()) rh::Destroy(g);
      });
    } else {
      // With nowhere to fly to, the copy is dropped and the number written at once, so the count
      // still reaches the total.
      if (copy) rh::Destroy(copy);
      if (rh::Text* t = m_textHeart.get()) t->text = std::to_string(shown);
    }
    co_await rh::Wait(0.2f);
  }
  Show(m_bonusHeart, false);
}

// ---- No-video notice ----

void MainScene::OnNoVideoAds() {
  rh::GameObject* notice = m_noVideoAds.get();
  if (!notice) return;
  rh::Transform* t = notice->transform();
  // A notice raised during an earlier slide starts afresh: the old tween ends and the position is
  // reset, otherwise the slide would begin halfway.
  rh::KillTweens(t);
  rh::RectTransform* rt = rh::RectOf(notice);
  // Uses the same kind of coordinate that Awake stored: anchored for a RectTransform, local
  // otherwise.
  if (rt) rt->SetAnchoredPosition(m_startPosNoVideo.xy());
  else t->SetLocalPosition(m_startPosNoVideo);
  notice->SetActive(true);
  rh::Ref<rh::GameObject> ref(notice);
  auto slideTo = [&](float y) { return rt ? rh::DOAnchorPosY(rt, y, 0.5f) : rh::DOLocalMoveY(t, y, 0.5f); };
  // Slides 400 units down, rests for two seconds and slides back, three seconds in all. From a
  // resting y of 300 it goes to -100 and returns to 300, and only then is it hidden.
  rh::Tweens::NewSequence()
      .SetTarget(t)
      .Append(slideTo(m_startPosNoVideo.y - 400))
      .AppendInterval(2.0f)
      .Append(slideTo(m_startPosNoVideo.y))
      .AppendCallback([ref] {
        if (rh::GameObject* n = ref.get()) n->SetActive(false);
      });
}

// ---- Lucky-spin countdown ----

void MainScene::ScheduleLuckySpin() {
  // Shown before the running test, because OnUpdateSpin may have hidden the text while the
  // countdown went on.
  ShowOf(m_textTimeLuckySpin, true);
  if (luckySpin_.IsRunning()) return;  // one countdown: a second would grant a second spin
  luckySpin_ = StartCoroutine(LuckySpinCountdown());
}

rh::Routine MainScene::LuckySpinCountdown() {
  // Picks up a stored countdown, so coming back to this screen does not restart the wait. One of
  // 43200 seconds begun 36000 seconds ago has 7200 left.
  const LuckySpinTimer timer = LuckySpinTimer::Begin(rh::Clock::NowUtc());
  for (;;) {
    // From the clock every time, so time spent away (or in the background) counts.
    const double remaining = timer.Remaining(rh::Clock::NowUtc());
    if (remaining <= 0) {
      MainController::UpdateSpin(1);  // saves the profile, so the spin outlives the keys
      LuckySpinTimer::Finish();
      co_return;
    }
    if (rh::Text* t = m_textTimeLuckySpin.get()) t->text = HomeRules::CountdownText(remaining);
    co_await rh::Wait(1.0f);
  }
}

// ---- Buttons ----

void MainScene::PlayOnclick() {
  Click();
  if (m_stop) return;
  // A second tap gets only the click sound; without this latch it would start a second closing and
  // open the level twice. Awake clears it.
  m_stop = true;
  Banner(false);
  rh::IrisMask* iris = m_mask.get();
  // With no iris to close, the level opens straight away.
  if (!iris) {
    if (GameAssetManager* assets = GameAssetManager::api.get()) assets->OpenSceneLevel(false);
    return;
  }
  // Centres the iris on the ball, so the opening shrinks around it.
  if (rh::SkeletonGraphic* ball = m_ball.get()) iris->center = ball->transform()->position();
  // Set before the mask is shown, so that it does not appear with the size left by an earlier use.
  iris->side = S_IRIS_OPEN;
  Show(m_maskObject, true);
  rh::Ref<rh::IrisMask> ref(iris);
  auto side = [ref] { rh::IrisMask* m = ref.get(); return m ? m->side : 0.0f; };
  auto setSide = [ref](float v) { if (rh::IrisMask* m = ref.get()) m->side = v; };
  // Shrinks to S_IRIS_HOLD in 0.8 seconds, pauses for 0.5 and closes to 0 in another 0.5. The
  // level opens after 1.8 seconds, once the side has reached 0.
  rh::Tweens::NewSequence()
      .SetTarget(this)
      .Append(rh::Tweens::To(side, setSide, S_IRIS_HOLD, 0.8f).SetEase(rh::Ease::OutQuart))
      .AppendInterval(0.5f)
      .Append(rh::Tweens::To(side, setSide, 0.0f, 0.5f).SetEase(rh::Ease::OutQuart))
      .AppendCallback([] {
        if (GameAssetManager* assets = GameAssetManager::api.get()) assets->OpenSceneLevel(false);
      });
}

void MainScene::ShopOnclick() {
  Click();
  MainController::OpenPopup(PopupType::Store);
}

void MainScene::DailyRewardOnclick() {
  Click();
  MainController::OpenPopup(PopupType::DailyReward);
}

void MainScene::LuckySpinOnclick() {
  Click();
  MainController::OpenPopup(PopupType::LuckySpin);
}

void MainScene::HeartAdsOnclick() {
  Click();
  // Tracked before the advert is asked for, so the tap counts whether or not a video is shown.
  TrackingManager::WatchAdsMenuLive();
  Advert(GameConstant::ADS_HEART);
}

void MainScene::CoinAdsOnclick() {
  Click();
  TrackingManager::WatchAdsMenuCoin();
  Advert(GameConstant::ADS_COINS_500);
}

void MainScene::SkipLevelOnclick() {
  Click();
  Advert(GameConstant::ADS_SKIP_LEVEL);
}

void MainScene::X2LevelRewardOnclick() {
  Click();
  TrackingManager::WatchAdsX2Reward();
  Advert(GameConstant::ADS_X2_LEVEL_REWARD);
}

void MainScene::X2FreeLevelRewardOnclick() {
  Click();
  // The free offer asks the hub for the doubling directly, with no advert in between.
  MainController::X2LevelReward();
}

void MainScene::EditThemeOnclick() {
  Click();
  // Hides the panel and the banner as OnOpenPopup does; OnShow brings both back.
  Show(m_mainPanel, false);
  MainController::EditTheme(true);
  Banner(false);
}
