/*
 * Turns a discount step, a roll and the failure memory into prices and thresholds; apart from that
 * shared memory it keeps no state.
 */
#include "sim/cars/bargain_rules.h"

#include <algorithm>

#include "engine/base/format.h"

namespace tarnbury {

namespace {
// Three arrivals at the 40 percent step without ever reaching the one-coin end guarantee success.
constexpr int kThirdStepMercy = 2;
}  // namespace

double BargainRules::PriceAt(double buyPrice, int step) {
  // A buy price of 1000 gives 600 at step 2 and 10 at step 4.
  return buyPrice * (100 - kDiscount[static_cast<std::size_t>(std::clamp(step, 0, kLastStep))]) / 100;
}

double BargainRules::EffectiveRoll(double r, const RollContext& context) {
  if (context.tutorial) return 1;
  if (context.discountThirdCount > kThirdStepMercy && !context.isdiscountThird) return 1;
  if (context.bunnyGirl) return 1;
  return r;
}

double BargainRules::Threshold(int step, int failures) {
  const double p = kDiscountProb[static_cast<std::size_t>(std::clamp(step, 0, kLastStep))];
  // Each failure closes a tenth of the gap to 100: at step 3, two failures give 20 + 80 * 2 / 10 =
  // 36.
  return p + (100 - p) * failures / 10;
}

std::string BargainRules::DiscountLabel(int step) {
  return FormatNumber(kDiscount[static_cast<std::size_t>(std::clamp(step, 0, kLastStep))]);
}

std::array<int, BargainRules::kSteps>& BargainRules::floatingDiscountTimes() {
  static std::array<int, kSteps> times{};
  return times;
}

}  // namespace tarnbury
