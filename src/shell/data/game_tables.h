// The configuration tables: one class per table, whose columns, in declaration order, name the skills they
// feed, and the reading of all fifteen from the game's JSON text resources.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/data/table_reader.h"

namespace tarnbury {

// The column is the value table of `skill`, whose level starts at `initNum`; `category` groups red points
// and analytics ("" for none).
struct ValueMarker {
  std::string skill;
  double initNum = 0;
  std::string category;
};

// What a column feeds: a value table, a cost table (the skill's name), both, or nothing.
struct ColumnMarks {
  std::optional<ValueMarker> value;
  std::optional<std::string> cost;
};

inline ColumnMarks ValueOf(std::string skill, double initNum, std::string category = {}) {
  return {ValueMarker{std::move(skill), initNum, std::move(category)}, std::nullopt};
}
inline ColumnMarks CostOf(std::string skill) { return {std::nullopt, std::move(skill)}; }
// One column that is both the value and the cost table of `skill`.
inline ColumnMarks ValueAndCostOf(std::string skill, double initNum, std::string category = {}) {
  std::string cost = skill;
  return {ValueMarker{std::move(skill), initNum, std::move(category)}, std::move(cost)};
}

// Each table class lists its columns through `Columns(self, column)`, calling column(name, field) or
// column(name, field, marks) once per column in declaration order; reading and registration both walk it.

// Parsed and kept; nothing reads it.
struct AreaDefaultConfig {
  Numbers PlayerLevel, StaffValuePrice, StaffSpeedPrice, StaffCountPrice, ParkingSpacePrice,
      MachineValuePrice, MachineSpeedPrice, MachinefCountPrice, EnterBuildingProb;

  template <class Self, class Visit>
  static void Columns(Self& t, Visit&& column) {
    column("PlayerLevel", t.PlayerLevel);
    column("StaffValuePrice", t.StaffValuePrice);
    column("StaffSpeedPrice", t.StaffSpeedPrice);
    column("StaffCountPrice", t.StaffCountPrice);
    column("ParkingSpacePrice", t.ParkingSpacePrice);
    column("MachineValuePrice", t.MachineValuePrice);
    column("MachineSpeedPrice", t.MachineSpeedPrice);
    column("MachinefCountPrice", t.MachinefCountPrice);
    column("EnterBuildingProb", t.EnterBuildingProb);
  }
};

// One area's upgrades, stages and models. The six area tables share this class; `area` is the area whose
// skills the table feeds (the second table feeds area 3 and the third area 2).
struct AreaConfig {
  int area = 1;
  Numbers Level, StaffValueEffect, StaffValuePrice, StaffSpeedEffect, StaffSpeedPrice, StaffCountEffect,
      StaffCountPrice, ParkingSpaceEffect, ParkingSpacePrice, UnlockMoneyRequired, StageLevel;
  Texts Type;
  Numbers Show, ResetNum, PriceMaxLevl, SpeedMaxLevl;

  template <class Self, class Visit>
  static void Columns(Self& t, Visit&& column) {
    const std::string n = std::to_string(t.area);
    const std::string category = "Area" + n;
    // Areas 4 to 6 start their salesmen's sale value one level up.
    const double valueStart = t.area >= 4 ? 1 : 0;
    column("Level", t.Level);
    column("StaffValueEffect", t.StaffValueEffect, ValueOf("StaffValueArea" + n, valueStart, category));
    column("StaffValuePrice", t.StaffValuePrice, CostOf("StaffValueArea" + n));
    column("StaffSpeedEffect", t.StaffSpeedEffect, ValueOf("StaffSpeedArea" + n, 0, category));
    column("StaffSpeedPrice", t.StaffSpeedPrice, CostOf("StaffSpeedArea" + n));
    column("StaffCountEffect", t.StaffCountEffect, ValueOf("StaffCountArea" + n, 1, category));
    column("StaffCountPrice", t.StaffCountPrice, CostOf("StaffCountArea" + n));
    column("ParkingSpaceEffect", t.ParkingSpaceEffect, ValueOf("ParkingSpacePriceArea" + n, 0, category));
    column("ParkingSpacePrice", t.ParkingSpacePrice, CostOf("ParkingSpacePriceArea" + n));
    column("UnlockMoneyRequired", t.UnlockMoneyRequired,
           ValueAndCostOf("UnlockMoneyRequiredArea" + n, t.area == 1 ? 1 : 0, "unlock"));
    column("StageLevel", t.StageLevel, ValueOf("StageLevelArea" + n, 0));
    column("Type", t.Type, ValueOf("TypeArea" + n, 0));
    column("Show", t.Show, ValueAndCostOf("showArea" + n, 0));
    column("ResetNum", t.ResetNum, ValueOf("ResetNumArea" + n, 0));
    column("PriceMaxLevl", t.PriceMaxLevl, ValueOf("PriceMaxLevlArea" + n, 0));
    column("SpeedMaxLevl", t.SpeedMaxLevl, ValueOf("SpeedMaxLevlArea" + n, 0));
  }
};

// One of the two service buildings; `building` is 1 or 2.
struct BuildingConfig {
  int building = 1;
  Numbers Level, MachineValueEffect, MachineValuePrice, MachineSpeedEffect, MachineSpeedPrice,
      MachineCountEffect, MachineCountPrice, UnlockMoneyRequired;

