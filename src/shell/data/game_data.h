// The skill registry: every upgradable or table-driven quantity of the game by name, with its level (a
// global persistent double of that name), its value and cost tables, its maximum and its red-point flag.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/properties/persistent_property.h"
#include "core/singleton.h"
#include "shell/data/game_tables.h"

namespace tarnbury {

// Renames a skill or category in analytics events.
struct TranslatePair {
  std::string source;
  std::string result;
};

class GameData : public Singleton<GameData> {
 public:
  using TableColumn = std::variant<Numbers, Texts>;

  // Set by the designers; an empty sheet keeps names as they are.
  std::vector<TranslatePair> translateSheet;

  // Registers the marked columns of `table`, in declaration order.
  template <class T>
  void RegeditGameData(const T& table) {
    std::vector<Column> columns;
    T::Columns(table, [&](std::string_view name, const auto& field, const ColumnMarks& marks = {}) {
      columns.push_back(Column{std::string(name), TableColumn(field), marks});
    });
    Register(columns);
  }
  // Creates only the level properties of T's value marks, without a table to read.
  template <class T>
  void RegeditGameData() {
    std::vector<ValueMarker> marks;
    const T empty{};
    T::Columns(empty, [&](std::string_view, const auto&, const ColumnMarks& columnMarks = {}) {
      if (columnMarks.value) marks.push_back(*columnMarks.value);
    });
    RegisterLevels(marks);
  }

  // -1 when no level of that name is registered.
  double GetGameDataCurrentLevel(std::string_view skill) const;
  // -1 when skill + "LevelMax" is not registered. The sale-value and speed upgrades of an area are capped
  // per reset count by the area's "PriceMaxLevl" and "SpeedMaxLevl" columns.
  double GetGameDataMaxLevel(std::string_view skill) const;
  // A negative index means the current level; past the end, the last row. -1 without a value table.
  double GetGameDataValue(std::string_view skill, int index) const;
  // The cost of raising the skill from level `index` (negative: the current level), with the reset factor
  // and the card discount. -1 without a cost table.
  double GetGameDataCostValue(std::string_view skill, int index) const;
  // Text columns; here 0 or below means the current level. "" without the table.
  std::string GetGameDataValueString(std::string_view skill, int index) const;
  std::string GetGameDataCostValueString(std::string_view skill, int index) const;
  // Raises the level by one and counts the cost into the assets. It neither checks the maximum nor takes
  // coins: callers check and pay first.
  void GameDataLevelUp(std::string_view skill);
  void ResetGameDataLevelUp(std::string_view skill, int level);
  // The first row of the area's stage levels that reaches `level`; 0 for a level of 0 or less, -1 when none
  // does. Serials 2 and 3 are exchanged, as their tables are.
  int StageLevelToShowLevel(int serial, int level) const;
  // One red-point event per category, in the order the categories were first registered.
  void CheckRedPoint() const;

  std::string Translate(std::string_view source) const;
  // "StaffValueArea3" -> "Area3"; a name without "Area" after its start is returned as it is.
  static std::string GetAreaStr(std::string_view source);
  // "StaffValueArea3" -> "StaffValue".
  static std::string RemoveAreaStr(std::string_view source);

  // The category of a skill, or nullptr.
  const std::string* CategoryOf(std::string_view skill) const;
  // The affordability flag of a skill with a cost table, or nullptr.
  const bool* RedPointFlag(std::string_view skill) const;
  bool HasColumn(std::string_view key) const { return gameDataDict.contains(key); }
  // Every registered skill name, in registration order.
  const std::vector<std::string>& skills() const { return skills_; }

  std::map<std::string, TableColumn, std::less<>> gameDataDict;
  std::map<std::string, std::string, std::less<>> skillCategoryDict;
  // Category -> (skill -> affordable), categories in the order of their first registration.
  std::vector<std::pair<std::string, std::map<std::string, bool, std::less<>>>> redPointSkillDict;

 protected:
  void Start() override;

 private:
  struct Column {
    std::string name;
    TableColumn cells;
    ColumnMarks marks;
  };
  struct Watcher {
    std::string skill;
    std::string category;
    std::shared_ptr<DoubleObservableProperty> level;
    double maximum;
    Numbers costs;
  };

  void Register(const std::vector<Column>& columns);
  void RegisterLevels(const std::vector<ValueMarker>& marks);
  void Watch(Watcher watcher);
  void Refresh(const Watcher& watcher);
  std::map<std::string, bool, std::less<>>& CategoryFlags(std::string_view category);
  const Numbers* NumbersOf(std::string_view key) const;
  const Texts* TextsOf(std::string_view key) const;
  void LogAnaly(std::string_view skill, double newLevel) const;

  std::vector<std::string> skills_;
  std::vector<std::shared_ptr<Watcher>> watchers_;
};

// A skill as tools see it: {"level", "value", "cost", "max"} (cost null without a cost table, value the
// text of a text column), or nothing when no skill of that name is registered.
std::optional<nlohmann::json> SkillAsJson(std::string_view skill);

}  // namespace tarnbury
