// The wallet: paying, earning and spending by name, the test overrides and the score.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/store/zor_prefs.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "shell/audio_manager.h"
#include "shell/data/shell_data_fixture.h"

namespace tarnbury {
namespace {

using DataManagerTest = testing::ShellDataTest;

TEST_F(DataManagerTest, PaysOnlyWhatTheBalanceCovers) {
  wallet = DataManager::instance();
  wallet->dCoins->SetValue(250);
  // One coin short is refused with -1, and the balance must stay whole: nothing is paid in part.
  EXPECT_EQ(wallet->CostCoins(251), -1);
  EXPECT_EQ(Coins(), 250);
  EXPECT_EQ(wallet->CostCoins(250), 0) << "the whole balance may be paid";
  wallet->diamonds->SetValue(3);
  EXPECT_EQ(wallet->CostDiamonds(4), -1);
  EXPECT_EQ(wallet->CostDiamonds(3), 0);
  wallet->EarnCoins(7);
  // The balance was emptied above, so the 7 coins just earned are all there is: 8 is refused and 7
  // goes through.
  EXPECT_EQ(wallet->SpendCoins(8), -1);
  EXPECT_EQ(wallet->SpendCoins(7), 0);
}

TEST_F(DataManagerTest, RefusesAmountsThatAreNoNumber) {
  wallet = DataManager::instance();
  wallet->dCoins->SetValue(500);
  // NaN compares false with everything, so a plain "is the balance too small" test would let it
  // pass. Negative infinity is below any balance, and taking it away would make the balance
  // infinite.
  for (const double amount :
       {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(amount);
    EXPECT_EQ(wallet->CostCoins(amount), -1);
    // Neither this call nor Earn reports a refusal here, so the unchanged balance at the end of
    // the round is what proves it.
    wallet->GainCoins(amount);
    DataManager::Earn("DCoins", amount);
    EXPECT_EQ(DataManager::Spend("DCoins", amount), -1);
    EXPECT_EQ(Coins(), 500);
  }
}

TEST_F(DataManagerTest, EarnsAndSpendsAnyGlobalNumberByName) {
  wallet = DataManager::instance();
  wallet->diamonds->SetValue(0);
  DataManager::Earn("Diamonds", 5);
  EXPECT_EQ(wallet->diamonds->Value(), 5);
  EXPECT_EQ(DataManager::Spend("Diamonds", 6), -1);
  // A successful Spend returns what is left, here 5 - 2 = 3, while -1 means too little and -2 an
  // unknown name.
  EXPECT_EQ(DataManager::Spend("Diamonds", 2), 3);
  DataManager::Earn("DCoins", 0.5);
  EXPECT_EQ(DataManager::Spend("DCoins", 0.25), 500.25);
  // The literals 0 and 0.0 ask for the whole-number and the fractional form. Even a cost of
  // nothing is refused for an unknown name.
  EXPECT_EQ(DataManager::Spend("NoSuchThing", 0), -2);
  EXPECT_EQ(DataManager::Spend("NoSuchThing", 0.0), -2.0);
  DataManager::Earn("NoSuchThing", 1);
  EXPECT_FALSE(IntObservableProperty::IsRegistered("NoSuchThing"));
}

TEST_F(DataManagerTest, TestOverridesReplaceTheStoredBalancesAtEveryStart) {
  Object& object = engine.CreateObject("DataManager");
  object.SetActive(false);
  auto& configured = object.Add<DataManager>();
  configured.testDCoins = 0;
  configured.testDiamonds = 42;
  // Both balances are stored before the wallet wakes, so the override has a saved 900 to replace,
  // and 0 must count as a real override.
  ZorPrefs::SetDouble("DCoins", 900, true);
  ZorPrefs::SetInt("ICoins", 7, true);
  object.SetActive(true);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(configured.diamonds->Value(), 42);
  EXPECT_EQ(configured.iCoins->Value(), 7) << "-1 keeps the stored value";
}

TEST_F(DataManagerTest, AScoreBeatsTheBestOnlyWhenHigher) {
  wallet = DataManager::instance();
  std::vector<int> posted;
  Links().postScore = [&](int score) { posted.push_back(score); };
  EXPECT_TRUE(wallet->UpdateScore(10));
  EXPECT_FALSE(wallet->UpdateScore(10));
  EXPECT_FALSE(wallet->UpdateScore(4));
  EXPECT_EQ(wallet->bestScore->Value(), 10);
  // The gain is added to the latest score, not to the best one: 4 + 7 = 11, which just beats 10.
  wallet->GainScore(7);
  EXPECT_EQ(wallet->bestScore->Value(), 11);
  // Each score is posted, including those that set no record.
  EXPECT_EQ(posted, (std::vector<int>{10, 10, 4, 11}));
}

TEST_F(DataManagerTest, TheSwitchesReachTheAudioWhenRead) {
  // Stored before the wallet first wakes, because the switch is carried to the audio when it is
  // read. The sense is inverted: a closed switch means muted.
  ZorPrefs::SetBool("musicButtonIsOpen", false, true);
  wallet = DataManager::instance();
  AudioManager* audio = AudioManager::instance();
  ASSERT_NE(audio, nullptr);
  EXPECT_TRUE(audio->muteMusic());
  EXPECT_FALSE(audio->muteSound());
  wallet->musicButtonIsOpen->SetValue(true);
  wallet->ApplyAudioSwitches();
  EXPECT_FALSE(audio->muteMusic());
}

}  // namespace
}  // namespace tarnbury
