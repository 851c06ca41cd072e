/*
 * Checks the bosses placed in a level and appends one message per problem to the caller's list.
 * CheckBosses walks the object tree; on each object CheckBossKinds looks for the boss classes,
 * runs the shared CheckBoss and then what that class needs besides. A Reporter puts the file and
 * object path in front of their messages. The walk also counts bosses, and the rules on the
 * level's name use that count once it is complete.
 */
#include "enemies/bosses/BossRules.h"

#include <functional>

#include "enemies/bosses/ObjectBoss1.h"
#include "enemies/bosses/ObjectBoss1Child.h"
#include "enemies/bosses/ObjectBoss2.h"
#include "enemies/bosses/ObjectBoss2Child.h"
#include "enemies/bosses/ObjectBoss3.h"
#include "enemies/bosses/ObjectBoss3Bullet.h"
#include "enemies/bosses/ObjectBoss3Child.h"
#include "enemies/bosses/ObjectBoss4.h"
#include "enemies/bosses/ObjectBoss4ChildBody.h"
#include "enemies/bosses/ObjectBoss4ChildTop.h"
#include "enemies/bosses/ObjectBoss4Stone.h"
#include "enemies/bosses/ObjectBoss5.h"
#include "enemies/bosses/ObjectBoss5Top.h"
#include "enemies/bosses/ObjectBoss6.h"
#include "enemies/bosses/ObjectBoss6Bullet.h"
#include "enemies/bosses/ObjectBoss6Top.h"
#include "enemies/monsters/ObjectMonsterFireBullet.h"
#include "objects/LevelChecks.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"

