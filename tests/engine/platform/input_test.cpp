/*
 * Events are put into Input, the engine steps one frame, and a component in that engine writes
 * down the touches it sees in its Update. The tests compare that text, or ask Input directly
 * between frames, where an injected event already counts. Presses, releases and pinches last until
 * the next frame has run, while held keys and axes stay.
 */
#include "engine/platform/input.h"

#include <gtest/gtest.h>

namespace tarnbury {
namespace {

// Writes down, each frame, the phase and position of every touch it sees.
class TouchWatcher : public Component {
 public:
  // One entry for each frame, empty when no touch was seen.
  std::vector<std::string> frames;

 protected:
  void Update() override {
    // Indexed by the value of the phase, so the order has to match TouchPhase.
    static constexpr const char* kPhases[] = {"began", "moved", "stationary", "ended", "canceled"};
    std::string seen;
    for (const Touch& touch : engine().Service<Input>().touches()) {
      seen += fmt::format("{}{}:{}@{},{}", seen.empty() ? "" : " ", touch.id,
                          kPhases[static_cast<int>(touch.phase)], touch.position.x, touch.position.y);
    }
    frames.push_back(seen);
  }

 private:
  static Engine& engine() { return Engine::Current(); }
};

class InputTest : public testing::Test {
 protected:
  // The watcher belongs to an object of the engine; the fixture only keeps a reference to read its
  // notes.
  InputTest() : watcher(engine.CreateObject("Watcher").Add<TouchWatcher>()) {}

  // Runs a frame after injecting `events`, and returns what the frame saw.
  std::string Frame(std::vector<InputEvent> events = {}) {
    for (const InputEvent& event : events) input.Inject(event);
    engine.Step(1.0 / 30);
    // The entry that this step has just added.
    return watcher.frames.back();
  }

  // The order of these members matters: the engine uses the clock, and input and watcher refer
  // into the engine, so each is built after what it needs.
  ManualClock clock;
  Engine engine{&clock};
  Input& input = engine.Service<Input>();
  TouchWatcher& watcher;
};

TEST_F(InputTest, TouchGoesThroughItsPhasesOnePerFrame) {
  using enum PointerAction;
  EXPECT_EQ(Frame({TouchEvent{1, Down, {10, 20}}}), "1:began@10,20");
  EXPECT_EQ(Frame(), "1:stationary@10,20");
  input.Inject(TouchEvent{1, Move, {15, 20}});
  input.Inject(TouchEvent{1, Move, {18, 24}});
  // Moves between two frames add up: from 10,20 to 18,24 is 8,4, not the 3,4 of the last move
  // alone.
  EXPECT_EQ(input.FindTouch(1)->deltaPosition, Vec2(8, 4));
  EXPECT_EQ(Frame(), "1:moved@18,24");
  EXPECT_EQ(Frame({TouchEvent{2, Down, {50, 60}}, TouchEvent{1, Up, {18, 24}}}),
            "1:ended@18,24 2:began@50,60");
  // Touch 1 is gone, as an ended touch is seen for one frame only.
  EXPECT_EQ(Frame({TouchEvent{2, Cancel, {50, 60}}}), "2:canceled@50,60");
  EXPECT_EQ(Frame(), "");
}

TEST_F(InputTest, TapWithinOneFrameIsStillSeen) {
  using enum PointerAction;
  // Down, up, down and up again between two frames: two whole taps, one frame for each phase.
  EXPECT_EQ(Frame({TouchEvent{3, Down, {1, 2}}, TouchEvent{3, Up, {1, 2}}, TouchEvent{3, Down, {5, 6}},
                   TouchEvent{3, Up, {5, 6}}}),
            "3:began@1,2");
  // Nothing more is injected; the phases still owed come out one a frame, and the second tap with
  // the same id waits for the first to end.
  EXPECT_EQ(Frame(), "3:ended@1,2");
  EXPECT_EQ(Frame(), "3:began@5,6");
  EXPECT_EQ(Frame(), "3:ended@5,6");
  EXPECT_EQ(Frame(), "");
}

TEST_F(InputTest, MouseIsTouchZeroAndTheWheelPinches) {
  // Moving the mouse and pressing the right button make no touch; the left button does.
  EXPECT_EQ(Frame({MouseMoveEvent{{5, 5}}, MouseButtonEvent{MouseButton::Right, true, {5, 5}}}), "");
  EXPECT_TRUE(input.GetMouseButton(MouseButton::Right));
  input.Inject(MouseButtonEvent{MouseButton::Left, true, {7, 8}});
  EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
  EXPECT_EQ(Frame(), "0:began@7,8");
  EXPECT_EQ(Frame({MouseMoveEvent{{9, 8}}}), "0:moved@9,8");
  EXPECT_FALSE(input.GetMouseButtonDown(MouseButton::Left));
  input.Inject(MouseButtonEvent{MouseButton::Left, false, {9, 8}});
  EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Left));
  EXPECT_EQ(Frame(), "0:ended@9,8");
  EXPECT_EQ(input.mousePosition(), Vec2(9, 8));

  input.Inject(WheelEvent{2});
  input.Inject(PinchEvent{-10});
  // Wheel steps and pinches within a frame are added up in one unit.
  EXPECT_EQ(input.pinchDelta(), 2 * Input::kPinchPerWheelStep - 10);
  Frame();
  EXPECT_EQ(input.pinchDelta(), 0);
}

TEST_F(InputTest, KeysAreHeldPressedAndReleasedByName) {
  Frame({KeyEvent{"space", true}});
  EXPECT_TRUE(input.GetKey("space"));
  EXPECT_FALSE(input.GetKeyDown("space")) << "pressed belongs to the frame that ran";
  input.Inject(KeyEvent{"a", true});
  input.Inject(KeyEvent{"a", false});
  input.Inject(KeyEvent{"space", false});
  // A key pressed and released between two frames counts as both, though it is no longer held.
  EXPECT_TRUE(input.GetKeyDown("a") && input.GetKeyUp("a") && !input.GetKey("a"));
  EXPECT_TRUE(input.GetKeyUp("space"));
  Frame();
  EXPECT_FALSE(input.GetKeyUp("space") || input.GetKeyDown("a"));
}

TEST_F(InputTest, PauseLetsGoOfEverythingHeld) {
  Frame({TouchEvent{1, PointerAction::Down, {1, 1}}, KeyEvent{"w", true}});
  engine.SendPause(true);
  // The cancel shows at once, and the first frame after the pause still gets to see it.
  EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Canceled);
  EXPECT_FALSE(input.GetKey("w"));
  EXPECT_TRUE(input.GetKeyUp("w"));
  engine.SendPause(false);
  EXPECT_EQ(Frame(), "1:canceled@1,1");
  EXPECT_EQ(Frame(), "");
}

TEST_F(InputTest, AxesAreSetAndRead) {
  // An axis that was never set reads as zero.
  EXPECT_EQ(input.GetAxis("Horizontal"), 0);
  input.SetAxis("Horizontal", -0.5f);
  Frame();
  EXPECT_EQ(input.GetAxis("Horizontal"), -0.5f);
}

}  // namespace
}  // namespace tarnbury
