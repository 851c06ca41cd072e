#pragma once
// A body that flies on its own along a direction it keeps (a monster's bullet). A teleport
// that lets one through (tag "bullet") restarts its flight in the exit's direction instead of
// setting its velocity. Directions are given with y negated, as bullets store them.
#include "platform/math/Math.h"

class Projectile {
 public:
  virtual void Reset(rh::Vec2 direction) = 0;

 protected:
  ~Projectile() = default;
};
