// The car catalog: for every model id its name, year, price, category, stars, five ratings, icon and the
// resource path of its model, read from the three catalog tables (ordinary, special and VIP cars).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/base_manager.h"
#include "shell/data/table_reader.h"

namespace tarnbury {

class Texture;

struct CachedCarPrefabItem {
  int id = 0;
  int year = 0;
  std::string prefabPath;
  std::string name;
  // Drawn on the first ask and kept: most models are never shown, and each picture is a texture.
  mutable std::shared_ptr<const Texture> icon;
  double price = 0;
  int catrgory = 0;
  float star = 0;
  float dimension1 = 0, dimension2 = 0, dimension3 = 0, dimension4 = 0, dimension5 = 0;
};

// The VIP table, whole.
struct SubscribeCarPrefabTable {
  std::vector<int> Id;
  std::vector<std::string> Name;
  std::vector<int> Year;
  std::vector<std::string> SourcePath;
  std::vector<double> CarCost;
  std::vector<float> Star;
  std::vector<int> Category;
  std::vector<int> ResetNum;
};

// The three catalog tables, read and checked: every model in table order, and the VIP table whole.
struct CarCatalogTables {
  std::vector<CachedCarPrefabItem> models;
  SubscribeCarPrefabTable vip;
};
// Throws FatalError, naming the file and the column, when a table is missing or damaged.
CarCatalogTables ReadCarCatalog(std::string_view tablePath, std::string_view specialCarTablePath,
                                std::string_view subscribeCarTablePath);

class CarPrefabManager : public BaseManager<CarPrefabManager> {
 public:
  static constexpr double kUnknownPrice = 1000;

  // Where the shipped catalog lies.
  struct Paths {
    std::string table = "tables/CarPrefabTable.json";
    std::string specialCarTable = "tables/SpecialCarPrefabTable.json";
    std::string subscribeCarTable = "tables/SubscribeCarPrefabTable.json";
  };

  // Settings.
  std::vector<std::string> carTypes{"Trucks", "Sedans", "Suv", "Coupes", "SportCar", "SportCarNormal"};
  std::string tablePath = Paths{}.table;
  std::string specialCarTablePath = Paths{}.specialCarTable;
  std::string subscribeCarTablePath = Paths{}.subscribeCarTable;

  // The fields of a catalog entry; callers pass catalog ids (an unknown id gives zeros and "").
  std::string GetCarName(int id) const;
  int GetCarYear(int id) const;
  float GetCarStarCount(int id) const;
  float GetCarDimension1(int id) const;
  float GetCarDimension2(int id) const;
  float GetCarDimension3(int id) const;
  float GetCarDimension4(int id) const;
  float GetCarDimension5(int id) const;
  // 1000 for an id outside the catalog.
  double GetCarPrice(int id) const;
  // Nothing, with an error, for an id outside the catalog.
  std::shared_ptr<const Texture> GetCarIcon(int id) const;
  // "CarPrefabs/" + the model's source path; "" for an id outside the catalog.
  std::string GetPrefabPath(int carId) const;
  // The same for a text "<anything>_<id>".
  std::string GetPrefabPath(std::string_view carIdWithType) const;
  bool isVipCar(int carId) const;
  bool isVipCarResetNum0(int carId) const;
  // The prices of "|"-separated ids, doubled per reset of `areaId` (none for -1).
  std::vector<double> GetPrices(std::string_view unsplited, int areaId) const;

  const CachedCarPrefabItem* Find(int id) const;
  const std::map<int, CachedCarPrefabItem>& catalog() const { return cachedCarPrefabTable; }

  // Category (area number) -> ids in catalog order: ordinary, then special, then VIP cars.
  std::map<int, std::vector<int>> idByCategories;
  std::map<std::string, int, std::less<>> cachedCarTypes;
  std::map<int, CachedCarPrefabItem> cachedCarPrefabTable;
  SubscribeCarPrefabTable subcarPrefabTables;

 protected:
  void Initialize() override;

 private:
  void Add(CachedCarPrefabItem item);
};

}  // namespace tarnbury
