// The car album's records: for every model met, whether it is unlocked, the lowest price paid, the highest
// price sold for and whether its one-diamond unlock reward was taken, each kept in the save as two JSON
// lists.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base_manager.h"
#include "core/properties/persistent_property.h"
#include "core/properties/typed_properties.h"

namespace tarnbury {

class CollectionManager : public BaseManager<CollectionManager> {
 public:
  // A model id to a value, in the order the ids were first recorded; nothing is removed.
  template <class T>
  struct Record {
    std::vector<int> ids;
    std::map<int, T> values;
  };
  // The models that never offer an unlock reward: the first ones of each category.
  static constexpr int kRewardFreeModelsPerCategory = 5;
  static constexpr int kCategories = 6;

  bool GetUnlockedState(int id) const;
  double GetLowestBuyPrice(int id) const;
  double GetHighestSalePrice(int id) const;
  bool GetHaveGotUnlockReward(int id) const;

  // One-way setters: a flag only turns true, a lowest price only falls, a highest price only rises; the first
  // value for an id is kept whatever it is. Only an accepted change is written.
  void SetUnlockState(int id, bool unlocked);
  void SetLowestBuyPrice(int id, double price);
  void SetHighestSalePrice(int id, double price);
  void SetHaveGotUnlockReward(int id, bool recentUnlock);

  void RefreshHaveCarRecentUnlock();
  // True while some unlocked model's reward is not taken; observed by the album button, set only here.
  BoolObservableProperty& haveCarRecentUnlockAndNotGotReward() const {
    return *haveCarRecentUnlockAndNotGotReward_;
  }

  const Record<bool>& carUnlockStates() const { return carUnlockStates_; }
  const Record<double>& carLowestBuyPrices() const { return carLowestBuyPrices_; }
  const Record<double>& carHighestSalePrices() const { return carHighestSalePrices_; }
  const Record<bool>& carHaveGotUnlockReward() const { return carHaveGotUnlockReward_; }

 protected:
  void Initialize() override;

 private:
  template <class T>
  struct Stored {
    Record<T>& record;
    StringPersistentProperty& values;
    StringPersistentProperty& ids;
  };

  // Marks the first models of every category as rewarded once the catalog is there.
  Routine SetLowLevelCarGotReward();

  template <class T>
  static T TryGetValueFromDict(int id, T defaultVal, const Record<T>& dict);
  // Stores `val` when the id is new, or when it compares to the kept value as `valCompareToStored` says.
  template <class T>
  static bool TrySetValueToDictAndStorage(int id, T val, Stored<T> stored, int valCompareToStored);
  template <class T>
  static Record<T> ReadDict(const StringPersistentProperty& storage,
                            const StringPersistentProperty& idStorage);
  template <class T>
  static void StorageDict(const Record<T>& dict, StringPersistentProperty& storage,
                          StringPersistentProperty& idStorage);

  Record<bool> carUnlockStates_;
  std::shared_ptr<StringPersistentProperty> carUnlockStatesStr_, carUnlockStateIdStr_;
  Record<double> carLowestBuyPrices_;
  std::shared_ptr<StringPersistentProperty> carLowestBuyPricesStr_, carLowestBuyPricesIdStr_;
  Record<double> carHighestSalePrices_;
  std::shared_ptr<StringPersistentProperty> carHighestSalePricesStr_, carHighestSalePricesIdStr_;
  Record<bool> carHaveGotUnlockReward_;
  std::shared_ptr<StringPersistentProperty> carHaveGotUnlockRewardStr_, carHaveGotUnlockRewardIdStr_;
  std::shared_ptr<BoolObservableProperty> haveCarRecentUnlockAndNotGotReward_;
};

}  // namespace tarnbury
