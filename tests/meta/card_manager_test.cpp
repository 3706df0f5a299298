/*
 * Drives the card manager through its whole cycle: a table is loaded, copies arrive singly or from
 * boxes, the first copy unlocks a card, and further copies are spent on levels that raise its
 * bonus. Levels and copies live in stored properties, so the tests also restart the engine and
 * read them back. The last tests run beside the shell, where the card bonuses change the upgrade
 * costs. A table must be loaded before a card id means anything.
 */
#include "meta/card_manager.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "core/core_fixture.h"
#include "services/analytics/zor_analytics.h"
#include "shell/data/shell_data_fixture.h"

namespace tarnbury {
namespace {

// A card table with the columns the shell loads.
struct CardTable {
  // One row is one card, so every column must be equally long. The Num columns hold the copies
  // needed to leave levels 0 to 3; there is none for level 4, which has only a bonus.
  std::vector<double> CardID, CardLevel0Num, CardLevel1Num, CardLevel2Num, CardLevel3Num, CardLevel0Property,
      CardLevel1Property, CardLevel2Property, CardLevel3Property, CardLevel4Property;
};

// Ids run from 1 to 16 without gaps, so card id n sits in row n - 1. Every card has the same
// numbers, so a test may pick any id.
CardTable SixteenCards() {
  CardTable table;
  for (int id = 1; id <= 16; ++id) {
    table.CardID.push_back(id);
    table.CardLevel0Num.push_back(2);
    table.CardLevel1Num.push_back(4);
    table.CardLevel2Num.push_back(10);
    table.CardLevel3Num.push_back(20);
    table.CardLevel0Property.push_back(1);
    table.CardLevel1Property.push_back(5.9);
    table.CardLevel2Property.push_back(10);
    table.CardLevel3Property.push_back(15);
    table.CardLevel4Property.push_back(20);
  }
  return table;
}

// The event-analytics service, writing down what it hears as "name/key/value".
class RecordingAnalytics final : public EventAnalyticsSdk {
 public:
  // Writes one entry for each parameter, so an event with none leaves no trace here.
  void LogEvent(std::string_view name, const AnalyticsParameters& parameters) override {
    for (const AnalyticsParameter& parameter : parameters) {
      events.push_back(fmt::format("{}/{}/{}", name, parameter.key, EventValueText(parameter.value)));
    }
  }
  std::vector<std::string> events;
};

class Cards : public testing::CoreTest {
 protected:
  // The recorder must be in place before a test unlocks a card, or the unlock event would be
  // missed.
  void SetUp() override {
    CoreTest::SetUp();
    ZorAnalytics::UseServices(&analytics, nullptr);
  }
  // Needed again after a Restart, since the new manager starts without this table.
  CardManager& Configured() {
    CardManager& cards = *CardManager::instance();
    cards.InitCardConfig(SixteenCards());
    return cards;
  }
  // Writes both stored values directly, so a test can begin at level 4 with 99 copies without
  // earning them.
  void SetLevel(CardManager& cards, int id, int level, int copies) {
    cards.GetCardInfoForID(id).cardLevel->SetValue(level);
    cards.GetCardInfoForID(id).currentCardNum->SetValue(copies);
  }

