#pragma once
// Small pieces of behaviour that several level objects share.
#include <string>

#include "platform/scene/GameObject.h"

// Destroys `victim` when the skeletal animation on `animated` (or below it) completes.
void DestroyWhenAnimationCompletes(rh::GameObject& animated, rh::GameObject* victim);

// The floating label of a pickup: sets its text, shows it, moves it under `newParent`
// keeping its world position, resets its rotation, raises it to world y `toY` in 0.5 s, then
// fades it out in 0.5 s and destroys it. It outlives the object that showed it.
void ShowRisingLabel(rh::GameObject& label, const std::string& text, rh::Transform* newParent, float toY);
