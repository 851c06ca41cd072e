/*
 * Decides what counts as the ball by its tag and passes damage on to GameController. The collider
 * overloads first reduce a collider to its game object, so both forms go through the same liveness
 * and tag tests.
 */
#include "play/BallRules.h"

#include "core/GameConstant.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "play/GameController.h"
#include "play/Player.h"

namespace {
const rh::GameObject* ObjectOf(const rh::Collider2D* other) {
  return other && other->IsAlive() ? other->gameObject() : nullptr;
}
}  // namespace

bool IsBall(const rh::GameObject* g) { return g && g->IsAlive() && g->tag() == GameConstant::TAG_PLAYER; }
bool IsBall(const rh::Collider2D* other) { return IsBall(ObjectOf(other)); }

// The result is also null for a live object with the tag but no Player component.
Player* BallPlayer(const rh::GameObject* g) { return IsBall(g) ? g->GetComponent<Player>() : nullptr; }
Player* BallPlayer(const rh::Collider2D* other) { return BallPlayer(ObjectOf(other)); }

// Damage is a negative health change; the hub ignores it once the ball is dead.
void HurtBall(int amount) { GameController::UpdateHealth(-amount); }

rh::GameObject* FindBall(const rh::Scene* scene) {
  return scene ? scene->FindWithTag(GameConstant::TAG_PLAYER) : nullptr;
}
