// The particle system component: puffs, sparks and confetti. It is simulated only while a camera sees it,
// with its own random numbers, so that drawing never changes the game.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace tarnbury {

class Texture;

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int count = 10;
};

class ParticleSystem : public Component {
 public:
  bool playOnEnable = true;
  bool looping = true;
  // One cycle's length; bursts repeat each cycle while looping.
  float duration = 1;
  // Particles a second while playing.
  float rate = 10;
  std::vector<ParticleBurst> bursts;
  // Each particle draws these between the two ends.
  Vec2 lifetime{1, 1};
  Vec2 speed{1, 2};
  // Particles leave along the object's up, within this many degrees of it.
  float spread = 25;
  // Size and colour run from the first to the second over a particle's life.
  Vec2 size{0.5f, 0.1f};
  Color startColor = kWhite;
  Color endColor = kWhite.WithAlpha(0);
  Vec3 gravity{0, -9.8f, 0};
  int maxParticles = 200;
  // A soft round dot when none is given.
  std::shared_ptr<const Texture> texture;
  bool additive = false;

  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem& other);

  void Play();
  void Stop();
  // Whether it emits, or shows particles, by the game's clock rather than by what was drawn: a looping
  // system while it plays; a one-shot, and a stopped one, until their particles' longest life has passed.
  bool Alive() const;
  bool playing() const { return playing_; }
  // Adds particles at once, playing or not.
  void Emit(int count);
  int particleCount() const { return static_cast<int>(particles_.size()); }
  void SetSeed(std::uint32_t seed) { random_.seed(seed); }

  // Moves the particles on by `seconds`: the renderer calls this for systems that a camera sees.
  void Simulate(float seconds);
  // A box that holds every particle this system can make, wherever it has been.
  Bounds reach() const;

  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
  };
  const std::vector<Particle>& particles() const { return particles_; }

  // For the renderer: the frame it was last simulated in.
  std::uint64_t simulatedFrame = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float Random(Vec2 range);

  std::vector<Particle> particles_;
  float cycleTime_ = 0;
  // Game time after which nothing of it is left; the far future while it loops.
  double endsAt_ = -1;
  float owed_ = 0;  // particles due from the rate but not yet whole
  bool playing_ = false;
  // Each system its own sequence, the same from run to run.
  static std::uint32_t NextSeed();
  std::minstd_rand random_{NextSeed()};
};

}  // namespace tarnbury
