/*
 * Drives the scene engine frame by frame and checks when callbacks run, when coroutines resume,
 * and how objects are destroyed, given new parents, built from JSON and carried across scenes.
 * Test components append to the shared g_log, and tests compare its entries after stepping with
 * Frames. The engine, the scene list and the template registry are global: SetUp resets the first
 * two and opens scene A, while tests that register templates clear them at their end. Scene loads
 * and the callbacks of destruction wait for a Tick, so their checks come after one has run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/Template.h"
#include "platform/time/Time.h"

using namespace rh;

namespace {

std::vector<std::string> g_log;

// Awake and OnEnable run inside AddComponent on an active object, so a label assigned afterwards
// is too late for those two entries, which read "p". Fixed steps are counted and not logged: their
// number per frame varies, and entries for them would upset the exact comparisons.
class Probe : public Component {
 public:
  RH_COMPONENT_TYPE(Probe)
  std::string m_label = "p";
  int m_value = 0;
  Ref<GameObject> m_other;
  Ref<Transform> m_point;
  void Awake() override { g_log.push_back(m_label + ".Awake"); }
  void OnEnable() override { g_log.push_back(m_label + ".OnEnable"); }
  void Start() override { g_log.push_back(m_label + ".Start"); }
  void Update() override { g_log.push_back(m_label + ".Update"); }
  void FixedUpdate() override { ++fixedCount; }
  void OnDisable() override { g_log.push_back(m_label + ".OnDisable"); }
  void OnDestroy() override { g_log.push_back(m_label + ".OnDestroy"); }
  int fixedCount = 0;
};
RH_REGISTER_COMPONENT(Probe, RH_FIELD(m_label), RH_FIELD(m_value), RH_FIELD(m_other), RH_FIELD(m_point));

class Waiter : public Component {
 public:
  RH_COMPONENT_TYPE(Waiter)
  std::vector<double> resumedAt;
  // The engine time is noted after each wait, so a test can tell whether and when the routine
  // resumed. Resuming writes to a member, so the component has to be alive.
  Routine WaitTwice(float a, float b) {
    co_await Wait(a);
    resumedAt.push_back(Time::time());
    co_await Wait(b);
    resumedAt.push_back(Time::time());
  }
};

// Logs its late updates; its order is set before it is enabled.
class Ordered : public Component {
 public:
  RH_COMPONENT_TYPE(Ordered)
  int order = 0;
  std::string label;
  std::function<void()> onUpdate;
  int executionOrder() const override { return order; }
  void Update() override {
    g_log.push_back(label + ".Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { g_log.push_back(label + ".Late"); }
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    SceneManager::UnregisterAll();
    SceneManager::RegisterScene("A", [](Scene&) {});
    SceneManager::RegisterScene("B", [](Scene&) {});
    SceneManager::LoadScene("A");
    // LoadScene takes effect in a frame; the zero step opens scene A without moving time on. The
    // log is cleared last, to drop whatever the reset of earlier objects wrote.
    Engine::Get().Tick(0);
    g_log.clear();
  }
  void TearDown() override { Engine::Get().Reset(); }
  static void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) Engine::Get().Tick(dt);
  }
};

TEST_F(EngineTest, LifecycleOrderAwakeAtCreationStartBeforeFirstUpdate) {
  GameObject* g = GameObject::Create("g");
  g->AddComponent<Probe>();
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  Frames(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update"}));
}

TEST_F(EngineTest, ComponentsRunByExecutionOrderThenByEnableOrder) {
  auto make = [](const std::string& label, int order) {
    GameObject* g = GameObject::Create(label);
    g->SetActive(false);
    auto* o = g->AddComponent<Ordered>();
    o->label = label;
    o->order = order;
    g->SetActive(true);
    return o;
  };
  // The camera is made first yet runs last, and cart and door share order 0, so the one enabled
  // first goes first. LateUpdate starts after Update has run on the whole list.
  Ordered* camera = make("camera", ExecutionOrder::kCamera);
  make("cart", 0);
  make("bone", ExecutionOrder::kBoneFollowers);
  make("door", 0);
  Frames(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"bone.Update", "cart.Update", "door.Update", "camera.Update",
                                             "bone.Late", "cart.Late", "door.Late", "camera.Late"}));

  // Enabled while the list is walked: from its first frame on it runs in its place, once.
  Ordered* early = nullptr;
  // The guard makes the object once, although the callback runs in later frames too. In the frame
  // that creates it, neither its Update nor its LateUpdate is logged; in the next, -5 puts it
  // between bone and cart.
  camera->onUpdate = [&] {
    if (!early) early = make("early", -5);
  };
  g_log.clear();
  Frames(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"bone.Update", "cart.Update", "door.Update", "camera.Update",
                                             "bone.Late", "cart.Late", "door.Late", "camera.Late"}));
  g_log.clear();
  Frames(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"bone.Update", "early.Update", "cart.Update", "door.Update",
                                             "camera.Update", "bone.Late", "early.Late", "cart.Late", "door.Late",
                                             "camera.Late"}));

  // Hidden and shown again before it took its place: still there once.
  camera->onUpdate = [&] {
    // Order -500 comes before the bone followers, so blink must head the next log. It is enabled
    // twice within one frame; if both were queued, its Update would be counted twice.
    Ordered* blink = make("blink", -500);
    blink->gameObject()->SetActive(false);
    blink->gameObject()->SetActive(true);
    camera->onUpdate = nullptr;
  };
  Frames(1);
  g_log.clear();
  Frames(1);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "blink.Update"), 1);
  EXPECT_EQ(g_log.front(), "blink.Update");
}

TEST_F(EngineTest, ComponentsAreFoundAmongDescendantsHiddenOnesOnlyWhenAsked) {
  // boss ─ body ─ spike-a (hidden) ─ spike-b ;  boss ─ spike-c
  GameObject* boss = GameObject::Create("boss");
  GameObject* body = GameObject::Create("body", boss->transform());
  GameObject* a = GameObject::Create("spike-a", body->transform());
  GameObject* b = GameObject::Create("spike-b", a->transform());
  GameObject* c = GameObject::Create("spike-c", boss->transform());
  for (GameObject* g : {a, b, c}) g->AddComponent<Probe>()->m_label = g->name();
  a->SetActive(false);
  auto names = [](const std::vector<Probe*>& found) {
    std::vector<std::string> out;
    for (const Probe* p : found) out.push_back(p->m_label);
    return out;
  };
  EXPECT_EQ(names(boss->GetComponentsInChildren<Probe>(true)), (std::vector<std::string>{"spike-a", "spike-b", "spike-c"}));
  EXPECT_EQ(names(boss->GetComponentsInChildren<Probe>()), (std::vector<std::string>{"spike-c"}));
  EXPECT_EQ(body->GetComponentInChildren<Probe>(), nullptr);
  ASSERT_NE(body->GetComponentInChildren<Probe>(true), nullptr);
  EXPECT_EQ(body->GetComponentInChildren<Probe>(true)->m_label, "spike-a");
  // The upward search begins at the object itself, and finds its probe even though a hidden parent
  // makes it inactive.
  EXPECT_EQ(b->GetComponentInParent<Probe>()->m_label, "spike-b");
}

TEST_F(EngineTest, HidingStopsUpdatesAndRoutinesButShowingDoesNotAwakeAgain) {
  GameObject* g = GameObject::Create("g");
  auto* p = g->AddComponent<Probe>();
  auto* w = g->AddComponent<Waiter>();
  // The first wait of 0.1 s is still pending after one frame of 1/60 s, so hiding catches the
  // routine half way. The 30 frames that follow, 0.5 s, outlast both waits.
  w->StartCoroutine(w->WaitTwice(0.1f, 0.1f));
  Frames(1);
  g_log.clear();
  g->SetActive(false);
  EXPECT_EQ(w->runningRoutineCount(), 0u);
  Frames(30);
  EXPECT_TRUE(w->resumedAt.empty());
  g->SetActive(true);
  Frames(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.OnDisable", "p.OnEnable", "p.Update"}));
  EXPECT_TRUE(p->started());
}

TEST_F(EngineTest, DestroyIsDeferredButHandlesGoStaleAtOnce) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->transform());
  auto* pc = child->AddComponent<Probe>();
  pc->m_label = "c";
  Ref<GameObject> ref(child);
  Ref<Probe> cref(pc);
  Frames(1);
  g_log.clear();
  // Destroying the parent empties the handles to the child and its component straight away, while
  // the callbacks wait for the next frame. The raw pointer pc may be read until then and not
  // after.
  Destroy(parent);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(cref);
  EXPECT_EQ(pc->gameObject()->name(), "child");  // memory still valid until the end of the frame
  EXPECT_TRUE(g_log.empty());
  Frames(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));
  EXPECT_TRUE(SceneManager::ActiveScene()->roots().empty());
}

TEST_F(EngineTest, TimedDestroyHappensAfterTheDelay) {
  GameObject* g = GameObject::Create("g");
  Ref<GameObject> ref(g);
  Destroy(g, 0.5f);
  Frames(29);  // 0.483 s
  EXPECT_TRUE(ref);
  // 31 frames make 0.517 s. The test steps over frame 30, where the sum is 0.5 s and rounding
  // would decide the result.
  Frames(2);
  EXPECT_FALSE(ref);
}

TEST_F(EngineTest, WaitsResumeOnTimeAndZeroWaitsOnTheNextFrame) {
  GameObject* g = GameObject::Create("g");
  auto* w = g->AddComponent<Waiter>();
  const double start = Time::time();
  w->StartCoroutine(w->WaitTwice(0.0f, 1.0f));
  Frames(1);
  ASSERT_EQ(w->resumedAt.size(), 1u);
  EXPECT_NEAR(w->resumedAt[0] - start, 1.0 / 60, 1e-6);
  // The second wait starts at the resume in frame 1, so its 1 s ends 60 frames later, in frame 61:
  // 59 frames leave it waiting and one more wakes it.
  Frames(59);
  EXPECT_EQ(w->resumedAt.size(), 1u);
  Frames(1);
  ASSERT_EQ(w->resumedAt.size(), 2u);
  EXPECT_NEAR(w->resumedAt[1] - w->resumedAt[0], 1.0, 1e-6);
}

TEST_F(EngineTest, StoppedAndOrphanedRoutinesNeverResume) {
  GameObject* g = GameObject::Create("g");
  auto* w = g->AddComponent<Waiter>();
  RoutineHandle h = w->StartCoroutine(w->WaitTwice(0.05f, 0.05f));
  EXPECT_TRUE(h.IsRunning());
  w->StopCoroutine(h);
  auto* w2 = g->AddComponent<Waiter>();
  w2->StartCoroutine(w2->WaitTwice(0.05f, 0.05f));
  Destroy(w2);  // its routine would write into freed memory if it resumed (the sanitiser build sees it)
  Frames(20);
  EXPECT_TRUE(w->resumedAt.empty());
}

TEST_F(EngineTest, FixedStepsRunFiftyTimesPerSecond) {
  GameObject* g = GameObject::Create("g");
  auto* p = g->AddComponent<Probe>();
  Frames(60);
  // A fixed step lasts 1/50 = 0.02 s, longer than a frame of 1/60 s, so leftover time must carry
  // over from frame to frame; one step per frame would give 60.
  EXPECT_EQ(p->fixedCount, 50);
}

TEST_F(EngineTest, ReparentKeepsTheWorldPose) {
  GameObject* a = GameObject::Create("a");
  a->transform()->SetLocalPosition({10, 5, 0});
  a->transform()->SetLocalRotation(90);
  a->transform()->SetLocalScale({2, 2, 1});
  GameObject* b = GameObject::Create("b");
  b->transform()->SetPosition({12, 5, 0});
  // With `true` the world pose is kept and the local one is worked out from it: the offset (2, 0)
  // turned back by 90° is (0, -2), and divided by the scale 2 it is (0, -1).
  b->transform()->SetParent(a->transform(), true);
  EXPECT_NEAR(b->transform()->position().x, 12, 1e-5);
  EXPECT_NEAR(b->transform()->position().y, 5, 1e-5);
  // In a's frame (rotated 90°, scaled 2) the point (12, 5) is (0, -1).
  EXPECT_NEAR(b->transform()->localPosition().x, 0, 1e-5);
  EXPECT_NEAR(b->transform()->localPosition().y, -1, 1e-5);
  EXPECT_NEAR(b->transform()->rotation(), 0, 1e-5);
  EXPECT_NEAR(b->transform()->localScale().x, 0.5f, 1e-6);
  a->transform()->SetLocalPosition({0, 0, 0});
  EXPECT_NEAR(b->transform()->position().x, 2, 1e-5);  // carried by the parent
  b->transform()->SetParent(nullptr, true);
  EXPECT_NEAR(b->transform()->position().x, 2, 1e-5);
  EXPECT_NEAR(b->transform()->localScale().x, 1, 1e-6);
}

TEST_F(EngineTest, TemplateReferencesAreRemappedPerInstance) {
  Json tree = Json::parse(R"({
    "name": "root", "tag": "thing",
    "components": [{"type": "Probe", "m_label": "r", "m_other": {"ref": "label"}, "m_point": {"ref": "label/tip"}}],
    "children": [{"name": "label", "position": [0, 1.5], "children": [{"name": "tip", "position": [1, 0]}]}]
  })");
  // References are paths from the root of the tree, so registering once and building twice must
  // give each instance its own label and tip.
  Templates::Register("thing", tree);
  GameObject* a = InstantiateTemplate("thing");
  GameObject* b = InstantiateTemplate("thing");
  auto* pa = a->GetComponent<Probe>();
  auto* pb = b->GetComponent<Probe>();
  EXPECT_EQ(pa->m_other.get(), a->transform()->Find("label")->gameObject());
  EXPECT_EQ(pb->m_other.get(), b->transform()->Find("label")->gameObject());
  EXPECT_EQ(pa->m_point.get(), a->transform()->Find("label/tip"));
  // A copy of an instance points into the copy, not at the original.
  a->transform()->SetLocalPosition({3, 0, 0});
  // The original was moved first, so the copy shows that the present state is taken and not the
  // template's: x is 3, not 0.
  GameObject* c = Instantiate(a);
  EXPECT_EQ(c->GetComponent<Probe>()->m_other.get(), c->transform()->Find("label")->gameObject());
  EXPECT_EQ(c->GetComponent<Probe>()->m_label, "r");
  EXPECT_EQ(c->transform()->localPosition().x, 3);
  EXPECT_EQ(c->tag(), "thing");
  // The fixture makes no call on Templates, so the test removes what it registered.
  Templates::ClearRegistered();
}

TEST_F(EngineTest, TemplateInstancesTakeOverridesAndBadContentIsReported) {
  Templates::Register("probe", Json::parse(R"({"name": "probe", "components": [{"type": "Probe", "m_value": 1}]})"));
  BuildResult ok = BuildTree(Json::parse(R"({"template": "probe", "name": "p2", "position": [4, 2],
                                             "fields": {"Probe": {"m_value": 7}}})"));
  ASSERT_TRUE(ok.object);
  EXPECT_TRUE(ok.errors.empty());
  EXPECT_EQ(ok.object->GetComponent<Probe>()->m_value, 7);
  EXPECT_EQ(ok.object->name(), "p2");

  struct Case {
    const char* json;
    const char* expected;
  } cases[] = {
      {R"({"components": [{"type": "Nope"}]})", "unknown component type 'Nope'"},
      {R"({"components": [{"type": "Probe", "m_valu": 1}]})", "Probe has no field 'm_valu'"},
      {R"({"components": [{"type": "Probe", "m_value": "x"}]})", "expected a number"},
      {R"({"components": [{"type": "Probe", "m_other": {"ref": "missing"}}]})", "reference to a missing object 'missing'"},
      {R"({"template": "absent"})", "unknown template 'absent'"},
  };
  for (auto& c : cases) {
    // The second argument names the source of the content and has to appear in the message, so
    // that an author can find the faulty place.
    BuildResult r = BuildTree(Json::parse(c.json), "level 'x'");
    ASSERT_FALSE(r.errors.empty()) << c.json;
    EXPECT_NE(r.errors[0].find(c.expected), std::string::npos) << r.errors[0];
    EXPECT_NE(r.errors[0].find("level 'x'"), std::string::npos) << r.errors[0];
  }
  Templates::ClearRegistered();
}

TEST_F(EngineTest, AnInstanceMayReposeTheChildrenOfItsTemplate) {
  Templates::Register("lever", Json::parse(R"({"name": "lever", "children": [
      {"name": "arm", "position": [0, 0.2], "rotation": 320, "children": [{"name": "tip", "position": [0, 1]}]}]})"));
  // The part before ":Transform" is the child's path below the root. The override is applied key
  // by key: arm turns from 320 to 42 and keeps its height of 0.2.
  BuildResult r = BuildTree(Json::parse(R"({"template": "lever", "position": [5, 1],
      "fields": {"arm:Transform": {"rotation": 42}, "arm/tip:Transform": {"position": [0.5, 2], "scale": [-1, 1]}}})"));
  ASSERT_TRUE(r.object);
  EXPECT_TRUE(r.errors.empty());
  Transform* arm = r.object->transform()->Find("arm");
  Transform* tip = r.object->transform()->Find("arm/tip");
  EXPECT_FLOAT_EQ(arm->localRotation(), 42);
  EXPECT_FLOAT_EQ(arm->localPosition().y, 0.2f) << "what the override leaves out stays as authored";
  EXPECT_FLOAT_EQ(tip->localPosition().x, 0.5f);
  EXPECT_FLOAT_EQ(tip->localPosition().y, 2);
  EXPECT_FLOAT_EQ(tip->localScale().x, -1);
  EXPECT_FLOAT_EQ(r.object->transform()->localPosition().x, 5);

  BuildResult bad = BuildTree(Json::parse(R"({"template": "lever", "fields": {"arm:Transform": {"angle": 3}}})"), "7.tmj");
  ASSERT_EQ(bad.errors.size(), 1u);
  EXPECT_NE(bad.errors[0].find("7.tmj"), std::string::npos) << bad.errors[0];
  EXPECT_NE(bad.errors[0].find("only \"position\", \"rotation\" and \"scale\""), std::string::npos) << bad.errors[0];
  Templates::ClearRegistered();
}

TEST_F(EngineTest, SceneSwitchDestroysTheOldSceneButNotPersistentObjects) {
  GameObject* keep = GameObject::Create("keep");
  auto* kp = keep->AddComponent<Probe>();
  kp->m_label = "k";
  DontDestroyOnLoad(keep);
  GameObject* gone = GameObject::Create("gone");
  gone->AddComponent<Probe>()->m_label = "g";
  Ref<GameObject> goneRef(gone), keepRef(keep);
  Frames(1);
  g_log.clear();
  SceneManager::LoadScene("B");
  Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
  EXPECT_FALSE(goneRef);
  EXPECT_TRUE(keepRef);
  // The surviving probe may log in the same frame, so the test searches for one entry instead of
  // comparing the whole log.
  EXPECT_NE(std::find(g_log.begin(), g_log.end(), "g.OnDestroy"), g_log.end());
}

TEST_F(EngineTest, AsyncLoadWaitsForActivation) {
  auto op = SceneManager::LoadSceneAsync("B");
  // Must be set before a frame runs, or the load could finish and switch scenes before the checks.
  // While it is false, progress holds at 0.9 and scene A stays active through the ten frames.
  op->allowSceneActivation = false;
  Frames(10);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
}

}  // namespace
