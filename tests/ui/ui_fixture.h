// A fresh game for interface tests: the core's clean state, an interface root with a panel controller, and
// hooks that record the sounds and analytics the interface asks for.
#pragma once

#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "ui/panels/panel_controller.h"
#include "ui/ui_hooks.h"

namespace tarnbury::testing {

class UiTest : public CoreTest {
 protected:
  static constexpr double kFrame = 1.0 / 30;

  void SetUp() override {
    CoreTest::SetUp();
    // Clears hooks left from elsewhere before the recording ones go in; they capture this, so
    // TearDown resets them too.
    ResetUiHooks();
    Ui().playSound = [this](std::string_view sound, float) { sounds.emplace_back(sound); };
    Ui().socialReady = [] { return true; };
    Ui().logEvent = [this](std::string_view name, std::string_view key, int value) {
      // Joined as name/key/value, for example SettingPanel/Open/1.
      events.push_back(std::string(name) + "/" + std::string(key) + "/" + std::to_string(value));
    };
    Ui().clickButton = [this](std::string_view button, std::string_view where) {
      // The place comes first, the reverse of the parameter order.
      clicks.push_back(std::string(where) + "/" + std::string(button));
    };
    Object& canvasObject = engine.CreateObject("Canvas");
    MakeCanvas(canvasObject);
    safeArea = &AddUiChild(canvasObject, "SafeArea");
    RectOf(*safeArea).Stretch();
    controller = &safeArea->Add<PanelController>();
  }
  void TearDown() override {
    ResetUiHooks();
    CoreTest::TearDown();
  }
  void Run(double seconds) {
    // Rounds up to whole frames: 0.25 s runs 8. The small slack keeps rounding in the summed steps
    // from adding one, so 1 s stays at 30.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) Frame();
  }
  void Frame() {
    // The clock moves first, so code that reads it during the step sees the new time.
    clock.Advance(kFrame);
    engine.Step(kFrame);
  }

  // Borrowed pointers: the scene owns both objects.
  Object* safeArea = nullptr;
  PanelController* controller = nullptr;
  std::vector<std::string> sounds;
  std::vector<std::string> events;
  std::vector<std::string> clicks;
};

}  // namespace tarnbury::testing
