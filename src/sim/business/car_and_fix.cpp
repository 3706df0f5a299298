/*
 * Counts elapsed time for a business and turns it into coins. Update adds time to an in-memory
 * property, whose observer OnElapsedChanged redraws the gauge and, once it is full, schedules a
 * GetCoins call; a tap reaches the same GetCoins. A collection pays PendingAmount, zeroes the time
 * and starts a cooldown, marked by getCoins being true, during which GetCoins does nothing but
 * time still accrues. The stored time is written only on pause and on collection.
 */
#include "sim/business/car_and_fix.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/motion/animator.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "meta/quest_record_manager.h"
#include "shell/data/data_manager.h"
#include "shell/data/game_data.h"
#include "shell/data/shell_links.h"
#include "sim/business/expected_earn_coin_speed_text.h"
#include "sim/business/wrj_manager.h"
#include "sim/cars/scene_upgrade_button_manager.h"
#include "ui/indicators/money_indicator.h"

namespace tarnbury {
namespace {

// The gauge shows a fifth at once, so a business never looks idle.
constexpr float kGaugeHead = 0.2f;
const Vec3 kMoneyOffset{0, 5, 0};

// The drone kind of each business, by id - 1.
constexpr WrjAnimaTYPE kDroneKinds[CarAndFix::kBusinessCount] = {
    WrjAnimaTYPE::WASH, WrjAnimaTYPE::REPAIR, WrjAnimaTYPE::GAS, WrjAnimaTYPE::COFFEE, WrjAnimaTYPE::HANBAN};

}  // namespace

float CarAndFix::elapsed() const { return remainGetCoinsTimeInMem ? remainGetCoinsTimeInMem->Value() : 0; }

int CarAndFix::collections() const { return otherBusinessClickCount ? otherBusinessClickCount->Value() : 0; }

// The clamp keeps the result a valid index into mulits, which has kBusinessCount entries.
int CarAndFix::diamondLevel() const {
  const int level = IntObservableProperty::GetValue(fmt::format("BuildStore{}Diamond", id));
  return std::clamp(level, 0, kBusinessCount - 1);
}

// A full period is worth gainCoinTime times the rate, and less time pays in proportion. With rate
// 100, 30 of 60 elapsed, a card bonus of 20 and diamond level 2, share is 0.5 * 5 = 2.5, card is
// 1.2 and the multiplier 1.5, which gives 450. The share is not capped at one period.
double CarAndFix::PendingAmount() const {
  const ExpectedEarnCoinSpeedText* income = ExpectedEarnCoinSpeedText::instance();
  const double rate = income ? income->GetExceptedEarnCoinSpeed() : 0;
  const float share = getCoinTimeMax > 0 ? elapsed() / getCoinTimeMax * gainCoinTime : 0;
  const int cardBonus = Links().cardBonus ? Links().cardBonus(kCardBonusId) : 0;
  const float card = static_cast<float>(cardBonus) / 100.0f + 1;
  return rate * share * card * mulits[diamondLevel()];
}

void CarAndFix::Start() {
  // A tap on a business building reaches the business on it.
  YardTapActions::Get().collectBusiness = [](Object& hit) {
    CarAndFix* business = hit.Get<CarAndFix>();
    // The tap may land on a child of the building, so the parents are searched too.
    if (!business) business = hit.GetInParent<CarAndFix>();
    if (business) business->GetCoins();
  };
  const GameData* data = GameData::instance();
  getCoinTimeMax =
      data ? static_cast<float>(data->GetGameDataValue(fmt::format("StoreIncomeTiem{}", id), -1)) : 0;
  remainGetCoinsTime =
      MakeProperty<FloatPersistentProperty>(fmt::format("remainGetCoinsTimeOfBuilding{}", id), 0.0f, false);
  otherBusinessClickCount =
      MakeProperty<IntPersistentProperty>(fmt::format("otherBusinessClickCount{}", id), 0, false);
  // Counting resumes from the stored time; time spent away is not added.
  remainGetCoinsTimeInMem = MakeProperty<FloatObservableProperty>(remainGetCoinsTime->Value());
  remainGetCoinsTimeInMem->AddObserver(this, [this](const float& value) { OnElapsedChanged(value); });
  SetFrameShown(false);
  getCoins = true;
  minIntervalTemp = 0;
}

void CarAndFix::OnEnable() {
  if (Animator* animator = anima.TryGet()) animator->SetTrigger("Open");
}

void CarAndFix::Update() {
  if (!remainGetCoinsTimeInMem) return;
  // Unscaled time keeps the gauge running when the game's time scale is 0.
  const double step = engine().time().unscaledDeltaTime;
  if (getCoins) {
    minIntervalTemp += static_cast<float>(step);
    if (minIntervalTemp >= minInterval) {
      minIntervalTemp = 0;
      SetFrameShown(true);
      if (Animator* animator = anima.TryGet()) animator->SetTrigger("Open");
      // getCoins stays true until this timer ends, while minIntervalTemp counts again from 0, so
      // kOpenDelay has to stay below minInterval or the opening would start twice.
      engine().timers().After(this, kOpenDelay, [this] { getCoins = false; });
    }
  }
  remainGetCoinsTimeInMem->SetValue(remainGetCoinsTimeInMem->Value() + static_cast<float>(step));
}

void CarAndFix::OnElapsedChanged(float value) {
  // The head start fills the gauge early: with a period of 60 it is full at about 48, as 48 / 60 +
  // 0.2 = 1. A period of 0 or less counts as full, though PendingAmount is then 0.
  const float gauge = getCoinTimeMax > 0 ? value / getCoinTimeMax + kGaugeHead : 1;
  if (Image* image = fill.TryGet()) image->SetFillAmount(std::clamp(gauge, 0.0f, 1.0f));
  if (gauge < 1 || collectPending_) return;
  // One attempt at a time: a full gauge during the cooldown retries once the attempt has passed.
  collectPending_ = true;
  engine().timers().After(this, kAutoCollectDelay, [this] {
    collectPending_ = false;
    GetCoins();
  });
  if (id >= 1 && id <= kBusinessCount) {
    if (WrjManager* drones = WrjManager::instance()) drones->Fly(kDroneKinds[id - 1], id);
  }
}

void CarAndFix::GetCoins() {
  if (getCoins || !remainGetCoinsTimeInMem) return;
  // Taken before the time is zeroed below, or the payout would be 0.
  const double amount = PendingAmount();
  if (DataManager* wallet = DataManager::instance()) wallet->GainCoins(amount, "OtherBusiness");
  MoneyIndicator::ShowMoneyIndicator(amount, object(), kMoneyOffset, true);
  SetFrameShown(false);
  getCoins = true;
  minIntervalTemp = 0;
  if (auto* records = TarnburyIdleQuestRecordManager::instance()) {
    records->totalSaledWorth().SetValue(records->totalSaledWorth().Value() + amount);
  }
  // The stored time is cleared with the running one, so a restart does not pay for it again.
  remainGetCoinsTime->SetValue(0);
  remainGetCoinsTimeInMem->SetValue(0);
  const std::string key = std::to_string(id);
  otherBusinessClickCount->SetValue(otherBusinessClickCount->Value() + 1);
  if (Links().logEvent) {
    Links().logEvent("StoreRewardClick", key, 0);
    Links().logEvent("OtherBusinessClick", key, otherBusinessClickCount->Value());
  }
}

void CarAndFix::ForceSetCanGetNow() {
  // The tutorial lets the player collect at once; what has accrued stays to be paid.
  getCoins = false;
  minIntervalTemp = 0;
  SetFrameShown(true);
}

void CarAndFix::SetFrameShown(bool shown) {
  Image* image = fill.TryGet();
  if (!image) return;
  if (Object* frame = image->object().parent()) frame->SetActive(shown);
}

void CarAndFix::OnApplicationPause(bool paused) {
  // The properties do not exist until Start has run.
  if (paused && remainGetCoinsTime && remainGetCoinsTimeInMem) {
    remainGetCoinsTime->SetValue(remainGetCoinsTimeInMem->Value());
  }
}

void CarAndFix::OnDestroy() {}

}  // namespace tarnbury
