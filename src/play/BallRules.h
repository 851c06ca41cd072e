#pragma once
// Who the ball is, for everything in a level that meets it, and the one way to hurt it.
//
//   IsBall(other)      the tag "Player" alone: hazards, monsters, bosses, the goal and its
//                      approach area, checkpoints, hints, camera zones, in-level offers.
//   BallPlayer(other)  the tag "Player" and the Player component (null otherwise): the pickups
//                      that credit the ball's facing (coins, stars, treasure keys) and the
//                      carriers that give the ball back to its home parent.
//   HurtBall(n)        takes n health points from the ball through the level run's hub.
//   FindBall(scene)    the ball object of a scene (the object tagged "Player"), or null.
//
// A collider or object that is gone is never the ball.
class Player;
namespace rh {
class Collider2D;
class GameObject;
class Scene;
}  // namespace rh

bool IsBall(const rh::GameObject* g);
bool IsBall(const rh::Collider2D* other);
Player* BallPlayer(const rh::GameObject* g);
Player* BallPlayer(const rh::Collider2D* other);

void HurtBall(int amount);

rh::GameObject* FindBall(const rh::Scene* scene);
