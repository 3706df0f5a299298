/*
 * Drives the game through one-line text commands and checks the JSON answers and what the game
 * itself did. Most gesture and screen checks run in a small scene built and registered here, whose
 * sizes give round window pixels; the rest use the game's own scenes. A command goes through
 * Execute, which runs frames as the command needs them, and the tests then compare the answer with
 * the live objects found by path. A recorder component in the test scene shows which input reached
 * a frame. A save folder serves one running driver at a time, so restart tests must end the first
 * before starting the next.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "devtools/driver/driver.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/mask.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "play/temp_folder.h"

namespace tarnbury {
namespace {

// Counts what a frame's input shows: the first finger's phases and the space key.
class InputRecorder : public Component {
 public:
  // One entry is added per update in which finger 0 is present, so the length tells how many
  // frames a gesture took. Tests clear it between gestures.
  std::vector<TouchPhase> phases;
  int spaceDowns = 0, spaceUps = 0;

 protected:
  void Update() override {
    const Input& input = engine().Service<Input>();
    if (const Touch* touch = input.FindTouch(0)) phases.push_back(touch->phase);
    // The key queries add 0 or 1 per frame, so a press seen in two frames would count as 2 and
    // fail the test.
    spaceDowns += input.GetKeyDown("space");
    spaceUps += input.GetKeyUp("space");
  }
};

// Position and size are in canvas units, twice the window pixels at 540 x 960, and y grows
// upwards. With the anchor at the top (y = 1), a position of -480 lies 480 units below the top
// edge, which is window y 240.
Object& Box(Object& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
  Object& box = AddUiChild(parent, std::move(name));
  RectOf(box).Place(anchor, position, size);
  box.Add<Image>();
  return box;
}

// The label fills its parent's box, so the parent's size decides whether the text overflows. The
// Text is returned so that a caller can still change it, as the long label does to switch off
// wrapping.
Text& Label(Object& parent, std::string text) {
  Object& label = AddUiChild(parent, "Label");
  RectOf(label).Stretch();
  Text& shown = label.Add<Text>();
  shown.SetFontSize(40);
  shown.SetText(std::move(text));
  return shown;
}

// At 540 x 960 the canvas is half its reference size: a "Buy" button centred at (270, 240) from the top
// left, a scroll view below the middle, a label far too long for its box, and on the lot a box with a
// collider, seen by the lot's camera, next to one the ray ignores.
void BuildDriverScene(Scene& scene, Builder&) {
  Object& world = scene.CreateObject("World");
  Object& rig = world.AddChild("Rig");
  AddLotCamera(rig, 10);
  Object& crate = world.AddChild("Crate");
  crate.SetTag("Stock");
  // Off to the side of the opening view, so that the look command has something to do before a
  // shot can show the crate.
  crate.transform().SetPosition({6, 0, 4});
  crate.Add<BoxCollider>().SetSize({2, 2, 2});
  MeshBuilder mesh;
  mesh.Box({0, 1, 0}, {2, 2, 2}, 0.1f);
  crate.Add<MeshRenderer>(std::make_shared<Mesh>(mesh.Build()), Material::Lit());
  Object& ghost = world.AddChild("Ghost");
  // This layer keeps the box out of the target list, where the test expects the crate alone.
  ghost.SetLayer(kIgnoreRaycastLayer);
  ghost.Add<BoxCollider>();

  Object& ui = scene.CreateObject("Ui");
  MakeCanvas(ui);
  ui.Add<InputRecorder>();
  Object& buy = Box(ui, "Buy", {0.5f, 1}, {0, -480}, {400, 160});
  buy.Add<Button>();
  Label(buy, "Buy");
  Object& tight = Box(ui, "Tight", {0.5f, 1}, {0, -180}, {60, 60});
  Label(tight, "A label far too long for its little box").SetWrap(false);

  // Anchored to the bottom, the view covers 200 to 800 units above it, which is window y 560 to
  // 860, and x 120 to 420. A drag from (270, 800) therefore starts inside it.
  Object& view = Box(ui, "View", {0.5f, 0}, {0, 500}, {600, 600});
  view.Add<RectMask2D>();
  auto& scroll = view.Add<ScrollRect>();
  // Without inertia the list stops where the finger leaves it, so the distance scrolled can be
  // compared with the distance dragged.
  scroll.inertia = false;
  Object& list = AddUiChild(view, "List");
  // Hung from the top edge with its pivot there, the list has anchored y 0 at its start, and y
  // grows as it scrolls up. At 2000 units high in a 600 unit view it can move 1400, so a 400 unit
  // drag does not run into the end.
  RectOf(list).SetAnchors({0, 1}, {1, 1});
  RectOf(list).SetPivot({0.5f, 1});
  RectOf(list).SetSizeDelta({0, 2000});
  scroll.content = RectOf(list);

  // Drawn over everything when switched on, as a dialog's backdrop is.
  Object& cover = AddUiChild(ui, "Cover");
  RectOf(cover).Stretch();
  cover.Add<Image>();
  cover.SetActive(false);
}

// The name is what DriverOptions takes as its scene; the two strings must match.
TARNBURY_SCENE("Tests/DriverScene", BuildDriverScene);

class DriverTest : public TempFolderTest {
 protected:
  // The folder carries the running test's name, so tests run side by side do not meet on one save,
  // which a second driver would be refused.
  DriverTest()
      : TempFolderTest(fmt::format("tarnbury-driver-{}",
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name())) {}

  DriverOptions Scene(bool render = false) {
    return {.dataDir = folder, .scene = "Tests/DriverScene", .render = render};
  }
  // Throws with the path instead of returning null, so a mistyped path fails the test at once
  // rather than crashing it. The reference belongs to the driver's scene and must not outlive it.
  static Object& Find(Driver& driver, std::string_view path) {
    Object* object = driver.session().engine().FindByPath(path);
    if (!object) throw std::runtime_error(fmt::format("no {}", path));
    return *object;
  }
};

TEST_F(DriverTest, RunsFramesOnItsOwnClockAndAnswersInJson) {
  Driver driver({.dataDir = folder});
  EXPECT_EQ(driver.Execute("run 2")["ok"], true);
  const auto stats = driver.Execute("stats");
  EXPECT_EQ(stats["ok"], true);
  EXPECT_EQ(stats["faults"], 0);
  // Two seconds at 30 frames a second are 60 frames. The time check below can be as tight as 1e-6
  // because game time comes from the frames run, not from how long they took.
  EXPECT_GE(stats["frame"].get<long>(), 60);
  EXPECT_NEAR(driver.session().engine().time().time, 2.0, 1e-6);
}

TEST_F(DriverTest, RefusesWhatItDoesNotKnow) {
  Driver driver({.dataDir = folder});
  // The messages are compared word for word. Window bounds exclude the far edge: columns run from
  // 0 to 539, so x = 540 is refused just as -1 is.
  const std::pair<const char*, const char*> cases[] = {
      {"fly 3", "unknown command \"fly\""},
      {"run", "run takes a number of seconds"},
      {"run -1", "run takes a number of seconds"},
      {"away soon", "away takes a number of seconds"},
      {"", "empty command"},
      {"tap 540 10", "tap takes X Y inside the 540x960 window"},
      {"tap -1 10", "tap takes X Y inside the 540x960 window"},
      {"tap 10", "tap takes X Y inside the 540x960 window"},
      {"hold 10 10", "hold takes X Y inside the 540x960 window and a number of seconds"},
      {"drag 10 10 20 2000 1", "drag takes X1 Y1 X2 Y2 inside the 540x960 window and a number of seconds"},
      {"wheel up", "wheel takes a number of steps"},
      {"key", "key takes a key name, such as space or escape"},
      {"look Nowhere", "there is no active object at \"Nowhere\""},
      {"shot out.png", "shot needs --render"},
  };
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
  // The command also runs one frame after the jump, so the calendar moves by 3600 seconds plus
  // that frame, while game time moves by less than 0.1.
  EXPECT_NEAR(driver.clock().CalendarSeconds() - before, 3600 + Driver::kFrame, 1e-6);
  EXPECT_LT(driver.session().engine().time().time - gameBefore, 0.1);
}

TEST_F(DriverTest, AnEmptyFolderIsCreatedAndASecondGameOnItIsRefused) {
  Driver first({.dataDir = folder});
  EXPECT_TRUE(std::filesystem::exists(folder / "prefs.db"));
  EXPECT_THROW(Driver({.dataDir = folder}), FatalError);
  // Quitting lets go of the folder although the driver object still exists: later commands on it
  // fail, and a new driver can open the same save.
  EXPECT_EQ(first.Execute("quit")["ok"], true);
  EXPECT_EQ(first.Execute("stats")["ok"], false);
  Driver again({.dataDir = folder});
}

TEST_F(DriverTest, ScreenListsTheButtonAndATapThereClicksIt) {
  Driver driver(Scene());
  int clicks = 0;
  Find(driver, "Ui/Buy").Get<Button>()->onClick.Subscribe([&] { ++clicks; });

  const auto screen = driver.Execute("screen");
  ASSERT_EQ(screen["ok"], true);
  EXPECT_EQ(screen["panels"], nlohmann::json::array());
  EXPECT_EQ(screen["highlights"], nlohmann::json::array());
  ASSERT_EQ(screen["buttons"].size(), 1u);
  // The whole object is compared, so a field added to a button's entry must be added here too. The
  // button's centre, 480 units below the top, appears as y 240.
  EXPECT_EQ(screen["buttons"][0],
            (nlohmann::json{{"path", "Ui/Buy"}, {"x", 270}, {"y", 240}, {"text", "Buy"}, {"enabled", true}}));
  EXPECT_EQ(
      screen["texts"],
      (nlohmann::json{{{"path", "Ui/Buy/Label"}, {"text", "Buy"}, {"overflow", false}, {"missingGlyphs", 0}},
                      {{"path", "Ui/Tight/Label"},
                       {"text", "A label far too long for its little box"},
                       {"overflow", true},
                       {"missingGlyphs", 0}}}));

  EXPECT_EQ(driver.Execute("tap 270 240")["ok"], true);
  EXPECT_EQ(clicks, 1);
  // Beside the button, nothing is clicked; switched off, it is listed as such and a tap does nothing.
  EXPECT_EQ(driver.Execute("tap 30 240")["ok"], true);
  Find(driver, "Ui/Buy").Get<Button>()->SetInteractable(false);
  // The tap itself still succeeds, as "ok" speaks of the gesture and not of anything being
  // clicked; the unchanged count shows that the button ignored it.
  EXPECT_EQ(driver.Execute("tap 270 240")["ok"], true);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(driver.Execute("screen")["buttons"][0]["enabled"], false);
}

TEST_F(DriverTest, GesturesGoThroughTheGamesInputFrameByFrame) {
  Driver driver(Scene());
  auto& recorder = *Find(driver, "Ui").Get<InputRecorder>();
  driver.Execute("tap 10 10");
  EXPECT_EQ(recorder.phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));

  recorder.phases.clear();
  driver.Execute("hold 10 10 0.2");
  // 0.2 seconds are 6 frames: one Began and five Stationary, with the release on a seventh.
  EXPECT_EQ(recorder.phases,
            (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Stationary,
                                     TouchPhase::Stationary, TouchPhase::Stationary, TouchPhase::Stationary,
                                     TouchPhase::Ended}));

  // Key names are accepted in capitals, and one command gives both the press and the release.
  driver.Execute("key SPACE");
  EXPECT_EQ(recorder.spaceDowns, 1);
  EXPECT_EQ(recorder.spaceUps, 1);
}

TEST_F(DriverTest, ADragScrollsTheListUnderTheFinger) {
  Driver driver(Scene());
  const auto* scroll = Find(driver, "Ui/View").Get<ScrollRect>();
  auto& recorder = *Find(driver, "Ui").Get<InputRecorder>();
  EXPECT_EQ(driver.Execute("drag 270 800 270 600 0.5")["ok"], true);
  // 200 window pixels up is 400 canvas units at half the reference size.
  EXPECT_NEAR(scroll->content->anchoredPosition().y, 400, 0.5f);
  // Down, a move on each of 15 frames, then the release.
  ASSERT_EQ(recorder.phases.size(), 17u);
  EXPECT_EQ(recorder.phases[1], TouchPhase::Moved);
}

TEST_F(DriverTest, TargetsAreTheLotsCollidersAndLookCentresOne) {
  Driver driver(Scene());
  auto targets = driver.Execute("screen")["targets"];
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0]["path"], "World/Crate");
  EXPECT_EQ(targets[0]["layer"], "Default");
  EXPECT_EQ(targets[0]["tag"], "Stock");

  // Looking at the crate brings it to the middle of the 540 x 960 window, at (270, 480).
  EXPECT_EQ(driver.Execute("look World/Crate")["ok"], true);
  targets = driver.Execute("screen")["targets"];
  EXPECT_EQ(targets[0]["x"], 270);
  EXPECT_EQ(targets[0]["y"], 480);
  EXPECT_EQ(targets[0]["visible"], true);

  // Under a cover, neither the lot nor the button is in reach.
  Find(driver, "Ui").Find("Cover")->SetActive(true);
  driver.RunFrames(1);
  const auto covered = driver.Execute("screen");
  // A covered target stays in the list marked as not visible, whereas a covered button drops out
  // of the list altogether.
  EXPECT_EQ(covered["targets"][0]["visible"], false);
  EXPECT_EQ(covered["buttons"], nlohmann::json::array());
}

TEST_F(DriverTest, AShotDrawsTheSceneIntoAPicture) {
  Driver driver(Scene(/*render=*/true));
  const std::filesystem::path file = folder / "shot.png";
  // The crate starts off to the side of the view; looking at it brings it in.
  EXPECT_EQ(driver.Execute("look World/Crate")["ok"], true);
  const auto shot = driver.Execute("shot " + file.string());
  ASSERT_EQ(shot["ok"], true) << shot.dump();
  EXPECT_GT(shot["triangles"].get<int>(), 0);
  EXPECT_GT(shot["drawCalls"].get<int>(), 0);
  std::ifstream png(file, std::ios::binary);
  // Zeroed so that a missing or empty file fails the comparison instead of reading stray bytes. A
  // PNG begins with one non-text byte, which is why the comparison starts at the second.
  char magic[4] = {};
  png.read(magic, 4);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST_F(DriverTest, GetSetAndSkillReachTheGamesStateAndAChangeSurvivesARestart) {
  {
    // The inner block ends this driver before the next one opens the same folder; with both alive
    // the second would throw.
    Driver driver({.dataDir = folder, .scene = "Game"});
    driver.Execute("run 1");
    EXPECT_EQ(driver.Execute("get DCoins")["value"], 500.0);
    EXPECT_EQ(driver.Execute("set DCoins 1234.5")["value"], 1234.5);
    const auto skill = driver.Execute("skill StaffCountArea1");
    EXPECT_EQ(skill["ok"], true);
    for (const char* field : {"level", "value", "cost", "max"}) EXPECT_TRUE(skill.contains(field)) << field;
    const std::pair<const char*, const char*> refused[] = {
        {"get Nope", "no global bool, int, float or double is named \"Nope\""},
        {"set Diamonds 1.5", "\"Diamonds\" cannot be set to 1.5"},
        {"skill Nope", "no skill is named \"Nope\""}};
    for (const auto& [line, error] : refused) EXPECT_EQ(driver.Execute(line)["error"], error) << line;
    // Refused commands are answers, not faults of the game, so the count stays at 0.
    EXPECT_EQ(driver.Execute("stats")["faults"], 0);
  }
  Driver again({.dataDir = folder, .scene = "Game"});
  again.Execute("run 1");
  EXPECT_EQ(again.Execute("get DCoins")["value"], 1234.5);
}

