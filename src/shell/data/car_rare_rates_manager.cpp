/*
 * Reads the rarity table, in which each row is a level and each further column a car type, and
 * tracks which types and model ids are unlocked. Initialize parses the CSV, caches the ids per
 * type and row, and ties a persistent level to each type. An observer on that level then keeps the
 * unlocked lists current, and GetRandomType draws from those lists.
 */
#include "shell/data/car_rare_rates_manager.h"

#include <algorithm>
#include <charconv>

#include "engine/base/assets.h"
#include "engine/scene/engine.h"

namespace tarnbury {

namespace {

// Gives one piece more than there are separators, so empty text yields one empty piece. The pieces
// are views into text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    pieces.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return pieces;
    start = at + 1;
  }
}

// The whole text must be a number once outer blanks are gone: " 12 " gives 12, while "12a", an
// empty text or a value too large for int gives nothing.
std::optional<int> ParseInt(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// "_12_15_" -> {12, 15}: blanks and outer bars removed, the rest split at "_".
std::vector<int> IdsOfCell(std::string_view cell) {
  std::string trimmed;
  for (char c : cell) {
    if (c != ' ') trimmed += c;
  }
  std::vector<int> ids;
  for (std::string_view piece : Split(trimmed, '_')) {
    // The outer bars leave empty pieces, which fail to parse and drop out here, as does any other
    // piece that is not a number.
    if (const auto id = ParseInt(piece)) ids.push_back(*id);
  }
  return ids;
}

}  // namespace

// Collects the text column by column, then checks that every type has as many cells as there are
// levels. Any damage throws, so a returned table can be indexed by row throughout.
CarTables CarRareRatesManager::FromCsv(std::string_view text, std::string_view source) {
  std::vector<std::vector<std::string>> columns;
  bool header = true;
  for (std::string_view line : Split(text, '\n')) {
    std::string clean;
    for (char c : line) {
      if (c != '\r') clean += c;
    }
    // Removes a single trailing comma, so a line "Level,Suv," has two cells and not an empty
    // third.
    if (!clean.empty() && clean.back() == ',') clean.pop_back();
    if (clean.empty()) continue;
    const std::vector<std::string_view> cells = Split(clean, ',');
    if (header) {
      // Entry 0 of every column is its heading, which is why the data rows below start at 1.
      for (std::string_view cell : cells) columns.push_back({std::string(cell)});
      header = false;
      continue;
    }
    // Empty cells are skipped, so a column's entries follow each other without gaps.
    for (std::size_t i = 0; i < cells.size() && i < columns.size(); ++i) {
      // A cell left empty makes its column one short, and the count check further down rejects the
      // table. Cells beyond the headings are ignored.
      if (!cells[i].empty()) columns[i].emplace_back(cells[i]);
    }
  }
  // Requires at least one type column beside the levels and at least one row below the heading.
  if (columns.size() < 2 || columns[0].size() < 2) {
    throw FatalError(
        fmt::format("The rarity table \"{}\" is damaged: column \"Level\" has no level rows", source));
  }
  CarTables tables;
  for (std::size_t row = 1; row < columns[0].size(); ++row) {
    const auto level = ParseInt(columns[0][row]);
    if (!level) {
      throw FatalError(fmt::format("The rarity table \"{}\" is damaged: column \"Level\" holds \"{}\"",
                                   source, columns[0][row]));
    }
    tables.rareLevels.push_back(*level);
  }
  for (std::size_t i = 1; i < columns.size(); ++i) {
    CarRareRateTable type{columns[i][0], {columns[i].begin() + 1, columns[i].end()}};
    if (type.carModelIds.size() != tables.rareLevels.size()) {
      throw FatalError(
          fmt::format("The rarity table \"{}\" is damaged: column \"{}\" has {} cells for {} levels", source,
                      type.carModelName, type.carModelIds.size(), tables.rareLevels.size()));
    }
    tables.carRareRateTables.push_back(std::move(type));
  }
  return tables;
}