  template <class Self, class Visit>
  static void Columns(Self& t, Visit&& column) {
    const std::string b = std::to_string(t.building);
    column("Level", t.Level);
    column("MachineValueEffect", t.MachineValueEffect, ValueOf("MachineValueBuilding" + b, 1));
    column("MachineValuePrice", t.MachineValuePrice, CostOf("MachineValueBuilding" + b));
    column("MachineSpeedEffect", t.MachineSpeedEffect, ValueOf("MachineSpeedBuilding" + b, 0));
    column("MachineSpeedPrice", t.MachineSpeedPrice, CostOf("MachineSpeedBuilding" + b));
    column("MachineCountEffect", t.MachineCountEffect, ValueOf("MachineCountBuilding" + b, 0));
    column("MachineCountPrice", t.MachineCountPrice, CostOf("MachineCountBuilding" + b));
    column("UnlockMoneyRequired", t.UnlockMoneyRequired);
  }
};

struct ManagementConfig {
  Numbers Level, HirePrice, CarComeEffect, CarComePrice, CostControlEffect, CostControlPrice,
      RecycleTimeEffect, RecycleTimePrice, CustomerComeEffect, CustomerComePrice;

  template <class Self, class Visit>
  static void Columns(Self& t, Visit&& column) {
    column("Level", t.Level);
    column("HirePrice", t.HirePrice, ValueAndCostOf("Hire", 0, "Management"));
    column("CarComeEffect", t.CarComeEffect, ValueOf("CarCome", 0, "Management"));
    column("CarComePrice", t.CarComePrice, CostOf("CarCome"));
    column("CostControlEffect", t.CostControlEffect, ValueOf("CostControl", 0, "Management"));
    column("CostControlPrice", t.CostControlPrice, CostOf("CostControl"));
    column("RecycleTimeEffect", t.RecycleTimeEffect, ValueOf("RecycleTime", 0, "Management"));
    column("RecycleTimePrice", t.RecycleTimePrice, CostOf("RecycleTime"));
    column("CustomerComeEffect", t.CustomerComeEffect, ValueOf("CustomerCome", 0, "Management"));
    column("CustomerComePrice", t.CustomerComePrice, CostOf("CustomerCome"));
  }
};

// One row per special car, read by row rather than by level.
struct SpecialCarConfig {
  Numbers Id;
  Texts Name;
  Numbers Year;
  Texts SourcePath;
  Numbers CarCost, Weight, UnlockLevel, CarType;

  template <class Self, class Visit>
  static void Columns(Self& t, Visit&& column) {
    column("Id", t.Id);
    column("Name", t.Name, ValueOf("SpecialCarConfigName", 0));
    column("Year", t.Year, ValueOf("SpecialCarConfigYear", 0));
    column("SourcePath", t.SourcePath, ValueOf("SpecialCarConfigSourcePath", 0));
    column("CarCost", t.CarCost, ValueOf("SpecialCarConfigCarCost", 0));
    column("Weight", t.Weight, ValueOf("SpecialCarConfigWeight", 0));
    column("UnlockLevel", t.UnlockLevel, ValueOf("SpecialCarConfigUnlockLevel", 0));
    column("CarType", t.CarType, ValueOf("SpecialCarConfigCarType", 0));
  }
};

// The five side businesses: build cost (levels 0 and 1), income and income period per level.
struct BuildStoreConfig {
  static constexpr int kStores = 5;
  Numbers BuildStoreCost[kStores], StoreIncome[kStores], StoreIncomeTiem[kStores];

