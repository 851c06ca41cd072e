/*
 * Steps particle systems by hand with Simulate and checks repeatability, the life of an effect and
 * the space its particles live in. Make returns a system that is already playing, so a test that
 * changes emission settings afterwards calls Clear and Play to start again with them.
 */
#include <gtest/gtest.h>

#include "RenderFixtures.h"
#include "platform/render/ParticleSystem.h"

using namespace rh;

namespace {

class ParticleSystemTest : public rhtest::SceneTest {
 protected:
  ParticleSystem* Make(uint32_t seed) {
    GameObject* g = GameObject::Create("sparks");
    // The object is inactive while the fields are set, because activating it starts the burst with
    // whatever values they have then.
    g->SetActive(false);
    auto* p = g->AddComponent<ParticleSystem>();
    p->seed = seed;
    p->burstCount = 20;
    p->rateOverTime = 0;
    p->loop = false;
    p->duration = 0.5f;
    p->startLifetime = 1;
    p->gravity = {0, -10};
    p->speedVariation = 0.5f;
    g->SetActive(true);  // plays on awake
    return p;
  }
};

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
  ParticleSystem* a = Make(42);
  ParticleSystem* b = Make(42);
  ParticleSystem* c = Make(43);
  // Ten steps of 0.05 make half a second, less than the lifetime of 1, so all 20 particles are
  // still there to compare.
  for (int i = 0; i < 10; ++i)
    for (ParticleSystem* p : {a, b, c}) p->Simulate(0.05f);
  ASSERT_EQ(a->particleCount(), 20);
  ASSERT_EQ(b->particleCount(), 20);
  bool differs = false;
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(a->particles()[size_t(i)].position, b->particles()[size_t(i)].position);
    differs |= !(a->particles()[size_t(i)].position == c->particles()[size_t(i)].position);
  }
  EXPECT_TRUE(differs);
}

TEST_F(ParticleSystemTest, BurstThenRateThenParticlesDieAndTheEffectEnds) {
  ParticleSystem* p = Make(1);
  p->rateOverTime = 10;
  p->Clear();
  p->Play();
  EXPECT_EQ(p->particleCount(), 20);  // the burst
  // 0.5 seconds at 10 per second.
  p->Simulate(0.5f);                  // the whole emission: 5 more
  EXPECT_EQ(p->particleCount(), 25);
  EXPECT_FALSE(p->isPlaying());
  // Emission is over but particles are alive: isPlaying tells of the first, IsRunning also of the
  // second.
  EXPECT_TRUE(p->IsRunning());
  // Within their cone and pulled down by gravity.
  for (const auto& q : p->particles()) EXPECT_LT(q.velocity.y, p->startSpeed * 1.5f);
  // A little over the lifetime of 1, so even a particle emitted at the very end has died.
  p->Simulate(1.01f);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->IsRunning());

  p->destroyWhenDone = true;
  Ref<GameObject> obj(p->gameObject());
  p->Simulate(0.01f);
  EXPECT_FALSE(obj);  // a finished one-shot removes itself
}

TEST_F(ParticleSystemTest, ParticlesStayWhereTheyWereEmitted) {
  ParticleSystem* p = Make(5);
  // Without speed or gravity, a particle's position is just the place where it was emitted.
  p->gravity = {};
  p->startSpeed = 0;
  p->Clear();
  p->Play();
  p->transform()->SetPosition({10, 0, 0});
  p->Simulate(0.01f);
  ASSERT_GT(p->particleCount(), 0);
  EXPECT_NEAR(p->particles()[0].position.x, 0, 1e-5);  // emitted at the old place, world space
  EXPECT_LE(p->particleCount(), p->maxParticles);
}

}  // namespace
