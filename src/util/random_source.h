// The generator every draw of the utility library comes from: seedable, and the same sequence for a seed
// on every machine. Integer draws leave out their maximum; float draws can reach both ends.
#pragma once

#include <array>
#include <cstdint>

namespace tarnbury {

class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed = 0) { Seed(seed); }
  void Seed(std::uint64_t seed);

  std::uint64_t Next();
  // In min..maxExclusive-1; min when the range is empty.
  int Range(int min, int maxExclusive);
  // In min..maxInclusive.
  float Range(float min, float maxInclusive);
  // In 0..1.
  float Value();

 private:
  std::array<std::uint64_t, 4> state_{};
};

// The one generator of the game's chance, shared by every draw here.
RandomSource& GameRandom();

}  // namespace tarnbury
