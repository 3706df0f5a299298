// The wharf's sheet: one upgrade row for each of its four skills, opened by a tap on the wharf.
#pragma once

#include <string>

#include "areas/management_rows.h"
#include "engine/scene/ref.h"
#include "ui/panels/animated_panel.h"

namespace tarnbury {

class Button;

class WharfPanel : public AnimatedPanel {
 public:
  Ref<Button> backBtn;

 protected:
  void Start() override;
};

// A row that takes its skill from the name of its object; its texts are keyed by that name.
class WharfUpgradeCell : public ManagmentRecyclerCell {
 public:
  Ref<Text> valueText;

  // The effect of the skill as the row shows it: coins per box for the pay, a percentage for the style.
  static double ShownValue(std::string_view skill, double value, double styleValue);
  // Whether a level can be bought: below the maximum, and the cost strictly below the coins.
  static bool Affordable(double level, double max, double cost, double coins);

 protected:
  void Awake() override;
  void Init() override;
  void UpgradeClick() override;

 private:
  void CoinCheck();
  void ShowCost();
  void ShowValue();
};

}  // namespace tarnbury
