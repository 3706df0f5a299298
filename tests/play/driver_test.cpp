#include <gtest/gtest.h>

#include "devtools/driver/driver.h"
#include "engine/scene/engine.h"

namespace tarnbury {
namespace {

class DriverTest : public ::testing::Test {
 protected:
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("tarnbury-driver-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { std::filesystem::remove_all(folder); }
  void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST_F(DriverTest, RunsFramesOnItsOwnClockAndAnswersInJson) {
  Driver driver({.dataDir = folder});
  EXPECT_EQ(driver.Execute("run 2")["ok"], true);
  const auto stats = driver.Execute("stats");
  EXPECT_EQ(stats["ok"], true);
  EXPECT_EQ(stats["faults"], 0);
  EXPECT_GE(stats["frame"].get<long>(), 60);
  EXPECT_NEAR(driver.session().engine().time().time, 2.0, 1e-6);
}

TEST_F(DriverTest, RefusesWhatItDoesNotKnow) {
  Driver driver({.dataDir = folder});
  const std::pair<const char*, const char*> cases[] = {{"fly 3", "unknown command \"fly\""},
                                                       {"run", "run takes a number of seconds"},
                                                       {"run -1", "run takes a number of seconds"},
                                                       {"away soon", "away takes a number of seconds"},
                                                       {"", "empty command"}};
  for (const auto& [line, error] : cases) {
    const auto answer = driver.Execute(line);
    EXPECT_EQ(answer["ok"], false) << line;
    EXPECT_EQ(answer["error"], error) << line;
  }
}

TEST_F(DriverTest, AwayMovesTheCalendarWithoutRunningTheGame) {
  Driver driver({.dataDir = folder});
  const double before = driver.clock().CalendarSeconds();
  const double gameBefore = driver.session().engine().time().time;
  EXPECT_EQ(driver.Execute("away 3600")["ok"], true);
  EXPECT_NEAR(driver.clock().CalendarSeconds() - before, 3600 + Driver::kFrame, 1e-6);
  EXPECT_LT(driver.session().engine().time().time - gameBefore, 0.1);
}

TEST_F(DriverTest, AnEmptyFolderIsCreatedAndASecondGameOnItIsRefused) {
  Driver first({.dataDir = folder});
  EXPECT_TRUE(std::filesystem::exists(folder / "prefs.db"));
  EXPECT_THROW(Driver({.dataDir = folder}), FatalError);
  EXPECT_EQ(first.Execute("quit")["ok"], true);
  EXPECT_EQ(first.Execute("stats")["ok"], false);
  Driver again({.dataDir = folder});
}

TEST(ParseUtcTime, ReadsTheDriversForm) {
  EXPECT_EQ(ParseUtcTime("2027-01-04T09:00:00"), 1799053200.0);
  EXPECT_EQ(ParseUtcTime("2027-01-04"), std::nullopt);
  EXPECT_EQ(ParseUtcTime("2027-01-04T09:00:00Z"), std::nullopt);
}

}  // namespace
}  // namespace tarnbury
