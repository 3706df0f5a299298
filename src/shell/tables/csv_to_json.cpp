/*
 * Turns a table of text fields into typed cells and writes the first sheet of a data set as one
 * JSON object. SheetFromTable types the fields; LoadData or LoadDataForCrosswise fills the shared
 * textData with named columns, and ToJson builds the object, picks the path and writes the file.
 * Each load clears textData first, so afterwards it holds that call's columns, even when writing
 * failed.
 */
#include "shell/tables/csv_to_json.h"

#include <charconv>
#include <limits>

#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "shell/tables/csv_loader.h"

namespace tarnbury {
namespace {

// The order of the tests decides the type: whole number, then floating point, then text. Both
// parses must reach the end of the field, so "12" gives an int and "12a" stays text. 3000000000
// does not fit an int and is kept as long long; a whole number just past long long fails the first
// parse and becomes a double.
SheetCell TypedCell(const std::string& text) {
  if (text.empty()) return std::monostate{};
  if (text == "true" || text == "TRUE" || text == "True") return true;
  if (text == "false" || text == "FALSE" || text == "False") return false;
  const char* end = text.data() + text.size();
  long long whole = 0;
  if (auto [at, error] = std::from_chars(text.data(), end, whole); error == std::errc() && at == end) {
    if (whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max())
      return static_cast<int>(whole);
    return whole;
  }
  double number = 0;
  if (auto [at, error] = std::from_chars(text.data(), end, number); error == std::errc() && at == end)
    return number;
  return text;
}

using Columns = std::vector<std::pair<std::string, std::vector<SheetCell>>>;

std::vector<SheetCell>* Column(Columns& data, const std::string& header) {
  for (auto& [name, cells] : data) {
    if (name == header) return &cells;
  }
  return nullptr;
}

// Rows may be shorter than the header row; a missing cell reads as empty. kEmpty is static because
// the returned reference outlives the call.
const SheetCell& CellAt(const std::vector<SheetCell>& row, std::size_t column) {
  static const SheetCell kEmpty;
  return column < row.size() ? row[column] : kEmpty;
}

}  // namespace

std::filesystem::path CSV2Json::outputFolder = "Resources/JsonData";
Columns CSV2Json::textData;

std::string CellText(const SheetCell& cell) {
  return std::visit(
      [](const auto& value) -> std::string {
        using V = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<V, std::monostate>) {
          return "";
        } else if constexpr (std::is_same_v<V, std::string>) {
          return value;
        } else if constexpr (std::is_same_v<V, bool>) {
          return value ? "true" : "false";
        } else {
          return fmt::format("{}", value);
        }
      },
      cell);
}

// The loader must have read a table first, as table() dereferences an optional.
Sheet SheetFromTable(const CSVLoader& table) {
  Sheet sheet;
  for (const CSVLoader::Row& row : table.table()) {
    std::vector<SheetCell>& cells = sheet.emplace_back();
    for (const std::string& field : row) cells.push_back(TypedCell(field));
  }
  return sheet;
}

bool CSV2Json::LoadData(const DataSet& dataSet, std::string_view fileName) {
  textData.clear();
  // Without a header row the output is still written, as an empty object.
  if (dataSet.sheets.empty() || dataSet.sheets.front().empty()) return ToJson(textData, fileName);
  const Sheet& sheet = dataSet.sheets.front();
  const std::vector<SheetCell>& headers = sheet.front();
  for (std::size_t column = 0; column < headers.size(); ++column) {
    const std::string header = CellText(headers[column]);
    // The first of two equal headers wins. A blank header is a name too, so one column may be
    // filed under the empty string.
    if (header.find("**") != std::string::npos || Column(textData, header)) continue;
    std::vector<SheetCell> cells;
    for (std::size_t r = 1; r < sheet.size(); ++r) {
      // The test looks at the first cell whatever the column, so a row leaves all columns
      // together. A "//" anywhere in it counts: "a//b" drops its row as well.
      if (CellText(CellAt(sheet[r], 0)).find("//") != std::string::npos) continue;
      cells.push_back(CellAt(sheet[r], column));
    }
    textData.emplace_back(header, std::move(cells));
  }
  return ToJson(textData, fileName);
}

bool CSV2Json::LoadDataForCrosswise(const DataSet& dataSet, std::string_view fileName) {
  textData.clear();
  if (!dataSet.sheets.empty()) {
    // There is no header row here: row 0 is a pair like the others, and cells past the second are
    // not read.
    for (const std::vector<SheetCell>& row : dataSet.sheets.front()) {
      const std::string key = CellText(CellAt(row, 0));
      if (key.find("//") != std::string::npos || Column(textData, key)) continue;
      textData.emplace_back(key, std::vector<SheetCell>{CellAt(row, 1)});
    }
  }
  return ToJson(textData, fileName);
}

nlohmann::ordered_json CSV2Json::ToJsonValue(const Columns& data) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const auto& [header, cells] : data) {
    nlohmann::ordered_json column = nlohmann::ordered_json::array();
    for (const SheetCell& cell : cells) {
      std::visit(
          [&](const auto& value) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, std::monostate>)
              column.push_back(value);
          },
          cell);
    }
    json[header] = std::move(column);
  }
  return json;
}

bool CSV2Json::ToJson(const Columns& data, std::string_view fileName) {
  const std::filesystem::path path = GetWinSavePath(fileName);
  if (path.empty()) {
    LogError("{}: a table name is a file name, not a path", fileName);
    return false;
  }
  return JsonToFile(path, ToJsonValue(data).dump());
}

std::filesystem::path CSV2Json::GetWinSavePath(std::string_view fileName) {
  const std::string name(fileName);
  if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..")
    return {};
  return outputFolder / (name + ".json");
}

bool CSV2Json::JsonToFile(const std::filesystem::path& fileName, const std::string& json) {
  std::error_code error;
  // The error code keeps a failed folder creation from throwing; it is not looked at, and the
  // result rests on WriteFile alone.
  if (fileName.has_parent_path()) std::filesystem::create_directories(fileName.parent_path(), error);
  if (!WriteFile(fileName, json)) return false;
  LogError("转化完成");
  return true;
}

}  // namespace tarnbury
