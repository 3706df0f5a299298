/*
 * Implements the longer scalar functions, mostly as small steps built on one another. The angle
 * functions first reduce the difference to the shortest signed turn and then reuse the plain
 * versions. The damping overloads without a time step fetch the frame's and forward to the full
 * ones, which write the velocity back through the caller's reference.
 */
#include "util/zor_math.h"

#include <algorithm>

#include "engine/scene/engine.h"

namespace tarnbury {

namespace {
template <class T>
T First(std::span<const T> values, bool smallest) {
  if (values.empty()) return 0;
  T best = values[0];
  for (T value : values.subspan(1)) {
    // The comparisons are strict, so a NaN after the first place is skipped, while one in the
    // first place stays the result.
    if (smallest ? value < best : value > best) best = value;
  }
  return best;
}

double FrameDelta() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->time().deltaTime : 0;
}
}  // namespace

double ZorMath::Min(std::span<const double> values) { return First(values, true); }
int ZorMath::Min(std::span<const int> values) { return First(values, true); }
double ZorMath::Max(std::span<const double> values) { return First(values, false); }
int ZorMath::Max(std::span<const int> values) { return First(values, false); }

double ZorMath::Round(double f) {
  if (!std::isfinite(f)) return f;
  const double down = std::floor(f);
  const double fraction = f - down;
  if (fraction < 0.5) return down;
  if (fraction > 0.5) return down + 1;
  // An exact half: 2.5 gives 2, 3.5 gives 4, and -2.5 has the floor -3, which is odd, so it gives
  // -2.
  return std::fmod(down, 2) == 0 ? down : down + 1;
}

// The result lies above -180 and up to 180: from 350 to 10 is 20, from 10 to 350 is -20, and exact
// opposites give 180.
double ZorMath::DeltaAngle(double current, double target) {
  const double d = Repeat(target - current, 360);
  return d > 180 ? d - 360 : d;
}

double ZorMath::MoveTowards(double current, double target, double maxDelta) {
  // A negative maxDelta never passes this test, so the value then moves away from the target.
  if (Abs(target - current) <= maxDelta) return target;
  return current + maxDelta * (target - current >= 0 ? 1 : -1);
}

double ZorMath::MoveTowardsAngle(double current, double target, double maxDelta) {
  const double d = DeltaAngle(current, target);
  if (-maxDelta < d && d < maxDelta) return target;
  // Aims at the unwrapped target, so the result is not brought back into 0..360: from 359 toward
  // 10 by 5 gives 364.
  return MoveTowards(current, current + d, maxDelta);
}

double ZorMath::SmoothStep(double from, double to, double t) {
  t = Clamp01(t);
  const double s = -2 * t * t * t + 3 * t * t;
  return to * s + from * (1 - s);
}

double ZorMath::InverseLerp(double a, double b, double value) {
  // Also works for a falling range: with a = 10 and b = 0, the value 2 gives 0.8.
  return a == b ? 0 : Clamp01((value - a) / (b - a));
}

double ZorMath::Gamma(double value, double absmax, double gamma) {
  if (Abs(value) > absmax) return value;
  // Works on the magnitude and restores the sign afterwards: -0.5 with absmax 1 and gamma 2 gives
  // -0.25.
  const double result = Pow(Abs(value) / absmax, gamma) * absmax;
  return value < 0 ? -result : result;
}

bool ZorMath::Approximately(double a, double b) {
  // The tolerance is a millionth of the larger magnitude. The tiny floor lets 0 equal 0, which the
  // strict comparison would otherwise deny.
  return Abs(b - a) < std::max(0.000001 * std::max(Abs(a), Abs(b)), 8 * Epsilon);
}

double ZorMath::SmoothDamp(double current, double target, double& currentVelocity, double smoothTime,
                           double maxSpeed) {
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, FrameDelta());
}

double ZorMath::SmoothDamp(double current, double target, double& currentVelocity, double smoothTime,
                           double maxSpeed, double deltaTime) {
  smoothTime = std::max(0.0001, smoothTime);
  const double omega = 2 / smoothTime;
  const double x = omega * deltaTime;
  // Approximates exp(-x) without calling it: for x = 1 it gives about 0.3683 against 0.3679.
  const double decay = 1 / (1 + x + 0.48 * x * x + 0.235 * x * x * x);
  const double maxChange = maxSpeed * smoothTime;
  // Limiting the distance limits the speed; the spring then pulls toward the nearer `goal`, but
  // the overshoot test below uses the real target.
  const double change = Clamp(current - target, -maxChange, maxChange);
  const double goal = current - change;
  const double temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  double output = goal + (change + temp) * decay;
  if ((target - current > 0) == (output > target)) {
    output = target;
    // At rest on the target; a zero time step must not make the velocity NaN.
    currentVelocity = 0;
  }
  return output;
}

double ZorMath::SmoothDampAngle(double current, double target, double& currentVelocity, double smoothTime,
                                double maxSpeed) {
  return SmoothDampAngle(current, target, currentVelocity, smoothTime, maxSpeed, FrameDelta());
}

double ZorMath::SmoothDampAngle(double current, double target, double& currentVelocity, double smoothTime,
                                double maxSpeed, double deltaTime) {
  return SmoothDamp(current, current + DeltaAngle(current, target), currentVelocity, smoothTime, maxSpeed,
                    deltaTime);
}

}  // namespace tarnbury