  RecordingAnalytics analytics;
  // Binds to a field of analytics, which therefore has to be declared first.
  std::vector<std::string>& events = analytics.events;
};

// A known card that is not owned has level -1 but 0 copies, while an unknown id answers -1 for
// copies and requirement too. Ids 0 and 17 lie just outside the table.
TEST_F(Cards, AFreshPlayerOwnsNoCardAndUnknownIdsAnswerTheirDefaults) {
  CardManager& cards = Configured();
  EXPECT_EQ(cards.cardIds.size(), 16u);
  for (int id : cards.cardIds) {
    EXPECT_EQ(cards.GetCardLevelForID(id), -1);
    EXPECT_EQ(cards.GetCardNumForID(id), 0);
    EXPECT_EQ(cards.GetCardNumMaxForID(id), 0);
    EXPECT_EQ(cards.GetCardPropertyForID(id), 0);
    EXPECT_TRUE(cards.GetCardInfoForID(id).isNew->Value());
  }
  EXPECT_FALSE(cards.showCollectRedPoint);
  EXPECT_EQ(cards.GetCardLevelForID(17), -1);
  EXPECT_EQ(cards.GetCardNumForID(0), -1);
  EXPECT_EQ(cards.GetCardNumMaxForID(17), -1);
  EXPECT_EQ(cards.GetCardPropertyForID(17), 0);
}

// The first copy unlocks the card at level 0 and still counts towards the next level. The second
// makes 2, which meets the requirement, raises the red point, and is spent to reach level 1 with 0
// copies left.
TEST_F(Cards, CopiesUnlockACardAndSpendingThemRaisesItsBonus) {
  CardManager& cards = Configured();
  cards.AddCarNum(3);
  EXPECT_EQ(cards.GetCardLevelForID(3), 0);
  EXPECT_EQ(events, std::vector<std::string>{"Card/3/0"});
  EXPECT_EQ(cards.GetCardPropertyForID(3), 0);
  EXPECT_FALSE(cards.showCollectRedPoint);

  cards.AddCarNum(3);
  EXPECT_TRUE(cards.showCollectRedPoint);
  EXPECT_TRUE(cards.CardLevelUp(3));
  EXPECT_EQ(cards.GetCardLevelForID(3), 1);
  EXPECT_EQ(cards.GetCardNumForID(3), 0);
  EXPECT_EQ(cards.GetCardPropertyForID(3), 5);  // 5.9 truncated
  EXPECT_FALSE(cards.showCollectRedPoint);
  EXPECT_FALSE(cards.CardLevelUp(3));
  // Neither the second copy nor the level-up logged anything: only the unlock does.
  EXPECT_EQ(events.size(), 1u);

  // Copies above the requirement stay on the card.
  SetLevel(cards, 3, 2, 13);
  // Leaving level 2 costs 10, so 13 copies leave 3.
  EXPECT_TRUE(cards.CardLevelUp(3));
  EXPECT_EQ(cards.GetCardLevelForID(3), 3);
  EXPECT_EQ(cards.GetCardNumForID(3), 3);
  EXPECT_EQ(cards.GetCardPropertyForID(3), 15);

  // Level 4 is final, whatever the copies.
  SetLevel(cards, 3, 4, 99);
  EXPECT_FALSE(cards.CardLevelUp(3));
  EXPECT_EQ(cards.GetCardLevelForID(3), 4);
  EXPECT_EQ(cards.GetCardNumMaxForID(3), 0);
  EXPECT_EQ(cards.GetCardPropertyForID(3), 20);
  EXPECT_FALSE(cards.CheckCollectRedPoint());
}

TEST_F(Cards, ABoxDrawsFourCardsBelowTheTopLevelAndCreditsThemAtOnce) {
  CardManager& cards = Configured();
  for (int id = 1; id <= 16; ++id) SetLevel(cards, id, 4, 0);
  SetLevel(cards, 9, 1, 0);
  // Only card 9 can still grow: all four picks are it, and it gains all the copies.
  EXPECT_EQ(cards.GetRandomCardID(1), (std::array<int, 4>{9, 9, 9, 9}));
  // The argument is the number of copies for each pick, so four picks of 1 make 4.
  EXPECT_EQ(cards.GetCardNumForID(9), 4);

  // With every card at the top, any card can come up and still gains copies.
  SetLevel(cards, 9, 4, 0);
  int credited = 0;
  for (int box = 0; box < 8; ++box) {
    for (int id : cards.GetRandomCardID(2)) EXPECT_TRUE(id >= 1 && id <= 16);
  }
  // The copies were all set to 0 above, so the sum over the cards is exactly what the boxes gave:
  // 8 boxes of 4 picks at 2 copies, or 64.
  for (int id = 1; id <= 16; ++id) credited += cards.GetCardNumForID(id);
  EXPECT_EQ(credited, 8 * 4 * 2);
  // Not-owned cards are drawn too, and become owned.
  SetLevel(cards, 5, -1, 0);
  // Level -1 is below the top as well, so card 5 is the only candidate and its first copies unlock
  // it.
  EXPECT_EQ(cards.GetRandomCardID(1), (std::array<int, 4>{5, 5, 5, 5}));
  EXPECT_EQ(cards.GetCardLevelForID(5), 0);
}

TEST_F(Cards, StateIsKeptUnderTheRowIndexAcrossRuns) {
  CardManager& cards = Configured();
  cards.AddCarNum(16, 3);
  cards.GetCardInfoForID(16).isNew->SetValue(false);
  EXPECT_EQ(ObservableProperty<int>::GetValue("currentCardNum15"), 3);
  // The manager goes before the restart, so that the next one has to read its state from the
  // store.
  DestroyImmediate(cards.object());
  Restart();

  // The defaults differ from the expected values, so a missing key cannot pass for a stored one.
  // Card 16 is in row 15, hence the suffix.
  EXPECT_EQ(ZorPrefs::GetInt("currentCardNum15", -7, true), 3);
  EXPECT_EQ(ZorPrefs::GetInt("cardLevel15", -7, true), 0);
  EXPECT_FALSE(ZorPrefs::GetBool("cardIsNew15", true, true));
  CardManager& next = Configured();
  EXPECT_EQ(next.GetCardNumForID(16), 3);
  EXPECT_EQ(next.GetCardLevelForID(16), 0);
  // Three copies at level 0 already cover the requirement of 2, so the flag is up as soon as the
  // table is loaded.
  EXPECT_TRUE(next.showCollectRedPoint);
}

// Level -1 takes the colour of level 0, and 7 takes that of level 4. No table is needed for this.
TEST_F(Cards, LevelColoursAreClampedToTheFiveLevels) {
  CardManager& cards = *CardManager::instance();
  EXPECT_EQ(cards.GetCardBgColorByLevel(-1), Color::Hex(0x9C9C9C));
  EXPECT_EQ(cards.GetCardBgColorByLevel(0), Color::Hex(0x9C9C9C));
  EXPECT_EQ(cards.GetCardBgColorByLevel(7), Color::Hex(0xFFE076));
  EXPECT_EQ(cards.GetCardCenterColorsByLevel(2), Color::Hex(0x2B549E));
}

TEST_F(Cards, AMalformedTableIsRefusedNamingItsColumn) {
  CardManager& cards = *CardManager::instance();
  CardTable shortColumn = SixteenCards();
  shortColumn.CardLevel2Num.pop_back();
  CardTable repeated = SixteenCards();
  // Row 4 is card 5; with id 2 it repeats row 1.
  repeated.CardID[4] = 2;
  CardTable notANumber = SixteenCards();
  notANumber.CardLevel4Property[3] = std::nan("");
  const std::pair<const CardTable*, const char*> cases[] = {
      {&shortColumn, "CardLevel2Num"}, {&repeated, "CardID"}, {&notANumber, "CardLevel4Property"}};
  for (const auto& [table, column] : cases) {
    try {
      cards.InitCardConfig(*table);
      ADD_FAILURE() << "accepted a table with a bad " << column;
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find(column), std::string::npos) << error.what();
    }
  }
  // None of the three attempts left a card behind, so a refused table is not half loaded.
  EXPECT_TRUE(cards.cardIds.empty());
}

TEST_F(Cards, EachCostCardNamesItsSkills) {
  EXPECT_EQ(card::CostCardForSkill("StaffValueArea3"), card::kStaffValueCost);
  EXPECT_EQ(card::CostCardForSkill("StaffCountArea1"), card::kStaffCountCost);
  EXPECT_EQ(card::CostCardForSkill("StaffSpeedArea6"), card::kStaffSpeedCost);
  EXPECT_EQ(card::CostCardForSkill("ParkingSpacePriceArea2"), card::kParkingSpaceCost);
  EXPECT_EQ(card::CostCardForSkill("CustomerCome"), card::kArrivalCost);
  EXPECT_EQ(card::CostCardForSkill("CostControl"), card::kManagementCost);
  EXPECT_EQ(card::CostCardForSkill("Hire"), std::nullopt);
  // A bonus is a percentage: 15 lowers a cost to 0.85 of itself or raises a value to 1.15.
  EXPECT_FLOAT_EQ(card::Lower(15), 0.85f);
  EXPECT_FLOAT_EQ(card::Raise(15), 1.15f);
}

// The cards beside the shell, on the shipped tables.
class CardsInTheGame : public testing::ShellDataTest {};

// The card manager is made before the game data in the first round and only after it in the
// second; both must end with the same 16 ids in order.
TEST_F(CardsInTheGame, TheShippedTableReachesTheCardsWhicheverWakesFirst) {
  for (const bool cardsFirst : {true, false}) {
    SCOPED_TRACE(cardsFirst);
    if (!cardsFirst) {
      for (GameDataManager* old : engine.FindAllByType<GameDataManager>()) DestroyImmediate(old->object());
      for (GameData* old : engine.FindAllByType<GameData>()) DestroyImmediate(old->object());
      DestroyImmediate(CardManager::instance()->object());
      Restart();
    }
    if (cardsFirst) CardManager::instance();
    StartGame();
    CardManager& cards = *CardManager::instance();
    ASSERT_EQ(cards.cardIds.size(), 16u);
    for (int id = 1; id <= 16; ++id) EXPECT_EQ(cards.cardIds[static_cast<std::size_t>(id - 1)], id);
  }
}

TEST_F(CardsInTheGame, ACostCardLowersItsUpgradesOnly) {
  CardManager& cards = *CardManager::instance();
  StartGame();
  const double value = gameData->GetGameDataCostValue("StaffValueArea1", 0);
  const double speed = gameData->GetGameDataCostValue("StaffSpeedArea1", 0);
  // A hundred copies are meant to cover the first requirement of the shipped table, and the
  // assertion after it stops the test if they do not.
  cards.AddCarNum(card::kStaffValueCost, 100);
  ASSERT_TRUE(cards.CardLevelUp(card::kStaffValueCost));
  const int bonus = cards.GetCardPropertyForID(card::kStaffValueCost);
  ASSERT_GT(bonus, 0);
  EXPECT_DOUBLE_EQ(gameData->GetGameDataCostValue("StaffValueArea1", 0), value * card::Lower(bonus));
  EXPECT_DOUBLE_EQ(gameData->GetGameDataCostValue("StaffSpeedArea1", 0), speed);
}

}  // namespace
}  // namespace tarnbury
