// The haggling rules of the purchase dialog: the discount steps, the chance of each roll, the failure
// memory that makes the next roll at a step easier, and the two stored counters that spare a player who
// never reaches the one-coin end.
#pragma once

#include <array>
#include <string>

namespace tarnbury {

class BargainRules {
 public:
  static constexpr int kSteps = 5;
  static constexpr int kLastStep = kSteps - 1;
  static constexpr std::array<double, kSteps> kDiscount{0, 20, 40, 80, 99};
  static constexpr std::array<double, kSteps> kDiscountProb{100, 100, 60, 20, 0};
  static constexpr std::array<const char*, 4> kDiscountFailSound{"AngryChatter03", "AngryChatter01",
                                                                 "AngryChatter02", "horn3"};

  // What decides a roll apart from the dice.
  struct RollContext {
    bool tutorial = false;         // the first purchase dialog is not yet passed: every roll succeeds
    int discountThirdCount = 0;    // times the 40 percent step was reached since its last reset
    bool isdiscountThird = false;  // the one-coin end was ever reached
    bool bunnyGirl = false;        // the advert buff makes every roll succeed
  };

  // The price at a step: the buy price less the step's discount.
  static double PriceAt(double buyPrice, int step);
  // The roll used: r, or 1 when the context guarantees success.
  static double EffectiveRoll(double r, const RollContext& context);
  // The threshold r must not exceed at a step after `failures` failed rolls there.
  static double Threshold(int step, int failures);
  // "Success" + discount + "Off" and the like: the discount in its shortest decimal form.
  static std::string DiscountLabel(int step);

  // Per step, the failed rolls since its last success: shared by every dialog for the whole run.
  static std::array<int, kSteps>& floatingDiscountTimes();
};

}  // namespace tarnbury