namespace {

// Holds references only, so it must not outlive the level, file name and list passed to
// CheckBosses.
struct Reporter {
  const rh::GameObject& level;
  const std::string& file;
  std::vector<std::string>& errors;
  void operator()(const rh::GameObject& g, const std::string& what) const {
    errors.push_back(file + ": object '" + ObjectPath(g, level) + "': " + what);
  }
};

// The body a collider on `g` joins: the nearest Rigidbody2D on it or above it.
const rh::GameObject* BodyOf(const rh::GameObject* g) {
  // The search starts at the object itself, so its own body wins over one higher up.
  for (; g; g = g->parentObject())
    if (g->GetComponent<rh::Rigidbody2D>()) return g;
  return nullptr;
}

// The checks every boss class shares; `Spot` is its weak spot's class.
template <class Boss, class Spot>
void CheckBoss(const Boss& boss, const Reporter& report) {
  const rh::GameObject& g = *boss.gameObject();
  const std::string type = Boss::kTypeName;
  if (const rh::GameObject* stun = boss.m_effectStun.get()) {
    // The weak spot must sit on the marker itself, not on a child: Strike deactivates the spot's
    // own object, and the next stun shows the marker again.
    const Spot* spot = stun->GetComponent<Spot>();
    if (!spot || spot->m_boss.get() != &boss)
      report(g, type + ".m_effectStun ('" + stun->name() + "') carries no " + Spot::kTypeName +
                    " whose m_boss is this boss: after its first hit the boss could never be hurt again");
  }
  if (boss.m_healthPoint <= 0) report(g, type + ".m_healthPoint must be above 0 (it is " + std::to_string(boss.m_healthPoint) + ")");
  if (boss.m_hitDamage <= 0) report(g, type + ".m_hitDamage must be above 0 (it is " + std::to_string(boss.m_hitDamage) + "): the boss could not be beaten");
  // UseBoost multiplies m_hitDamage by this ratio, so 0 would turn a hit of 10 into 0 and a
  // negative ratio would add health. Items that are not active are not checked.
  if (boss.m_itemDamage.active && boss.m_itemDamage.ratio < 1)
    report(g, type + ".m_itemDamage is offered with ratio " + std::to_string(boss.m_itemDamage.ratio) + ": a damage boost needs a ratio of 1 or more");
  // UseBoost divides m_damage by this ratio and skips 0, so a boost offered with 0 would change
  // nothing.
  if (boss.m_itemHealth.active && boss.m_itemHealth.ratio < 1)
    report(g, type + ".m_itemHealth is offered with ratio " + std::to_string(boss.m_itemHealth.ratio) + ": a protection boost needs a ratio of 1 or more");
  // Triggers that share the boss's body report to the boss as well.
  const rh::Collider2D* body = boss.m_collider.get();
  // A std::function, because the lambda has to call itself. It starts at the boss's own object, so
  // extra triggers there are checked too.
  std::function<void(const rh::GameObject&)> walk = [&](const rh::GameObject& o) {
    // The boss's m_collider is exempt, being the zone meant to hurt the ball. Another trigger
    // passes if BodyOf stops at a different body, which a Rigidbody2D on its own object ensures.
    for (const rh::Collider2D* c : o.GetComponents<rh::Collider2D>())
      if (c->isTrigger() && c != body && BodyOf(&o) == BodyOf(&g))
        report(o, std::string("a trigger inside ") + type + " must have a Rigidbody2D (kinematic) of its own: on the boss's body, the ball entering it would count as touching the boss");
    for (auto& ch : o.children()) walk(*ch);
  };
  walk(g);
}

// The spider's markers and stones go in pairs (stone i falls at marker i), its stones report to
// it, and its body zone is the trigger that goes quiet when it dies.
void CheckBoss4(const ObjectBoss4& boss, const Reporter& report) {
  const rh::GameObject& g = *boss.gameObject();
  if (boss.m_alerts.size() != boss.m_stones.size())
    report(g, "ObjectBoss4 has " + std::to_string(boss.m_alerts.size()) + " m_alerts but " +
                  std::to_string(boss.m_stones.size()) + " m_stones: each stone falls at its own marker");
  // Empty entries are passed over; a stone that names another boss, or none, is reported on the
  // stone's own object.
  for (const auto& ref : boss.m_stones)
    if (const ObjectBoss4Stone* s = ref.get(); s && s->m_boss.get() != &boss)
      report(*s->gameObject(), "ObjectBoss4Stone.m_boss is not the boss whose m_stones hold it");
  const rh::Collider2D* body = boss.m_collider.get();
  // BossPattern::Dead switches off m_collider, so that collider has to be on the same object as
  // the zone that hurts the ball. An empty m_collider gives no message here.
  const ObjectBoss4ChildBody* zone = body ? body->gameObject()->GetComponent<ObjectBoss4ChildBody>() : nullptr;
  if (body && (!zone || zone->m_boss.get() != &boss || !body->isTrigger()))
    report(g, "ObjectBoss4.m_collider must be the trigger of its ObjectBoss4ChildBody (on the hanging body), "
              "so the body stops hurting when the boss dies");
}

// The tests are separate ifs, not an else chain: an object carrying two boss classes adds 2 to the
// count and so breaks the one-boss rule.
void CheckBossKinds(const rh::GameObject& g, const Reporter& report, int& bosses) {
  if (const auto* b = g.GetComponent<ObjectBoss1>()) {
    ++bosses;
    CheckBoss<ObjectBoss1, ObjectBoss1Child>(*b, report);
  }
  if (const auto* b = g.GetComponent<ObjectBoss2>()) {
    ++bosses;
    CheckBoss<ObjectBoss2, ObjectBoss2Child>(*b, report);
    // An empty bullet gives no message here; one that is set must carry the component on its own
    // top object.
    const rh::GameObject* bullet = b->m_bullet.object.get();
    if (bullet && !bullet->GetComponent<ObjectMonsterFireBullet>())
      report(g, "ObjectBoss2.m_bullet ('" + bullet->name() + "') carries no ObjectMonsterFireBullet");
  }
  if (const auto* b = g.GetComponent<ObjectBoss3>()) {
    ++bosses;
    CheckBoss<ObjectBoss3, ObjectBoss3Child>(*b, report);
    if (g.GetComponentsInChildren<ObjectBoss3Bullet>(true).empty())
      report(g, "ObjectBoss3 carries no spikes (children with ObjectBoss3Bullet)");
  }
  if (const auto* b = g.GetComponent<ObjectBoss4>()) {
    ++bosses;
    CheckBoss<ObjectBoss4, ObjectBoss4ChildTop>(*b, report);
    CheckBoss4(*b, report);
  }
  if (const auto* b = g.GetComponent<ObjectBoss5>()) {
    ++bosses;
    CheckBoss<ObjectBoss5, ObjectBoss5Top>(*b, report);
  }
  if (const auto* b = g.GetComponent<ObjectBoss6>()) {
    ++bosses;
    CheckBoss<ObjectBoss6, ObjectBoss6Top>(*b, report);
    const rh::GameObject* bullet = b->m_bullet.object.get();
    // Unlike the bullet of ObjectBoss2, this one must also point back to the boss that holds it.
    const ObjectBoss6Bullet* bomb = bullet ? bullet->GetComponent<ObjectBoss6Bullet>() : nullptr;
    if (bullet && (!bomb || bomb->m_boss.get() != b))
      report(g, "ObjectBoss6.m_bullet ('" + bullet->name() + "') carries no ObjectBoss6Bullet whose m_boss is this boss");
  }
}

}  // namespace

void CheckBosses(const rh::GameObject& level, const std::string& levelName, const std::string& fileName,
                 std::vector<std::string>& errors) {
  const Reporter report{level, fileName, errors};
  int bosses = 0;
  std::function<void(const rh::GameObject&)> walk = [&](const rh::GameObject& g) {
    CheckBossKinds(g, report, bosses);
    for (auto& ch : g.children()) walk(*ch);
  };
  walk(level);
  // True only when the name starts with "boss" in lower case: "boss3" matches, "miniboss" and
  // "Boss3" do not.
  const bool bossLevel = levelName.rfind("boss", 0) == 0;
  if (bossLevel && bosses == 0) errors.push_back(fileName + ": a boss level (named \"boss…\") has no boss");
  // Independent of the name: two bosses in a level not named "boss…" give this message and the
  // next one.
  if (bosses > 1) errors.push_back(fileName + ": a level holds one boss (it has " + std::to_string(bosses) + ")");
  if (!bossLevel && bosses > 0)
    errors.push_back(fileName + ": a level with a boss must be named \"boss…\" (the home screen counts the levels to the next boss by name)");
}

namespace {
// Initialising this constant is what registers CheckBosses; its value is not read, hence
// maybe_unused.
[[maybe_unused]] const bool kAdded = AddLevelCheck(&CheckBosses);
}  // namespace
