/*
 * Turns marked table columns into named skills and answers questions about their level, value,
 * cost and maximum. Register files the columns by name, creates the level properties and sets up a
 * watcher for numeric costs that follow a value column. A watcher recomputes its skill's
 * affordability flag when the coins or the level change, and CheckRedPoint sends the flags out by
 * category. The wallet's coins must be registered before the tables, because a watcher made
 * without them follows the level alone. The getters share one scheme: find the column, pick a row
 * from the index or current level, and clamp it to the table.
 */
#include "shell/data/game_data.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "shell/data/data_manager.h"
#include "shell/data/game_data_manager.h"
#include "shell/data/shell_links.h"
#include "shell/notify_event_manager.h"

namespace tarnbury {

namespace {

constexpr std::string_view kCoins = "DCoins";

// The property registered under `name`, or a new global persistent double made with `initial`. Levels stay
// registered for the whole run, so a table registered again (the next start of the game scene) finds them.
std::shared_ptr<DoubleObservableProperty> GlobalDouble(const std::string& name, double initial) {
  // A property already registered keeps its value, and `initial` is ignored.
  if (auto existing = DoubleObservableProperty::GetGlobal(name)) {
    return std::static_pointer_cast<DoubleObservableProperty>(existing);
  }
  return MakeProperty<DoublePersistentProperty>(name, initial, true);
}

std::size_t RowCount(const GameData::TableColumn& column) {
  return std::visit([](const auto& cells) { return cells.size(); }, column);
}

// A row index for a column of `size` rows: past the end means the last row, and nothing lies before 0.
std::size_t ClampRow(double index, std::size_t size) {
  // Written as a negation so that NaN also lands on row 0. With 5 rows, 2.9 gives row 2 and 7
  // gives row 4. The column must not be empty, as `size - 1` would wrap around; callers test for
  // that first.
  if (!(index > 0)) return 0;
  const auto row = static_cast<std::size_t>(index);
  return std::min(row, size - 1);
}

// The area digit that ends a per-area skill name.
std::string AreaDigit(std::string_view skill) {
  // "StaffValueArea3" gives "3", which leads to companion columns such as "ResetNumArea3". A
  // single character is taken, so area numbers must stay below 10.
  return skill.empty() ? std::string() : std::string(1, skill.back());
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// The reset factor of an area's upgrade costs: the integer part of 2^(2r), at least 1, in single precision.
double ResetFactor(float resets) {
  // 0 resets give 1, 1 gives 4 and 2 give 16. A missing reset table reads as -1, whose 0.25
  // truncates to 0 and is raised to 1, leaving the cost unchanged.
  const auto factor = static_cast<long long>(std::pow(2.0f, 2.0f * resets));
  return static_cast<double>(std::max(1LL, factor));
}

int CardBonus(int card) { return Links().cardBonus ? Links().cardBonus(card) : 0; }

// A bonus is a percentage taken off: 20 gives a factor of 0.8, and no bonus gives 1.
double CardFactor(int card) { return static_cast<float>(100 - CardBonus(card)) / 100.0f; }

}  // namespace

// Column order matters. `carried` remembers the latest value column, and a cost column after it
// borrows that column's level and maximum while taking skill and category from its own mark. A
// cost column with no value column before it is stored, but gets no watcher.
void GameData::Register(const std::vector<Column>& columns) {
  std::shared_ptr<Watcher> carried;
  for (const Column& column : columns) {
    if (const std::optional<ValueMarker>& marker = column.marks.value) {
      const double rows = static_cast<double>(RowCount(column.cells));
      auto level = GlobalDouble(marker->skill, marker->initNum);
      // Called for its side effect: the category takes its place in the dispatch order even if
      // none of its skills has a cost.
      CategoryFlags(marker->category);
      skillCategoryDict.try_emplace(marker->skill, marker->category);
      // The maximum is a row index, so 5 rows start it at 4. Against that maximum a saved level of
      // 9 becomes 4, while 5 is left alone and reads the last row through ClampRow.
      const auto maximum = GlobalDouble(marker->skill + "LevelMax", rows - 1);
      // A level saved past the end of a shorter table is halved once, rather than reading past it.
      if (level->Value() > maximum->Value() + 1) level->SetValue(std::floor(level->Value() / 2));
      gameDataDict.insert_or_assign(marker->skill, column.cells);
      if (std::find(skills_.begin(), skills_.end(), marker->skill) == skills_.end()) {
        skills_.push_back(marker->skill);
      }
      carried =
          std::make_shared<Watcher>(Watcher{marker->skill, marker->category, level, maximum->Value(), {}});
    }
    if (const std::optional<std::string>& costOf = column.marks.cost) {
      gameDataDict.insert_or_assign(*costOf + "Cost", column.cells);
      const auto category = skillCategoryDict.find(*costOf);
      const std::string categoryName = category != skillCategoryDict.end() ? category->second : std::string();
      CategoryFlags(categoryName).insert_or_assign(*costOf, false);
      // Text costs yield null here and set up no watcher.
      const auto* costs = std::get_if<Numbers>(&column.cells);
      if (carried && costs) {
        Watcher watcher = *carried;
        watcher.skill = *costOf;
        watcher.category = categoryName;
        watcher.costs = *costs;
        Watch(std::move(watcher));
      }
    }
  }
}

void GameData::RegisterLevels(const std::vector<ValueMarker>& marks) {
  // No column, category or "LevelMax" is made here, so these skills count as levels alone until a
  // table is registered for them.
  for (const ValueMarker& mark : marks) GlobalDouble(mark.skill, mark.initNum);
}

// Searches a vector rather than a map to keep registration order. The returned reference is for
// immediate use: adding another category may move the entries.
std::map<std::string, bool, std::less<>>& GameData::CategoryFlags(std::string_view category) {
  for (auto& [name, flags] : redPointSkillDict) {
    if (name == category) return flags;
  }
  return redPointSkillDict.emplace_back(std::string(category), std::map<std::string, bool, std::less<>>{})
      .second;
}

void GameData::Watch(Watcher watcher) {
  auto held = std::make_shared<Watcher>(std::move(watcher));
  watchers_.push_back(held);
  // The listeners end with this registry, which keeps the watcher: they hold it by address, since a
  // shared hold from the level's own listener would keep the level and the watcher alive for good.
  Watcher* watched = held.get();
  // The coin listener refreshes without dispatching, since the observer added in Start sends the
  // events once for the whole registry. The level listener does both.
  if (const auto coins = DoubleObservableProperty::GetGlobal(kCoins)) {
    coins->AddObserver(this, [this, watched](const double&) { Refresh(*watched); });
  }
  watched->level->AddObserver(this, [this, watched](const double&) {
    Refresh(*watched);
    CheckRedPoint();
  });
  Refresh(*watched);
}

void GameData::Refresh(const Watcher& watcher) {
  const double level = watcher.level->Value();
  const double coins = DoubleObservableProperty::GetValue(kCoins);
  // A table with one row has maximum 0, and its level 0 still counts as open for purchase.
  // Otherwise the maximum itself is closed: with maximum 4, level 3 can be raised and level 4
  // cannot.
  const bool belowMaximum = level < watcher.maximum || (level == 0 && watcher.maximum == 0);
  const bool affordable = level >= 0 && belowMaximum && !watcher.costs.empty() &&
                          coins >= watcher.costs[ClampRow(level, watcher.costs.size())];
  CategoryFlags(watcher.category).insert_or_assign(watcher.skill, affordable);
}

void GameData::Start() {
  if (const auto coins = DoubleObservableProperty::GetGlobal(kCoins)) {
    // Must be added before the notification below, which is what triggers the first dispatch.
    coins->AddObserver(this, [this](const double&) { CheckRedPoint(); });
  }
  // Every flag is computed and every category dispatched once, without touching the balance.
  DataManager::NotifyCoinsListeners();
}

// Null covers both a missing key and a text column. The pointer leads into the dictionary, so it
// must not be kept across a new registration of that key.
const Numbers* GameData::NumbersOf(std::string_view key) const {
  const auto found = gameDataDict.find(key);
  return found == gameDataDict.end() ? nullptr : std::get_if<Numbers>(&found->second);
}

const Texts* GameData::TextsOf(std::string_view key) const {
  const auto found = gameDataDict.find(key);
  return found == gameDataDict.end() ? nullptr : std::get_if<Texts>(&found->second);
}

double GameData::GetGameDataCurrentLevel(std::string_view skill) const {
  const auto level = DoubleObservableProperty::GetGlobal(skill);
  return level ? level->Value() : -1;
}

double GameData::GetGameDataMaxLevel(std::string_view skill) const {
  const auto maximum = DoubleObservableProperty::GetGlobal(std::string(skill) + "LevelMax");
  if (!maximum) return -1;
  const std::string d = AreaDigit(skill);
  const auto cappedBy = [&](const char* caps) {
    const double resets = GetGameDataValue("ResetNumArea" + d, -1);
    // The reset count picks the row of the cap column: 2 resets in area 3 read row 2 of
    // "PriceMaxLevlArea3". A missing count of -1 is raised to 0, because a negative index would
    // mean the cap column's own current level.
    return GetGameDataValue(caps + d, static_cast<int>(std::max(0.0, resets)));
  };
  if (Contains(skill, "StaffValue")) return cappedBy("PriceMaxLevlArea");
  if (Contains(skill, "StaffSpeed")) return cappedBy("SpeedMaxLevlArea");
  return maximum->Value();
}

double GameData::GetGameDataValue(std::string_view skill, int index) const {
  const Numbers* values = NumbersOf(skill);
  if (!values || values->empty()) return -1;
  // A column whose skill has no level gets -1 here, which ClampRow turns into the first row.
  const double row = index < 0 ? std::trunc(GetGameDataCurrentLevel(skill)) : index;
  return (*values)[ClampRow(row, values->size())];
}

double GameData::GetGameDataCostValue(std::string_view skill, int index) const {
  double row = index < 0 ? std::trunc(GetGameDataCurrentLevel(skill)) : index;
  const double maximum = GetGameDataMaxLevel(skill);
  // At or past the maximum the cost stays at the maximum's row: with maximum 4, level 6 is priced
  // as level 4.
  if (maximum <= row) row = std::trunc(maximum);
  const Numbers* costs = NumbersOf(std::string(skill) + "Cost");
  if (!costs || costs->empty()) return -1;
  double cost = (*costs)[ClampRow(row, costs->size())];

  const std::string d = AreaDigit(skill);
  const auto resetFactor = [&] {
    return ResetFactor(static_cast<float>(GetGameDataValue("ResetNumArea" + d, -1)));
  };
  // The tests are independent, so a name containing several of these parts collects several
  // factors. A table cost of 100 for "StaffValueArea3" with 1 reset and a bonus of 20 on card 7
  // comes to about 100 * 4 * 0.8 = 320.
  if (Contains(skill, "StaffValue")) cost = cost * resetFactor() * CardFactor(7);
  if (Contains(skill, "StaffSpeed")) cost = cost * resetFactor() * CardFactor(9);
  if (Contains(skill, "StaffCount")) cost = cost * resetFactor() * CardFactor(8);
  if (Contains(skill, "ParkingSpacePrice")) cost = cost * resetFactor() * CardFactor(10);
  if (Contains(skill, "CarCome")) cost = cost * CardFactor(11);
  if (Contains(skill, "CustomerCome")) cost = cost * CardFactor(11);
  if (Contains(skill, "RecycleTime")) cost = cost * CardFactor(12);
  if (Contains(skill, "CostControl")) cost = cost * CardFactor(12);
  return cost;
}

std::string GameData::GetGameDataValueString(std::string_view skill, int index) const {
  const Texts* texts = TextsOf(skill);
  if (!texts || texts->empty()) return {};
  const double row = index <= 0 ? std::trunc(GetGameDataCurrentLevel(skill)) : index;
  return (*texts)[ClampRow(row, texts->size())];
}

std::string GameData::GetGameDataCostValueString(std::string_view skill, int index) const {
  const Texts* texts = TextsOf(std::string(skill) + "Cost");
  if (!texts || texts->empty()) return {};
  // Unlike the numeric cost, the text is read as it stands, without the cap at the maximum level,
  // the reset factor or the card discount.
  const double row = index <= 0 ? std::trunc(GetGameDataCurrentLevel(skill)) : index;
  return (*texts)[ClampRow(row, texts->size())];
}

void GameData::GameDataLevelUp(std::string_view skill) {
  const auto level = DoubleObservableProperty::GetGlobal(skill);
  if (!level) return;
  // A skill without a cost table answers -1, which is no spending.
  const double cost = GetGameDataCostValue(skill, -1);
  // The cost was read before the level rises; afterwards the same call would price the next level.
  if (cost > 0) {
    if (GameDataManager* manager = GameDataManager::instance()) manager->AddAsset(cost);
  }
  level->SetValue(level->Value() + 1);
  LogAnaly(skill, level->Value());
}

void GameData::ResetGameDataLevelUp(std::string_view skill, int level) {
  if (const auto property = DoubleObservableProperty::GetGlobal(skill)) property->SetValue(level);
}

int GameData::StageLevelToShowLevel(int serial, int level) const {
  if (serial == 2) {
    serial = 3;
  } else if (serial == 3) {
    serial = 2;
  }
  if (level <= 0) return 0;
  const Numbers* stages = NumbersOf("StageLevelArea" + std::to_string(serial));
  if (!stages) return -1;
  // Returns the first match, so the rows are expected to ascend. With stages 0, 10 and 25, level
  // 10 gives row 1, level 11 gives row 2 and level 26 gives -1.
  for (std::size_t row = 0; row < stages->size(); ++row) {
    if (std::trunc((*stages)[row]) >= level) return static_cast<int>(row);
  }
  return -1;
}

void GameData::CheckRedPoint() const {
  NotifyEventManager* events = NotifyEventManager::instance();
  if (!events) return;
  // Categories with nothing affordable are sent too, with false, so that a shown point can be
  // cleared. A listener must not register a new category during this loop, as that could move the
  // entries being walked.
  for (const auto& [category, flags] : redPointSkillDict) {
    const bool any = std::any_of(flags.begin(), flags.end(), [](const auto& flag) { return flag.second; });
    events->Dispatcher(EventData(NotifyEventType::RedPoint, {{"SkillCategory", category}}, any));
  }
}

const std::string* GameData::CategoryOf(std::string_view skill) const {
  const auto found = skillCategoryDict.find(skill);
  return found == skillCategoryDict.end() ? nullptr : &found->second;
}

const bool* GameData::RedPointFlag(std::string_view skill) const {
  const std::string* category = CategoryOf(skill);
  if (!category) return nullptr;
  for (const auto& [name, flags] : redPointSkillDict) {
    if (name != *category) continue;
    const auto found = flags.find(skill);
    return found == flags.end() ? nullptr : &found->second;
  }
  return nullptr;
}

std::string GameData::Translate(std::string_view source) const {
  // Matches whole names, and the first matching pair wins.
  for (const TranslatePair& pair : translateSheet) {
    if (pair.source == source) return pair.result;
  }
  return std::string(source);
}

std::string GameData::GetAreaStr(std::string_view source) {
  const std::size_t at = source.find("Area");
  return std::string(at != std::string_view::npos && at > 0 ? source.substr(at) : source);
}

std::string GameData::RemoveAreaStr(std::string_view source) {
  const std::size_t at = source.find("Area");
  // The test for a position above 0 keeps a name such as "Area3" whole; cutting there would leave
  // an empty string.
  return std::string(at != std::string_view::npos && at > 0 ? source.substr(0, at) : source);
}

void GameData::LogAnaly(std::string_view skill, double newLevel) const {
  const std::string* category = CategoryOf(skill);
  if (!category) {
    LogWarning("找不到{}", skill);
    return;
  }
  const auto& log = Links().logEvent;
  if (!log) return;
  const int level = static_cast<int>(newLevel);
  // The order of the tests decides: a category containing both "Area" and "unlock" is logged as an
  // area upgrade. Without a translation sheet, "StaffValueArea3" in category "Area3" logs
  // "Area3Upgrade", "StaffValue" and the level. A category that fits no branch logs nothing.
  if (Contains(*category, "Area")) {
    log(Translate(*category) + "Upgrade", Translate(RemoveAreaStr(skill)), level);
  } else if (category->empty()) {
    log(Translate(GetAreaStr(skill)) + "Upgrade", Translate(RemoveAreaStr(skill)), level);
  } else if (Contains(*category, "unlock")) {
    log("Build", "Area", Translate(GetAreaStr(skill)));
  } else if (Contains(*category, "Management")) {
    log("ManagementUpgrade", Translate(skill), level);
  }
}

std::optional<nlohmann::json> SkillAsJson(std::string_view skill) {
  const GameData* registry = GameData::instance();
  if (!registry || !registry->CategoryOf(skill)) return std::nullopt;
  nlohmann::json json;
  json["level"] = registry->GetGameDataCurrentLevel(skill);
  // -1 can be a missing numeric column or a real cell, so the text is used just when there is
  // some; otherwise the number stands.
  if (registry->GetGameDataValue(skill, -1) == -1 && !registry->GetGameDataValueString(skill, 0).empty()) {
    json["value"] = registry->GetGameDataValueString(skill, 0);
  } else {
    json["value"] = registry->GetGameDataValue(skill, -1);
  }
  const double cost = registry->GetGameDataCostValue(skill, -1);
  // Null is kept for a missing cost column; a -1 from an existing column is reported as a number.
  json["cost"] = cost == -1 && !registry->HasColumn(std::string(skill) + "Cost") ? nlohmann::json()
                                                                                 : nlohmann::json(cost);
  json["max"] = registry->GetGameDataMaxLevel(skill);
  return json;
}

}  // namespace tarnbury
