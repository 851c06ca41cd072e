// What `rollhome-content check` says of the spider, the flier and the bomber in a boss level:
// their shipped templates pass, and a boss whose links are broken is named with its file and
// object.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "enemies/bosses/BossRules.h"
#include "enemies/bosses/ObjectBoss4.h"
#include "enemies/bosses/ObjectBoss5.h"
#include "enemies/bosses/ObjectBoss6.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Sprites.h"
#include "play/PlayTest.h"

namespace {

using Lines = std::vector<std::string>;

// Runs the boss check on one template at a time and compares its complaints with the expected
// text. Problems builds a small level, places and renames the boss, lets the case damage a link,
// then calls CheckBosses, which appends to the list handed back. The test's table pairs each
// change with the exact lines it must produce, and an empty list means the template passes.
class LateBossRulesTest : public playtest::PlayTest {
 protected:
  // The complaints about a level "boss9" holding `templ`, after `breakIt` has had its way.
  Lines Problems(const std::string& templ, const std::function<void(rh::GameObject&)>& breakIt) {
    Lines errors;
    OpenLevel([&](rh::Scene&) {
      rh::Sprites::Add(rh::SpriteData{.name = "homeui/" + templ, .rect = {0, 0, 64, 64}});
      rh::GameObject* level = rh::GameObject::Create("level-boss9");
      rh::GameObject* boss = Place(templ, {10, 5}, level->transform());
      boss->SetName(templ + "-2");
      // A case that gives nullptr makes an empty std::function, which tests false, so the template
      // is checked as placed.
      if (breakIt) breakIt(*boss);
      // Comes after the rename and the damage, so the complaint shows the path level-boss9/boss4-2
      // and sees the changed link.
      CheckBosses(*level, "boss9", "boss9.tmj", errors);
    });
    return errors;
  }
};

TEST_F(LateBossRulesTest, TheTemplatesPassAndBrokenLinksAreNamedWithTheObject) {
  struct Case {
    const char* boss;
    std::function<void(rh::GameObject&)> breakIt;
    // Whole lines in order: an extra complaint fails the case just as a missing one does.
    Lines problems;
  } cases[] = {
      {"boss4", nullptr, {}},
      {"boss5", nullptr, {}},
      {"boss6", nullptr, {}},
      {"boss4", [](rh::GameObject& g) { g.GetComponent<ObjectBoss4>()->m_alerts.pop_back(); },
       {"boss9.tmj: object 'level-boss9/boss4-2': ObjectBoss4 has 3 m_alerts but 4 m_stones: each stone falls at its own marker"}},
      {"boss4",
       [](rh::GameObject& g) {
         auto* b = g.GetComponent<ObjectBoss4>();
         b->m_collider = rh::Ref<rh::Collider2D>(b->m_effectStun->GetComponent<rh::Collider2D>());
       },
       {"boss9.tmj: object 'level-boss9/boss4-2': ObjectBoss4.m_collider must be the trigger of its ObjectBoss4ChildBody (on the "
        "hanging body), so the body stops hurting when the boss dies"}},
      {"boss5", [](rh::GameObject& g) { g.GetComponent<ObjectBoss5>()->m_effectStun = rh::Ref<rh::GameObject>(&g); },
       {"boss9.tmj: object 'level-boss9/boss5-2': ObjectBoss5.m_effectStun ('boss5-2') carries no ObjectBoss5Top whose m_boss is "
        "this boss: after its first hit the boss could never be hurt again"}},
      {"boss6",
       [](rh::GameObject& g) {
         // The link leads to a real object, hand-l, so the complaint is about the bullet component
         // it lacks, not about an empty link.
         auto* b = g.GetComponent<ObjectBoss6>();
         b->m_bullet.object = rh::Ref<rh::GameObject>(b->m_handLeft->gameObject());
       },
       {"boss9.tmj: object 'level-boss9/boss6-2': ObjectBoss6.m_bullet ('hand-l') carries no ObjectBoss6Bullet whose m_boss is this "
        "boss"}},
  };
  for (const Case& c : cases) {
    // Three cases share the name boss4, so the trace alone does not tell them apart; the differing
    // lines do.
    SCOPED_TRACE(c.boss);
    EXPECT_EQ(Problems(c.boss, c.breakIt), c.problems);
  }
}

}  // namespace
