// The level curve: experience grows with the level to the power 1.6. Single precision, as the stored
// experience values were computed.
#pragma once

#include <cmath>

namespace tarnbury {

class ZorLevelExp {
 public:
  static float GetExpAtLevel(int level) {
    return std::pow(static_cast<float>(level), levelExpPower) * levelExpMultiple;
  }
  static float GetExpForNextLevel(int level) { return GetExpAtLevel(level + 1) - GetExpAtLevel(level); }
  static int GetLevelAtExp(float exp) {
    return static_cast<int>(std::floor(std::pow(exp / levelExpMultiple, levelExpInverse)));
  }

 private:
  static constexpr float levelExpPower = 1.6f;
  static constexpr float levelExpMultiple = 10;
  static constexpr float levelExpInverse = 0.625f;
};

}  // namespace tarnbury
