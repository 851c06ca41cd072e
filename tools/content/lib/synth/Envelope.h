#pragma once
// Attack-decay-sustain-release envelope. The gate is how long the note is held; the release
// starts from whatever level the envelope had reached when the gate closed.
namespace rhtool::synth {

struct Adsr {
  double attack = 0.005;  // seconds, 0 to 1
  double decay = 0.1;     // seconds, from 1 down to the sustain level
  double sustain = 1.0;   // level 0..1 held while the gate is open
  double release = 0.05;  // seconds, down to 0 after the gate closes
};

// Shortest ramps we allow: a jump from or to silence is heard as a click.
inline constexpr double kMinAttack = 0.001;
inline constexpr double kMinRelease = 0.002;

class Envelope {
 public:
  Envelope(const Adsr& adsr, double gate);
  double At(double t) const;  // t in seconds from the note start
  double End() const { return gate_ + release_; }

 private:
  double Held(double t) const;
  double attack_, decay_, sustain_, release_, gate_, releaseFrom_;
};

}  // namespace rhtool::synth
