/*
 * Turns the upgrade skills in GameData into rates per minute and coins per minute, and keeps
 * observable copies of the results for displays. The calculating methods read the skills afresh
 * and store nothing; the handlers that Init subscribes write their results into the properties
 * made in Awake. The headline figure comes from the slowest of four rates, while each area's own
 * rate is worked out separately and decides the best and worst area indexes. Start holds Init back
 * until the data components are enabled, and OnDestroy gives up the registered names.
 */
#include "sim/business/expected_earn_coin_speed_text.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <fmt/format.h>

#include "boosts/reward_gain_multiplier_manager.h"
#include "engine/base/format.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/text.h"
#include "shell/data/car_prefab_manager.h"
#include "shell/data/game_data.h"
#include "shell/data/game_data_manager.h"
#include "shell/localization.h"
#include "ui/widgets/digit.h"

namespace tarnbury {
namespace {

constexpr double kSecondsPerMinute = 60;
// Added to an area's sale-price factor: what a sale earns over the car's catalog price.
constexpr double kGainMargin = 0.4;

std::string AreaSkill(std::string_view skill, int area) { return fmt::format("{}{}", skill, area); }

// The figure followed by "/min", or by the language's own unit.
std::string PerMinuteFormat() {
  constexpr std::string_view kKey = "IncomePerMinute";
  return Localization::HasText(kKey) ? Localization::GetText(kKey) : std::string("{0}/min");
}

// Without game data the level reads as 0, which makes every area count as locked.
double Level(std::string_view skill) {
  const GameData* data = GameData::instance();
  return data ? data->GetGameDataCurrentLevel(skill) : 0;
}

// A rate per minute from seconds between two events; a duration of 0 or less gives no rate.
double PerMinute(double seconds) { return seconds > 0 ? kSecondsPerMinute / seconds : 0; }

// Polled by the routine in Start; both components must exist and be enabled before Init looks up
// any skill property.
bool RegistryReady() {
  const Engine& engine = Engine::Current();
  const GameData* data = engine.FindByType<GameData>();
  const GameDataManager* state = engine.FindByType<GameDataManager>();
  return data && state && data->isActiveAndEnabled() && state->isActiveAndEnabled();
}

}  // namespace

double ExpectedEarnCoinSpeedText::Skill(const std::string& name) const {
  const GameData* data = GameData::instance();
  return data ? data->GetGameDataValue(name, -1) : 0;
}

bool ExpectedEarnCoinSpeedText::IsAreaUnlocked(int areaId) const {
  return Level(AreaSkill("UnlockMoneyRequiredArea", areaId)) > 0;
}

double ExpectedEarnCoinSpeedText::CarComeSpeed() const { return PerMinute(Skill("CarCome")); }
double ExpectedEarnCoinSpeedText::CustomerComeSpeed() const { return PerMinute(Skill("CustomerCome")); }
double ExpectedEarnCoinSpeedText::BuyCarSpeed() const { return PerMinute(Skill("RecycleTime")); }

// The speed skill holds seconds per customer, so 20 seconds and 2 staff give 60 / 20 * 2 = 6
// customers a minute. An area other than the first serves nobody at a staff count of 0. Whether
// the area is open is not checked here; the overload that sums the areas does that.
double ExpectedEarnCoinSpeedText::ServeCustomerSpeed(int areaId) const {
  double staff = Skill(AreaSkill("StaffCountArea", areaId));
  // The first area always has its leader on the floor, even before a salesman is hired.
  if (areaId == 1) staff = std::max(1.0, staff);
  return PerMinute(Skill(AreaSkill("StaffSpeedArea", areaId))) * staff;
}

double ExpectedEarnCoinSpeedText::ServeCustomerSpeed() const {
  double serve = 0;
  for (int area = 1; area <= totalAreaCount; ++area) {
    if (IsAreaUnlocked(area)) serve += ServeCustomerSpeed(area);
  }
  return serve;
}

double ExpectedEarnCoinSpeedText::GetCarAvgPrice(int areaId) const {
  const GameData* data = GameData::instance();
  const CarPrefabManager* catalog = CarPrefabManager::instance();
  if (!data || !catalog) return 0;
  // The stage level picks the row of the area's model list, so raising the stage changes which
  // cars are averaged.
  const int row = static_cast<int>(Level(AreaSkill("StageLevelArea", areaId)));
  const std::string models = data->GetGameDataValueString(AreaSkill("TypeArea", areaId), row);
  const std::vector<double> prices = catalog->GetPrices(models, areaId);
  // An empty model list prices nothing rather than dividing by zero.
  if (prices.empty()) return 0;
  return std::accumulate(prices.begin(), prices.end(), 0.0) / static_cast<double>(prices.size());
}

// An average price of 200 and a staff value of 0.1 give 200 * (0.1 + 0.4) = 100 coins per car.
double ExpectedEarnCoinSpeedText::GetAreaAvgGainPerCar(int areaId) const {
  return GetCarAvgPrice(areaId) * (Skill(AreaSkill("StaffValueArea", areaId)) + kGainMargin);
}

// Open areas count equally, however fast each one serves: gains of 100 and 300 average to 200 even
// if the second area sells far fewer cars.
double ExpectedEarnCoinSpeedText::AllAreaAvgGainPerCar() const {
  double sum = 0;
  int unlocked = 0;
  for (int area = 1; area <= totalAreaCount; ++area) {
    if (!IsAreaUnlocked(area)) continue;
    sum += GetAreaAvgGainPerCar(area);
    ++unlocked;
  }
  // Before the first area opens there is nothing to earn.
  return unlocked > 0 ? sum / unlocked : 0;
}

double ExpectedEarnCoinSpeedText::ResetBonus() const {
  int resets = 0;
  for (int area = 1; area <= totalAreaCount; ++area) {
    // The cast drops the fraction area by area, before the sum: a value of 1.7 doubles to 3.4 and
    // adds 3. Values of 1 and 2 in two areas add 2 + 4 = 6, a factor of 1.06.
    resets += static_cast<int>(2 * Skill(AreaSkill("ResetNumArea", area)));
  }
  // Single precision, as the figure has always been shown and paid.
  const float bonus = 1.0f + static_cast<float>(resets) / 100.0f;
  return static_cast<double>(bonus);
}

// A sale needs all four steps, so the slowest one sets the pace. Rates of 6, 4, 9 and 5 with a
// gain of 100 and a bonus of 1.06 give 4 * 100 * 1.06 = 424, and a single rate of 0 brings the
// whole figure to 0.
double ExpectedEarnCoinSpeedText::GetExceptedEarnCoinSpeed() const {
  const double slowest = std::min({CarComeSpeed(), CustomerComeSpeed(), ServeCustomerSpeed(), BuyCarSpeed()});
  return slowest * AllAreaAvgGainPerCar() * ResetBonus();
}

// Takes in neither the reset bonus nor the car, customer and buying rates, so the areas' figures
// do not add up to the headline one. A locked area gets a figure too.
double ExpectedEarnCoinSpeedText::GetAreaEarnCoinSpeed(int areaId) const {
  return GetAreaAvgGainPerCar(areaId) * ServeCustomerSpeed(areaId);
}

std::array<DataStateInfo, 2> ExpectedEarnCoinSpeedText::GetTwoLeastDataState() const {
  std::array<DataStateInfo, 4> rates = {DataStateInfo(DataState::CarComeSpeed, CarComeSpeed()),
                                        DataStateInfo(DataState::CustomerComeSpeed, CustomerComeSpeed()),
                                        DataStateInfo(DataState::ServeCustomerSpeed, ServeCustomerSpeed()),
                                        DataStateInfo(DataState::BuyCarSpeed, BuyCarSpeed())};
  // Rates of 5, 3, 3 and 8 give CustomerComeSpeed and then ServeCustomerSpeed; a plain sort could
  // return these two in either order.
  std::stable_sort(rates.begin(), rates.end(),
                   [](const DataStateInfo& a, const DataStateInfo& b) { return a.Value < b.Value; });
  return {rates[0], rates[1]};
}

void ExpectedEarnCoinSpeedText::RefreshText() {
  const double rate = GetExceptedEarnCoinSpeed();
  // The property gets the full figure and only the label gets the shortened text.
  if (expectedEarnCoinSpeed_) expectedEarnCoinSpeed_->SetValue(rate);
  if (Text* label = text.TryGet()) label->SetText(Format(PerMinuteFormat(), Digit::Format(rate, 3)));
}

// Starts from the indexes already stored and moves them only on a strictly better or worse rate,
// so a tie keeps the present area. With both at 0 and open areas at 50, 80 and 20, best moves to 1
// and worst to 2. The stored area is compared by its current rate, so it loses its place once that
// rate is overtaken.
void ExpectedEarnCoinSpeedText::RefreshBestWorst() {
  if (!bestArea_ || !worstArea_) return;
  for (int i = 0; i < totalAreaCount; ++i) {
    if (!expectedEarnSpeedsByArea_[i]) continue;
    if (DoubleObservableProperty::GetValue(AreaSkill("UnlockMoneyRequiredArea", i + 1)) <= 0) continue;
    const double rate = expectedEarnSpeedsByArea_[i]->Value();
    const auto rateAt = [this](int index) {
      return expectedEarnSpeedsByArea_[std::clamp(index, 0, totalAreaCount - 1)]->Value();
    };
    if (rate > rateAt(bestArea_->Value())) bestArea_->SetValue(i);
    if (rate < rateAt(worstArea_->Value())) worstArea_->SetValue(i);
  }
}

void ExpectedEarnCoinSpeedText::RefreshWithHighlight() {
  if (Object* highlight = effect.TryGet()) highlight->SetActive(true);
  RefreshText();
}

void ExpectedEarnCoinSpeedText::Observe(const std::string& skill, std::function<void()> onChange) {
  const auto level = DoubleObservableProperty::GetGlobal(skill);
  if (!level) {
    LogWarning("The income rate cannot follow the skill {}: it is not registered", skill);
    return;
  }
  // The new level is not passed on, because the handlers recalculate from GameData.
  level->AddObserver(this, [onChange = std::move(onChange)](const double&) { onChange(); });
}

void ExpectedEarnCoinSpeedText::Awake() {
  // Made on waking, so that displays that look the figures up as they start find them.
  expectedEarnCoinSpeed_ = MakeProperty<DoubleObservableProperty>(0.0, expectedEarnCoinSpeedStr, true);
  // These carry no registered name, so other code reaches them through the accessors and OnDestroy
  // has nothing to release for them.
  carComeSpeed_ = MakeProperty<DoubleObservableProperty>(0.0);
  customerComeSpeed_ = MakeProperty<DoubleObservableProperty>(0.0);
  serveCustomerSpeed_ = MakeProperty<DoubleObservableProperty>(0.0);
  buyCarSpeed_ = MakeProperty<DoubleObservableProperty>(0.0);
  for (int i = 0; i < totalAreaCount; ++i) {
    serveCustomerSpeeds_[i] = MakeProperty<DoubleObservableProperty>(0.0);
    expectedEarnSpeedsByArea_[i] = MakeProperty<DoubleObservableProperty>(0.0);
  }
  bestArea_ = MakeProperty<IntObservableProperty>(0, bestUnlockedExpectedEarnSpeedAreaStr, true);
  worstArea_ = MakeProperty<IntObservableProperty>(0, worstUnlockedExpectedEarnSpeedAreaStr, true);
}

void ExpectedEarnCoinSpeedText::Start() {
  if (Object* highlight = effect.TryGet()) highlight->SetActive(false);
  // The skills' level properties exist once the registry has woken from the tables.
  StartRoutine([](ExpectedEarnCoinSpeedText* self) -> Routine {
    // The component comes in as a parameter because a coroutine copies its parameters into its own
    // frame. A captured pointer would live in the temporary lambda, which is gone by the time the
    // routine resumes.
    co_await WaitUntil(RegistryReady);
    self->Init();
    // RefreshBestWorst skips locked areas, so the ranking made in Init is repeated once the first
    // area has opened.
    co_await WaitUntil([] { return DoubleObservableProperty::GetValue("UnlockMoneyRequiredArea1") > 0; });
    self->RefreshBestWorst();
  }(this));
}

// Each area's figures form a chain: a staff skill changes the area's serving rate, that property's
// observer recalculates its income rate, and this in turn updates the best and worst indexes.
// Handlers that depend on an area capture its number by value, as they outlive the loop.
void ExpectedEarnCoinSpeedText::Init() {
  for (int area = 1; area <= totalAreaCount; ++area) {
    const int index = area - 1;
    for (const char* skill : {"StaffSpeedArea", "StaffCountArea", "StaffValueArea", "UnlockMoneyRequiredArea",
                              "TypeArea", "StageLevelArea", "ResetNumArea"}) {
      Observe(AreaSkill(skill, area), [this] { RefreshWithHighlight(); });
    }
    const auto refreshServe = [this] { serveCustomerSpeed_->SetValue(ServeCustomerSpeed()); };
    // The sum also follows the unlock skill, since opening an area adds its staff to the total.
    for (const char* skill : {"StaffSpeedArea", "StaffCountArea", "UnlockMoneyRequiredArea"}) {
      Observe(AreaSkill(skill, area), refreshServe);
    }
    refreshServe();
    const auto refreshAreaServe = [this, area, index] {
      serveCustomerSpeeds_[index]->SetValue(ServeCustomerSpeed(area));
    };
    for (const char* skill : {"StaffSpeedArea", "StaffCountArea"})
      Observe(AreaSkill(skill, area), refreshAreaServe);
    refreshAreaServe();
    const auto refreshAreaRate = [this, area, index] {
      expectedEarnSpeedsByArea_[index]->SetValue(GetAreaAvgGainPerCar(area) *
                                                 serveCustomerSpeeds_[index]->Value());
      RefreshBestWorst();
    };
    // The income rate reads the stored serving rate, so it listens to that property and not to the
    // staff skills; this way the serving rate is already up to date when it is read.
    serveCustomerSpeeds_[index]->AddObserver(this, [refreshAreaRate](const double&) { refreshAreaRate(); });
    for (const char* skill : {"StaffValueArea", "TypeArea", "StageLevelArea"}) {
      Observe(AreaSkill(skill, area), refreshAreaRate);
    }
    // The serving rate was set before its observer was added, so the first income rate has to be
    // worked out by an explicit call.
    refreshAreaRate();
  }
  for (const char* skill : {"CarCome", "CustomerCome", "RecycleTime"}) {
    Observe(skill, [this] { RefreshWithHighlight(); });
  }
  Observe("CarCome", [this] { carComeSpeed_->SetValue(CarComeSpeed()); });
  Observe("CustomerCome", [this] { customerComeSpeed_->SetValue(CustomerComeSpeed()); });
  Observe("RecycleTime", [this] { buyCarSpeed_->SetValue(BuyCarSpeed()); });
  // Gives the three rates their first values, which would otherwise stay at 0 until the next
  // upgrade.
  carComeSpeed_->SetValue(CarComeSpeed());
  customerComeSpeed_->SetValue(CustomerComeSpeed());
  buyCarSpeed_->SetValue(BuyCarSpeed());
  // The figure leaves the multiplier out, yet the display lights up when it changes.
  if (RewardGainMultiplierManager* boost = RewardGainMultiplierManager::instance()) {
    boost->rewardGainMulitplier().AddObserver(this, [this](const float&) { RefreshWithHighlight(); });
  }
  // Puts out a highlight lit during set-up, so that it marks later changes only.
  if (Object* highlight = effect.TryGet()) highlight->SetActive(false);
  RefreshText();
}

void ExpectedEarnCoinSpeedText::OnDestroy() {
  // Subscriptions end with this component. The global figures go too, so that the next game scene's copy
  // registers its own rather than being refused as a duplicate.
  const auto release = [](const auto& property) {
    using Base = ObservableProperty<typename std::decay_t<decltype(*property)>::ValueType>;
    // The name is given up only while it still leads to this component's own property; one
    // registered by another copy under the same name stays. ValueType lets the one lambda serve
    // both the double and the int properties.
    if (property && Base::GetGlobal(property->Name()).get() == property.get())
      Base::Unregister(property->Name());
  };
  release(expectedEarnCoinSpeed_);
  release(bestArea_);
  release(worstArea_);
}

}  // namespace tarnbury
