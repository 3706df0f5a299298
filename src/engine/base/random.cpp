#include "engine/base/random.h"

namespace tarnbury {
namespace {

constexpr std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Spreads a seed over the state, so that nearby seeds give unrelated sequences.
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The float draws come from the top 24 bits, which a float holds exactly.
constexpr int kFloatBits = 24;
constexpr double kFloatSteps = (1u << kFloatBits) - 1;

}  // namespace

void Random::Seed(std::uint64_t seed) {
  for (std::uint64_t& word : state_) word = SplitMix(seed);
}

void Random::SetState(const State& state) {
  if (state == State{}) {
    Seed(0);
  } else {
    state_ = state;
  }
}

std::uint64_t Random::Next() {
  // xoshiro256**: small state, fast, and well spread in every bit.
  const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

std::uint64_t Random::Below(std::uint64_t count) {
  if (count == 0) return 0;
  // Multiply and keep the high word; redraw the few low words that would favour some results.
  const std::uint64_t threshold = (0 - count) % count;
  while (true) {
    const unsigned __int128 product = static_cast<unsigned __int128>(Next()) * count;
    if (static_cast<std::uint64_t>(product) >= threshold) return static_cast<std::uint64_t>(product >> 64);
  }
}

int Random::Range(int min, int maxExclusive) {
  const std::int64_t span = static_cast<std::int64_t>(maxExclusive) - min;
  if (span == 0) return min;
  if (span > 0) return static_cast<int>(min + static_cast<std::int64_t>(Below(span)));
  return static_cast<int>(maxExclusive + 1 + static_cast<std::int64_t>(Below(-span)));
}

float Random::Value() {
  return static_cast<float>(static_cast<double>(Next() >> (64 - kFloatBits)) / kFloatSteps);
}

float Random::Range(float min, float maxInclusive) {
  const float t = Value();
  // This blend gives exactly min at 0 and exactly max at 1.
  const float value = min * (1 - t) + maxInclusive * t;
  return std::clamp(value, std::min(min, maxInclusive), std::max(min, maxInclusive));
}

Vec2 Random::InsideUnitCircle() {
  while (true) {
    const Vec2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (glm::dot(p, p) <= 1) return p;
  }
}

Vec3 Random::InsideUnitSphere() {
  while (true) {
    const Vec3 p{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (glm::dot(p, p) <= 1) return p;
  }
}

Vec3 Random::OnUnitSphere() {
  // Too short a vector has no reliable direction; draw again.
  constexpr float kShortest = 1e-4f;
  while (true) {
    const Vec3 p = InsideUnitSphere();
    const float length = glm::length(p);
    if (length > kShortest) return p / length;
  }
}

}  // namespace tarnbury
