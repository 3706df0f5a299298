// The cards beside the shell: the shipped card table, and the bonuses that the upgrade costs read.
#include <gtest/gtest.h>

#include "meta/card_manager.h"
#include "shell/data/shell_data_fixture.h"

namespace tarnbury {
namespace {

// The base fixture supplies the engine, gameData and StartGame; the card manager is made on demand
// by instance().
class CardsInTheGame : public testing::ShellDataTest {};

TEST_F(CardsInTheGame, TheShippedTableReachesTheCardsWhicheverWakesFirst) {
  for (const bool cardsFirst : {true, false}) {
    SCOPED_TRACE(cardsFirst);
    // The second round begins as a new run: the data objects and the card manager of the first are
    // destroyed, so StartGame wakes the data with no card manager made by the test.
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
  // Both costs are read before the card is raised, to serve as the base that the bonus is applied
  // to.
  const double value = gameData->GetGameDataCostValue("StaffValueArea1", 0);
  const double speed = gameData->GetGameDataCostValue("StaffSpeedArea1", 0);
  cards.AddCarNum(card::kStaffValueCost, 100);
  ASSERT_TRUE(cards.CardLevelUp(card::kStaffValueCost));
  const int bonus = cards.GetCardPropertyForID(card::kStaffValueCost);
  // With a bonus of 0 the cost would not move and the comparison below would prove nothing.
  ASSERT_GT(bonus, 0);
  EXPECT_DOUBLE_EQ(gameData->GetGameDataCostValue("StaffValueArea1", 0), value * card::Lower(bonus));
  EXPECT_DOUBLE_EQ(gameData->GetGameDataCostValue("StaffSpeedArea1", 0), speed);
}

}  // namespace
}  // namespace tarnbury
