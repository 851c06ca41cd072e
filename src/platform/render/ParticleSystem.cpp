/*
 * Emits, moves and draws short-lived quads from a seeded random sequence. Awake may call Play,
 * which restarts the sequence and the cycle and emits the first burst; Update then passes the
 * frame's delta to Simulate, which ages the living particles before emitting new ones. Draw and
 * bounds only read the resulting list. Stop ends emission but leaves the list alone, so particles
 * already flying live out their time.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/render/Sprites.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FieldIO.h"
#include "platform/time/Time.h"

namespace rh {

namespace {
[[maybe_unused]] const bool registered = [] {
  using RH_CURRENT_TYPE = ParticleSystem;
  // The base renderer's fields come first, followed by this component's own. The flag exists only
  // so that its initializer runs the registration.
  std::vector<FieldInfo> fields = Renderer::BaseFields();
  for (FieldInfo& f : std::vector<FieldInfo>{
           RH_FIELD(sprite), RH_FIELD(duration), RH_FIELD(loop), RH_FIELD(playOnAwake), RH_FIELD(destroyWhenDone),
           RH_FIELD(burstCount), RH_FIELD(rateOverTime), RH_FIELD(maxParticles), RH_FIELD(startLifetime),
           RH_FIELD(lifetimeVariation), RH_FIELD(startSpeed), RH_FIELD(speedVariation), RH_FIELD(angle),
           RH_FIELD(spread), RH_FIELD(gravity), RH_FIELD(startSize), RH_FIELD(endSize), RH_FIELD(startColor),
           RH_FIELD(endColor), RH_FIELD(seed)})
    fields.push_back(std::move(f));
  return ComponentRegistry::Register<ParticleSystem>("ParticleSystem", std::move(fields));
}();
}  // namespace

float ParticleSystem::Random01() {
  // xorshift32: tiny, fast and the same everywhere.
  state_ ^= state_ << 13;
  // Zero is a fixed point of these shifts, so the state must never be 0; Play swaps a zero seed
  // for another value.
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits fit a float exactly, so the result stays below 1.
  return float(state_ >> 8) / float(1u << 24);
}

void ParticleSystem::Awake() {
  particles_.reserve(size_t(std::max(0, maxParticles)));
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  state_ = seed ? seed : 0x9e3779b9u;
  playing_ = true;
  time_ = 0;
  emitDebt_ = 0;
  Emit(burstCount);
}

void ParticleSystem::Stop() { playing_ = false; }
void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  const Transform* t = transform();
  if (!t) return;
  const Vec2 origin = t->position().xy();
  const float base = angle + t->rotation();
  // At the cap the rest of the request is dropped, not postponed.
  for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
    Particle p;
    // Three random numbers are drawn per particle, for direction, speed and lifetime, even when a
    // variation is 0. Changing their order or number changes what a given seed produces. With
    // angle 90, spread 30 and no rotation, directions fall between 75 and 105 degrees.
    const float dir = (base + (Random01() - 0.5f) * spread) * kDeg2Rad;
    const float speed = startSpeed * (1 + (Random01() * 2 - 1) * speedVariation);
    p.position = origin;
    p.velocity = {std::cos(dir) * speed, std::sin(dir) * speed};
    // The floor keeps the lifetime above zero, since Draw divides by it.
    p.lifetime = std::max(1e-3f, startLifetime * (1 + (Random01() * 2 - 1) * lifetimeVariation));
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  // Age and move; dead particles are swapped out (order does not matter for drawing alike).
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle moves into this slot and i stays put, so that particle is still aged in
      // this step.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (playing_) {
    float remaining = dt;
    while (remaining > 0 && playing_) {
      // The delta is cut at the cycle's end. With duration 1, time_ 0.9 and dt 0.25, the first
      // pass covers 0.1, the cycle restarts with its burst, and the second pass covers the other
      // 0.15.
      const float step = std::min(remaining, std::max(0.0f, duration - time_));
      emitDebt_ += rateOverTime * step;
      // Whole particles are emitted and the fraction carried over: at 10 per second and steps of
      // 0.016 the debt grows by 0.16, so the seventh step emits one and keeps 0.12.
      const int n = int(emitDebt_);
      emitDebt_ -= float(n);
      Emit(n);
      time_ += step;
      remaining -= step;
      if (time_ >= duration) {
        // A zero duration can't loop, because its steps would be 0 and `remaining` would never
        // shrink.
        if (loop && duration > 0) {
          time_ = 0;
          Emit(burstCount);
        } else {
          playing_ = false;
        }
      }
    }
  }
  if (destroyWhenDone && !playing_ && particles_.empty() && gameObject()) Destroy(gameObject());
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

Bounds ParticleSystem::bounds() const {
  const Vec3 pos = transform() ? transform()->position() : Vec3{};
  if (particles_.empty()) return {pos, {}};
  Vec2 lo{kInfinity, kInfinity}, hi{-kInfinity, -kInfinity};
  for (const Particle& p : particles_) Encapsulate(lo, hi, p.position);
  // Particle positions are quad centres, so the box is widened to take in the quads around them.
  const float pad = std::max(startSize, endSize);
  return Bounds::FromMinMax(lo - Vec2{pad, pad}, hi + Vec2{pad, pad}, pos.z);
}

void ParticleSystem::Draw(DrawList& draw) const {
  const SpriteData* s = sprite.data();
  const TextureData* tex = s && s->textureData ? s->textureData.get() : nullptr;
  Vec2 uvLo{0, 1}, uvHi{1, 0};
  float aspect = 1;
  if (tex) {
    const float tw = float(tex->width()), th = float(tex->height());
    // Image rows run downward while the quad's corners run upward, so the low corner takes the
    // rect's bottom edge. A 32 by 16 rect at (0, 0) in a 64 by 64 texture gives uvLo (0, 0.25),
    // uvHi (0.5, 0) and aspect 2.
    uvLo = {s->rect.x / tw, (s->rect.y + s->rect.height) / th};
    uvHi = {(s->rect.x + s->rect.width) / tw, s->rect.y / th};
    aspect = s->rect.width / s->rect.height;
  }
  const Vec2 uvs[4] = {uvLo, {uvHi.x, uvLo.y}, uvHi, {uvLo.x, uvHi.y}};
  for (const Particle& p : particles_) {
    const float t = p.age / p.lifetime;
    // Size is the full height and the width follows the sprite's aspect: size 0.2 at aspect 2
    // draws 0.4 by 0.2.
    const float h = Lerp(startSize, endSize, t) * 0.5f, w = h * aspect;
    const Vec2 corners[4] = {p.position + Vec2{-w, -h}, p.position + Vec2{w, -h}, p.position + Vec2{w, h},
                             p.position + Vec2{-w, h}};
    draw.Quad(tex, corners, uvs, Lerp(startColor, endColor, t));
  }
}

}  // namespace rh
