// The coin-boost panel through its tiers, across a restart, and dropping a boost that has almost run out.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "devtools/driver/driver.h"
#include "play/temp_folder.h"

namespace tarnbury {
namespace {

using nlohmann::json;

// Works the coin-boost panel as a player would: open it, tap the watch button, let time run, then
// compare the panel's texts with the saved values. Controls are looked up by full path in the
// screen's lists, so a control that is not on show is simply not found. The restart tests run two
// drivers one after the other on the same folder, which carries the boost over; the first quits
// before the second opens.
constexpr std::string_view kOpen = "Canvas/DevGui/Controls/Open the coin boost panel";
constexpr std::string_view kWatch =
    "Canvas/UIAdapter/SafeArea/CoinIncreaseUIPanel/Window/Body/IncreaseButton/Watch";
constexpr std::string_view kRate =
    "Canvas/UIAdapter/SafeArea/CoinIncreaseUIPanel/Window/Body/IncreaseButton/Rate/Text";
constexpr std::string_view kMinutes =
    "Canvas/UIAdapter/SafeArea/CoinIncreaseUIPanel/Window/Body/IncreaseButton/Description/Text";
constexpr std::string_view kTime =
    "Canvas/UIAdapter/SafeArea/CoinIncreaseUIPanel/Window/Body/Countdown/Time/Text";

class CoinIncreaseTest : public TempFolderTest {
 protected:
  CoinIncreaseTest() : TempFolderTest("tarnbury-coin-increase") {}

  // Returns a copy, since callers pass a list inside a temporary screen reply that is gone once
  // their statement ends.
  static std::optional<json> Find(const json& list, std::string_view path) {
    for (const json& item : list)
      if (item["path"].get<std::string>() == path) return item;
    return std::nullopt;
  }
  static std::string TextAt(Driver& driver, std::string_view path) {
    const auto text = Find(driver.Execute("screen")["texts"], path);
    return text ? (*text)["text"].get<std::string>() : "";
  }
  // Reports a missing button as false so the caller decides how serious that is. Each successful
  // tap also lets half a second pass, which counts towards the boost's clock.
  static bool Tap(Driver& driver, std::string_view path) {
    const auto button = Find(driver.Execute("screen")["buttons"], path);
    if (!button) return false;
    driver.Execute(fmt::format("tap {} {}", (*button)["x"].get<int>(), (*button)["y"].get<int>()));
    driver.Execute("run 0.5");
    return true;
  }
  std::unique_ptr<Driver> Open() {
    auto driver = std::make_unique<Driver>(DriverOptions{.dataDir = folder, .scene = "CoinIncreaseDemo"});
    driver->Execute("run 0.5");
    // ASSERT macros need a function returning void, so a failed opening is only recorded here and
    // the driver is still returned.
    EXPECT_TRUE(Tap(*driver, kOpen));
    return driver;
  }
  // Starts a boost by a video, lets `seconds` pass, sees `left` on its clock and quits.
  void StartAndQuit(double seconds, std::string_view left) {
    auto opened = Open();
    Driver& driver = *opened;
    ASSERT_TRUE(Tap(driver, kWatch));
    driver.Execute(fmt::format("run {}", seconds));
    ASSERT_EQ(TextAt(driver, kTime), left);
    driver.Quit();
  }
};

TEST_F(CoinIncreaseTest, AVideoStartsTheTierAndTheNextTierIsOfferedAfterItsDelay) {
  auto opened = Open();
  Driver& driver = *opened;
  EXPECT_EQ(TextAt(driver, kRate), "X2");
  EXPECT_EQ(TextAt(driver, kMinutes), "For 10 min");
  ASSERT_TRUE(Tap(driver, kWatch));
  EXPECT_EQ(TextAt(driver, kTime), "10:00");
  EXPECT_EQ(driver.Execute("get CoinIncreaseActive")["value"], true);
  // The watch button goes away while the next tier is not yet due.
  EXPECT_FALSE(Find(driver.Execute("screen")["buttons"], kWatch));

  driver.Execute("run 300");
  ASSERT_TRUE(Find(driver.Execute("screen")["buttons"], kWatch));
  EXPECT_EQ(TextAt(driver, kRate), "X3");
  EXPECT_EQ(TextAt(driver, kMinutes), "For 20 min");
  ASSERT_TRUE(Tap(driver, kWatch));
  // About 5 of the first 10 minutes were left, yet the clock shows 20:00 and not 25:00: a new tier
  // replaces the remaining time.
  EXPECT_EQ(TextAt(driver, kTime), "20:00");

  // When the last boost runs out the tiers start again.
  driver.Execute("run 1201");
  // 20 minutes are 1200 seconds, so 1201 is just past the end.
  EXPECT_EQ(driver.Execute("get CoinIncreaseActive")["value"], false);
  EXPECT_EQ(TextAt(driver, kRate), "X2");
}

TEST_F(CoinIncreaseTest, ARunningBoostResumesAfterARestartWithTheNextTierDueSooner) {
  // A failed ASSERT in the helper leaves only the helper; this wrapper stops the test as well.
  ASSERT_NO_FATAL_FAILURE(StartAndQuit(150.5, "07:30"));
  auto opened = Open();
  Driver& driver = *opened;
  EXPECT_EQ(TextAt(driver, kTime), "07:30");
  EXPECT_EQ(driver.Execute("get CoinIncreaseActive")["value"], true);
  // Open has already run 1 second, so the button is still absent at 149 seconds after the restart
  // and offered by 151, not after a fresh 300.
  driver.Execute("run 148");
  EXPECT_FALSE(Find(driver.Execute("screen")["buttons"], kWatch));
  driver.Execute("run 2");
  ASSERT_TRUE(Find(driver.Execute("screen")["buttons"], kWatch));
  EXPECT_EQ(TextAt(driver, kRate), "X3");
}

TEST_F(CoinIncreaseTest, ABoostWithOneSecondLeftIsNotResumed) {
  // The tap's half second and 598.5 make 599 of the boost's 600 seconds.
  ASSERT_NO_FATAL_FAILURE(StartAndQuit(598.5, "00:01"));
  auto opened = Open();
  Driver& driver = *opened;
  // The boost is dropped, not paused: no time remains and the offers begin again at X2.
  EXPECT_EQ(driver.Execute("get CoinIncreaseTimeRemaining")["value"], 0);
  EXPECT_EQ(driver.Execute("get CoinIncreaseActive")["value"], false);
  EXPECT_EQ(TextAt(driver, kRate), "X2");
}

}  // namespace
}  // namespace tarnbury
