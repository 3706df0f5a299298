// The sixteen collectable cards: their copies and levels, the draw of a card box, levelling up, the red dot
// of the collection page, and the percentage bonus that prices and costs read.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base_manager.h"
#include "core/properties/persistent_property.h"
#include "core/properties/typed_properties.h"
#include "engine/base/color.h"

namespace tarnbury {

// What each card's bonus applies to, by card id.
namespace card {
inline constexpr int kFirstAreaSale = 1;  // cards 1 to 6: the sale price of area n = id
inline constexpr int kLastAreaSale = 6;
inline constexpr int kStaffValueCost = 7;
inline constexpr int kStaffCountCost = 8;
inline constexpr int kStaffSpeedCost = 9;
inline constexpr int kParkingSpaceCost = 10;
inline constexpr int kArrivalCost = 11;     // "CarCome" and "CustomerCome"
inline constexpr int kManagementCost = 12;  // "RecycleTime" and "CostControl"
inline constexpr int kBuyPrice = 13;
inline constexpr int kGoldCarReward = 14;
inline constexpr int kEverySale = 15;
inline constexpr int kSideBusiness = 16;

// The card that lowers the cost of a skill, found by the name's part, if any.
std::optional<int> CostCardForSkill(std::string_view skillName);
// A bonus of `percent` as a factor, in single precision as the prices apply it.
inline float Raise(int percent) { return 1 + static_cast<float>(percent) / 100; }
inline float Lower(int percent) { return static_cast<float>(100 - percent) / 100; }
}  // namespace card

// One row of the card table, taken from the table's columns.
struct CardRow {
  double id = 0;
  std::array<double, 4> levelNums{};        // copies needed at levels 0 to 3
  std::array<double, 5> levelProperties{};  // bonus percent at levels 0 to 4
};

class CardInfo {
 public:
  double carId = 0;  // the card's id
  double CardLevel0Num = 0, CardLevel1Num = 0, CardLevel2Num = 0, CardLevel3Num = 0;
  double CardLevel0Property = 0, CardLevel1Property = 0, CardLevel2Property = 0, CardLevel3Property = 0,
         CardLevel4Property = 0;
  // Stored under "currentCardNum", "cardLevel" and "cardIsNew" followed by the row index.
  std::shared_ptr<IntPersistentProperty> currentCardNum;
  std::shared_ptr<IntPersistentProperty> cardLevel;
  std::shared_ptr<BoolPersistentProperty> isNew;
  SpriteHandle icon;

  double LevelNum(int level) const;
  double LevelProperty(int level) const;
};

class CardManager : public BaseManager<CardManager> {
 public:
  static constexpr int kNotOwned = -1;

  std::map<int, CardInfo> cardInfoDict;  // by id; walk `cardIds` for the table's order
  std::vector<int> cardIds;
  int maxLevel = 4;
  std::vector<SpriteHandle> iconSprites;  // by id - 1
  std::array<Color, 5> cardBgColors{Color::Hex(0x9C9C9C), Color::Hex(0x49A769), Color::Hex(0x4892C4),
                                    Color::Hex(0xFFC5F2), Color::Hex(0xFFE076)};
  std::array<Color, 5> cardCenterColors{Color::Hex(0x787878), Color::Hex(0x3F905B), Color::Hex(0x2B549E),
                                        Color::Hex(0x9627A0), Color::Hex(0xFFD03B)};
  bool showCollectRedPoint = false;

  // Builds the cards from a card table (any class with the table's columns), once.
  template <class Table>
  void InitCardConfig(const Table& table) {
    InitCardRows(ReadCardTable({{{"CardID", &table.CardID},
                                 {"CardLevel0Num", &table.CardLevel0Num},
                                 {"CardLevel1Num", &table.CardLevel1Num},
                                 {"CardLevel2Num", &table.CardLevel2Num},
                                 {"CardLevel3Num", &table.CardLevel3Num},
                                 {"CardLevel0Property", &table.CardLevel0Property},
                                 {"CardLevel1Property", &table.CardLevel1Property},
                                 {"CardLevel2Property", &table.CardLevel2Property},
                                 {"CardLevel3Property", &table.CardLevel3Property},
                                 {"CardLevel4Property", &table.CardLevel4Property}}}));
  }
  void InitCardRows(const std::vector<CardRow>& rows);

  // Requires a configured id; throws otherwise.
  CardInfo& GetCardInfoForID(int id);
  int GetCardLevelForID(int id) const;
  int GetCardNumForID(int id) const;
  int GetCardNumMaxForID(int id) const;
  // The bonus in percent; 0 below level 1 and for an unknown id.
  int GetCardPropertyForID(int id) const;
  SpriteHandle GetCardSprite(int id) const;
  Color GetCardBgColorByLevel(int level) const;
  Color GetCardCenterColorsByLevel(int level) const;

  // Draws four cards, with replacement, and credits `addNum` copies of each pick at once.
  std::array<int, 4> GetRandomCardID(int addNum);
  void AddCarNum(int id, int n = 1);
  bool CardLevelUp(int id);
  bool CheckCollectRedPoint();

 protected:
  // Answers the shell's card links, and takes the card table if the game state has loaded it already.
  void Initialize() override;

 private:
  struct Column {
    std::string_view name;
    const std::vector<double>* values;
  };
  // CardID first, then the table's other columns in order. Throws std::invalid_argument, naming the column,
  // when one is shorter than CardID or holds a number that is not finite, or when an id repeats.
  static std::vector<CardRow> ReadCardTable(const std::array<Column, 10>& columns);
  const CardInfo* Find(int id) const;
};

}  // namespace tarnbury
