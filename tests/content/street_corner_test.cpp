// The street corner as a player meets it: its cars fit the budget and drive, its passer-by walks there and
// back round the flower bed, and its round button opens and closes the showroom.
#include <gtest/gtest.h>

#include "content/models/car_model.h"
#include "content/panels/showroom_panel.h"
#include "content/scenes/street_life.h"
#include "engine/motion/animator.h"
#include "engine/navigation/nav_agent.h"
#include "engine/platform/input_event.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/ui_events.h"

namespace tarnbury {
namespace {

constexpr double kFrame = 1.0 / 30;

// Every look is held to the same triangle and width limits, so a stripe, a taller cabin or a
// spoiler must fit within them too. Length follows the look closely: 8.2 allows 8.15 to 8.25.
TEST(CarModel, EveryLookFitsTheBudgetAndTheSize) {
  const CarLook looks[] = {{.paint = kWhite},
                           {.paint = kWhite, .length = 8.2f, .stripe = true},
                           {.paint = kWhite, .length = 9, .cabinHeight = 1.4f, .spoiler = true}};
  for (const CarLook& look : looks) {
    const Mesh mesh = BuildCarMesh(look);
    SCOPED_TRACE(look.length);
    EXPECT_GE(mesh.triangleCount(), 300);
    EXPECT_LE(mesh.triangleCount(), 600);
    EXPECT_NEAR(mesh.bounds().size.x, 4.1f, 0.25f);
    EXPECT_NEAR(mesh.bounds().size.z, look.length, 0.05f);
    EXPECT_NEAR(mesh.bounds().min().y, 0, 0.01f);
  }
}

class StreetCorner : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.LoadScene("StreetCorner");
    engine.Step(0);
  }

  void Run(double seconds) {
    // Steps whole frames until their sum reaches `seconds`, rounding up: Run(0.05) steps two
    // frames, as 0.033 is still short of it.
    for (double t = 0; t < seconds; t += kFrame) engine.Step(kFrame);
  }

  // A tap where a player sees `path`'s control, as the window delivers it.
  bool Tap(std::string_view suffix) {
    // Picks the first reachable control whose path ends in `suffix` and returns false when there
    // is none, so a covered control fails the caller's ASSERT_TRUE instead of being pressed.
    UiEvents& ui = engine.Service<UiEvents>();
    for (const ReachableControl& control : ui.ReachableControls()) {
      if (!control.path.ends_with(suffix)) continue;
      const Vec2 at = FromTopLeft(control.center, ui.screen().windowSize.y);
      ui.PointerDown(0, at);
      // Press and release fall in separate frames, and the frame after the release lets the tap
      // take effect before the caller looks.
      engine.Step(kFrame);
      ui.PointerUp(0, at);
      engine.Step(kFrame);
      return true;
    }
    return false;
  }

  Engine engine;
};

TEST_F(StreetCorner, CarsDriveRoundTheRoad) {
  std::vector<Object*> cars;
  for (Object* root : engine.FindByPath("World")->children()) {
    if (root->name().starts_with("StreetCar")) cars.push_back(root);
  }
  ASSERT_EQ(cars.size(), 2u);
  const Vec3 start = cars[0]->transform().position();
  Run(2);
  const Vec3 later = cars[0]->transform().position();
  // More than 10 units in a straight line within two seconds, so an average above 5 units a
  // second.
  EXPECT_GT(glm::length(later - start), 10);
  // On the road, in a lane, whichever way it goes.
  for (Object* car : cars) EXPECT_LE(std::abs(car->transform().position().z), 6);
  EXPECT_GT(glm::length(cars[0]->transform().position() - cars[1]->transform().position()), 20);
}

TEST_F(StreetCorner, ThePasserByWalksThereAndBackRoundTheFlowerBed) {
  Object* walker = engine.FindByPath("World/Stroller");
  ASSERT_NE(walker, nullptr);
  auto* agent = walker->Get<NavAgent>();
  auto* animator = walker->Get<Animator>();
  const Stroller& stroller = *walker->Get<Stroller>();
  const auto flat = [](Vec3 p) { return Vec2{p.x, p.z}; };
  // Height is left out, so the spot and the walker may differ in y; within half a unit counts as
  // arrived.
  const auto near = [&](Vec3 spot) {
    return glm::length(flat(walker->transform().position()) - flat(spot)) < 0.5f;
  };
  Run(1);
  ASSERT_TRUE(agent->isOnNavMesh());
  EXPECT_TRUE(animator->IsInState("Walk"));
  // The straight line between the spots runs through the bed: the way bends round it.
  bool bent = false, reached = false, cameBack = false, stood = false;
  // Stops at the return or after 40 seconds, so a stuck walker fails the checks below instead of
  // looping for ever. The return is looked for only once the far spot was reached; being near
  // `from` before that does not count.
  for (double t = 0; t < 40 && !cameBack; t += kFrame) {
    engine.Step(kFrame);
    bent |= agent->pathCorners().size() >= 2;
    if (!reached) {
      reached = near(stroller.to);
    } else {
      cameBack = near(stroller.from);
    }
    // Idle counts only between arrival and return, so standing still at any other time cannot
    // satisfy it.
    stood |= reached && !cameBack && animator->IsInState("Idle");
  }
  EXPECT_TRUE(bent);
  EXPECT_TRUE(reached);
  EXPECT_TRUE(stood) << "it rests at the far spot";
  EXPECT_TRUE(cameBack);
}

TEST_F(StreetCorner, TheRoundButtonOpensTheShowroomAndItsCloseButtonShutsIt) {
  Object* hud = engine.FindByPath("Interface/StreetHud");
  ASSERT_NE(hud, nullptr);
  auto* panel = hud->Get<ShowroomPanel>();
  Object& sheet = *panel->sheet;
  EXPECT_FALSE(sheet.activeSelf());
  EXPECT_EQ(hud->layer(), kUiLayer);

  ASSERT_TRUE(Tap("ShowroomButton/Face"));
  EXPECT_TRUE(panel->isOpen());
  EXPECT_TRUE(sheet.activeSelf());
  // The extra 0.2 seconds lets the opening finish before positions and reachability are read.
  Run(ShowroomPanel::kOpenSeconds + 0.2);
  // Resting on screen, with its list reachable and the lot's button covered by the backdrop.
  EXPECT_GE(panel->card->anchoredPosition().y, 0);
  // Counts texts under Rows, not rows: a row with two texts adds two.
  int rows = 0;
  bool buttonReachable = false;
  for (const ReachableControl& control : engine.Service<UiEvents>().ReachableControls()) {
    buttonReachable |= control.path.ends_with("ShowroomButton/Face");
  }
  for (const ShownText& text : engine.Service<UiEvents>().ShownTexts())
    rows += text.path.find("/Rows/") != std::string::npos;
  EXPECT_FALSE(buttonReachable);
  EXPECT_GT(rows, 4);

  ASSERT_TRUE(Tap("Close/Face"));
  // On closing, the sheet is checked only after the closing time, whereas on opening it is active
  // right after the tap. The last tap then shows that the round button can be reached again.
  Run(ShowroomPanel::kCloseSeconds + 0.2);
  EXPECT_FALSE(panel->isOpen());
  EXPECT_FALSE(sheet.activeSelf());
  ASSERT_TRUE(Tap("ShowroomButton/Face"));
  EXPECT_TRUE(sheet.activeSelf());
}

}  // namespace
}  // namespace tarnbury