// Every text the player sees on the main page and in settings is found in the language file, and the
// driver sees the settings panel open.
TEST_F(DriverTest, TheGameShowsNoMissingTexts) {
  // Past the tutorials, whose steps would mask the settings button.
  Driver driver({.dataDir = folder, .scene = "Splash", .skipTutorials = true});
  driver.Execute("run 3");
  // Gathers the offending texts rather than counting them, so a failure prints which ones lack an
  // entry.
  const auto missing = [&] {
    std::vector<std::string> found;
    const auto screen = driver.Execute("screen");
    for (const auto& text : screen["texts"]) {
      const std::string shown = text["text"];
      if (shown.find("[NoDefine]") != std::string::npos) found.push_back(shown);
    }
    return found;
  };
  EXPECT_EQ(missing(), std::vector<std::string>{});
  // Held as a copy, because the iterator found below points into it and the answer it came from is
  // a temporary.
  const auto buttons = driver.Execute("screen")["buttons"];
  const auto settings = std::find_if(buttons.begin(), buttons.end(), [](const auto& button) {
    return button["path"].template get<std::string>().ends_with("SettingButton");
  });
  ASSERT_NE(settings, buttons.end());
  driver.Execute(fmt::format("tap {} {}", (*settings)["x"].get<int>(), (*settings)["y"].get<int>()));
  driver.Execute("run 1");
  EXPECT_EQ(missing(), std::vector<std::string>{});
  EXPECT_EQ(driver.Execute("screen")["panels"], nlohmann::json::array({"SettingPanel"}));
  EXPECT_EQ(driver.Execute("open Nope")["error"], "no panel is named \"Nope\"");
}

TEST(ParseUtcTime, ReadsTheDriversForm) {
  EXPECT_EQ(ParseUtcTime("2027-01-04T09:00:00"), 1799053200.0);
  // The whole form is required: a date without a time is refused, and so is a trailing Z, though
  // the time is read as UTC.
  EXPECT_EQ(ParseUtcTime("2027-01-04"), std::nullopt);
  EXPECT_EQ(ParseUtcTime("2027-01-04T09:00:00Z"), std::nullopt);
}

}  // namespace
}  // namespace tarnbury
