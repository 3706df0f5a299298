// Turns the first sheet of a spreadsheet into the column-major JSON of the configuration tables: one
// array per column, element i being row i, and writes it as a file.
#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarnbury {

class CSVLoader;

// One cell as the spreadsheet reader types it; an empty cell holds nothing.
using SheetCell = std::variant<std::monostate, double, int, std::string, float, bool, long long>;
using Sheet = std::vector<std::vector<SheetCell>>;
struct DataSet {
  std::vector<Sheet> sheets;
};

// A sheet of a read comma-separated table: whole numbers, other numbers, "true" and "false", else text.
Sheet SheetFromTable(const CSVLoader& table);
std::string CellText(const SheetCell& cell);

class CSV2Json {
 public:
  // Where the JSON files go.
  static std::filesystem::path outputFolder;
  // Header cell to the column's cells, in the order the columns were first met.
  static std::vector<std::pair<std::string, std::vector<SheetCell>>> textData;

  // Every column whose header holds no "**", without the rows whose first cell holds "//".
  static bool LoadData(const DataSet& dataSet, std::string_view fileName);
  // Each row (but "//" rows) as a key in its first cell and a one-element column of its second.
  static bool LoadDataForCrosswise(const DataSet& dataSet, std::string_view fileName);
  static nlohmann::ordered_json ToJsonValue(
      const std::vector<std::pair<std::string, std::vector<SheetCell>>>& data);
  static bool ToJson(const std::vector<std::pair<std::string, std::vector<SheetCell>>>& data,
                     std::string_view fileName);
  // The output file of a table name; empty for a name that would lead out of the output folder.
  static std::filesystem::path GetWinSavePath(std::string_view fileName);
  static bool JsonToFile(const std::filesystem::path& fileName, const std::string& json);
  static void ReadData(std::string_view /*path*/) {}
  static void ReadDataForDefaultConfig(std::string_view /*path*/) {}
};

}  // namespace tarnbury
