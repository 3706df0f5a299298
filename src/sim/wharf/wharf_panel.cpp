/*
 * Runs the wharf's upgrade rows and closes their panel. A row takes its skill from its object's
 * name in Awake, and Init then needs that name to observe the coins and the level and to draw cost
 * and value. A click redraws both.
 */
#include "sim/wharf/wharf_panel.h"

#include <cmath>

#include "engine/base/format.h"
#include "engine/scene/object.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "sim/wharf/wharf_display.h"
#include "ui/panels/panel_controller.h"
#include "ui/ui_hooks.h"

namespace tarnbury {

void WharfPanel::Start() {
  AnimatedPanel::Start();
  if (Button* back = backBtn.TryGet()) back->onClick.Subscribe(this, [this] { Close(); });
}

// A pay of 50 with a style of 1.2 shows 60, and the style row itself shows 120.
double WharfUpgradeCell::ShownValue(std::string_view skill, double value, double styleValue) {
  if (skill == "WharfValue") return value * styleValue;
  if (skill == "WharfStyle") return value * 100;
  return value;
}

bool WharfUpgradeCell::Affordable(double level, double max, double cost, double coins) {
  return level < max && cost < coins;
}

void WharfUpgradeCell::Awake() {
  upgradeName = object().name();
  titleKey = upgradeName + "Title";
  descriptionKey = upgradeName + "Desc";
  upgardeBtnKey = "UpgradeButton";
}

void WharfUpgradeCell::Init() {
  ManagmentRecyclerCell::Init();
  ObserveCoins([this] { CoinCheck(); });
  ObserveLevel(upgradeName, [this] { CoinCheck(); });
  ShowCost();
  ShowValue();
  CoinCheck();
}

void WharfUpgradeCell::CoinCheck() {
  UpgradeBtnAvailable(Affordable(Level(upgradeName), Max(upgradeName), Cost(upgradeName), Coins()));
}

void WharfUpgradeCell::ShowCost() {
  if (Level(upgradeName) < Max(upgradeName)) {
    UpgradeCost(Cost(upgradeName));
  } else {
    // At the maximum level the button is switched off and -1 is passed in place of a cost.
    UpgradeBtnAvailable(false);
    UpgradeCost(-1);
  }
}

void WharfUpgradeCell::ShowValue() {
  Text* text = valueText.TryGet();
  if (!text) return;
  const double v = ShownValue(upgradeName, WharfValue(upgradeName), WharfValue("WharfStyle"));
  // Products of doubles miss whole numbers by a hair: 1.1 * 100 gives 110.00000000000001, which
  // should still show as 110.
  const bool whole = std::abs(v - std::round(v)) < 1e-9;
  std::string shown = LocalizeUi(upgradeName + "Desc2");
  const std::string number = whole ? FormatNumber(v, "0") : FormatNumber(v, "0.#");
  // A text without the placeholder is shown unchanged.
  if (const auto at = shown.find("{0}"); at != std::string::npos) shown.replace(at, 3, number);
  text->SetText(shown);
}

void WharfUpgradeCell::UpgradeClick() {
  PlayEffect();
  ShowCost();
  ShowValue();
  // The style changes the scenery behind the panel, so the panel gets out of the way.
  if (upgradeName == "WharfStyle") {
    if (PanelController* panels = PanelController::instance()) panels->ClosePanel("WharfPanel");
  }
}

}  // namespace tarnbury
