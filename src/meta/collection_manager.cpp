/*
 * Keeps four records per model (unlocked, lowest buy price, highest sale price, unlock reward
 * taken) and saves each as two JSON texts, one of ids and one of values, matched by position.
 * Initialize reads the texts into memory, and the getters answer from there. The setters go
 * through TrySetValueToDictAndStorage, which changes a known value only in the record's own
 * direction and then rewrites both texts. The two flag records together give one observable flag,
 * which tells that an unlocked model still has its reward to collect.
 */
#include "meta/collection_manager.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "shell/data/car_prefab_manager.h"

namespace tarnbury {

namespace {

// -1 when the new value is smaller, 0 when equal, +1 when greater; false is smaller than true.
template <class T>
int Compare(const T& incoming, const T& kept) {
  if (incoming < kept) return -1;
  return kept < incoming ? 1 : 0;
}

// A stored list; a text that is not such a list reads as empty, and is replaced at the record's next change.
template <class T>
std::vector<T> ParseList(const StringPersistentProperty& storage) {
  const std::string& text = storage.Value();
  // The normal case for a new record; parse would throw on an empty text and log a needless
  // warning.
  if (text.empty()) return {};
  // Catches broken JSON and also elements of the wrong type, so a single null among the prices
  // empties the whole list.
  try {
    return nlohmann::json::parse(text).get<std::vector<T>>();
  } catch (const nlohmann::json::exception& error) {
    LogWarning("The album entry \"{}\" cannot be read ({}); it starts empty", storage.Name(), error.what());
    return {};
  }
}

}  // namespace

void CollectionManager::Initialize() {
  BaseManager::Initialize();
  const auto text = [](const char* key) {
    return MakeProperty<StringPersistentProperty>(key, std::string(), false);
  };
  // Both texts have to exist before ReadDict dereferences them; the other three records follow the
  // same order.
  carUnlockStatesStr_ = text("CarUnlockStatesStr");
  carUnlockStateIdStr_ = text("CarUnlockStateIdStr");
  carUnlockStates_ = ReadDict<bool>(*carUnlockStatesStr_, *carUnlockStateIdStr_);
  carLowestBuyPricesStr_ = text("CarLowestBuyPricesStr");
  carLowestBuyPricesIdStr_ = text("CarLowestBuyPricesIdStr");
  carLowestBuyPrices_ = ReadDict<double>(*carLowestBuyPricesStr_, *carLowestBuyPricesIdStr_);
  carHighestSalePricesStr_ = text("CarHighestSalePricesStr");
  carHighestSalePricesIdStr_ = text("CarHighestSalePricesIdStr");
  carHighestSalePrices_ = ReadDict<double>(*carHighestSalePricesStr_, *carHighestSalePricesIdStr_);
  carHaveGotUnlockRewardStr_ = text("CarHaveGotUnlockRewardStr");
  carHaveGotUnlockRewardIdStr_ = text("CarHaveGotUnlockRewardIdStr");
  carHaveGotUnlockReward_ = ReadDict<bool>(*carHaveGotUnlockRewardStr_, *carHaveGotUnlockRewardIdStr_);
  // Made before the routine starts, because the setter used there refreshes it. It reads false
  // until the first refresh, whatever the stored records hold.
  haveCarRecentUnlockAndNotGotReward_ = MakeProperty<BoolObservableProperty>(false, "", false);
  StartRoutine(SetLowLevelCarGotReward());
}

bool CollectionManager::GetUnlockedState(int id) const {
  return TryGetValueFromDict(id, false, carUnlockStates_);
}
// The -1 for an unknown model is only returned, not stored, so it does not compete with the first
// real price.
double CollectionManager::GetLowestBuyPrice(int id) const {
  return TryGetValueFromDict(id, -1.0, carLowestBuyPrices_);
}
double CollectionManager::GetHighestSalePrice(int id) const {
  return TryGetValueFromDict(id, -1.0, carHighestSalePrices_);
}
bool CollectionManager::GetHaveGotUnlockReward(int id) const {
  return TryGetValueFromDict(id, false, carHaveGotUnlockReward_);
}

// Direction 1 lets a flag go from false to true; a later false is ignored.
void CollectionManager::SetUnlockState(int id, bool unlocked) {
  TrySetValueToDictAndStorage<bool>(id, unlocked,
                                    {carUnlockStates_, *carUnlockStatesStr_, *carUnlockStateIdStr_}, 1);
  RefreshHaveCarRecentUnlock();
}

void CollectionManager::SetLowestBuyPrice(int id, double price) {
  // A price that is not a number would be stored as null and cost the whole record at the next start.
  if (!std::isfinite(price)) {
    LogWarning("The album ignores the buy price {} of model {}", price, id);
    return;
  }
  // Direction -1 keeps the minimum: after 300, a price of 250 replaces it and 320 is ignored.
  TrySetValueToDictAndStorage<double>(
      id, price, {carLowestBuyPrices_, *carLowestBuyPricesStr_, *carLowestBuyPricesIdStr_}, -1);
}

void CollectionManager::SetHighestSalePrice(int id, double price) {
  if (!std::isfinite(price)) {
    LogWarning("The album ignores the sale price {} of model {}", price, id);
    return;
  }
  TrySetValueToDictAndStorage<double>(
      id, price, {carHighestSalePrices_, *carHighestSalePricesStr_, *carHighestSalePricesIdStr_}, 1);
}

// The value of recentUnlock is stored as it is: true means the reward was taken, and a later false
// does not undo it.
void CollectionManager::SetHaveGotUnlockReward(int id, bool recentUnlock) {
  TrySetValueToDictAndStorage<bool>(
      id, recentUnlock, {carHaveGotUnlockReward_, *carHaveGotUnlockRewardStr_, *carHaveGotUnlockRewardIdStr_},
      1);
  RefreshHaveCarRecentUnlock();
}

// Worked out anew from both flag records, so it has to run after a change to either. Only ids in
// the unlock record are looked at; a model marked as rewarded but not unlocked does not count.
void CollectionManager::RefreshHaveCarRecentUnlock() {
  bool waiting = false;
  for (int id : carUnlockStates_.ids) {
    if (GetUnlockedState(id) && !GetHaveGotUnlockReward(id)) {
      waiting = true;
      break;
    }
  }
  haveCarRecentUnlockAndNotGotReward_->SetValue(waiting);
}

Routine CollectionManager::SetLowLevelCarGotReward() {
  // The model ids come from CarPrefabManager, so nothing is marked until it exists.
  co_await WaitUntil([] { return !CarPrefabManager::HaveBeenDestroyedOrHaveNotInstantiated(); });
  const std::map<int, std::vector<int>>& categories = CarPrefabManager::instance()->idByCategories;
  for (int category = 1; category <= kCategories; ++category) {
    const auto found = categories.find(category);
    if (found == categories.end()) continue;
    const std::vector<int>& ids = found->second;
    // A category with fewer models than the limit has all of them marked. On later starts the mark
    // is already stored, the comparison gives 0 and nothing is rewritten.
    const std::size_t marked = std::min<std::size_t>(ids.size(), kRewardFreeModelsPerCategory);
    for (std::size_t i = 0; i < marked; ++i) SetHaveGotUnlockReward(ids[i], true);
  }
  // Needed even when no category was found, so that unlocks read from storage reach the flag.
  RefreshHaveCarRecentUnlock();
}

template <class T>
T CollectionManager::TryGetValueFromDict(int id, T defaultVal, const Record<T>& dict) {
  const auto found = dict.values.find(id);
  return found == dict.values.end() ? defaultVal : found->second;
}

// A new id is accepted with any value; a known one changes only when Compare gives exactly
// valCompareToStored. An equal value gives 0, so with the directions 1 and -1 it returns false and
// writes nothing.
template <class T>
bool CollectionManager::TrySetValueToDictAndStorage(int id, T val, Stored<T> stored, int valCompareToStored) {
  Record<T>& dict = stored.record;
  const auto found = dict.values.find(id);
  if (found == dict.values.end()) {
    dict.ids.push_back(id);
    dict.values.emplace(id, val);
  } else if (Compare(val, found->second) == valCompareToStored) {
    found->second = val;
  } else {
    return false;
  }
  StorageDict(dict, stored.values, stored.ids);
  return true;
}

// Pairs the lists by position and stops at the shorter one: ids [11,12] with values [25.0] give
// model 11 alone. If either text cannot be read, the whole record is therefore empty.
template <class T>
CollectionManager::Record<T> CollectionManager::ReadDict(const StringPersistentProperty& storage,
                                                         const StringPersistentProperty& idStorage) {
  const std::vector<int> ids = ParseList<int>(idStorage);
  const std::vector<T> values = ParseList<T>(storage);
  Record<T> dict;
  for (std::size_t i = 0; i < std::min(ids.size(), values.size()); ++i) {
    // An id that repeats keeps its first value; the store never writes one.
    if (dict.values.emplace(ids[i], values[i]).second) dict.ids.push_back(ids[i]);
  }
  return dict;
}

// Both lists follow the order of dict.ids, which keeps their positions matched. Each id there must
// have an entry in dict.values, or at() throws.
template <class T>
void CollectionManager::StorageDict(const Record<T>& dict, StringPersistentProperty& storage,
                                    StringPersistentProperty& idStorage) {
  nlohmann::json values = nlohmann::json::array();
  for (int id : dict.ids) values.push_back(dict.values.at(id));
  // Integers as [11,12]; prices always with a point or an exponent, 25 as 25.0; flags as true and false.
  idStorage.SetValue(nlohmann::json(dict.ids).dump());
  storage.SetValue(values.dump());
}

}  // namespace tarnbury