  template <class Self, class Visit>
  static void Columns(Self& t, Visit&& column) {
    for (int i = 0; i < kStores; ++i) {
      const std::string s = std::to_string(i + 1);
      column("BuildStore" + s + "Cost", t.BuildStoreCost[i], ValueAndCostOf("BuildStore" + s, 0, "Build"));
      column("Store" + s + "Income", t.StoreIncome[i], ValueOf("StoreIncome" + s, 0));
      column("Store" + s + "IncomeTiem", t.StoreIncomeTiem[i], ValueOf("StoreIncomeTiem" + s, 0));
    }
  }
};

// One row per card, in an order that never changes: the save keys of a card use its row.
struct CardConfig {
  Numbers CardID, CardLevel0Num, CardLevel1Num, CardLevel2Num, CardLevel3Num, CardLevel0Property,
      CardLevel1Property, CardLevel2Property, CardLevel3Property, CardLevel4Property;

  template <class Self, class Visit>
  static void Columns(Self& t, Visit&& column) {
    column("CardID", t.CardID);
    column("CardLevel0Num", t.CardLevel0Num);
    column("CardLevel1Num", t.CardLevel1Num);
    column("CardLevel2Num", t.CardLevel2Num);
    column("CardLevel3Num", t.CardLevel3Num);
    column("CardLevel0Property", t.CardLevel0Property);
    column("CardLevel1Property", t.CardLevel1Property);
    column("CardLevel2Property", t.CardLevel2Property);
    column("CardLevel3Property", t.CardLevel3Property);
    column("CardLevel4Property", t.CardLevel4Property);
  }
};

// The VIP cars and the number of area resets at which each joins its area.
struct SubscribeCarConfig {
  Numbers Id, ResetNum;

  template <class Self, class Visit>
  static void Columns(Self& t, Visit&& column) {
    column("Id", t.Id);
    column("ResetNum", t.ResetNum);
  }
};

struct WharfConfig {
  Numbers Level, WharfValue, WharfValuePrice, WharfSpeed, WharfSpeedPrice, WharfCount, WharfCountPrice,
      WharfStyle, WharfStylePrice;

  template <class Self, class Visit>
  static void Columns(Self& t, Visit&& column) {
    column("Level", t.Level);
    column("WharfValue", t.WharfValue, ValueOf("WharfValue", 0, "Wharf"));
    column("WharfValuePrice", t.WharfValuePrice, CostOf("WharfValue"));
    column("WharfSpeed", t.WharfSpeed, ValueOf("WharfSpeed", 0, "Wharf"));
    column("WharfSpeedPrice", t.WharfSpeedPrice, CostOf("WharfSpeed"));
    column("WharfCount", t.WharfCount, ValueOf("WharfCount", 0, "Wharf"));
    column("WharfCountPrice", t.WharfCountPrice, CostOf("WharfCount"));
    column("WharfStyle", t.WharfStyle, ValueOf("WharfStyle", 0, "Wharf"));
    column("WharfStylePrice", t.WharfStylePrice, CostOf("WharfStyle"));
  }
};

// All fifteen tables as shipped.
struct GameTables {
  static constexpr int kAreas = 6;
  static constexpr int kBuildings = 2;

  AreaDefaultConfig areaDefault;
  // In file order: element 1 is the second table, which feeds area 3.
  AreaConfig areas[kAreas];
  BuildingConfig buildings[kBuildings];
  ManagementConfig management;
  SpecialCarConfig specialCar;
  BuildStoreConfig buildStore;
  CardConfig card;
  SubscribeCarConfig subscribeCar;
  WharfConfig wharf;
};

// The area whose skills the k-th area table (1 to 6) feeds: tables 2 and 3 are exchanged.
int AreaOfTable(int table);

// The resource path of a table, as "tables/Area1Config.json".
std::string TablePath(std::string_view folder, std::string_view tableName);

// Reads every table from `folder` under the assets. Throws FatalError, naming the file and the column,
// when a file is missing or a column is missing, empty or of the wrong kind; nothing else is touched first.
GameTables LoadGameTables(std::string_view folder = "tables");

// Reads one table class from one resource; throws as above.
template <class T>
T ReadTable(std::string_view path, T table = {}) {
  TableReader reader = TableReader::FromAsset(path);
  T::Columns(table,
             [&](std::string_view name, auto& field, const ColumnMarks& = {}) { reader.Read(name, field); });
  return table;
}

}  // namespace tarnbury
