/*
 * Drives the upgrade rows of the management pages and the tabs above them. A row reads its level,
 * maximum and price from the game data, then observes the coins and its skill's level to repaint
 * its button, cost and progress. The shared base supplies these helpers, and the rate, discount
 * and buyer rows build on them. The buyer row first sells the hire itself, then switches to a
 * second button for upgrades. Start must fetch the game data before Init, since nearly everything
 * Init draws depends on it.
 */
#include "areas/management_rows.h"

#include "core/properties/typed_properties.h"
#include "engine/base/format.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "services/analytics/zor_analytics.h"
#include "shell/data/data_manager.h"
#include "shell/data/game_data.h"
#include "shell/data/game_data_manager.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/digit.h"

namespace tarnbury {
namespace {

constexpr std::string_view kCoins = "DCoins";
constexpr std::string_view kClick = "ui_button_click";

void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* live = text.TryGet()) live->SetText(value);
}

void Show(const Ref<Object>& object, bool shown) {
  if (Object* live = object.TryGet()) live->SetActive(shown);
}

// Switches the whole object that carries the component, not the component alone.
template <class T>
void ShowOf(const Ref<T>& component, bool shown) {
  if (T* live = component.TryGet()) live->object().SetActive(shown);
}

}  // namespace

// The arrow marks a bottleneck: the row's state must be among the two that the earnings display
// reports as least. A row with no state, or a scene without that display, gets no arrow.
bool ManagmentRecyclerCell::CanShowArrow() const {
  if (dataState == DataState::None) return false;
  const ExpectedEarnCoinSpeedText* rates = ExpectedEarnCoinSpeedText::instance();
  if (!rates) return false;
  for (const DataStateInfo& slow : rates->GetTwoLeastDataState())
    if (slow.State == dataState) return true;
  return false;
}

void ManagmentRecyclerCell::ArrowEnable(bool enable) { ShowOf(arrowImg, enable); }

void ManagmentRecyclerCell::UpgradeBtnAvailable(bool available) {
  if (Button* button = upgradeBtn.TryGet()) PaintAvailable(*button, available);
}

void ManagmentRecyclerCell::PaintAvailable(Button& button, bool available) const {
  // The callback replaces the sprite and the interactable flag alike, so when it is set it alone
  // decides whether the button takes taps.
  if (paintAvailable) {
    paintAvailable(button, available);
    return;
  }
  if (Image* face = button.object().Get<Image>()) {
    const auto& sprite = available ? availableSprite : notAvailableSprite;
    // With no sprite configured the face stays as it is, and only the interactable flag tells the
    // states apart.
    if (sprite) face->SetSprite(sprite);
  }
  button.SetInteractable(available);
}

void ManagmentRecyclerCell::UpgradeFinished(bool finished) {
  ShowOf(upgradeBtn, !finished);
  ShowOf(finishedImg, finished);
}

void ManagmentRecyclerCell::SetLevel(double level) {
  // Without game data both level and maximum are -1; the test for max >= 0 keeps that from reading
  // as a finished skill. With a maximum of 20, level 19 shows "19" and level 20 shows the "Max"
  // text.
  const double max = Max(upgradeName);
  SetText(levelText, max >= 0 && level >= max ? LocalizeUi("Max") : FormatNumber(level, "F0"));
}

void ManagmentRecyclerCell::Start() {
  m_Data = GameData::instance();
  m_DataMgr = GameDataManager::instance();
  if (Button* button = upgradeBtn.TryGet()) button->onClick.Subscribe(this, [] { PlayUiSound(kClick); });
  // UpgradeClick hangs on the skill's level, not on the tap, so the effect and redraw follow a
  // level change whatever caused it. The tap handler above only plays the sound.
  ObserveLevel(upgradeName, [this] { UpgradeClick(); });
  Init();
}

void ManagmentRecyclerCell::Init() {
  InitDescription();
  InitTitle();
  InitUpgradeBtnText();
  InitLevel();
}

void ManagmentRecyclerCell::InitLevel() {
  ObserveLevel(upgradeName, [this] { SetLevel(Level(upgradeName)); });
  // Draws the present level at once; the observer is there for later changes.
  SetLevel(Level(upgradeName));
}

