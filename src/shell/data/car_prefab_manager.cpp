/*
 * Builds the car catalog from three JSON tables and answers lookups by car id. ReadCarCatalog
 * turns the column-wise tables into one item per row; Initialize then passes the items to Add,
 * which files them by id and by category. The getters go through Find and fall back to a default
 * when the id is unknown. The VIP columns are also kept whole, because the VIP checks search them
 * and not the catalog.
 */
#include "shell/data/car_prefab_manager.h"

#include <charconv>
#include <cmath>

#include "core/resource_manager.h"
#include "engine/base/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "shell/data/game_data.h"

namespace tarnbury {

namespace {

// Conversion to int cuts off the fraction: 3.7 becomes 3.
template <class T>
std::vector<T> Cast(const Numbers& numbers) {
  std::vector<T> cast;
  cast.reserve(numbers.size());
  for (double number : numbers) cast.push_back(static_cast<T>(number));
  return cast;
}

// The number of rows of a catalog table: its id column's. Every other column must have as many.
void RequireRows(const TableReader& table, std::string_view column, std::size_t size, std::size_t rows) {
  // Just a column shorter than the ids fails. The row loops stop at the id count, so they do not
  // reach surplus entries.
  if (size < rows) table.Fail(column, fmt::format("has {} rows where the ids have {}", size, rows));
}

// Gives null, with a warning, when the manager, the icon object or its SpriteRenderer is absent.
std::shared_ptr<const Texture> LoadIcon(const std::string& sourcePath) {
  ResourceManager* resources = ResourceManager::instance();
  const Object* icon = resources ? resources->Load("CarIcons/" + sourcePath) : nullptr;
  const SpriteRenderer* sprite = icon ? icon->Get<SpriteRenderer>() : nullptr;
  if (!sprite) {
    LogWarning("找不到: {}", sourcePath);
    return nullptr;
  }
  return sprite->texture;
}

}  // namespace

CarCatalogTables ReadCarCatalog(std::string_view tablePath, std::string_view specialCarTablePath,
                                std::string_view subscribeCarTablePath) {
  const TableReader ordinary = TableReader::FromAsset(tablePath);
  const TableReader special = TableReader::FromAsset(specialCarTablePath);
  const TableReader vip = TableReader::FromAsset(subscribeCarTablePath);

  struct Common {
    std::vector<int> id, year;
    Texts name, source;
    Numbers cost;
    std::vector<float> star;
  };
  // Reads the columns that all three tables share and checks them against the ids, so that later
  // code can index every one of them with the same row number.
  const auto common = [](const TableReader& table) {
    Common c{Cast<int>(table.NumbersOf("Id")),
             Cast<int>(table.NumbersOf("Year")),
             table.TextsOf("Name"),
             table.TextsOf("SourcePath"),
             table.NumbersOf("CarCost"),
             Cast<float>(table.NumbersOf("Star"))};
    const std::size_t rows = c.id.size();
    RequireRows(table, "Year", c.year.size(), rows);
    RequireRows(table, "Name", c.name.size(), rows);
    RequireRows(table, "SourcePath", c.source.size(), rows);
    RequireRows(table, "CarCost", c.cost.size(), rows);
    RequireRows(table, "Star", c.star.size(), rows);
    return c;
  };
  const auto dimensions = [](const TableReader& table, std::size_t rows) {
    std::vector<std::vector<float>> all;
    // Columns count from 1 but the result from 0: Dimension1 is all[0] and Dimension5 is all[4].
    for (int k = 1; k <= 5; ++k) {
      const std::string column = fmt::format("Dimension{}", k);
      all.push_back(Cast<float>(table.NumbersOf(column)));
      RequireRows(table, column, all.back().size(), rows);
    }
    return all;
  };
  // Turns columns into items. The category column has a different name in the special table, and
  // an unrated table is not asked for Dimension columns, so its items keep ratings of 0.
  const auto entries = [&](const TableReader& table, const char* categoryColumn, bool rated) {
    const Common c = common(table);
    const std::vector<int> category = Cast<int>(table.NumbersOf(categoryColumn));
    RequireRows(table, categoryColumn, category.size(), c.id.size());
    const auto rating = rated ? dimensions(table, c.id.size()) : std::vector<std::vector<float>>{};
    std::vector<CachedCarPrefabItem> items;
    for (std::size_t i = 0; i < c.id.size(); ++i) {
      // Filled by position in the order CachedCarPrefabItem declares its fields: the source path
      // comes before the name, and the nullptr is the icon. Reordering the struct would need the
      // same change here.
      CachedCarPrefabItem item{c.id[i], c.year[i], c.source[i], c.name[i],
                               nullptr, c.cost[i], category[i], c.star[i]};
      if (rated) {
        item.dimension1 = rating[0][i];
        item.dimension2 = rating[1][i];
        item.dimension3 = rating[2][i];
        item.dimension4 = rating[3][i];
        item.dimension5 = rating[4][i];
      }
      items.push_back(std::move(item));
    }
    return items;
  };
  // The order matters: Add keeps the first item of an id, so an ordinary car wins over a special
  // one and both win over a VIP car.
  std::vector<CachedCarPrefabItem> all = entries(ordinary, "Category", true);
  for (auto& item : entries(special, "CarType", true)) all.push_back(std::move(item));
  for (auto& item : entries(vip, "Category", false)) all.push_back(std::move(item));

  const Common v = common(vip);
  SubscribeCarPrefabTable subcarPrefabTables{v.id,
                                             v.name,
                                             v.year,
                                             v.source,
                                             v.cost,
                                             v.star,
                                             Cast<int>(vip.NumbersOf("Category")),
                                             Cast<int>(vip.NumbersOf("ResetNum"))};
  // ResetNum is read for this table alone, so it is checked here; the lengths of the other columns
  // were checked by common and entries.
  RequireRows(vip, "ResetNum", subcarPrefabTables.ResetNum.size(), v.id.size());
  return {std::move(all), std::move(subcarPrefabTables)};
}

void CarPrefabManager::Initialize() {
  // A type listed twice keeps its first index.
  for (std::size_t i = 0; i < carTypes.size(); ++i)
    cachedCarTypes.try_emplace(carTypes[i], static_cast<int>(i));
  // Every table is read whole before any entry is made, so a damaged one names its column and stops.
  CarCatalogTables tables = ReadCarCatalog(tablePath, specialCarTablePath, subscribeCarTablePath);
  // Holds every VIP row, even one that Add refuses below as a duplicate, so isVipCar can be true
  // for an id whose catalog entry came from another table.
  subcarPrefabTables = std::move(tables.vip);
  for (auto& item : tables.models) Add(std::move(item));
}

// Keeps the id map and the category lists in step: an id is entered in both or in neither. A
// refused item can still leave an empty list behind for its category.
void CarPrefabManager::Add(CachedCarPrefabItem item) {
  std::vector<int>& ids = idByCategories[item.catrgory];
  if (cachedCarPrefabTable.contains(item.id) || std::find(ids.begin(), ids.end(), item.id) != ids.end()) {
    LogWarning("Duplicate id:{}", item.id);
    return;
  }
  ids.push_back(item.id);
  cachedCarPrefabTable.emplace(item.id, std::move(item));
}

// The pointer leads into the map. Adding other entries does not move it, but erasing the entry or
// replacing the map ends its life.
const CachedCarPrefabItem* CarPrefabManager::Find(int id) const {
  const auto found = cachedCarPrefabTable.find(id);
  return found == cachedCarPrefabTable.end() ? nullptr : &found->second;
}

std::string CarPrefabManager::GetCarName(int id) const {
  const auto* item = Find(id);
  return item ? item->name : std::string();
}
int CarPrefabManager::GetCarYear(int id) const {
  const auto* item = Find(id);
  return item ? item->year : 0;
}
float CarPrefabManager::GetCarStarCount(int id) const {
  const auto* item = Find(id);
  return item ? item->star : 0;
}
float CarPrefabManager::GetCarDimension1(int id) const {
  const auto* item = Find(id);
  return item ? item->dimension1 : 0;
}
float CarPrefabManager::GetCarDimension2(int id) const {
  const auto* item = Find(id);
  return item ? item->dimension2 : 0;
}
float CarPrefabManager::GetCarDimension3(int id) const {
  const auto* item = Find(id);
  return item ? item->dimension3 : 0;
}
float CarPrefabManager::GetCarDimension4(int id) const {
  const auto* item = Find(id);
  return item ? item->dimension4 : 0;
}
float CarPrefabManager::GetCarDimension5(int id) const {
  const auto* item = Find(id);
  return item ? item->dimension5 : 0;
}

double CarPrefabManager::GetCarPrice(int id) const {
  const auto* item = Find(id);
  return item ? item->price : kUnknownPrice;
}

std::shared_ptr<const Texture> CarPrefabManager::GetCarIcon(int id) const {
  const auto* item = Find(id);
  if (!item) {
    LogError("图片不存在:{}", id);
    return nullptr;
  }
  // A failed load leaves the icon null, so the next call tries again and warns again.
  if (!item->icon) item->icon = LoadIcon(item->prefabPath);
  return item->icon;
}

std::string CarPrefabManager::GetPrefabPath(int carId) const {
  const auto* item = Find(carId);
  return item ? "CarPrefabs/" + item->prefabPath : std::string();
}

std::string CarPrefabManager::GetPrefabPath(std::string_view carIdWithType) const {
  // Splits at the first underscore: "Suv_12" gives "12", while "a_b_12" gives "b_12", which does
  // not parse. Without an underscore the text is empty, and that fails to parse too.
  const std::size_t bar = carIdWithType.find('_');
  const std::string_view idText =
      bar == std::string_view::npos ? std::string_view() : carIdWithType.substr(bar + 1);
  int id = 0;
  // Parsing stops at the first character that is not a digit, so "Suv_12x" also finds 12. A number
  // too large for int counts as not found.
  const auto parsed = std::from_chars(idText.data(), idText.data() + idText.size(), id);
  const auto* item = parsed.ec == std::errc() ? Find(id) : nullptr;
  if (!item) {
    LogWarning("找不到 id:{}=>{}对应的模型, 此id没有被加载过", carIdWithType, idText);
    return {};
  }
  return "CarPrefabs/" + item->prefabPath;
}

bool CarPrefabManager::isVipCar(int carId) const {
  return std::find(subcarPrefabTables.Id.begin(), subcarPrefabTables.Id.end(), carId) !=
         subcarPrefabTables.Id.end();
}

// The first row with the id decides; an id outside the VIP table gives false.
bool CarPrefabManager::isVipCarResetNum0(int carId) const {
  for (std::size_t i = 0; i < subcarPrefabTables.Id.size(); ++i) {
    if (subcarPrefabTables.Id[i] == carId) return subcarPrefabTables.ResetNum[i] == 0;
  }
  return false;
}

std::vector<double> CarPrefabManager::GetPrices(std::string_view unsplited, int areaId) const {
  float factor = 1;
  if (areaId != -1) {
    const GameData* gameData = GameData::instance();
    const double resets =
        gameData ? gameData->GetGameDataValue("ResetNumArea" + std::to_string(areaId), -1) : 0;
    // 3 resets give a factor of 8. The default of -1 gives 0.5, which is cut to 0 and raised to 1,
    // so an area without a stored value leaves prices unchanged.
    factor = std::max(1.0f, std::trunc(std::pow(2.0f, static_cast<float>(resets))));
  }
  std::vector<double> prices;
  std::size_t start = 0;
  // For "12|7" start runs 0, 3, 5 and ends the loop past size 4. The last piece has no bar, so min
  // puts its end at the text's end.
  while (start <= unsplited.size()) {
    const std::size_t bar = std::min(unsplited.find('|', start), unsplited.size());
    const std::string_view piece = unsplited.substr(start, bar - start);
    int id = 0;
    // Empty and non-numeric pieces are skipped, so "12||x|7" gives two prices and positions need
    // not match the input. A numeric id outside the catalog still adds kUnknownPrice times the
    // factor.
    if (!piece.empty() && std::from_chars(piece.data(), piece.data() + piece.size(), id).ec == std::errc()) {
      prices.push_back(GetCarPrice(id) * factor);
    }
    start = bar + 1;
  }
  return prices;
}

}  // namespace tarnbury
