/*
 * Turns the card table into per-card state, then draws, credits and levels the cards on it.
 * Initialize hooks the manager to the shell, and the table arrives either from the already loaded
 * game state or later through the cardConfigLoaded link. ReadCardTable checks the columns before
 * InitCardRows builds cardInfoDict and cardIds, which the lookups share. Copies and levels live in
 * persistent properties, and AddCarNum and CardLevelUp change them and then refresh the red dot
 * flag. A card goes from level -1 (not owned) to 0 with its first copies, and from there up by
 * spending copies.
 */
#include "meta/card_manager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "services/analytics/zor_analytics.h"
#include "shell/data/game_data_manager.h"
#include "shell/data/game_tables.h"
#include "shell/data/shell_links.h"

namespace tarnbury {

namespace card {
// Matches by substring, so text around the part doesn't matter: "StaffSpeed2" gives card 9. The
// first entry that matches wins, so order counts if a name holds two parts.
std::optional<int> CostCardForSkill(std::string_view skillName) {
  static constexpr std::pair<std::string_view, int> kCostCards[] = {
      {"StaffValue", kStaffValueCost},  {"StaffSpeed", kStaffSpeedCost},
      {"StaffCount", kStaffCountCost},  {"ParkingSpacePrice", kParkingSpaceCost},
      {"CarCome", kArrivalCost},        {"CustomerCome", kArrivalCost},
      {"RecycleTime", kManagementCost}, {"CostControl", kManagementCost}};
  for (const auto& [part, id] : kCostCards) {
    if (skillName.find(part) != std::string_view::npos) return id;
  }
  return std::nullopt;
}
}  // namespace card

// Level 4 and the not-owned level -1 fall to the default 0. CardLevelUp and CheckCollectRedPoint
// both allow for that 0.
double CardInfo::LevelNum(int level) const {
  switch (level) {
    case 0:
      return CardLevel0Num;
    case 1:
      return CardLevel1Num;
    case 2:
      return CardLevel2Num;
    case 3:
      return CardLevel3Num;
    default:
      return 0;
  }
}

double CardInfo::LevelProperty(int level) const {
  switch (level) {
    case 0:
      return CardLevel0Property;
    case 1:
      return CardLevel1Property;
    case 2:
      return CardLevel2Property;
    case 3:
      return CardLevel3Property;
    case 4:
      return CardLevel4Property;
    default:
      return 0;
  }
}

std::vector<CardRow> CardManager::ReadCardTable(const std::array<Column, 10>& columns) {
  const std::size_t rows = columns[0].values->size();
  for (const Column& column : columns) {
    // The length check comes first because the loops below index each column up to CardID's row
    // count. A longer column passes, and its extra entries are ignored.
    if (column.values->size() < rows) {
      throw std::invalid_argument(fmt::format("card table: column {} has {} rows, CardID has {}", column.name,
                                              column.values->size(), rows));
    }
    for (std::size_t i = 0; i < rows; ++i) {
      if (!std::isfinite((*column.values)[i])) {
        throw std::invalid_argument(
            fmt::format("card table: column {} row {} is not a number", column.name, i));
      }
    }
  }
  std::vector<CardRow> made(rows);
  for (std::size_t i = 0; i < rows; ++i) {
    made[i].id = (*columns[0].values)[i];
    // Position decides meaning here, not the column name: 1 to 4 are the copies needed, 5 to 9 the
    // bonuses.
    for (std::size_t k = 0; k < 4; ++k) made[i].levelNums[k] = (*columns[1 + k].values)[i];
    for (std::size_t k = 0; k < 5; ++k) made[i].levelProperties[k] = (*columns[5 + k].values)[i];
    for (std::size_t j = 0; j < i; ++j) {
      // Ids are compared as integers, the way they are later used as keys, so 3.0 and 3.5 count as
      // a repeat.
      if (static_cast<int>(made[j].id) == static_cast<int>(made[i].id)) {
        throw std::invalid_argument(fmt::format("card table: column CardID repeats the id {} in row {}",
                                                static_cast<int>(made[i].id), i));
      }
    }
  }
  return made;
}

void CardManager::Initialize() {
  BaseManager::Initialize();
  // The shell reads the bonuses and hands over the card table through its links.
  Links().cardBonus = [](int id) {
    // With no live manager the bonus is simply 0, so prices can be read before the cards exist.
    const CardManager* cards = HaveBeenDestroyedOrHaveNotInstantiated() ? nullptr : instance();
    return cards ? cards->GetCardPropertyForID(id) : 0;
  };
  Links().cardConfigLoaded = [](const CardConfig& table) {
    // A manager made by this very call has taken the table as it woke.
    CardManager* cards = instance();
    // The emptiness test keeps the table from being offered twice, which would only log the
    // warning in InitCardRows.
    if (cards && cards->cardIds.empty()) cards->InitCardConfig(table);
  };
  // Made after the game state has loaded its tables: take the card table from there.
  if (const GameDataManager* state = engine().FindByType<GameDataManager>())
    InitCardConfig(state->cardConfig());
}

void CardManager::InitCardRows(const std::vector<CardRow>& rows) {
  // The cards' properties are global: a second set would be refused by the registry and drift from the first.
  if (!cardIds.empty()) {
    LogWarning("The cards are already configured; a second card table is ignored");
    return;
  }
  int withoutPicture = 0;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const CardRow& source = rows[row];
    const int id = static_cast<int>(source.id);
    CardInfo info;
    info.carId = source.id;
    info.CardLevel0Num = source.levelNums[0];
    info.CardLevel1Num = source.levelNums[1];
    info.CardLevel2Num = source.levelNums[2];
    info.CardLevel3Num = source.levelNums[3];
    info.CardLevel0Property = source.levelProperties[0];
    info.CardLevel1Property = source.levelProperties[1];
    info.CardLevel2Property = source.levelProperties[2];
    info.CardLevel3Property = source.levelProperties[3];
    info.CardLevel4Property = source.levelProperties[4];
    // The keys use the row index, not the card id: the first row is stored as "currentCardNum0"
    // whatever its id. Reordering the table's rows would hand saved progress to other cards.
    info.currentCardNum = MakeProperty<IntPersistentProperty>(fmt::format("currentCardNum{}", row), 0, true);
    info.cardLevel = MakeProperty<IntPersistentProperty>(fmt::format("cardLevel{}", row), kNotOwned, true);
    info.isNew = MakeProperty<BoolPersistentProperty>(fmt::format("cardIsNew{}", row), true, true);
    // An id outside the picture list leaves the icon null; the card still works and is only
    // counted for the warning.
    if (id >= 1 && static_cast<std::size_t>(id) <= iconSprites.size()) info.icon = iconSprites[id - 1];
    if (!info.icon) ++withoutPicture;
    cardInfoDict.emplace(id, std::move(info));
    cardIds.push_back(id);
  }
  if (withoutPicture > 0) LogWarning("{} of the {} cards have no picture", withoutPicture, rows.size());
  // Saved copies may already be enough for a level, so the flag is set without waiting for a
  // change.
  CheckCollectRedPoint();
}

