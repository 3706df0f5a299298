/*
 * Drives the upgrade rows of an area: level, price, button shade and hints, each recomputed from
 * the skill properties when they change. InitRow builds the row's skill key and must come before
 * the rest, since Start and the refresh methods look everything up by that key. UpgradeItemLabel
 * follows the coin balance and its own level, and a level change there can also raise the area's
 * stage and announce a new car. RebuildItemLabel instead follows the area's upgrade levels, and
 * its button opens the renovation panel once the threshold is met.
 */
#include "areas/upgrade_item_label.h"

#include <algorithm>

#include "areas/area_terms.h"
#include "areas/rebuild_panel.h"
#include "areas/unlock_car_panel.h"
#include "areas/zor_upgrade_skill_button.h"
#include "core/properties/observable_property.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "shell/data/game_data.h"
#include "sim/business/expected_earn_coin_speed_text.h"
#include "tutorial/guide_state_manager.h"
#include "ui/panels/panel.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/digit.h"
#include "ui/widgets/ui_sparks.h"

namespace tarnbury {
namespace {

void SetText(const Ref<Text>& text, std::string value) {
  if (Text* live = text.TryGet()) live->SetText(std::move(value));
}

void Activate(const Ref<Object>& target, bool active) {
  if (Object* live = target.TryGet()) live->SetActive(active);
}

void Play(const Ref<UiSparks>& sparks) {
  if (UiSparks* live = sparks.TryGet()) live->Play();
}

// Face and lip are coloured together, the lip from a darker shade of the same colour, so the
// button keeps its raised look in both states.
void Shade(const Ref<Image>& face, const Ref<Image>& lip, Color colour) {
  if (Image* live = face.TryGet()) live->SetColor(colour);
  if (Image* live = lip.TryGet()) live->SetColor(colour.Darker(0.25f));
}

template <class Owner, class F>
void Observe(const Owner* owner, std::string_view name, F&& listener) {
  // The listener drops the new value, so callbacks read the current state themselves. If the
  // lookup yields no property, nothing is registered.
  if (auto property = DoubleObservableProperty::GetGlobal(name))
    property->AddObserver(owner, [listener = std::forward<F>(listener)](const double&) { listener(); });
}

// "ZoneUpgrade1Title" -> "ZoneUpgrade1Desc".
std::string DescriptionKey(const std::string& titleKey) {
  // The last five characters are cut without checking that they spell "Title", so keys must end
  // that way. A key shorter than five is only extended: "Zone" gives "ZoneDesc".
  return titleKey.size() >= 5 ? titleKey.substr(0, titleKey.size() - 5) + "Desc" : titleKey + "Desc";
}

std::string PriceText(double cost) {
  // Only a skill without a cost table answers a negative cost; it is paid some other way and shows no
  // price at all rather than a minus one.
  return cost < 0 ? std::string() : Digit::Format(cost, 3);
}

bool NewCarMayBeAnnounced() {
  const GuideStateManager* guide = GuideStateManager::instance();
  // Without a guide there is nothing to interrupt, so announcements are allowed.
  if (!guide) return true;
  return guide->guideHavePassCarBoughtDialog().Value() && guide->guideHavePassCarSaledDialog().Value() &&
         !guide->OnHireAgentGuide() && !guide->OnAdTabletGuide() && !guide->OnFinalGuide() &&
         !guide->OnSpecialCarClickGameMoveToSpecialCarGuide();
}

bool ServingIsABottleneck() {
  const ExpectedEarnCoinSpeedText* rates = ExpectedEarnCoinSpeedText::instance();
  if (!rates) return false;
  // True when serving speed is one of the two entries the rate display reports as least.
  for (const DataStateInfo& slow : rates->GetTwoLeastDataState())
    if (slow.State == DataState::ServeCustomerSpeed) return true;
  return false;
}

}  // namespace

// ---- AreaRowLabel ----

void AreaRowLabel::InitRow(std::string skill, const std::string& locationKey, int area, bool slider_) {
  // Skill "StaffCount" in area 3 gives "StaffCountArea3", the property that levels, costs and
  // observers below are keyed by.
  upgradeItemKey = skill + "Area" + std::to_string(area);
  areaId = area;
  SetText(title, LocalizeUi(locationKey));
  SetText(description, LocalizeUi(DescriptionKey(locationKey)));
  Activate(slider, slider_);
  showSlider = slider_;
  ShowLevel();
  Observe(this, upgradeItemKey, [this] { ShowLevel(); });
}

void AreaRowLabel::ShowLevel() {
  const double level = SkillLevel(upgradeItemKey);
  SetText(levelText, level >= SkillMaxLevel(upgradeItemKey) ? LocalizeUi("Max")
                                                            : std::to_string(static_cast<int>(level)));
}

// ---- UpgradeItemLabel ----

void UpgradeItemLabel::Init(const std::string& itemKey, const std::string& locationKey, int area,
                            bool slider_) {
  InitRow(itemKey, locationKey, area, slider_);
  ShowPrice();
  SetText(btnText,
          LocalizeUi(itemKey.find("StaffCount") != std::string::npos ? "HireButton" : "UpgradeButton"));
}

void UpgradeItemLabel::Start() {
  // The first check covers the balance as it stands; the observer covers later changes.
  CheckAffordable(WalletCoins());
  if (auto coins = DoubleObservableProperty::GetGlobal("DCoins"))
    coins->AddObserver(this, [this](const double& value) { CheckAffordable(value); });
  Observe(this, upgradeItemKey, [this] { OnLevelChanged(); });
  if (showSlider) {
    ShowSlider();
    Observe(this, upgradeItemKey, [this] { ShowSlider(); });
  }
}

void UpgradeItemLabel::ShowSlider() {
  const double level = SkillLevel(upgradeItemKey);
  const double maximum = SkillMaxLevel(upgradeItemKey);
  // A maximum of zero gives an empty bar instead of a division by zero. Level 7 of 20 fills 0.35
  // of it.
  if (Image* fill = sliderFill.TryGet())
    fill->SetFillAmount(maximum > 0 ? static_cast<float>(level / maximum) : 0);
  // Each level counts as five percent, so level 7 reads "+35%".
  SetText(sliderText, "+" + FormatNumber(level * 5) + "%");
}

void UpgradeItemLabel::ArrowEnable(bool enabled) { Activate(arrowImg, enabled); }

void UpgradeItemLabel::CheckAffordable(double coins) {
  // At the top level only the arrow is cleared; the button itself is hidden by ShowPrice.
  if (SkillLevel(upgradeItemKey) >= SkillMaxLevel(upgradeItemKey)) {
    ArrowEnable(false);
    return;
  }
  const double cost = SkillCost(upgradeItemKey);
  // An equal balance buys the level, so the row reads as affordable then.
  Shade(upgradeButtonImage, upgradeButtonLip,
        coins < cost ? upgradeButtonGraySprite : upgradeButtonNormalSprite);
  // The arrow is a hint for rows 1 and 2 alone, and only while serving holds the area back. It is
  // reconsidered when the coins or this row's level change, not when the rates do.
  const bool mayShowArrow = (index == 1 || index == 2) && ServingIsABottleneck();
  ArrowEnable(coins >= cost && mayShowArrow);
}

void UpgradeItemLabel::ShowPrice() {
  const double level = SkillLevel(upgradeItemKey);
  if (level < SkillMaxLevel(upgradeItemKey)) {
    SetText(upgradePrice, PriceText(SkillCost(upgradeItemKey)));
    return;
  }
  if (Button* button = upgradeButton.TryGet()) button->object().SetActive(false);
  Activate(maxLevelIcon, true);
  // Other finished rows stay visible with their maximum icon; a finished ParkingSpace row goes on
  // to disappear entirely.
  if (upgradeItemKey.find("ParkingSpace") == std::string::npos) return;
  const std::string askFlag = "canLogResetAsk" + std::to_string(areaId);
  // This test must precede the SetActive(false) below, after which the row would no longer be
  // active. The flag is kept per area, so the event is not logged again while it stays set.
  if (object().activeInHierarchy() && !ObservableProperty<bool>::GetValue(askFlag)) {
    LogUiEvent("Reset_Ask", "Ask", areaId);
    ObservableProperty<bool>::SetValue(askFlag, true);
  }
  object().SetActive(false);
}

void UpgradeItemLabel::OnLevelChanged() {
  Play(touchPs);
  PlayUiSound("ui_button_click", 1);
  bool announce = true;
  // A substring match, because the key carries its area suffix after the base name.
  const bool areaUpgrade =
      std::any_of(std::begin(kAreaUpgrades), std::end(kAreaUpgrades),
                  [this](std::string_view base) { return upgradeItemKey.find(base) != std::string::npos; });
  if (areaUpgrade) {
    const std::string stageSkill = AreaSkill("StageLevel", areaId);
    const int stage = AreaStage(areaId);
    const double require = NextStageRequirement(areaId, stage);
    // At most one stage is gained per level change. If the next stage requires 25, an area level
    // of 24 does nothing and 25 raises it, unless the stage is already at its maximum.
    if (require <= AreaLevel(areaId) && stage < SkillMaxLevel(stageSkill)) {
      GameData::instance()->GameDataLevelUp(stageSkill);
      // The guide holds back only the announcement; the stage has already risen by now.
      if (NewCarMayBeAnnounced()) {
        if (require <= currentLevel) {
          announce = false;
        } else {
          // Remembers the requirement just reached, so that one no higher does not open the panel
          // again. It is updated even when the renovation test below keeps the panel shut.
          currentLevel = require;
          // The stage is read afresh here, because `stage` was taken before the level-up.
          const int carId = static_cast<int>(SkillValue(AreaSkill("show", areaId), AreaStage(areaId)));
          const int renovations = static_cast<int>(SkillValue(AreaSkill("ResetNum", areaId), -1));
          if (require >= RenovationThreshold(renovations - 1)) {
            if (auto* panel = dynamic_cast<UnlockCarPanel*>(Panel::Open(UnlockCarPanel::kPanelName)))
              panel->Setup(carId);
            PlayUiSound("UnlockNewCarPanel", 1);
          }
        }
      }
    }
  }
  if (announce) ShowPrice();
  CheckAffordable(WalletCoins());
  ShowPrice();
}

// ---- RebuildItemLabel ----

void RebuildItemLabel::Init(int area, bool slider_) {
  // On entry upgradeItemKey is the bare skill name, and InitRow replaces it with the area's full
  // key. Init must therefore run once per row: a second call would append the area suffix again.
  InitRow(upgradeItemKey, locationKey, area, slider_);
  if (Button* button = upgradeButton.TryGet()) button->onClick.Subscribe(this, [this] { OnClick(); });
  ShowPrice();
  SetText(btnText, LocalizeUi("Renovate"));
  for (std::string_view base : kAreaUpgrades) Observe(this, AreaSkill(base, areaId), [this] { Refresh(); });
  // Replaces the description InitRow has just written with the one that fits the area's level.
  Refresh();
}

void RebuildItemLabel::Start() {
  Observe(this, upgradeItemKey, [this] { ShowPrice(); });
}

void RebuildItemLabel::ShowPrice() {
  if (SkillLevel(upgradeItemKey) >= SkillMaxLevel(upgradeItemKey)) {
    if (Button* button = upgradeButton.TryGet()) button->object().SetActive(false);
    Activate(maxLevelIcon, true);
    return;
  }
  SetText(upgradePrice, PriceText(SkillCost(upgradeItemKey)));
}

void RebuildItemLabel::Refresh() {
  // The renovations already done select the threshold for the next one, which is also the number
  // put into the "not available" text.
  const int base = RenovationThreshold(RenovationCount(areaId));
  Setup(static_cast<int>(AreaLevel(areaId)), LocalizeUi("ZoneUpgrade5Desc1"),
        Format(LocalizeUi("ZoneUpgrade5Desc2"), base), LocalizeUi("ZoneUpgrade5Desc3"));
}

void RebuildItemLabel::Setup(int level, const std::string& avaiableDesc, const std::string& notAvaiableDesc,
                             const std::string& maxDesc) {
  const int done = RenovationCount(areaId);
  const double maximum = SkillMaxLevel(upgradeItemKey);
  const int base = RenovationThreshold(done);
  Text* text = description.TryGet();
  if (done < maximum) {
    // With a threshold of 100, level 99 greys the button and blocks taps, while level 100 enables
    // it.
    const bool unavailable = level < base;
    if (text) {
      text->SetColor(unavailable ? notAvailableCol : avaiableCol);
      text->SetText(unavailable ? notAvaiableDesc : avaiableDesc);
    }
    Shade(upgradeButtonImage, upgradeButtonLip,
          unavailable ? upgradeButtonGraySprite : upgradeButtonNormalSprite);
    if (Button* button = upgradeButton.TryGet()) button->SetInteractable(!unavailable);
    const std::string completeFlag = "canLogResetComplete" + std::to_string(areaId);
    // Refresh runs on every area upgrade, so the per-area flag keeps a threshold that stays met
    // from being logged each time.
    if (!unavailable && !ObservableProperty<bool>::GetValue(completeFlag)) {
      Log(LogLevel::Error, "Reset_Complete");
      ObservableProperty<bool>::SetValue(completeFlag, true);
      LogUiEvent("Reset_Complete", "Complete", areaId);
    }
  } else if (text) {
    // With all renovations done only the text changes here; ShowPrice takes care of hiding the
    // button.
    text->SetColor(avaiableCol);
    text->SetText(maxDesc);
  }
}

void RebuildItemLabel::OnClick() {
  Play(touchPs);
  PlayUiSound("ui_button_click", 1);
  Panel* opened = Panel::Open(RebuildPanel::kPanelName);
  LogUiEvent("Reset_Click", "Click", areaId);
  // The cast gives null if nothing opened or the panel is of another type, and Init is then
  // skipped.
  if (auto* panel = dynamic_cast<RebuildPanel*>(opened)) panel->Init(areaId);
}

}  // namespace tarnbury