void ManagmentRecyclerCell::InitDescription() { SetText(descriptionText, LocalizeUi(descriptionKey)); }
void ManagmentRecyclerCell::InitTitle() { SetText(titleText, LocalizeUi(titleKey)); }
void ManagmentRecyclerCell::InitUpgradeBtnText() { SetText(upgradeBtnText, LocalizeUi(upgardeBtnKey)); }

void ManagmentRecyclerCell::SetProgress(float value) {
  if (Image* fill = progressImg.TryGet()) fill->SetFillAmount(value);
}

// A level is worth five points: level 4 reads "+20%".
void ManagmentRecyclerCell::SetProgressValue(double level) {
  SetText(progressText, "+" + FormatNumber(level * 5, "F0") + "%");
}

// A negative cost means there is nothing left to buy: the button gives way to the finished mark
// and the price to "Max". A cost of 0 is still a price.
void ManagmentRecyclerCell::UpgradeCost(double cost) {
  UpgradeFinished(cost < 0);
  SetText(upgradeCostText, cost < 0 ? LocalizeUi("Max") : Digit::Format(cost));
}

void ManagmentRecyclerCell::UpgradeClick() {}

// Level and Max both answer -1 without game data, so the test Level < Max fails and an upgrade is
// not offered.
double ManagmentRecyclerCell::Level(std::string_view skill) const {
  return m_Data ? m_Data->GetGameDataCurrentLevel(skill) : -1;
}
double ManagmentRecyclerCell::Max(std::string_view skill) const {
  return m_Data ? m_Data->GetGameDataMaxLevel(skill) : -1;
}
double ManagmentRecyclerCell::Cost(std::string_view skill) const {
  return m_Data ? m_Data->GetGameDataCostValue(skill, -1) : -1;
}
double ManagmentRecyclerCell::Coins() const { return DoubleObservableProperty::GetValue(kCoins); }

// If the coin property does not exist, nothing is registered; callers therefore also run their
// check once themselves.
void ManagmentRecyclerCell::ObserveCoins(std::function<void()> listener) {
  if (const auto coins = DoubleObservableProperty::GetGlobal(kCoins))
    coins->AddObserver(this, [listener = std::move(listener)](const double&) { listener(); });
}

void ManagmentRecyclerCell::ObserveLevel(std::string_view skill, std::function<void()> listener) {
  if (const auto level = DoubleObservableProperty::GetGlobal(skill))
    level->AddObserver(this, [listener = std::move(listener)](const double&) { listener(); });
}

void ManagmentRecyclerCell::PlayEffect() {
  Object* effect = clickEfx.TryGet();
  if (!effect) return;
  // Replays from the start: switched off and on again.
  effect->SetActive(false);
  effect->SetActive(true);
}

// Rate rows.

void ManagmentRateRow::Init() {
  // The base part draws the texts and level first. The direct calls at the end set the opening
  // state, since the observers only keep it current.
  ManagmentRecyclerCell::Init();
  ObserveCoins([this] { CoinCheck(); });
  ObserveLevel(upgradeName, [this] { CoinCheck(); });
  Progress();
  CoinCheck();
  ShowCost();
}

void ManagmentRateRow::Progress() {
  const double level = Level(upgradeName);
  const double max = Max(upgradeName);
  // A maximum of zero or less draws a full bar and avoids dividing by it. Level 5 of 25 fills 0.2
  // of the bar, while the text beside it reads "+25%".
  SetProgress(max > 0 ? static_cast<float>(level / max) : 1.f);
  SetProgressValue(level);
}

void ManagmentRateRow::CoinCheck() {
  // Coins equal to the price are enough: 500 coins buy an upgrade that costs 500. The arrow needs
  // this too, so it never points at a row the player cannot afford.
  const bool available = Level(upgradeName) < Max(upgradeName) && Coins() >= Cost(upgradeName);
  UpgradeBtnAvailable(available);
  ArrowEnable(available && CanShowArrow());
}

void ManagmentRateRow::ShowCost() {
  if (Level(upgradeName) < Max(upgradeName)) {
    UpgradeCost(Cost(upgradeName));
  } else {
    UpgradeBtnAvailable(false);
    // Passes -1 as the finished signal that UpgradeCost understands.
    UpgradeCost(-1);
  }
}

// Leaves out CoinCheck because Init has put it on the same level observer.
void ManagmentRateRow::UpgradeClick() {
  PlayEffect();
  Progress();
  ShowCost();
}

