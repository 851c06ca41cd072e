// The advert offers of a level (hearts, coins, the magnet, a skin to try), from the shipped
// templates, met by the shipped ball, with a scripted advert network behind the real facade:
// what each offer shows, which advert it asks for with which payload, and that it goes only
// once a watched advert has paid.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/MainController.h"
#include "objects/ObjectAdsSkin.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/render/TextMesh.h"
#include "play/PlayTest.h"
#include "play/Timeline.h"
#include "services/AdsManager.h"
#include "services/AdsTestSupport.h"

namespace {

class AdvertOffersTest : public playtest::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    sdk = adstest::StartScriptedAds();
    OpenLevel([this](rh::Scene&) {
      level = rh::GameObject::Create("level");
      Floor(0);
      ball = Place("player", {0, 0.5f}, level->transform());
    });
    rh::GameObject::Create("ads-manager")->AddComponent<AdsManager>();
    Seconds(0.3);
  }
  void TearDown() override {
    PlayTest::TearDown();
    adstest::EndScriptedAds();
  }
  // The template at x = 5 on the floor, with these field overrides.
  rh::GameObject* Offer(const std::string& templ, const rh::Json& fields = rh::Json::object()) {
    rh::GameObject* g = rh::Instantiate(rh::Json{{"template", templ}, {"fields", fields}}, level->transform());
    g->transform()->SetPosition({5, 0.5f, 0});
    return g;
  }
  void BallTo(float x) {
    ball->transform()->SetPosition({x, 0.5f, 0});
    ball->GetComponent<rh::Rigidbody2D>()->SetVelocity({0, 0});
    Seconds(0.2);
  }
  // The ball rolls in, and away again.
  void Visit() {
    BallTo(5);
    BallTo(-5);
  }
  static std::string TextOf(rh::GameObject* root, const std::string& child) {
    rh::Transform* t = root->transform()->Find(child);
    rh::TextMesh* text = t ? t->gameObject()->GetComponent<rh::TextMesh>() : nullptr;
    return text ? text->text : "(no text)";
  }
  bool Tracked(const std::string& line) const {
    return std::find(analytics->lines.begin(), analytics->lines.end(), line) != analytics->lines.end();
  }

  adstest::ScriptedAds* sdk = nullptr;
  rh::GameObject* level = nullptr;
  rh::GameObject* ball = nullptr;
};

TEST_F(AdvertOffersTest, AnOfferShowsItsAmountAndTheIconOfItsReward) {
  struct Case {
    const char* templ;
    int quantity;
    const char* label;
    const char* icon;
  } cases[] = {
      {"ads-heart", 1, "+1", "items/ads-heart"},  {"ads-heart", 0, "+0", "items/ads-heart"},
      {"ads-heart", -2, "+0", "items/ads-heart"}, {"ads-coin", 3, "+15", "items/ads-coin"},
      {"ads-coin", 0, "+0", "items/ads-coin"},    {"ads-magnet", 4, "", "items/ads-magnet"},
  };
  for (const Case& c : cases) {
    rh::GameObject* offer = Offer(c.templ, {{"ObjectAds", {{"m_quantity", c.quantity}}}});
    EXPECT_EQ(TextOf(offer, "label"), c.label) << c.templ << " " << c.quantity;
    ASSERT_TRUE(rh::Sprites::Find(c.icon)) << c.icon;
    EXPECT_EQ(offer->transform()->Find("icon")->gameObject()->GetComponent<rh::SpriteRenderer>()->sprite,
              rh::Sprites::Find(c.icon))
        << c.templ;
    rh::Destroy(offer);
  }
}

