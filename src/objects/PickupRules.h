#pragma once
// Who may pick things up: the ball (tag "Player" and the Player component).
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "play/Player.h"

inline Player* PickingBall(rh::Collider2D* other) {
  if (!other || !other->IsAlive()) return nullptr;
  rh::GameObject* g = other->gameObject();
  if (!g || g->tag() != "Player") return nullptr;
  return g->GetComponent<Player>();
}
