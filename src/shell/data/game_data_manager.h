// The game's counters and flags that are not skills (advert counters with their daily resets, the invest
// state, the asset total, the content-download flags), and the configuration tables, loaded and handed to
// the skill registry when the game scene wakes.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/properties/persistent_property.h"
#include "core/singleton.h"
#include "shell/data/game_tables.h"

namespace tarnbury {

class GameDataManager : public Singleton<GameDataManager> {
 public:
  static constexpr int kResetCounts = 4;
  static constexpr int kDailyFreeDiamondAds = 5;
  static constexpr int kDailyAdBoxes = 5;
  static constexpr int kDailyGoldCars = 5;
  static constexpr double kInvestRewardTime = 57600;
  static constexpr double kInvestCheckInterval = 0.3;
  static constexpr double kDownloadRetrySeconds = 30;

  // Designer settings.
  bool clearPrefs = false;
  // The gate of the event-analytics service; nothing changes it.
  bool isInitCrash = true;
  // Where the tables lie among the assets.
  std::string tablesFolder = "tables";

  std::shared_ptr<BoolPersistentProperty> isDownloadResourSuccesDefault, isDownloadResourSuccesCar4,
      isDownloadResourSuccesCar5, isDownloadResourSuccesCar6, unLockCarWash, unLockFix, unlockAdTablet;
  std::shared_ptr<IntPersistentProperty> carMaintainUpgradeLevel, bunnyGirlNum, bunnyGirlAdsCount,
      buycarNumGameData, sellcarNumGameData, freeDiamonAdsNum;
  std::shared_ptr<DateTimePersistentProperty> freeDiamonAdsTime;
  std::shared_ptr<IntPersistentProperty> adsBoxNum;
  std::shared_ptr<DateTimePersistentProperty> adsBoxNumTime;
  std::shared_ptr<IntPersistentProperty> freeBoxNum, investNum;
  std::shared_ptr<DoublePersistentProperty> investCoin1Num, investCoin2Num, investDiamon1Num,
      investDiamon2Num, investCard1Num, investCard2Num;
  std::shared_ptr<DateTimePersistentProperty> investCountTimeNum;
  std::shared_ptr<IntPersistentProperty> goldCarOneDayMaxNum, adNums;
  std::shared_ptr<DoublePersistentProperty> allAssetNum;
  std::shared_ptr<BoolPersistentProperty> rewardGainIapClick;
  std::shared_ptr<DateTimePersistentProperty> rewardGainIapClickTime;
  // The daily 30-diamond gift has been opened today.
  std::shared_ptr<BoolPersistentProperty> isGetSubReward;

  std::shared_ptr<BoolObservableProperty> isRunningbunnyGirlAds, isRunningCheckOutAds;
  // Cars standing on parking spaces.
  std::shared_ptr<DoubleObservableProperty> inParkingSpaceCarNum;
  bool isUnLockHire = false;
  bool isRuningInvest = false;
  double investCountTimeNumDouble = 0;
  bool canReceiveInvestReward = false;
  double investRewardTime = kInvestRewardTime;

  GameTables tables;
  const SpecialCarConfig& specialCarConfig() const { return tables.specialCar; }
  const CardConfig& cardConfig() const { return tables.card; }

  // The VIP car ids of `area` (1 to 6) that join it at `resets` resets (0 to 3), each preceded by "|".
  const std::string& AreaResetCarIds(int area, int resets) const;

  // The maintenance tables at the current maintenance level.
  float carFixTime() const;
  float carWashTime() const;
  int GetMaxCarMaintainCount() const;

  // Area number 2 to 6 -> car type (area - 1); anything else -> 0, the first type.
  static int CarTypeNumToEnum(int carTypeNum);
  void CheckUnLockHire();
  // The area level that the next renovation needs: 210, 260, 310 after 0, 1, 2 renovations; else 1.
  static int GetBaseLevelByCurLevel(int curLevel);
  // Seconds from 1970-01-01 00:00 (local time) to now, or to `time`.
  static double GetTotalSeconds();
  static double GetTotalSeconds(const DateTime& time);
  void AddAsset(double coin);
  // The parked cars' sale prices, the upgrade spending and the coins.
  double GetAllAsset() const;

  void CheckDownSize();
  void CheckDown();
  void DownResourDefault();
  void DownResourCar4();
  void DownResourCar5();
  void DownResourCar6();

  // The daily resets of a resume; a later resume on the same day changes nothing.
  void ResumeDailyReset();

 protected:
  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  void CreateProperties();
  void RegisterTables();
  void BucketVipCars();
  // Whichever site first finds the free-diamond day out of date refills all that it governs and stamps it.
  void RefillFreeDiamonds();
  void RefillAdBoxes(bool withGoldCars);
  void AdvancePlayDay();
  void ClearDailyClaim();
  void Download(const std::string& group, std::shared_ptr<BoolPersistentProperty> flag);

  std::array<std::array<std::string, kResetCounts>, GameTables::kAreas> vipCarIds_;
  std::shared_ptr<DoubleObservableProperty> hireLevel_;
  double checkInvestTime_ = 0;
};

}  // namespace tarnbury
