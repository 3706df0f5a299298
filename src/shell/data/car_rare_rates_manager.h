// The rarity table: per car type and rarity level, the model ids that may appear, read from a CSV text, and
// the current rarity level of each type.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/base_manager.h"
#include "core/properties/persistent_property.h"

namespace tarnbury {

struct CarRareRateTable {
  std::string carModelName;
  // One cell per rarity level: the ids joined by "_".
  std::vector<std::string> carModelIds;
};

struct CarTables {
  std::vector<int> rareLevels;
  std::vector<CarRareRateTable> carRareRateTables;
};

class CarRareRatesManager : public BaseManager<CarRareRatesManager> {
 public:
  // The resource path of the CSV text.
  std::string path = "tables/CarRareRates.csv";

  // The ids of `carType` at the first row of `level`; empty when no row matches.
  std::vector<int> GetPossibleModelIds(std::string_view carType, int level) const;
  // An unlocked type drawn uniformly, followed directly by one of its current ids; "" when none is unlocked.
  std::string GetRandomType() const;
  void OnRareLevelChange(const std::string& carType, int level);

  // Throws FatalError naming `source` when the text lacks a header or a level row, or a level is not a
  // number.
  static CarTables FromCsv(std::string_view text, std::string_view source = "rarity table");
  static std::string ToCsv(const CarTables& tables);

  std::vector<int> cachedLevel;
  std::map<std::string, std::vector<std::vector<int>>, std::less<>> cachedCarTable;
  std::vector<std::string> cachedCarTypes;
  std::map<std::string, std::shared_ptr<IntPersistentProperty>, std::less<>> carRareLevels;
  std::vector<std::string> currentUnlockedCarType;
  std::map<std::string, std::vector<int>, std::less<>> currentUnlockedRares;

 protected:
  void Initialize() override;
};

}  // namespace tarnbury
