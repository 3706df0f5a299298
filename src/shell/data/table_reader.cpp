/*
 * Turns a JSON text into columns and copies them out as vectors. FromAsset finds the text and
 * hands it to FromText, which checks only that it is an object; a column is checked when it is
 * read, first as a whole by Column and then cell by cell. Column lengths are not compared with
 * each other, so a caller that pairs rows has to check that itself.
 */
#include "shell/data/table_reader.h"

#include <cmath>

#include "engine/base/assets.h"

namespace tarnbury {

TableReader TableReader::FromAsset(std::string_view path) {
  const std::optional<std::string> text = FindAsset(path);
  if (!text) throw FatalError(fmt::format("The game table \"{}\" is missing", path));
  return FromText(path, *text);
}

TableReader TableReader::FromText(std::string_view path, std::string_view text) {
  // With exceptions off, a syntax error gives a discarded value, so it ends in the same FatalError
  // as a wrong top-level type.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    throw FatalError(fmt::format("The game table \"{}\" is not a JSON object of columns", path));
  }
  return TableReader(std::string(path), std::move(json));
}

void TableReader::Fail(std::string_view column, std::string_view problem) const {
  throw FatalError(fmt::format("The game table \"{}\" is damaged: column \"{}\" {}", path_, column, problem));
}

// The reference points into json_, so it must not outlive this reader.
const nlohmann::json& TableReader::Column(std::string_view name) const {
  const auto found = json_.find(name);
  if (found == json_.end()) Fail(name, "is missing");
  if (!found->is_array()) Fail(name, "is not an array");
  if (found->empty()) Fail(name, "has no rows");
  return *found;
}

// The old contents go first and a bad cell throws midway: with a text in row 2, `column` is left
// holding rows 0 and 1.
void TableReader::Read(std::string_view name, Numbers& column) const {
  const nlohmann::json& cells = Column(name);
  column.clear();
  column.reserve(cells.size());
  for (std::size_t row = 0; row < cells.size(); ++row) {
    if (!cells[row].is_number()) Fail(name, fmt::format("holds a non-number in row {}", row));
    const double value = cells[row].get<double>();
    if (!std::isfinite(value)) Fail(name, fmt::format("holds a non-finite number in row {}", row));
    column.push_back(value);
  }
}

void TableReader::Read(std::string_view name, Texts& column) const {
  const nlohmann::json& cells = Column(name);
  column.clear();
  column.reserve(cells.size());
  for (std::size_t row = 0; row < cells.size(); ++row) {
    if (!cells[row].is_string()) Fail(name, fmt::format("holds a non-text in row {}", row));
    column.push_back(cells[row].get<std::string>());
  }
}

Numbers TableReader::NumbersOf(std::string_view name) const {
  Numbers column;
  Read(name, column);
  return column;
}

Texts TableReader::TextsOf(std::string_view name) const {
  Texts column;
  Read(name, column);
  return column;
}

}  // namespace tarnbury
