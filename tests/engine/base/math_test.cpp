/*
 * Checks rounding and the rotation conventions against values known by hand, allowing for float
 * error.
 */
#include "engine/base/math.h"

#include <gtest/gtest.h>

namespace tarnbury {
namespace {

TEST(Math, RoundsHalvesToEvenAndSaturates) {
  // Too large a value saturates and NaN gives 0; a plain cast of either to int would be undefined.
  const std::pair<double, int> cases[] = {{0.5, 0},   {1.5, 2},        {2.5, 2},
                                          {-1.5, -2}, {1e30, INT_MAX}, {NAN, 0}};
  for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundToInt(value), rounded) << value;
}

TEST(Math, RotationsAreLeftHanded) {
  EXPECT_LT(glm::distance(Euler(0, 90, 0) * kForward, kRight), 1e-5);
  EXPECT_LT(glm::distance(Euler(90, 0, 0) * kForward, -kUp), 1e-5);
  EXPECT_LT(Angle(LookRotation({1, -std::sqrt(2.f), 1}), Euler(45, 45, 0)), 0.1);
}

TEST(Math, EulerAnglesUndoEuler) {
  // At a pitch of 90 yaw and roll turn about the same axis, so the roll is expected back as 0.
  for (const Vec3& angles : {Vec3{45, 330, 0}, Vec3{350, 200, 120}, Vec3{90, 30, 0}}) {
    EXPECT_LT(glm::distance(EulerAngles(Euler(angles)), angles), 0.01);
  }
}

}  // namespace
}  // namespace tarnbury
