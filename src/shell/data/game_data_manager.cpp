/*
 * Keeps the game's counters, daily allowances and download flags in observable properties and
 * hands the configuration tables to the skill registry. Awake reads the tables, creates the
 * properties and then runs the daily checks, which dereference those properties, so that order
 * must hold. The daily checks compare a stored date with today and run again on resume. Update
 * polls the invest timer, while content downloads report through a callback that sets the group's
 * flag or schedules another attempt.
 */
#include "shell/data/game_data_manager.h"

#include <algorithm>
#include <cmath>

#include "core/store/zor_prefs.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "shell/data/data_manager.h"
#include "shell/data/game_data.h"
#include "shell/data/shell_links.h"

namespace tarnbury {

namespace {

// Both arrays are indexed by the same maintenance level and must stay equally long, since the
// level is clamped by the length of this one. Level 0 gives 3 cars and 15 seconds, level 5 gives
// 18 cars and 1 second.
constexpr int kMaintainCounts[] = {3, 6, 9, 12, 15, 18};
constexpr float kMaintainSeconds[] = {15, 12, 9, 6, 3, 1};
constexpr int kMaintainLevels = static_cast<int>(std::size(kMaintainCounts));

template <class P, class T>
std::shared_ptr<P> Persistent(const char* key, T value, bool global = true) {
  return MakeProperty<P>(std::string(key), value, global);
}

// The minimum date as default means that a date never stamped lies before today, so the first
// daily check on a new save is due.
std::shared_ptr<DateTimePersistentProperty> Date(const char* key) {
  return MakeProperty<DateTimePersistentProperty>(std::string(key), DateTime::MinValue(), false);
}

// A daily reset is due when today's date is later than the date stored.
bool DayPassed(const DateTime& stored) { return DateTime::Now().date() > stored.date(); }

// The analytics hook is optional; without it the event is dropped.
void LogDown(const std::string& key, const AnalyticsValue& value) {
  if (Links().logEvent) Links().logEvent("Down", key, value);
}

// Keeps a saved level inside the arrays: -1 becomes 0 and 9 becomes 5.
int MaintainLevel(int level) { return std::clamp(level, 0, kMaintainLevels - 1); }

}  // namespace

void GameDataManager::Awake() {
  // Every table is read before anything is written, so a damaged one stops the game with the save as it was.
  tables = LoadGameTables(tablesFolder);
  // Must come before CreateProperties, so that the properties are made against a store that is
  // already empty.
  if (clearPrefs) ZorPrefs::DeleteAll();
  CreateProperties();
  // The running state is not saved itself; it is derived from the saved invest number at each
  // start.
  isRuningInvest = investNum->Value() > 0;
  // Takes the time of day alone, without the date: a stored time of 01:30 gives 5400.
  investCountTimeNumDouble = investCountTimeNum->Value().timeOfDay().totalSeconds();

  RefillFreeDiamonds();
  RefillAdBoxes(false);
  // A change in coins also triggers these two refills, so a game left running past midnight gets
  // its new allowances without a pause and resume.
  if (const auto coins = DoubleObservableProperty::GetGlobal("DCoins")) {
    coins->AddObserver(this, [this](const double&) {
      RefillFreeDiamonds();
      RefillAdBoxes(false);
    });
  }

  for (int area = 1; area <= GameTables::kAreas; ++area) {
    Persistent<BoolPersistentProperty>(("canLogResetAsk" + std::to_string(area)).c_str(), false);
    Persistent<BoolPersistentProperty>(("canLogResetComplete" + std::to_string(area)).c_str(), false);
  }
  inParkingSpaceCarNum = MakeProperty<DoubleObservableProperty>(0.0);

  // Registration throws if the registry is missing, so the steps below, including the downloads,
  // run only once the tables have been handed over.
  RegisterTables();
  BucketVipCars();
  CheckDownSize();
  AdvancePlayDay();
  ClearDailyClaim();
  engine().timers().After(this, 10, [] { LogDown("NewGame", 0); });
}

// The strings are the save keys, and some differ from their members: adsBoxNum is stored as
// "adsBoxTimes" and adNums as "FreeDiamonItem2adNums". Changing a key would cut the property off
// from the value that players have already saved.
void GameDataManager::CreateProperties() {
  isDownloadResourSuccesDefault = Persistent<BoolPersistentProperty>("isDownloadResourSuccesDefault", false);
  isDownloadResourSuccesCar4 = Persistent<BoolPersistentProperty>("isDownloadResourSuccesCar4", false);
  isDownloadResourSuccesCar5 = Persistent<BoolPersistentProperty>("isDownloadResourSuccesCar5", false);
  isDownloadResourSuccesCar6 = Persistent<BoolPersistentProperty>("isDownloadResourSuccesCar6", false);
  unLockCarWash = Persistent<BoolPersistentProperty>("unLockCarWash", false);
  unLockFix = Persistent<BoolPersistentProperty>("unLockFix", false);
  unlockAdTablet = Persistent<BoolPersistentProperty>("unlockAdTablet", false);
  carMaintainUpgradeLevel = Persistent<IntPersistentProperty>("CarMaintainUpgradeLevel", 0);
  bunnyGirlNum = Persistent<IntPersistentProperty>("bunnyGirlNum", 0);
  bunnyGirlAdsCount = Persistent<IntPersistentProperty>("bunnyGirlAdsCount", 0);
  buycarNumGameData = Persistent<IntPersistentProperty>("buycarNumGameData", 0);
  sellcarNumGameData = Persistent<IntPersistentProperty>("sellcarNumGameData", 0);
  freeDiamonAdsNum = Persistent<IntPersistentProperty>("freeDiamonAdsNum", kDailyFreeDiamondAds);
  freeDiamonAdsTime = Date("freeDiamonAdsTime");
  adsBoxNum = Persistent<IntPersistentProperty>("adsBoxTimes", kDailyAdBoxes);
  adsBoxNumTime = Date("adsBoxNumTime");
  freeBoxNum = Persistent<IntPersistentProperty>("freeBoxNum", 0);
  investNum = Persistent<IntPersistentProperty>("investNum", 0);
  investCoin1Num = Persistent<DoublePersistentProperty>("investCoin1Num", 0.0);
  investCoin2Num = Persistent<DoublePersistentProperty>("investCoin2Num", 0.0);
  investDiamon1Num = Persistent<DoublePersistentProperty>("investDiamon1Num", 0.0);
  investDiamon2Num = Persistent<DoublePersistentProperty>("investDiamon2Num", 0.0);
  investCard1Num = Persistent<DoublePersistentProperty>("investCard1Num", 0.0);
  investCard2Num = Persistent<DoublePersistentProperty>("investCard2Num", 0.0);
  investCountTimeNum = Date("investCountTimeNum");
  goldCarOneDayMaxNum = Persistent<IntPersistentProperty>("goldCarOneDayMaxNum", kDailyGoldCars);
  adNums = Persistent<IntPersistentProperty>("FreeDiamonItem2adNums", 0);
  allAssetNum = Persistent<DoublePersistentProperty>("allAssetNum", 0.0);
  rewardGainIapClick = Persistent<BoolPersistentProperty>("rewardGainIapClick", false);
  rewardGainIapClickTime = Date("rewardGainIapClickTime");
  isGetSubReward = Persistent<BoolPersistentProperty>("isGetSubReward", false);
  // These two are observable but not saved, so they are false again after a restart.
  isRunningbunnyGirlAds = MakeProperty<BoolObservableProperty>(false);
  isRunningCheckOutAds = MakeProperty<BoolObservableProperty>(false);
}

// Registers area tables in file order, so area 3's skills come before area 2's. The registry must
// already exist in the scene.
void GameDataManager::RegisterTables() {
  GameData* gameData = GameData::instance();
  if (!gameData) throw FatalError("The skill registry (GameData) is missing from the game scene");
  for (const AreaConfig& area : tables.areas) gameData->RegeditGameData(area);
  for (const BuildingConfig& building : tables.buildings) gameData->RegeditGameData(building);
  gameData->RegeditGameData(tables.management);
  gameData->RegeditGameData(tables.specialCar);
  gameData->RegeditGameData(tables.buildStore);
  gameData->RegeditGameData(tables.card);
  gameData->RegeditGameData(tables.wharf);
  if (Links().cardConfigLoaded) Links().cardConfigLoaded(tables.card);
  // Looks up the "Hire" property by name, a skill that the management table declares, so it
  // follows the registration of that table.
  CheckUnLockHire();
}

// Sorts the VIP car ids by area and reset count. Id 2005 with ResetNum 1 goes to area 2, at
// vipCarIds_[1][1]. The buckets are emptied first because ids are appended, and a second run would
// otherwise list them twice.
void GameDataManager::BucketVipCars() {
  for (auto& area : vipCarIds_) area.fill({});
  const SubscribeCarConfig& vip = tables.subscribeCar;
  // Stops at the shorter column, so a row without both values is ignored.
  const std::size_t rows = std::min(vip.Id.size(), vip.ResetNum.size());
  for (std::size_t i = 0; i < rows; ++i) {
    const double resets = vip.ResetNum[i];
    // Lets through just the four exact values that can index a bucket; a fraction such as 1.5 is
    // skipped rather than truncated by the cast below.
    if (resets != 0 && resets != 1 && resets != 2 && resets != 3) continue;
    const double id = vip.Id[i];
    int area = 0;
    if (id < 2000) {
      area = 1;
    } else {
      for (int k = 2; k <= GameTables::kAreas; ++k) {
        // Both bounds are exclusive, so 3001 to 3999 give area 3, while 3000 itself and ids from
        // 7000 upwards keep area 0 and are skipped.
        if (k * 1000 < id && id < (k + 1) * 1000) area = k;
      }
    }
    if (area == 0) continue;
    vipCarIds_[area - 1][static_cast<int>(resets)] += fmt::format("|{}", id);
  }
}

const std::string& GameDataManager::AreaResetCarIds(int area, int resets) const {
  // Static, so that the reference returned for an area or reset count out of range stays valid
  // after the call.
  static const std::string kNone;
  if (area < 1 || area > GameTables::kAreas || resets < 0 || resets >= kResetCounts) return kNone;
  return vipCarIds_[area - 1][resets];
}

void GameDataManager::RefillFreeDiamonds() {
  if (!DayPassed(freeDiamonAdsTime->Value())) return;
  freeDiamonAdsNum->SetValue(kDailyFreeDiamondAds);
  adNums->SetValue(0);
  goldCarOneDayMaxNum->SetValue(kDailyGoldCars);
  // The stamp makes further calls on the same day return at once, which matters because each coin
  // change calls this.
  freeDiamonAdsTime->SetValue(DateTime::Now());
}

void GameDataManager::RefillAdBoxes(bool withGoldCars) {
  if (DayPassed(adsBoxNumTime->Value())) {
    adsBoxNum->SetValue(kDailyAdBoxes);
    if (withGoldCars) goldCarOneDayMaxNum->SetValue(kDailyGoldCars);
  }
  // The stamp moves on whenever the count is full, not just after a refill, so it holds the last
  // time the boxes were seen full. With 3 of 5 left on Monday evening it stays at Monday, and the
  // first check on Tuesday refills and stamps again.
  if (adsBoxNum->Value() == kDailyAdBoxes) adsBoxNumTime->SetValue(DateTime::Now());
}

void GameDataManager::AdvancePlayDay() {
  DataManager* wallet = DataManager::instance();
  // Without the wallet or its date nothing is stamped, so the day is still due at the next resume.
  if (!wallet || !wallet->playDay) return;
  if (!DayPassed(wallet->playDay->Value())) return;
  wallet->playDay->SetValue(DateTime::Now());
  // Counts days on which the game was played, not calendar days: coming back after a three-day gap
  // adds 1.
  wallet->playDayNum->SetValue(wallet->playDayNum->Value() + 1);
  wallet->adsNumOneDay->SetValue(0);
  isGetSubReward->SetValue(false);
}

void GameDataManager::ClearDailyClaim() {
  if (!DayPassed(rewardGainIapClickTime->Value())) return;
  rewardGainIapClick->SetValue(false);
  rewardGainIapClickTime->SetValue(DateTime::Now());
}

void GameDataManager::ResumeDailyReset() {
  RefillFreeDiamonds();
  RefillAdBoxes(true);
  AdvancePlayDay();
  ClearDailyClaim();
}

void GameDataManager::OnApplicationPause(bool paused) {
  if (!paused) ResumeDailyReset();
}

void GameDataManager::Update() {
  // Gathers frame time so that the date arithmetic below runs about every 0.3 seconds instead of
  // each frame.
  checkInvestTime_ += engine().time().deltaTime;
  if (checkInvestTime_ < kInvestCheckInterval) return;
  checkInvestTime_ = 0;
  // The wait is measured from a saved date, so time spent with the game closed counts too. With
  // the default 57600 seconds (16 hours), an investment stamped at 08:00 is ready at midnight.
  if (isRuningInvest &&
      GetTotalSeconds() >= GetTotalSeconds(investCountTimeNum->Value()) + investRewardTime) {
    canReceiveInvestReward = true;
  }
}

// Fixing and washing read the same array at the same level, so one upgrade shortens both: level 3
// gives 6 seconds for each.
float GameDataManager::carFixTime() const {
  return kMaintainSeconds[MaintainLevel(carMaintainUpgradeLevel->Value())];
}
float GameDataManager::carWashTime() const {
  return kMaintainSeconds[MaintainLevel(carMaintainUpgradeLevel->Value())];
}
int GameDataManager::GetMaxCarMaintainCount() const {
  return kMaintainCounts[MaintainLevel(carMaintainUpgradeLevel->Value())];
}

// Area 1 and an unknown number both give 0, so a caller cannot tell them apart; 6 gives 5 and 7
// gives 0.
int GameDataManager::CarTypeNumToEnum(int carTypeNum) {
  return carTypeNum >= 2 && carTypeNum <= GameTables::kAreas ? carTypeNum - 1 : 0;
}

void GameDataManager::CheckUnLockHire() {
  // The cast is unchecked and relies on "Hire" being registered as a double property; a missing
  // property stays null and leaves hiring locked.
  hireLevel_ =
      std::static_pointer_cast<DoubleObservableProperty>(DoubleObservableProperty::GetGlobal("Hire"));
  // Reads the present level first, then the observer keeps the flag in step with later changes.
  isUnLockHire = hireLevel_ && hireLevel_->Value() >= 1;
  if (hireLevel_) hireLevel_->AddObserver(this, [this](const double& level) { isUnLockHire = level >= 1; });
}

int GameDataManager::GetBaseLevelByCurLevel(int curLevel) {
  return curLevel >= 0 && curLevel <= 2 ? 50 * curLevel + 210 : 1;
}

double GameDataManager::GetTotalSeconds() { return GetTotalSeconds(DateTime::Now()); }

double GameDataManager::GetTotalSeconds(const DateTime& time) {
  // The clock is local, so this is not a UTC timestamp; use it for differences between two values
  // from this function.
  return (time - DateTime(1970, 1, 1)).totalSeconds();
}

void GameDataManager::AddAsset(double coin) { allAssetNum->SetValue(allAssetNum->Value() + coin); }

// Without the parked-cars hook that part counts as 0. Cars worth 1000, 500 of recorded spending
// and 200 coins give 1700.
double GameDataManager::GetAllAsset() const {
  const double parked = Links().parkedCarsWorth ? Links().parkedCarsWorth() : 0;
  return parked + allAssetNum->Value() + DoubleObservableProperty::GetValue("DCoins");
}

// If a flag is still false, goes straight to the downloads. Otherwise asks how much each group
// still has to fetch, and a group with an update waiting loses its flag, which is what makes
// CheckDown fetch it again.
void GameDataManager::CheckDownSize() {
  const bool all = isDownloadResourSuccesDefault->Value() && isDownloadResourSuccesCar4->Value() &&
                   isDownloadResourSuccesCar5->Value() && isDownloadResourSuccesCar6->Value();
  if (!all) {
    CheckDown();
    return;
  }
  // Without the size hook each group reports 0 bytes and so counts as up to date.
  const auto size = [](const std::string& group) {
    return Links().contentGroupSize ? Links().contentGroupSize(group) : 0.0;
  };
  // The pairs copy the pointers, not the properties, so clearing a flag in the loop changes the
  // member that CheckDown reads.
  const std::pair<const char*, std::shared_ptr<BoolPersistentProperty>> cars[] = {
      {"car4", isDownloadResourSuccesCar4},
      {"car5", isDownloadResourSuccesCar5},
      {"car6", isDownloadResourSuccesCar6}};
  for (const auto& [group, flag] : cars) {
    const double bytes = size(group);
    if (bytes > 0) {
      LogError("The content group {} is out of date ({} bytes to fetch)", group, bytes);
      flag->SetValue(false);
      CheckDown();
    } else {
      LogDown("NewSuccess", 0);
    }
  }
  const double bytes = size("default");
  if (bytes < 1) {
    LogDown("NewSuccess", 0);
  } else {
    LogError("The content group default is out of date ({} bytes to fetch)", bytes);
    isDownloadResourSuccesDefault->SetValue(false);
    CheckDown();
  }
}

void GameDataManager::CheckDown() {
  if (!isDownloadResourSuccesDefault->Value()) DownResourDefault();
  if (!isDownloadResourSuccesCar4->Value()) DownResourCar4();
  if (!isDownloadResourSuccesCar5->Value()) DownResourCar5();
  if (!isDownloadResourSuccesCar6->Value()) DownResourCar6();
  // The flags are read again here because, without a download hook, Download sets its flag before
  // it returns.
  if (isDownloadResourSuccesDefault->Value() && isDownloadResourSuccesCar4->Value() &&
      isDownloadResourSuccesCar5->Value() && isDownloadResourSuccesCar6->Value()) {
    LogDown("Success", 0);
  }
}

void GameDataManager::DownResourDefault() { Download("default", isDownloadResourSuccesDefault); }
void GameDataManager::DownResourCar4() { Download("car4", isDownloadResourSuccesCar4); }
void GameDataManager::DownResourCar5() { Download("car5", isDownloadResourSuccesCar5); }
void GameDataManager::DownResourCar6() { Download("car6", isDownloadResourSuccesCar6); }

// The callback holds its own copy of the flag pointer, which keeps the property alive until the
// download reports. A failure calls this function again after 30 seconds, with no limit on the
// number of attempts.
void GameDataManager::Download(const std::string& group, std::shared_ptr<BoolPersistentProperty> flag) {
  // Taken anew on each attempt, so the minutes reported below leave out failed attempts and the
  // waits between them.
  const double started = engine().time().realTime;
  LogDown(group == "default" ? "startresourceDefault" : "startresource" + group, 0);
  const auto finished = [this, group, flag, started](bool ok, const std::string& status) {
    if (!ok) {
      engine().timers().After(this, kDownloadRetrySeconds, [this, group, flag] { Download(group, flag); });
      LogDown("Fail", status);
      return;
    }
    // Whole minutes, rounded down and capped at 5: 150 seconds give 2 and 400 seconds give 5.
    const int minutes = std::min(5, static_cast<int>((engine().time().realTime - started) / 60));
    LogInfo("The content group {} arrived in {} min", group, minutes);
    flag->SetValue(true);
    LogDown("resource" + group, minutes);
  };
  if (Links().downloadContentGroup) {
    Links().downloadContentGroup(group, finished);
  } else {
    // With no download hook the content counts as present, and the flag is set at once.
    finished(true, "Succeeded");
  }
}

}  // namespace tarnbury