ManagmentAdvertising::ManagmentAdvertising() { upgradeName = m_UpgradeName; }
ManagmentFame::ManagmentFame() { upgradeName = m_UpgradeName; }

// The discount row.

ManagmentCostControl::ManagmentCostControl() { upgradeName = m_UpgradeName; }

void ManagmentCostControl::Start() { ManagmentRecyclerCell::Start(); }

void ManagmentCostControl::Init() {
  ManagmentRecyclerCell::Init();
  ObserveCoins([this] { CoinCheck(); });
  ObserveLevel(upgradeName, [this] { CoinCheck(); });
  DiscountText();
  CoinCheck();
  ShowCost();
  // CoinCheck in this row does not touch the arrow, so hiding it once is enough.
  ArrowEnable(false);
}

// At a price of 500, exactly 500 coins leave the button unavailable and 501 enable it.
void ManagmentCostControl::CoinCheck() {
  // Strictly below the coins, unlike the other rows.
  UpgradeBtnAvailable(Level(upgradeName) < Max(upgradeName) && Cost(upgradeName) < Coins());
}

void ManagmentCostControl::ShowCost() {
  if (Level(upgradeName) < Max(upgradeName)) {
    UpgradeCost(Cost(upgradeName));
  } else {
    UpgradeBtnAvailable(false);
    UpgradeCost(-1);
  }
}

void ManagmentCostControl::DiscountText() {
  const float value = m_Data ? static_cast<float>(m_Data->GetGameDataValue(upgradeName, -1)) : 0.f;
  SetText(curCostText, Format(LocalizeUi(m_DiscountLK), FormatNumber(value, "F1")));
}

void ManagmentCostControl::UpgradeClick() {
  PlayEffect();
  ShowCost();
  DiscountText();
}

// The buyer row.

ManagmentUpgradeRecycler::ManagmentUpgradeRecycler() { upgradeName = m_RecycleTime; }

// Missing game data gives level -1, which counts as not hired.
bool ManagmentUpgradeRecycler::hired() const { return Level(m_Hire) >= 1; }

void ManagmentUpgradeRecycler::Start() { ManagmentRecyclerCell::Start(); }

// ButtonSetUp has to come before the cost, availability and texts, because they write through the
// m_CurBtn references it selects. The base Init runs last for that reason: it calls this row's
// InitUpgradeBtnText.
void ManagmentUpgradeRecycler::Init() {
  ObserveCoins([this] { CoinCheck(); });
  ButtonSetUp();
  ObserveLevel(m_RecycleTime, [this] { CoinCheck(); });
  if (Button* hire = hireBtn.TryGet()) hire->onClick.Subscribe(this, [this] { HireNow(); });
  Icon();
  Progress();
  ShowCost();
  CoinCheck();
  ManagmentRecyclerCell::Init();
}

void ManagmentUpgradeRecycler::InitDescription() {
  SetText(descriptionText, LocalizeUi(hired() ? descriptionKey : unpurchasedDescriptionKey));
}
void ManagmentUpgradeRecycler::InitTitle() {
  SetText(titleText, LocalizeUi(hired() ? titleKey : unpurchasedTitleKey));
}
void ManagmentUpgradeRecycler::InitUpgradeBtnText() {
  SetText(m_CurBtnTitleText, LocalizeUi(hired() ? upgardeBtnKey : "HireButton"));
}

// Chooses which button, title and cost text the rest of the row works on. It must run again when
// the hire level changes, or later updates would go to the hidden button.
void ManagmentUpgradeRecycler::ButtonSetUp() {
  const bool on = hired();
  ShowOf(hireBtn, !on);
  ShowOf(upgradeBtn, on);
  Show(levelObj, on);
  m_CurBtn = on ? upgradeBtn : hireBtn;
  m_CurBtnTitleText = on ? upgradeBtnText : hireBtnTitleText;
  m_CurBtnCostText = on ? upgradeCostText : hireBtnCostText;
}

void ManagmentUpgradeRecycler::Icon() {
  if (Image* icon = iconImg.TryGet()) {
    const auto& sprite = hired() ? sprite1 : sprite0;
    if (sprite) icon->SetSprite(sprite);
  }
}