TEST_F(AdvertOffersTest, AnOfferAsksForItsAdvertAndGoesOnlyWhenAWatchedAdvertHasPaid) {
  playtest::Timeline timeline;
  timeline.Watch(MainController::updateHeartEvent);
  timeline.Watch(GameController::activeMagnetEvent);
  struct Case {
    const char* templ;
    int quantity;
    const char* placement;
    AdsPayload payload;
    std::vector<std::string> granted;  // hub events of the reward
    int levelCoin;
    const char* tracked;
  } cases[] = {
      {"ads-heart", 2, "ads-game-heart", 2, {"updateHeartEvent(2,null)"}, 0, R"({"event":"WATCH_AD_INGAME_LIVE"})"},
      {"ads-coin", 3, "ads-game-coin", 3, {}, 3, R"({"event":"WATCH_AD_INGAME_COIN"})"},
      {"ads-magnet", 1, "ads-game-magnet", {}, {"activeMagnetEvent"}, 0, R"({"event":"WATCH_AD_INGAME_MAGNET"})"},
  };
  for (const Case& c : cases) {
    MainModel::totalHeart = 0;
    MainModel::levelCoin = 0;
    analytics->lines.clear();
    sdk->Take();
    rh::Ref<rh::GameObject> offer(Offer(c.templ, {{"ObjectAds", {{"m_quantity", c.quantity}}}}));
    Frames(1);

    // Cancelled, then not available: the offer stays and pays nothing.
    Visit();
    EXPECT_EQ(AdsManager::Instance->m_currentAds, c.placement) << c.templ;
    EXPECT_EQ(AdsManager::Instance->m_adsData, c.payload) << c.templ;
    sdk->Opened();
    sdk->Closed();
    sdk->available = false;
    Visit();
    sdk->available = true;
    EXPECT_TRUE(offer) << c.templ;
    EXPECT_TRUE(timeline.entries.empty()) << c.templ;
    EXPECT_EQ(MainModel::levelCoin, 0) << c.templ;
    EXPECT_TRUE(analytics->lines.empty()) << c.templ;

    // Entered anew and watched to the end.
    Visit();
    EXPECT_EQ(sdk->Count("show"), 2) << c.templ;
    sdk->Watched();
    EXPECT_EQ(timeline.Lines(), c.granted) << c.templ;
    EXPECT_EQ(MainModel::levelCoin, c.levelCoin) << c.templ;
    EXPECT_TRUE(Tracked(c.tracked)) << c.templ;
    Frames(1);
    EXPECT_FALSE(offer) << c.templ;
    timeline.entries.clear();
  }
}

TEST_F(AdvertOffersTest, APaidCoinOfferLeavesARisingLabelOfItsCoins) {
  rh::Ref<rh::GameObject> offer(Offer("ads-coin", {{"ObjectAds", {{"m_quantity", 3}}}}));
  Frames(1);
  BallTo(5);
  sdk->Watched();
  Frames(1);
  ASSERT_FALSE(offer);
  rh::Transform* label = level->transform()->Find("coin-label");
  ASSERT_NE(label, nullptr) << "moved out of the offer before it went";
  rh::Ref<rh::GameObject> ref(label->gameObject());
  EXPECT_TRUE(label->gameObject()->activeSelf());
  EXPECT_EQ(label->gameObject()->GetComponent<rh::TextMesh>()->text, "+15");
  Seconds(0.5);
  EXPECT_NEAR(label->position().y, 0.5f + 1.5f, 1e-3);
  Seconds(0.6);
  EXPECT_FALSE(ref) << "gone after its fade";
}

TEST_F(AdvertOffersTest, ASkinOfferShowsItsSkinAndSelectsItOnlyAfterAWatchedAdvert) {
  struct Case {
    rh::Json fields;
    int skin;
  } cases[] = {{rh::Json::object(), 5}, {{{"ObjectAdsSkin", {{"m_skin", "Skin_12"}}}}, 12}};
  for (const Case& c : cases) {
    MainModel::currentSkin = 1;
    analytics->lines.clear();
    rh::Ref<rh::GameObject> offer(Offer("ads-skin", c.fields));
    Frames(1);
    rh::SkeletonAnimation* shown = offer->GetComponent<ObjectAdsSkin>()->m_animation.get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(playtest::WornSkin(shown->skeleton()), std::to_string(c.skin));

    Visit();
    EXPECT_EQ(AdsManager::Instance->m_currentAds, "ads-game-try-skin");
    EXPECT_EQ(AdsManager::Instance->m_adsData, AdsPayload(c.skin));
    sdk->Opened();
    sdk->Closed();
    EXPECT_TRUE(offer) << "a cancelled advert leaves it";
    EXPECT_EQ(MainModel::currentSkin, 1);

    Visit();
    sdk->Watched();
    EXPECT_EQ(MainModel::currentSkin, c.skin);
    const std::string skin = std::to_string(c.skin);
    EXPECT_EQ(analytics->lines, (std::vector<std::string>{
                                    R"({"event":"WATCH_AD_TRY_SKIN","params":{"skin":)" + skin + "}}",
                                    R"({"event":"WATCH_AD_INGAME_TRY_SKIN","params":{"skin":)" + skin + "}}"}));
    Frames(1);
    EXPECT_FALSE(offer);
  }
}

}  // namespace
