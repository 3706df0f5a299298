/*
 * Builds the whole set of configuration tables, one JSON file for each, and maps area files to the
 * areas they feed. A failed read throws, so a caller never receives a partly filled set.
 */
#include "shell/data/game_tables.h"

#include <fmt/format.h>

namespace tarnbury {

int AreaOfTable(int table) {
  if (table == 2) return 3;
  if (table == 3) return 2;
  return table;
}

std::string TablePath(std::string_view folder, std::string_view tableName) {
  return fmt::format("{}/{}.json", folder, tableName);
}

GameTables LoadGameTables(std::string_view folder) {
  GameTables tables;
  tables.areaDefault = ReadTable<AreaDefaultConfig>(TablePath(folder, "AreaDefaultConfig"));
  for (int k = 1; k <= GameTables::kAreas; ++k) {
    AreaConfig area;
    // Set before the read, since ReadTable fills and returns this same object and Columns builds
    // the skill names from the number. File 2 gets area 3, so its columns feed skills such as
    // StaffValueArea3, though it stays at index 1.
    area.area = AreaOfTable(k);
    tables.areas[k - 1] = ReadTable(TablePath(folder, fmt::format("Area{}Config", k)), area);
  }
  for (int b = 1; b <= GameTables::kBuildings; ++b) {
    BuildingConfig building;
    building.building = b;
    tables.buildings[b - 1] = ReadTable(TablePath(folder, fmt::format("Building{}Config", b)), building);
  }
  tables.management = ReadTable<ManagementConfig>(TablePath(folder, "ManagementConfig"));
  tables.specialCar = ReadTable<SpecialCarConfig>(TablePath(folder, "SpecialCarConfig"));
  tables.buildStore = ReadTable<BuildStoreConfig>(TablePath(folder, "BuildStoreConfig"));
  tables.card = ReadTable<CardConfig>(TablePath(folder, "CardConfig"));
  tables.subscribeCar = ReadTable<SubscribeCarConfig>(TablePath(folder, "SubscribeCarConfig"));
  tables.wharf = ReadTable<WharfConfig>(TablePath(folder, "WharfConfig"));
  return tables;
}

}  // namespace tarnbury