void ManagmentUpgradeRecycler::Progress() {
  Show(progressObj, hired());
  const double level = Level(m_RecycleTime);
  const double max = Max(m_RecycleTime);
  SetProgress(max > 0 ? static_cast<float>(level / max) : 1.f);
  SetProgressValue(level);
}

void ManagmentUpgradeRecycler::UpgradeCost(double cost) {
  // Skipped before the hire, because UpgradeFinished(false) would bring up the upgrade button
  // beside the hire button.
  if (hired()) UpgradeFinished(cost < 0);
  SetText(m_CurBtnCostText, cost < 0 ? LocalizeUi("Max") : Digit::Format(cost));
}

// Three cases: the hire price before the hire, the next upgrade's price after it, and -1 once the
// upgrades reach their maximum.
void ManagmentUpgradeRecycler::ShowCost() {
  if (!hired()) {
    UpgradeCost(Cost(m_Hire));
  } else if (Level(m_RecycleTime) < Max(m_RecycleTime)) {
    UpgradeCost(Cost(m_RecycleTime));
  } else {
    CoinCheck();
    UpgradeCost(-1);
  }
}

void ManagmentUpgradeRecycler::CoinCheck() {
  const bool on = hired();
  const bool available = on ? Level(m_RecycleTime) < Max(m_RecycleTime) && Coins() >= Cost(m_RecycleTime)
                            : Coins() >= Cost(m_Hire);
  if (Button* button = m_CurBtn.TryGet()) PaintAvailable(*button, available);
  // The arrow waits for the hire, even when the coins already cover it.
  ArrowEnable(available && on && CanShowArrow());
}

void ManagmentUpgradeRecycler::HireNow() {
  PlayUiSound(kClick);
  // A second tap after the hire stops here and costs nothing.
  if (hired() || !m_Data) return;
  // The coins and the level go together, in one frame, so the save holds both or neither.
  DataManager* wallet = DataManager::instance();
  // A negative result from CostCoins ends the hire before the level is raised, so a failed payment
  // grants nothing.
  if (!wallet || wallet->CostCoins(Cost(m_Hire), "Hire") < 0) return;
  m_Data->GameDataLevelUp(m_Hire);
  if (m_DataMgr) m_DataMgr->CheckUnLockHire();
  // From here hired() is true. The buttons are swapped first, so the texts, cost and availability
  // below land on the upgrade button.
  ButtonSetUp();
  InitTitle();
  InitUpgradeBtnText();
  InitDescription();
  Icon();
  Progress();
  ShowCost();
  CoinCheck();
  PlayEffect();
  ZorAnalytics::LogEvent("BuyerUpgrade", "Hire");
}

void ManagmentUpgradeRecycler::UpgradeClick() {
  PlayEffect();
  Progress();
  ShowCost();
}

// Tabs.

void ManagmentSwitchButton::Awake() {
  if (Button* button = object().Get<Button>()) m_Btn = *button;
  // Takes the title from the first child that has a text in it or below it, so the order of the
  // children matters.
  for (Object* child : object().children()) {
    if (Text* title = child->GetInChildren<Text>()) {
      m_Title = *title;
      break;
    }
  }
  if (Button* button = m_Btn.TryGet())
    button->onClick.Subscribe(this, [this] {
      // The callback is read at the tap, not at wake, so the owning panel can set it later.
      if (onClick) onClick(index);
    });
}

void ManagmentSwitchButton::Start() { SetText(m_Title, LocalizeUi(localizationKey)); }

void ManagmentSwitchButton::IsOn(bool isOn) {
  if (Text* title = m_Title.TryGet()) title->SetColor(isOn ? onColor : offColor);
  if (Image* bg = bgImg.TryGet()) {
    // A configured sprite wins; the background colours serve only when the sprite for that state
    // is missing.
    if (const auto& sprite = isOn ? onBg : offBg) {
      bg->SetSprite(sprite);
    } else {
      bg->SetColor(isOn ? onBgColor : offBgColor);
    }
  }
  if (Image* icon = iconImg.TryGet()) {
    if (const auto& sprite = isOn ? onIcon : offIcon) icon->SetSprite(sprite);
  }
  // The selected tab takes no taps, so the open page cannot be chosen again from it.
  if (Button* button = m_Btn.TryGet()) button->SetInteractable(!isOn);
}

}  // namespace tarnbury