const CardInfo* CardManager::Find(int id) const {
  const auto found = cardInfoDict.find(id);
  return found == cardInfoDict.end() ? nullptr : &found->second;
}

CardInfo& CardManager::GetCardInfoForID(int id) {
  const auto found = cardInfoDict.find(id);
  if (found == cardInfoDict.end()) throw std::out_of_range(fmt::format("There is no card {}", id));
  return found->second;
}

int CardManager::GetCardLevelForID(int id) const {
  const CardInfo* info = Find(id);
  return info ? info->cardLevel->Value() : kNotOwned;
}

int CardManager::GetCardNumForID(int id) const {
  const CardInfo* info = Find(id);
  return info ? info->currentCardNum->Value() : -1;
}

// Gives -1 for an unknown id, but 0 for a card that is not owned or is at level 4.
int CardManager::GetCardNumMaxForID(int id) const {
  const CardInfo* info = Find(id);
  if (!info) return -1;
  return static_cast<int>(info->LevelNum(info->cardLevel->Value()));
}

int CardManager::GetCardPropertyForID(int id) const {
  const CardInfo* info = Find(id);
  if (!info) return 0;
  const int level = info->cardLevel->Value();
  return level >= 1 ? static_cast<int>(info->LevelProperty(level)) : 0;
}

