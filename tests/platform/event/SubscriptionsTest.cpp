// Handlers kept by a Subscriptions member: they go with their owner and with nothing else.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/event/Subscriptions.h"
#include "platform/scene/Engine.h"

using namespace rh;

namespace {

std::vector<std::string> g_log;
Event<int> g_hub{"hubEvent"};

// A component that listens to the hub from creation on, as level objects do.
class Listener : public Component {
 public:
  RH_COMPONENT_TYPE(Listener)
  std::string name = "listener";
  void Awake() override { subs.Add(g_hub, this, &Listener::OnHub); }
  void OnHub(int v) { g_log.push_back(name + ":" + std::to_string(v)); }
  Subscriptions subs;
};

// A component that tells the hub when it goes.
class Announcer : public Component {
 public:
  RH_COMPONENT_TYPE(Announcer)
  void OnDestroy() override { g_hub.Raise(99); }
};

// A panel that listens only while it is shown.
class Panel : public Component {
 public:
  RH_COMPONENT_TYPE(Panel)
  void OnEnable() override { subs.Add(g_hub, this, &Panel::OnHub); }
  void OnDisable() override { subs.Clear(); }
  void OnHub(int v) { g_log.push_back("panel:" + std::to_string(v)); }
  Subscriptions subs;
};

// An owner that is not a scene object, so only the subscriptions themselves can stop its calls.
struct Plain {
  std::string name;
  Subscriptions subs;
  void OnHub(int v) { g_log.push_back(name + ":" + std::to_string(v)); }
};

class SubscriptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    SceneManager::UnregisterAll();
    SceneManager::RegisterScene("A", [](Scene&) {});
    SceneManager::LoadScene("A");
    Engine::Get().Tick(0);
    g_hub.Clear();
    g_log.clear();
  }
  void TearDown() override {
    Engine::Get().Reset();
    g_hub.Clear();
  }
  static void Frame() { Engine::Get().Tick(1.0f / 60); }
};

TEST_F(SubscriptionsTest, HandlersStayWhileTheOwnerIsHiddenAndGoWhenItIsDestroyed) {
  GameObject* g = GameObject::Create("coin");
  Listener* l = g->AddComponent<Listener>();
  g->SetActive(false);
  Frame();
  g_hub.Raise(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"listener:1"})) << "a hidden object still hears the hub";

  Destroy(g);
  Frame();
  EXPECT_FALSE(g_hub.IsAttached(l)) << "detached with its owner, before anything is raised again";
  g_hub.Raise(3);
  EXPECT_EQ(g_log, (std::vector<std::string>{"listener:1"}));
  EXPECT_EQ(g_hub.HandlerCount(), 0u);
}

TEST_F(SubscriptionsTest, ARaiseDuringDestructionReachesOnlyTheLiving) {
  GameObject* leaving = GameObject::Create("leaving");
  leaving->AddComponent<Listener>()->name = "leaving";
  leaving->AddComponent<Announcer>();
  GameObject* other = GameObject::Create("other");
  other->AddComponent<Listener>()->name = "other";
  GameObject* staying = GameObject::Create("staying");
  staying->AddComponent<Listener>()->name = "staying";
  Destroy(other);
  Destroy(leaving);
  Frame();  // the announcer raises from its OnDestroy, beside two listeners being destroyed
  EXPECT_EQ(g_log, (std::vector<std::string>{"staying:99"}));
  EXPECT_EQ(g_hub.HandlerCount(), 1u);
}

TEST_F(SubscriptionsTest, AHandlerMayDestroyAnotherSubscriberWhileTheEventIsRaised) {
  auto victim = std::make_unique<Plain>();
  victim->name = "victim";
  Plain killer{"killer"};
  struct Killer {
    std::unique_ptr<Plain>* victim;
    void OnHub(int) { victim->reset(); }
  } k{&victim};
  Subscriptions ks;
  killer.subs.Add(g_hub, &killer, &Plain::OnHub);
  ks.Add(g_hub, &k, &Killer::OnHub);
  victim->subs.Add(g_hub, victim.get(), &Plain::OnHub);  // after the killer in the same raise
  g_hub.Raise(1);
  g_hub.Raise(2);
  EXPECT_EQ(g_log, (std::vector<std::string>{"killer:1", "killer:2"}));
  EXPECT_EQ(g_hub.HandlerCount(), 2u);
}

TEST_F(SubscriptionsTest, ClearDropsOnlyItsOwnHandlersUnderTheEventsIdentityRules) {
  Plain p{"p"};
  Subscriptions other;
  p.subs.Add(g_hub, &p, &Plain::OnHub);
  p.subs.Add(g_hub, &p, &Plain::OnHub);  // the same (owner, method) twice is attached twice
  other.Add(g_hub, &p, &Plain::OnHub);   // and once more by somebody else
  g_hub.Attach(&p, &Plain::OnHub);       // and directly
  g_hub.Raise(1);
  EXPECT_EQ(g_log.size(), 4u);
  EXPECT_EQ(p.subs.size(), 2u);

  g_hub.Detach(&p, &Plain::OnHub);  // by identity: the last one attached, the direct one
  other.Clear();
  EXPECT_EQ(p.subs.size(), 2u) << "neither touched these";
  g_log.clear();
  g_hub.Raise(2);
  EXPECT_EQ(g_log, (std::vector<std::string>{"p:2", "p:2"}));

  g_hub.Detach(&p, &Plain::OnHub);  // detaching by identity reaches one kept here as well
  EXPECT_EQ(p.subs.size(), 1u);
  p.subs.Clear();
  EXPECT_TRUE(p.subs.empty());
  EXPECT_EQ(g_hub.HandlerCount(), 0u);
  g_hub.Attach(&p, &Plain::OnHub);
  p.subs.Clear();  // cleared twice: the later direct handler is not its own
  EXPECT_EQ(g_hub.HandlerCount(), 1u);
}

TEST_F(SubscriptionsTest, APanelShownAndHiddenAgainAndAgainListensOnceAndOnlyWhileShown) {
  GameObject* g = GameObject::Create("panel");
  Panel* panel = g->AddComponent<Panel>();
  for (int i = 0; i < 3; ++i) {
    g->SetActive(false);
    g_hub.Raise(i);
    g->SetActive(true);
  }
  g_hub.Raise(7);
  EXPECT_EQ(g_log, (std::vector<std::string>{"panel:7"}));
  EXPECT_EQ(panel->subs.size(), 1u);
  EXPECT_EQ(g_hub.HandlerCount(), 1u);
}

TEST_F(SubscriptionsTest, AnEventThatGoesFirstLeavesNothingToDetach) {
  Plain p{"p"};
  {
    Event<int> local;
    p.subs.Add(local, &p, &Plain::OnHub);
    EXPECT_EQ(p.subs.size(), 1u);
  }
  EXPECT_TRUE(p.subs.empty());
  p.subs.Clear();  // and its destructor later: nothing to reach
}

}  // namespace
