// What an area shows of its growth in the running game: its floor by its upgrades and renovations, the flag
// each renovation earns, the burst and fanfare of its opening, the board's count of the yard's spaces, and
// a renovation that takes the talks' countdowns away with it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "areas/rebuild_panel.h"
#include "devtools/driver/driver.h"
#include "engine/audio/audio.h"
#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "play/progress_save.h"
#include "play/screen_items.h"
#include "play/temp_folder.h"
#include "sim/people/salesman.h"
#include "sim/people/salesman_generator.h"
#include "sim/yard/parking_space_managers.h"
#include "ui/indicators/countdown_circle.h"

namespace tarnbury {
namespace {

using nlohmann::json;

// Plays the whole game through text commands to Driver and then reads the live scene objects to
// see what is on show. Each test calls StartGame first, since the driver is empty until then, and
// lets game time run after a property is set before it looks at the effect. The fixture's static
// helpers boil an area's floors and flags down to one string or number, so a single comparison
// also catches two showing at once. One test renovates through the sheet and dialog by taps, while
// two call RebuildArea directly. HeardEffects takes the place of the audio backend to record which
// clips are played.
class HeardEffects final : public AudioBackend {
 public:
  explicit HeardEffects(std::vector<std::string>& heard) : heard_(heard) {}
  bool audible() const override { return true; }
  void PlayEffect(std::shared_ptr<const AudioClip> clip, float) override { heard_.push_back(clip->name); }
  void StopEffects() override {}
  void PlayMusic(std::shared_ptr<const AudioClip>, bool, double, float) override {}
  void StopMusic(double) override {}
  void SetMusicVolume(float) override {}
  void SetPaused(bool) override {}

 private:
  std::vector<std::string>& heard_;
};

class AreaLooksTest : public TempFolderTest {
 protected:
  AreaLooksTest() : TempFolderTest("tarnbury-area-looks") {}

  void StartGame() {
    driver = std::make_unique<Driver>(
        DriverOptions{.dataDir = folder, .seed = 5, .scene = "Splash", .skipTutorials = true});
    PassSpecialCarGuides();
    driver->Execute("run 5");
  }
  void Set(const std::string& name, double value) { SetProperty(*driver, name, value); }
  static ParkingSpaceManager& Area(CarType type) {
    return *ParkingSpaceManagers::instance()->GetParkingSpaceManager(type);
  }
  // Which of the area's eight floors shows: "plain r" or "upgraded r".
  static std::string ShownFloor(const ParkingSpaceManager& area) {
    std::string shown;
    // Matches are joined with nothing between them, so two floors at once give "plain 0upgraded 0"
    // and no floor gives an empty string; neither equals an expected value. The index is bounded
    // by floor0 alone, so floor1 must be at least as long.
    for (std::size_t r = 0; r < area.floor0.size(); ++r) {
      if (area.floor0[r] && area.floor0[r]->activeInHierarchy()) shown += "plain " + std::to_string(r);
      if (area.floor1[r] && area.floor1[r]->activeInHierarchy()) shown += "upgraded " + std::to_string(r);
    }
    return shown;
  }
  // The flag's look that shows, 1 to 3, or 0 for none.
  static int ShownFlag(const ParkingSpaceManager& area) {
    if (!area.flag || !area.flag->activeInHierarchy()) return 0;
    // Each look showing adds a digit: the second alone gives 2, the first and third together give
    // 13, which fails a comparison with either.
    int shown = 0;
    for (std::size_t k = 0; k < area.flagSprites.size(); ++k)
      if (area.flagSprites[k] && area.flagSprites[k]->activeInHierarchy()) shown = shown * 10 + int(k) + 1;
    return shown;
  }
  // Taps the button whose path ends with `suffix`; false when there is none.
  bool Tap(std::string_view suffix) {
    const json screen = driver->Execute("screen");
    // The first match wins, so the suffix must be long enough to single out one button.
    for (const json& button : screen["buttons"]) {
      if (!button["path"].get<std::string>().ends_with(suffix)) continue;
      driver->Execute(fmt::format("tap {} {}", button["x"].get<int>(), button["y"].get<int>()));
      driver->Execute("run 0.5");
      return true;
    }
    return false;
  }
  // Brings the first area to its renovation's level and renovates it through its sheet and the dialog.
  void Renovate() {
    // The maximum is asked for again at each renovation, so the helper holds no level numbers of
    // its own.
    for (const char* skill :
         {"StaffValueArea1", "StaffSpeedArea1", "StaffCountArea1", "ParkingSpacePriceArea1"})
      Set(skill, driver->Execute(fmt::format("skill {}", skill))["max"].get<double>());
    driver->Execute("run 0.5");
    const json screen = driver->Execute("screen");
    // If the ground is not among the targets nothing is tapped, and the check on the buy button
    // below reports the failure with the open panels.
    for (const json& target : screen["targets"]) {
      if (target["path"].get<std::string>() != "Lot/Areas/Area1/Ground") continue;
      driver->Execute(fmt::format("tap {} {}", target["x"].get<int>(), target["y"].get<int>()));
      break;
    }
    driver->Execute("run 1");
    ASSERT_TRUE(Tap("RebuildItemLabel/Buy/Button")) << driver->Execute("screen")["panels"].dump();
    auto* dialog = driver->session().engine().FindByType<RebuildPanel>();
    ASSERT_NE(dialog, nullptr);
    // Read before the confirming tap, this is the count of renovations already made, and so the
    // index of the flag on offer: 0 before the first renovation, 2 before the third.
    const int before = static_cast<int>(driver->Execute("skill ResetNumArea1")["value"].get<double>());
    ASSERT_TRUE(dialog->flag && dialog->flag->object().activeInHierarchy());
    rebuildFlag = dialog->flag->sprite();
    EXPECT_EQ(rebuildFlag, dialog->flagSprites.at(static_cast<std::size_t>(before)));
    ASSERT_TRUE(Tap("RebuildPanel/Window/Body/Free/Button"));
    driver->Execute("run 1");
  }