// Writes the layout that FromCsv reads. A type with too few cells gets empty ones, so the columns
// after it stay aligned.
std::string CarRareRatesManager::ToCsv(const CarTables& tables) {
  std::string text = "Level";
  for (const CarRareRateTable& type : tables.carRareRateTables) text += "," + type.carModelName;
  text += "\n";
  for (std::size_t row = 0; row < tables.rareLevels.size(); ++row) {
    text += std::to_string(tables.rareLevels[row]);
    for (const CarRareRateTable& type : tables.carRareRateTables) {
      text += ",";
      if (row < type.carModelIds.size()) text += type.carModelIds[row];
    }
    text += "\n";
  }
  return text;
}

void CarRareRatesManager::Initialize() {
  const std::optional<std::string> text = FindAsset(path);
  if (!text) throw FatalError(fmt::format("The rarity table \"{}\" is missing", path));
  const CarTables tables = FromCsv(*text, path);
  cachedLevel = tables.rareLevels;
  for (const CarRareRateTable& type : tables.carRareRateTables) {
    cachedCarTypes.push_back(type.carModelName);
    // Entry n of this list belongs to entry n of cachedLevel; GetPossibleModelIds relies on that
    // pairing.
    auto& levels = cachedCarTable[type.carModelName];
    for (const std::string& cell : type.carModelIds) levels.push_back(IdsOfCell(cell));
  }
  for (const std::string& type : cachedCarTypes) {
    auto level = MakeProperty<IntPersistentProperty>("RareLevelOf" + type, 0, false);
    carRareLevels.insert_or_assign(type, level);
    // A level above 0 is what counts as unlocked, both here and in OnRareLevelChange.
    if (level->Value() > 0) currentUnlockedCarType.push_back(type);
    currentUnlockedRares[type] = GetPossibleModelIds(type, level->Value());
    // The type is captured by copy, so the handler does not depend on the list being looped over.
    level->AddObserver(this, [this, type](const int& value) { OnRareLevelChange(type, value); });
  }
}

// Looks for the exact level, not the nearest one below: with rows for 1 and 3, level 2 gives an
// empty list. If a level is listed twice, its first row is used.
std::vector<int> CarRareRatesManager::GetPossibleModelIds(std::string_view carType, int level) const {
  const auto type = cachedCarTable.find(carType);
  if (type == cachedCarTable.end()) return {};
  for (std::size_t row = 0; row < cachedLevel.size() && row < type->second.size(); ++row) {
    if (cachedLevel[row] == level) return type->second[row];
  }
  return {};
}

// Draws a type, then one of its ids, and joins them: "Suv" with {12, 15} gives "Suv12" or "Suv15".
// The type stands alone when it has no ids, and the result is empty when nothing is unlocked.
std::string CarRareRatesManager::GetRandomType() const {
  if (currentUnlockedCarType.empty()) return {};
  Random& random = Engine::Current().random();
  const std::string& type =
      currentUnlockedCarType[random.Range(0, static_cast<int>(currentUnlockedCarType.size()))];
  const auto ids = currentUnlockedRares.find(type);
  if (ids == currentUnlockedRares.end() || ids->second.empty()) return type;
  return type + std::to_string(ids->second[random.Range(0, static_cast<int>(ids->second.size()))]);
}

void CarRareRatesManager::OnRareLevelChange(const std::string& carType, int level) {
  const auto at = std::find(currentUnlockedCarType.begin(), currentUnlockedCarType.end(), carType);
  if (level > 0) {
    // Entering a type just once keeps its chance in the draw from growing with every level change.
    if (at == currentUnlockedCarType.end()) currentUnlockedCarType.push_back(carType);
  } else if (at != currentUnlockedCarType.end()) {
    currentUnlockedCarType.erase(at);
  }
  // Refreshed whichever way the level moved, so the ids match the new level and not the one
  // before.
  currentUnlockedRares[carType] = GetPossibleModelIds(carType, level);
}

}  // namespace tarnbury
