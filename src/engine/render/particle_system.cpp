/*
 * Keeps two clocks for one emitter: Simulate moves particles and emits by the seconds handed to
 * it, while Play and Stop set an end in game time that Alive reads, so a system nobody simulates
 * still ends. Enabling registers it with the renderer, and disabling drops its particles and both
 * clocks' progress.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <limits>

#include "engine/render/renderer.h"
#include "engine/scene/engine.h"

namespace tarnbury {

// Each call steps the seed by 7919: the first system gets 24301 + 7919 = 32220, the next 40139, so
// sequences depend on the order of construction.
std::uint32_t ParticleSystem::NextSeed() {
  static std::uint32_t made = 0;
  return 0x5eed + 7919 * ++made;
}

// Only settings are copied: the copy starts with no particles, not playing, and with a fresh seed
// from NextSeed.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      playOnEnable(other.playOnEnable),
      looping(other.looping),
      duration(other.duration),
      rate(other.rate),
      bursts(other.bursts),
      lifetime(other.lifetime),
      speed(other.speed),
      spread(other.spread),
      size(other.size),
      startColor(other.startColor),
      endColor(other.endColor),
      gravity(other.gravity),
      maxParticles(other.maxParticles),
      texture(other.texture),
      additive(other.additive) {}

void ParticleSystem::OnEnable() {
  engine().Service<Renderer>().Register(*this);
  if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
  engine().Service<Renderer>().Unregister(*this);
  particles_.clear();
  // Play returns early while this is set, so clearing it lets the next enable start a new cycle.
  playing_ = false;
  endsAt_ = -1;
}

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  cycleTime_ = 0;
  owed_ = 0;
  const float longestLife = std::max(lifetime.x, lifetime.y);
  endsAt_ = looping ? std::numeric_limits<double>::infinity()
                    : engine().time().time + std::max(duration, 0.f) + longestLife;
  // Bursts at time zero go off with the first step, not before it.
}

void ParticleSystem::Stop() {
  // The earlier end wins: a one-shot of duration 1 and longest life 2 begun at 10 ends at 13, or
  // at 12.5 if stopped at 10.5.
  if (playing_) endsAt_ = std::min(endsAt_, engine().time().time + std::max(lifetime.x, lifetime.y));
  playing_ = false;
}

bool ParticleSystem::Alive() const { return engine().time().time < endsAt_; }

float ParticleSystem::Random(Vec2 range) {
  // The distribution needs its lower bound first, so ranges may be given either way round.
  return std::uniform_real_distribution<float>(std::min(range.x, range.y),
                                               std::max(range.x, range.y))(random_);
}

void ParticleSystem::Emit(int count) {
  const Vec3 origin = transform().position();
  const Quat turn = transform().rotation();
  // Particles beyond maxParticles are dropped, not held for later.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // A direction within `spread` of up: a random tilt, then a random turn about up.
    const float tilt = Random({0, spread}), around = Random({0, 360});
    const Vec3 direction = turn * (Euler(0, around, 0) * (Euler(0, 0, tilt) * kUp));
    // The floor on lifetime keeps the renderer's age / lifetime from dividing by zero.
    particles_.push_back({origin, direction * Random(speed), 0, std::max(Random(lifetime), 1e-3f)});
  }
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0) return;
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity += gravity * seconds;
    p.position += p.velocity * seconds;
  }
  // Ageing and removal come before emission, which frees room under maxParticles and leaves new
  // particles unmoved until the next step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;

  const float from = cycleTime_, to = cycleTime_ + seconds;
  for (const ParticleBurst& burst : bursts) {
    const bool due = burst.time >= from && burst.time < to;
    const bool dueAtStart = from == 0 && burst.time == 0;
    if (due || dueAtStart) Emit(burst.count);
  }
  owed_ += rate * seconds;
  // The fraction carries over: at rate 10 and steps of 0.05 s, one particle leaves every second
  // step.
  const int whole = static_cast<int>(owed_);
  owed_ -= static_cast<float>(whole);
  Emit(whole);
  cycleTime_ = to;
  if (cycleTime_ >= duration) {
    if (looping && duration > 0) {
      cycleTime_ = std::fmod(cycleTime_, duration);
      // Bursts that the wrap skipped over go off now.
      for (const ParticleBurst& burst : bursts) {
        if (burst.time < cycleTime_) Emit(burst.count);
      }
    } else {
      playing_ = false;
    }
  }
}

Bounds ParticleSystem::reach() const {
  const float life = std::max(lifetime.x, lifetime.y);
  const float fastest = std::max(std::abs(speed.x), std::abs(speed.y));
  // With the default settings this is 2 + 4.9 + 0.5 = 7.4, a box 14.8 wide.
  const float radius = fastest * life + 0.5f * glm::length(gravity) * life * life + std::max(size.x, size.y);
  return {transform().position(), Vec3(2 * radius)};
}

}  // namespace tarnbury