  // As a member of the derived fixture it is destroyed before the TempFolderTest base, whose
  // folder it uses as its data directory.
  std::unique_ptr<Driver> driver;
  // Shared ownership keeps the picture alive after the dialog moves on, so comparing pointers
  // between renovations stays meaningful.
  std::shared_ptr<const Sprite> rebuildFlag;
};

TEST_F(AreaLooksTest, TheFloorFollowsTheUpgradeTotalAndTheRenovationsWhichEachRaiseTheirOwnFlag) {
  StartGame();
  ParkingSpaceManager& trucks = Area(CarType::Trucks);
  ASSERT_TRUE(trucks.ps && trucks.reBuildeffect && trucks.arrow);
  EXPECT_EQ(ShownFloor(trucks), "plain 0");
  EXPECT_EQ(ShownFlag(trucks), 0);
  // The upgrade total is the four levels' sum less one: one short of the threshold, then on it.
  Set("StaffSpeedArea1", 0);
  // With the other two levels at 0, this 1 cancels the "less one", so the total equals
  // StaffValueArea1: for a threshold T, 0 + 1 + 0 + (T - 1) - 1 = T - 1.
  Set("StaffCountArea1", 1);
  Set("ParkingSpacePriceArea1", 0);
  Set("StaffValueArea1", trucks.changeFloorCarLevel - 1);
  driver->Execute("run 0.5");
  EXPECT_EQ(ShownFloor(trucks), "plain 0");
  Set("StaffValueArea1", trucks.changeFloorCarLevel);
  driver->Execute("run 0.5");
  EXPECT_EQ(ShownFloor(trucks), "upgraded 0");
  EXPECT_TRUE(trucks.ps->playing());
  EXPECT_TRUE(trucks.alreadyShowFloorEffect->Value());

  std::vector<std::shared_ptr<const Sprite>> flags;
  for (int renovation = 1; renovation <= 3; ++renovation) {
    SCOPED_TRACE(renovation);
    Renovate();
    flags.push_back(rebuildFlag);
    EXPECT_EQ(driver->Execute("skill ResetNumArea1")["level"], renovation);
    EXPECT_EQ(ShownFloor(trucks), "plain " + std::to_string(renovation));
    EXPECT_EQ(ShownFlag(trucks), renovation);
    // Renovate lets 1.5 seconds pass after the confirming tap, so the effect has to last longer
    // than that to be seen here.
    EXPECT_TRUE(trucks.reBuildeffect->playing());
    // The mark set by the first upgraded floor must be cleared by the renovation.
    EXPECT_FALSE(trucks.alreadyShowFloorEffect->Value());
    Set("StaffValueArea1", trucks.changeFloorCarLevel);
    driver->Execute("run 0.5");
    EXPECT_EQ(ShownFloor(trucks), "upgraded " + std::to_string(renovation));
  }
  // Three renovations, three pictures.
  EXPECT_NE(flags[0], flags[1]);
  EXPECT_NE(flags[1], flags[2]);
  EXPECT_NE(flags[0], flags[2]);
  EXPECT_EQ(driver->Execute("stats")["faults"], 0);
}

TEST_F(AreaLooksTest, AnAreaOpensWithItsBurstAndItsFanfare) {
  StartGame();
  std::vector<std::string> heard;
  // Swapped in after the start, so sounds from the splash screen and the first seconds are not in
  // the list.
  driver->session().engine().Service<Audio>().UseBackend(std::make_unique<HeardEffects>(heard));
  ParkingSpaceManager& sedans = Area(CarType::Sedans);
  ASSERT_TRUE(sedans.ps);
  EXPECT_FALSE(sedans.ps->playing());
  Set("UnlockMoneyRequiredArea2", 1);
  // Waits just past the unlock delay: long enough for the area to open, short enough to find its
  // burst still playing.
  driver->Execute(fmt::format("run {}", ParkingSpaceManagers::kAreaUnlockDelay + 0.2));
  EXPECT_TRUE(sedans.object().activeInHierarchy());
  EXPECT_TRUE(sedans.ps->playing());
  EXPECT_EQ(std::ranges::count(heard, "AreaUnlock"), 1);
}

TEST_F(AreaLooksTest, TheBoardCountsParkedCarsOverTheSpacesOfTheOpenAreasThroughARenovation) {
  StartGame();
  const Object* label = driver->session().engine().FindByPath("SpaceBoardCanvas/Count/Text");
  ASSERT_NE(label, nullptr);
  // Asks the game for the value at each call, so the expected total follows a renovation that
  // changes the first area's spaces.
  auto spaces = [&](int area) {
    return static_cast<int>(driver->Execute(fmt::format("skill ParkingSpacePriceArea{}", area))["value"]);
  };
  // The parked count is read at the moment of the call, so call this only after the last run, when
  // the label and the count belong to the same instant. With 3 parked and 13 spaces it gives
  // "3/13".
  auto expected = [&](int total) {
    return fmt::format("{}/{}", ParkingSpaceManager::TotalNotAvailableCount, total);
  };
  driver->Execute("run 1");
  EXPECT_EQ(label->Get<Text>()->text(), expected(spaces(1)));
  Set("ParkingSpacePriceArea1", 5);
  Set("UnlockMoneyRequiredArea2", 1);
  driver->Execute("run 3");
  EXPECT_EQ(label->Get<Text>()->text(), expected(spaces(1) + spaces(2)));
  RebuildArea(1);
  driver->Execute("run 1");
  EXPECT_EQ(label->Get<Text>()->text(), expected(spaces(1) + spaces(2)));
}

TEST_F(AreaLooksTest, ARenovationTakesTheCountdownsOfItsTalksAway) {
  StartGame();
  Set("DCoins", 1e9);
  Set("StaffCountArea1", 6);
  // Talks in the first area: cars bought for it, customers come, salesmen talk under their countdowns.
  auto talking = [] {
    // A circle counts only while it is switched on and follows this very salesman's position;
    // holding a reference to one is not enough.
    std::vector<CountdownCircle*> circles;
    for (const Ref<Salesman>& salesman : SalesmanGenerator::instance()->salesmen()[0]) {
      CountdownCircle* circle = salesman ? salesman->countdownCircle.TryGet() : nullptr;
      if (circle && circle->object().activeSelf() &&
          circle->following() == salesman->salesmanMiddlePos.TryGet())
        circles.push_back(circle);
    }
    return circles;
  };
  // Stops at the first talk, or after 400 rounds of one second, when the assertion below fails
  // instead of the test waiting forever.
  for (int second = 0; second < 400 && talking().empty(); ++second) {
    BuyWaitingCar(*driver);
    driver->Execute("run 1");
  }
  const std::vector<CountdownCircle*> circles = talking();
  ASSERT_FALSE(circles.empty());
  RebuildArea(1);
  // No time runs between the renovation and this check, so the circles must go off within the call
  // itself. The plain pointers rely on the circles being switched off, not destroyed.
  for (CountdownCircle* circle : circles) EXPECT_FALSE(circle->object().activeSelf());
  EXPECT_TRUE(talking().empty());
  // One more second lets anything still tied to the ended talks show up as a fault.
  driver->Execute("run 1");
  EXPECT_EQ(driver->Execute("stats")["faults"], 0);
}

}  // namespace
}  // namespace tarnbury
