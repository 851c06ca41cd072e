/*
 * Gives the home tests a world to run in: a virtual clock, a one-bone ball rig, named blank
 * sprites, silent audio, and small screens described as JSON. SetUp puts the shared registries
 * into a known state and opens the scene; BuildHome, BuildPopups and BuildDaily then turn node
 * descriptions into objects and add them to that scene, so they have to come after it. Find,
 * Active and TextOf search below home, while the sound queries read the sound manager SetUp
 * creates. TearDown empties the registries again, because they outlive a test.
 */
#include "home/HomeTestSupport.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/render/Rigs.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Template.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiSystem.h"

namespace hometest {

namespace {

using nlohmann::json;

// "active" is written just for hidden nodes; leaving it out means the node is shown.
json Node(const std::string& name, json components = json::array(), json children = json::array(), bool active = true) {
  json n = {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
  if (!active) n["active"] = false;
  return n;
}
// Paths start below the root of the tree being built, whichever node holds the reference: the
// select button of a skin panel is "main/skins/premium/select".
json Ref(const std::string& path) { return {{"ref", path}}; }
json Rect(float w = 100, float h = 100) { return {{"type", "RectTransform"}, {"sizeDelta", {w, h}}}; }
json TextNode(const std::string& name, bool active = true) {
  return Node(name, {Rect(), {{"type", "Text"}, {"text", ""}}}, json::array(), active);
}
json ImageNode(const std::string& name, bool active = true) {
  return Node(name, {Rect(), {{"type", "UIImage"}}}, json::array(), active);
}
json ButtonNode(const std::string& name, bool active = true, json children = json::array()) {
  return Node(name, {Rect(), {{"type", "UIImage"}}, {{"type", "Button"}}}, std::move(children), active);
}
// Builds one skin offer, hidden, with both its buttons hidden, so a test sees just what the code
// switches on. The path in at repeats where HomeTree puts the panel; move one and the other must
// follow. Just the coin panel asks for a price text.
json Panel(const std::string& name, const std::string& type, bool price) {
  const std::string at = "main/skins/" + name;
  json c = {{"type", type}, {"m_buttonSelect", Ref(at + "/select")}, {"m_buttonTry", Ref(at + "/try")}};
  json children = {ButtonNode("select", false), ButtonNode("try", false)};
  if (price) {
    c["m_textPrice"] = Ref(at + "/price");
    children.push_back(TextNode("price"));
  }
  return Node(name, {Rect(), c}, children, false);
}

json HomeTree() {
  const std::string s = "main/skins/";
  // Each Ref has to match a node placed further down in this function, and the sprite names have
  // to be among those SetUp registers. Three bosses are enough for these tests.
  json mainScene = {
      {"type", "MainScene"},
      {"m_maskObject", Ref("iris")},
      {"m_mask", Ref("iris")},
      {"m_mainPanel", Ref("main")},
      {"m_textCoin", Ref("main/coin")},
      {"m_textHeart", Ref("main/heart")},
      {"m_avatar", Ref("main/avatar")},
      {"m_ball", Ref("ball")},
      {"m_objComplete", Ref("complete")},
      {"m_objFail", Ref("fail")},
      {"m_buttonPlay", Ref("main/button-play")},
      {"m_coinCompletePos", Ref("shower-from")},
      {"m_coinCompleteHolder", Ref("holder")},
      {"m_coinCompleteFinishPos", Ref("main/coin")},
      {"m_textLevel", Ref("main/level-frame/level")},
      {"m_textTimeLuckySpin", Ref("main/spin-timer")},
      {"m_levelProgress", Ref("main/bar")},
      {"m_bossAvatar", Ref("main/boss")},
      {"m_noVideoAds", Ref("no-video")},
      {"m_bonusHeart", Ref("bonus-heart")},
      {"m_bonusCoin", Ref("bonus-coin")},
      {"m_effectWin", Ref("effect")},
      {"m_trySkinUi", Ref("main/skins")},
      {"m_spriteBoss", {"homeui/boss1", "homeui/boss2", "homeui/boss3"}},
      {"m_objectKeys", Ref("main/keys")},
      {"m_spriteKeys", {"homeui/key-slot-full", "homeui/key-slot-empty"}},
      {"m_buttonDecor", Ref("main/button-decor")}};
  json skinPanel = {{"type", "ChangeSkinUI"},
                    {"m_premium", Ref(s + "premium")},
                    {"m_coin", Ref(s + "coin")},
                    {"m_rescue", Ref(s + "rescue")}};
  // The visible part of the screen. The bar is a slider that takes no input and merely shows a
  // value, and the three key images sit under "keys" in order.
  json main = Node("main", {Rect(1920, 1080)},
                   {TextNode("coin"), TextNode("heart"), ImageNode("avatar"), ButtonNode("button-play"),
                    ButtonNode("button-decor"), Node("level-frame", {Rect()}, {TextNode("level")}),
                    TextNode("spin-timer", false),
                    Node("bar", {Rect(400, 40), {{"type", "Slider"}, {"interactable", false}}}), ImageNode("boss"),
                    Node("keys", {Rect()}, {ImageNode("key-0"), ImageNode("key-1"), ImageNode("key-2")}),
                    Node("skins", {Rect(), skinPanel},
                         {Panel("premium", "TrySkinPremium", false), Panel("coin", "TrySkinCoin", true),
                          Panel("rescue", "TrySkinRescue", false)})});
  // The win panel and its offer buttons all start hidden, so whatever a test finds active was
  // switched on by the code.
  json complete = Node("complete", {Rect()},
                       {ButtonNode("button-x2-reward", false, {ImageNode("hand", false)}),
                        ButtonNode("button-x2-reward-ads", false), ButtonNode("text-nothanks", false),
                        Node("level-reward", {Rect()}, {TextNode("text-level-value")})},
                       false);
  // The holder lies at height 300 and the shower's start at -200, so coins have 500 units between
  // the two points and a move can be told from standing still.
  json holder = Node("holder", {Rect(400, 200)}, {ImageNode("coin", false)});
  holder["position"] = {0, 300, 0};
  json from = Node("shower-from", {Rect(10, 10)});
  from["position"] = {0, -200, 0};
  // The root carries MainScene and holds every node the references name. The mask, result panels
  // and bonuses start hidden, and the particles don't play on awake, so no effect runs until it is
  // asked for.
  return Node("home", {Rect(1920, 1080), mainScene},
              {Node("iris", {{{"type", "IrisMask"}}}, json::array(), false), main,
               Node("ball", {Rect(), {{"type", "SkeletonGraphic"}, {"rig", "testball"}, {"animationName", "1_idle_inhome"}},
                             {{"type", "BallUi"}}}),
               complete, Node("fail", {Rect()}, json::array(), false), from, holder,
               Node("no-video", {Rect()}, json::array(), false),
               Node("bonus-heart", {Rect()}, {ImageNode("icon"), TextNode("text-heart-value")}, false),
               Node("bonus-coin", {Rect()}, {ImageNode("icon"), TextNode("text-coin-value")}, false),
               Node("effect", {{{"type", "ParticleSystem"}, {"playOnAwake", false}, {"burstCount", 10}}},
                    json::array(), false)});
}

// One bone, a skin per number 1 … 30, and every ball animation one second long.
std::string TestRig() {
  json skins = {{"default", json::object()}};
  for (int i = 1; i <= 30; ++i) skins[std::to_string(i)] = json::object();
  json anims = json::object();
  // Each animation is a rotation with keys at 0 and 1, which makes it one second long. The ball
  // tests' timings rest on that: two plays take two seconds.
  for (const char* a : {"1_idle_inhome", "3_laugh", "4_sad", "7_getads1", "8_getads2", "9_like", "tayphai", "taytrai"})
    anims[a] = {{"bones", {{"root", {{"rotate", {{{"time", 0}, {"angle", 0}}, {{"time", 1}, {"angle", 10}}}}}}}}};
  // The braces matter: a list made up of pairs that start with a string becomes a JSON object, and
  // one more pair of braces around it makes an array, as "bones" needs.
  return json{{"version", 1}, {"bones", {{{"name", "root"}}}}, {"skins", skins}, {"animations", anims}}.dump();
}

void AddSprite(const std::string& name) {
  rh::SpriteData d;
  d.name = name;
  d.rect = {0, 0, 96, 96};
  rh::Sprites::Add(std::move(d));
}

}  // namespace

// The base fixture goes first, and everything the home objects look up (clock, rigs, sprites,
// clips, catalogue) is in place before the scene opens. The sound manager is created last, so it
// belongs to the opened scene.
void HomeTest::SetUp() {
  GameTest::SetUp();
  rh::InstallTweenSystem();
  rh::InstallUISystem();
  rh::Tweens::KillAll();
  // A fixed seed makes the random draws the same on each run.
  HomeRandom::Seed(7);
  // A static flag, set here so that a value left by an earlier test doesn't carry over.
  ChangeSkinUI::ischangeSkin = true;
  SetClock(kNoon);
  rh::Rigs::Clear();
  ASSERT_EQ(rh::Rigs::Load("testball", TestRig()), "");
  rh::Sprites::Clear();
  for (const char* n : {"homeui/boss1", "homeui/boss2", "homeui/boss3", "homeui/key-slot-full", "homeui/key-slot-empty"})
    AddSprite(n);
  // The null backend takes the place of a sound device, so the tests can run on a machine without
  // one. Clips are told apart by name alone.
  rh::Audio::Install(std::make_unique<rh::NullAudioBackend>());
  rh::AudioClips::Clear();
  for (const char* clip : {"click", "music-main", "victory", "gameover", "rain-coin", "collect-coin", "collect-item",
                           "bonus-heart"})
    rh::AudioClips::Add(rh::AudioClip::Silent(clip, 30));
  MainController::LoadConfig(kCatalogue);
  Open("Home");
  sound = rh::GameObject::Create("sound-manager")->AddComponent<SoundManager>();
}

// Undoes what SetUp made global: running tweens, the virtual clock, clips, audio, rigs, sprites
// and the controller's event listeners. The system clock goes back in, so later code doesn't see a
// frozen time.
void ResetHomeWorld() {
  rh::Tweens::KillAll();
  rh::Clock::Install(std::make_shared<rh::SystemClock>());
  rh::AudioClips::Clear();
  rh::Audio::Install(nullptr);
  rh::Rigs::Clear();
  rh::Sprites::Clear();
  MainController::ClearAllEvents();
}

// The base tears down first, so the rigs, sprites and clips are still registered while it runs.
void HomeTest::TearDown() {
  GameTest::TearDown();
  ResetHomeWorld();
}

// The fixture and rh::Clock share one object, so setting clock later changes the time the game
// reads. Calling this again puts in a new clock and drops the old one.
void HomeTest::SetClock(double utc, int offsetSeconds) {
  clock = std::make_shared<rh::VirtualClock>(utc, offsetSeconds);
  rh::Clock::Install(clock);
}

// Kept out of SetUp so that a test can set saved values and the model before the screen starts,
// which happens in the frame run at the end. The build errors are checked before the object is
// moved out of the result.
void HomeTest::BuildHome() {
  rh::BuildResult r = rh::BuildTree(HomeTree(), "test home");
  ASSERT_TRUE(r.errors.empty()) << r.errors.front();
  home = rh::SceneManager::ActiveScene()->AddRoot(std::move(r.object));
  scene = home->GetComponent<MainScene>();
  skins = home->transform()->Find("main/skins")->gameObject()->GetComponent<ChangeSkinUI>();
  Frames(1);
}

// Gives the manager a hidden root with an empty panel for each type asked for and leaves the other
// fields unset, so a test can also cover popups that have no object.
PopupManager* HomeTest::BuildPopups(const std::vector<PopupType>& withRoots) {
  static const std::pair<PopupType, const char*> fields[] = {
      {PopupType::Store, "m_store"},   {PopupType::DailyReward, "m_dailyReward"}, {PopupType::LuckySpin, "m_luckySpin"},
      {PopupType::RateUs, "m_rateUs"}, {PopupType::UnlockSkin, "m_unlockSkin"},   {PopupType::Treasure, "m_treasure"},
      {PopupType::Shop, "m_shop"}};
  json manager = {{"type", "PopupManager"}};
  json children = json::array();
  for (auto [type, field] : fields)
    if (std::find(withRoots.begin(), withRoots.end(), type) != withRoots.end()) {
      // Skipping two characters drops the "m_" of the field name: "m_dailyReward" gives the node
      // "popup-dailyReward". The reference and the node use the same string, so they can't drift
      // apart.
      const std::string name = std::string("popup-") + (field + 2);
      manager[field] = Ref(name);
      children.push_back(Node(name, {Rect()}, {Node("panel", {Rect()})}, false));
    }
  rh::BuildResult r = rh::BuildTree(Node("popups", {Rect(), manager}, children), "test popups");
  EXPECT_TRUE(r.errors.empty());
  rh::GameObject* g = rh::SceneManager::ActiveScene()->AddRoot(std::move(r.object));
  popups = g->GetComponent<PopupManager>();
  return popups;
}

// Builds the popup as a root of its own, outside the manager; a test that needs both connects them
// itself.
PopupDailyReward* HomeTest::BuildDaily() {
  json days = json::array(), dayRefs = json::array();
  // Nodes and references are added in step, so m_days[0] is "day-1" and the index in the list
  // equals the stored day count.
  for (int i = 0; i < 7; ++i) {
    const std::string name = "day-" + std::to_string(i + 1);
    days.push_back(Node(name, {Rect()}, {ImageNode("glow", false), ImageNode("check", false)}));
    dayRefs.push_back(Ref("panel/days/" + name));
  }
  json c = {{"type", "PopupDailyReward"},
            {"m_days", dayRefs},
            {"m_buttonClaim", Ref("panel/button-claim")},
            {"m_buttonClaimX2", Ref("panel/button-claim-x2")}};
  // The root is hidden, so nothing is loaded or marked until a test first sets it active.
  json tree = Node("daily", {Rect(), c},
                   {Node("panel", {Rect()},
                         {Node("days", {Rect()}, days), ButtonNode("button-claim"), ButtonNode("button-claim-x2"),
                          ButtonNode("button-close")})},
                   false);
  rh::BuildResult r = rh::BuildTree(tree, "test daily");
  EXPECT_TRUE(r.errors.empty()) << (r.errors.empty() ? "" : r.errors.front());
  rh::GameObject* g = rh::SceneManager::ActiveScene()->AddRoot(std::move(r.object));
  return g->GetComponent<PopupDailyReward>();
}

// Gives null both when no home has been built and when the path doesn't exist.
rh::GameObject* HomeTest::Find(const std::string& path) const {
  rh::Transform* t = home ? home->transform()->Find(path) : nullptr;
  return t ? t->gameObject() : nullptr;
}

// Looks at the parents too, so a node under a hidden panel is not active. A missing node also
// gives false, so false alone doesn't show that the path is right.
bool HomeTest::Active(const std::string& path) const {
  rh::GameObject* g = Find(path);
  return g && g->activeInHierarchy();
}

// With no text there it returns a message holding the path, so a failed comparison says what was
// looked for instead of showing an empty string.
std::string HomeTest::TextOf(const std::string& path) const {
  rh::GameObject* g = Find(path);
  rh::Text* t = g ? g->GetComponent<rh::Text>() : nullptr;
  return t ? t->text : "<no text at " + path + ">";
}

// Entries whose source has been destroyed are skipped; the others keep their order in the
// manager's list.
std::vector<std::string> HomeTest::Sounds() const {
  std::vector<std::string> out;
  for (const auto& s : sound->m_sounds)
    if (rh::AudioSource* src = s.get()) out.push_back(src->clip.name());
  return out;
}

// Counts copies of one clip, so with "click", "rain-coin", "click" in the list, "click" gives 2.
int HomeTest::Playing(const std::string& clip) const {
  const std::vector<std::string> all = Sounds();
  return static_cast<int>(std::count(all.begin(), all.end(), clip));
}

// An empty name means there is no music source at all.
std::string HomeTest::Music() const {
  rh::AudioSource* m = sound->m_music.get();
  return m ? m->clip.name() : "";
}

// Destroys the sources themselves, then runs a frame so they are gone before the next query. What
// Sounds lists afterwards was started after this call.
void HomeTest::ClearSounds() {
  for (const auto& s : sound->m_sounds)
    if (rh::AudioSource* src = s.get()) rh::Destroy(src->gameObject());
  Frames(1);
}

}  // namespace hometest
