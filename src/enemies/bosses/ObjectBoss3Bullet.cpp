/*
 * Switches a spike's colliders on and off and lets an armed spike hurt the ball once, if its boss
 * still lives.
 */
#include "enemies/bosses/ObjectBoss3Bullet.h"

#include "core/MainModel.h"
#include "enemies/bosses/ObjectBoss3.h"
#include "platform/scene/FieldIO.h"
#include "platform/scene/Template.h"
#include "play/BallRules.h"

RH_REGISTER_COMPONENT(ObjectBoss3Bullet, RH_FIELD_REQUIRED(m_boss));

void ObjectBoss3Bullet::ActiveCollider(bool active) {
  for (rh::Collider2D* c : gameObject()->GetComponents<rh::Collider2D>()) c->SetEnabled(active);
}

void ObjectBoss3Bullet::OnCollisionEnter2D(const rh::Collision2D& collision) {
  ObjectBoss3* boss = m_boss.get();
  rh::GameObject* other = collision.gameObject();
  if (!other || !other->IsAlive() || !boss || boss->m_dead || !IsBall(other)) return;
  // Disarmed before the damage, so one arming cannot cost the ball twice.
  ActiveCollider(false);
  HurtBall(boss->GetBulletDamage());
  if (MainModel::health <= 0) return;
  // Placed under the boss's parent, so the burst does not follow the boss when it moves.
  rh::Transform* home = boss->transform()->parent();
  if (rh::GameObject* effect = rh::Instantiate(boss->GetEffectDead(), home))
    effect->transform()->SetPosition(transform()->position());
}