// An unknown id gets the first picture, while a known card without a picture returns its null
// icon.
SpriteHandle CardManager::GetCardSprite(int id) const {
  if (const CardInfo* info = Find(id)) return info->icon;
  return iconSprites.empty() ? nullptr : iconSprites.front();
}

// Clamping lets a card that is not owned, level -1, use the level 0 colour instead of indexing out
// of range.
Color CardManager::GetCardBgColorByLevel(int level) const {
  return cardBgColors[static_cast<std::size_t>(std::clamp(level, 0, 4))];
}

Color CardManager::GetCardCenterColorsByLevel(int level) const {
  return cardCenterColors[static_cast<std::size_t>(std::clamp(level, 0, 4))];
}

// The candidates are fixed before the first pick. Crediting copies never raises a card to
// maxLevel, so the list stays valid for all four. A card picked twice with addNum 5 gains 10
// copies.
std::array<int, 4> CardManager::GetRandomCardID(int addNum) {
  std::vector<int> candidates;
  for (int id : cardIds) {
    if (GetCardLevelForID(id) < maxLevel) candidates.push_back(id);
  }
  // Once no card is below maxLevel, the draw falls back to the whole set and copies keep piling
  // up.
  if (candidates.empty()) candidates = cardIds;
  std::array<int, 4> picks{};
  if (candidates.empty()) {
    LogWarning("A card box was drawn before the cards were configured");
    return picks;
  }
  for (int& pick : picks) {
    pick =
        candidates[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(candidates.size())))];
    AddCarNum(pick, addNum);
  }
  return picks;
}

void CardManager::AddCarNum(int id, int n) {
  CardInfo& info = GetCardInfoForID(id);
  info.currentCardNum->SetValue(info.currentCardNum->Value() + n);
  // Only the first credit finds the card not owned, so the level starts at 0 and the event is
  // logged once per card.
  if (info.cardLevel->Value() == kNotOwned) {
    info.cardLevel->SetValue(0);
    ZorAnalytics::LogEvent("Card", fmt::format("{}", id), 0);
  }
  CheckCollectRedPoint();
}

// Spends the copies the current level asks for and keeps the rest: with 7 copies and 5 needed, 2
// remain and the level rises by one. Throws on an unknown id.
bool CardManager::CardLevelUp(int id) {
  CardInfo& info = GetCardInfoForID(id);
  const int level = info.cardLevel->Value();
  const int needed = GetCardNumMaxForID(id);
  // At level 4 the needed count is 0, so the copies test alone would pass; the maxLevel test stops
  // it. A card not owned skips both tests and moves to level 0 at no cost.
  if (level != kNotOwned && (info.currentCardNum->Value() < needed || level >= maxLevel)) return false;
  info.currentCardNum->SetValue(info.currentCardNum->Value() - needed);
  info.cardLevel->SetValue(level + 1);
  CheckCollectRedPoint();
  return true;
}

bool CardManager::CheckCollectRedPoint() {
  showCollectRedPoint = std::any_of(cardIds.begin(), cardIds.end(), [this](int id) {
    const int needed = GetCardNumMaxForID(id);
    // A needed count of 0 means not owned or no further level, and without this test such cards
    // would light the dot, since 0 copies would be enough.
    return needed != 0 && GetCardNumForID(id) >= needed;
  });
  return showCollectRedPoint;
}

}  // namespace tarnbury
