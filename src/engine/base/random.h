// The game's one source of chance: a seedable generator that gives the same sequence for a seed on every
// machine. Integer draws exclude their maximum and float draws include it.
#pragma once

#include <array>
#include <cstdint>

#include "engine/base/math.h"

namespace tarnbury {

class Random {
 public:
  // The whole state; any value but all zeros is a valid state.
  using State = std::array<std::uint64_t, 4>;

  explicit Random(std::uint64_t seed = 0) { Seed(seed); }
  void Seed(std::uint64_t seed);
  State state() const { return state_; }
  // An all-zero state, which would only ever give zeros, is replaced by the state of seed 0.
  void SetState(const State& state);

  // 64 random bits.
  std::uint64_t Next();
  // In 0..count-1 without bias; 0 when count is 0.
  std::uint64_t Below(std::uint64_t count);

  // In min..maxExclusive-1; min when the two are equal. With min above max the draw lies in max+1..min,
  // still leaving out the end named as the maximum.
  int Range(int min, int maxExclusive);
  // In min..maxInclusive, both ends reachable; the ends may come in either order.
  float Range(float min, float maxInclusive);
  // In 0..1, both ends reachable.
  float Value();
  bool Chance(float probability) { return Value() < probability; }

  Vec2 InsideUnitCircle();
  Vec3 InsideUnitSphere();
  Vec3 OnUnitSphere();

 private:
  State state_{};
};

}  // namespace tarnbury
