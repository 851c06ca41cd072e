#pragma once
// A small particle emitter: a burst when it starts playing and/or a steady rate, each
// particle flying from the object's position in a direction within `spread` degrees of
// `angle` (relative to the object's rotation), pulled by `gravity`, its size and colour
// going from start to end over its life. Particles live in world space, so moving the
// emitter leaves them behind. The random numbers come from `seed`: the same seed gives the
// same particles. With destroyWhenDone, a one-shot effect destroys its object once its last
// particle is gone.
#include <cstdint>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace rh {

class ParticleSystem final : public Renderer {
 public:
  RH_COMPONENT_TYPE(ParticleSystem)

  Sprite sprite;                  // none: flat squares
  float duration = 1;             // seconds of emission per cycle
  bool loop = true;
  bool playOnAwake = true;
  bool destroyWhenDone = false;
  int burstCount = 0;             // emitted at the start of each cycle
  float rateOverTime = 10;        // particles per second while emitting
  int maxParticles = 200;
  float startLifetime = 1;
  float lifetimeVariation = 0;    // ± fraction
  float startSpeed = 2;
  float speedVariation = 0;       // ± fraction
  float angle = 90;               // degrees, 90 = the object's up
  float spread = 30;              // full width of the cone, degrees
  Vec2 gravity{0, 0};             // world units / s²
  float startSize = 0.2f;
  float endSize = 0.2f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  uint32_t seed = 1;

  struct Particle {
    Vec2 position, velocity;
    float age = 0, lifetime = 1;
  };

  void Play();
  void Stop();    // no more emission; living particles finish
  void Clear();   // removes the living particles
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool IsRunning() const { return playing_ || !particles_.empty(); }  // emitting or particles left
  int particleCount() const { return int(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Advances by dt seconds (Update does this with the frame's delta).
  void Simulate(float dt);

  void Awake() override;
  void Update() override;
  Bounds bounds() const override;
  void Draw(DrawList& draw) const override;

 private:
  float Random01();
  std::vector<Particle> particles_;
  uint32_t state_ = 1;
  bool playing_ = false;
  float time_ = 0;        // into the current cycle
  float emitDebt_ = 0;    // fractional particles owed to the rate
};

}  // namespace rh
