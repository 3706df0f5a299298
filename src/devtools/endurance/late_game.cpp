/*
 * Plays a game through one Driver session to the state of a long-running save, setting levels and
 * money by command where play would take too long and tapping real controls for the renovation,
 * the boxes and the investment. Each command goes through a small helper that gathers failures in
 * a list instead of stopping, so one run reports everything that went wrong. Between stages it
 * returns to the main page, because the next stage looks for its controls on the screen as it then
 * stands.
 */
#include "devtools/endurance/late_game.h"

#include <fmt/format.h>

#include "devtools/driver/driver.h"
#include "devtools/endurance/random_play.h"
#include "meta/card_manager.h"
#include "sim/business/car_and_fix.h"
#include "sim/cars/car_type.h"
#include "sim/yard/parking_space.h"
#include "tutorial/guide_state_manager.h"

namespace tarnbury {
namespace {

using nlohmann::json;

// Tap compares the ends of paths, so these leave out whatever stands above the panel. This one is
// only a beginning, completed where it is used.
constexpr std::string_view kZone = "ZonePanel/Sheet/Card/Body/Center1/";
constexpr std::string_view kInvestButton = "MainPage/Right/InvestButton";
constexpr std::string_view kInvestWatch = "InvestPanel/Window/Body/WatchAds";
constexpr std::string_view kDiamondBox = "CardsPanel/Layout/Center/BoxesArea/Box1/Card/ButtonSlot/Button";

class Maker {
 public:
  explicit Maker(Driver& driver) : driver_(driver) {}
  std::vector<std::string> problems;

  json Do(const std::string& line) {
    json answer = driver_.Execute(line);
    // A refused command is noted with its whole answer and play goes on, so later entries may only
    // follow from the first.
    if (answer["ok"] != true) problems.push_back(fmt::format("{}: {}", line, answer.dump()));
    return answer;
  }
  double Max(const std::string& skill) { return Do("skill " + skill)["max"].get<double>(); }
  void Set(const std::string& name, double value) { Do(fmt::format("set {} {}", name, value)); }
  // Taps the control whose path ends with `suffix`; false when none is in reach.
  bool Tap(std::string_view suffix) {
    const json screen = driver_.Execute("screen");
    for (const json& button : screen["buttons"]) {
      // The first match in screen order wins, so a suffix must be long enough to fit one control.
      if (!button["path"].get<std::string>().ends_with(suffix)) continue;
      Do(fmt::format("tap {} {}", button["x"].get<long>(), button["y"].get<long>()));
      Do("run 0.5");
      return true;
    }
    problems.push_back(fmt::format("no control {} to tap", suffix));
    return false;
  }
  void Home() {
    if (auto left = BackToMainPage(driver_)) problems.push_back(*left);
  }

 private:
  Driver& driver_;
};

}  // namespace

int CardsHeld() {
  CardManager* cards = CardManager::instance();
  // With no manager the count is 0, which the check at the end of the save reports as no cards.
  if (!cards) return 0;
  int held = 0;
  // A negative count adds nothing: counts of 3, -1 and 2 give 5.
  for (const int id : cards->cardIds) held += std::max(0, cards->GetCardNumForID(id));
  return held;
}

std::vector<std::string> MakeLateGameSave(const std::filesystem::path& folder) {
  Driver driver({.dataDir = folder, .seed = 17, .scene = "Splash", .skipTutorials = true});
  Maker maker(driver);
  maker.Do("run 5");
  // A player who has met the cards already.
  if (GuideStateManager* guide = GuideStateManager::instance()) guide->guideHaveGetFreeCard().SetValue(true);
  maker.Home();

  // Years of buying in a few lines: every area open and staffed, the side businesses built.
  for (int area = 1; area <= kAreaCount; ++area) {
    maker.Set(AreaKey("UnlockMoneyRequiredArea", area), 1);
    for (const char* skill : {"ParkingSpacePriceArea", "StaffCountArea"})
      maker.Set(AreaKey(skill, area), maker.Max(AreaKey(skill, area)));
    // Area 1 leaves 40 for its maximum further down; the other areas keep it.
    for (const char* skill : {"StaffValueArea", "StaffSpeedArea"}) maker.Set(AreaKey(skill, area), 40);
  }
  for (int business = 1; business <= CarAndFix::kBusinessCount; ++business)
    maker.Set(fmt::format("BuildStore{}", business), 1);
  // The first entry spells out std::pair to give the list its element type; the bare braces after
  // it take that type.
  for (const auto& [skill, level] : {std::pair{"WharfStyle", 2},
                                     {"WharfValue", 12},
                                     {"WharfSpeed", 8},
                                     {"WharfCount", 3},
                                     {"CarCome", 20},
                                     {"CustomerCome", 20}})
    maker.Set(skill, level);
  maker.Set("DCoins", 1e15);
  maker.Set("Diamonds", 2000);
  maker.Do("run 3");
  maker.Home();

  // The first area renovated as a player does it: every upgrade at its top, then the free renovation.
  for (const char* skill :
       {"StaffValueArea1", "StaffSpeedArea1", "StaffCountArea1", "ParkingSpacePriceArea1"})
    maker.Set(skill, maker.Max(skill));
  maker.Do("run 1");
  maker.Home();
  maker.Do("open ZonePanel");
  maker.Do("run 1");
  // A failed Tap has already noted its problem, so the second tap is skipped without another
  // entry.
  if (maker.Tap(std::string(kZone) + "RebuildItemLabel/Buy/Button"))
    maker.Tap("RebuildPanel/Window/Body/Free/Button");
  maker.Do("run 2");
  maker.Home();

  // Cards from a few diamond boxes, each revealed and put away.
  for (int box = 0; box < 4; ++box) {
    // Opened anew for each box, since Home at the end of the round closes the panel.
    maker.Do("open CardsPanel");
    maker.Do("run 1");
    maker.Tap("CardsPanel/Layout/Tabs/BoxesTab");
    maker.Tap(kDiamondBox);
    maker.Do("run 2");
    maker.Home();
  }

  // An investment filled by watching its adverts.
  if (maker.Tap(kInvestButton)) {
    // Every tap that finds no button adds its own problem, so all seven must find one.
    for (int i = 0; i < 7; ++i) maker.Tap(kInvestWatch);
  }
  maker.Home();

  // A few minutes of trade to settle it all.
  for (int minute = 0; minute < 3; ++minute) {
    maker.Do("run 60");
    maker.Home();
  }
  // Both checks ask the running game, so they come before quit.
  if (driver.Execute("stats")["faults"] != 0) maker.problems.push_back("faults while making the save");
  if (CardsHeld() == 0) maker.problems.push_back("no cards came from the boxes");
  maker.Do("quit");
  return maker.problems;
}

}  // namespace tarnbury
