/*
 * Drives a button, a toggle group, a slider and an input field with simulated pointer and key
 * events, then checks their state, callbacks and looks. Panels are placed relative to the canvas
 * centre, which the events address as (540, 960), with y growing upwards. Events take effect
 * inside the call that sends them, so most checks need no frame; the canvas group case steps one
 * before reading the tint.
 */
#include <gtest/gtest.h>

#include "engine/widgets/input_field.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "ui_fixture.h"

namespace tarnbury {
namespace {

using testing::kFrame;
using testing::UiTest;

class Controls : public UiTest {
 protected:
  void Tap(Vec2 at) {
    events.PointerDown(0, at);
    events.PointerUp(0, at);
  }
};

TEST_F(Controls, ButtonsSquashWhilePressedAndGreyWhenDisabled) {
  Object& object = Panel(root(), "Buy", {0, 0}, {200, 100});
  auto& button = object.Add<Button>();
  int clicks = 0;
  button.onClick.Subscribe([&] { ++clicks; });
  events.PointerDown(0, {540, 960});
  EXPECT_EQ(button.state(), Selectable::State::Pressed);
  EXPECT_LT(object.transform().localScale().y, 1);
  EXPECT_EQ(object.Get<Image>()->tint(), button.colors.pressed);
  events.PointerUp(0, {540, 960});
  EXPECT_EQ(object.transform().localScale(), Vec3(1));
  EXPECT_EQ(clicks, 1);
  // A tap on the very edge still clicks, though the squashed button no longer reaches there.
  Tap({540, 960 + 49});
  // The panel reaches 50 above its centre, so 49 is inside at full scale but outside once the
  // scale drops below 0.98.
  EXPECT_EQ(clicks, 2);

  // A group above that turns controls off greys them within the frame, and they do not click.
  auto& group = object.Add<CanvasGroup>();
  group.interactable = false;
  engine.Step(kFrame);
  EXPECT_EQ(object.Get<Image>()->tint(), button.colors.disabled);
  Tap({540, 960});
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(object.transform().localScale(), Vec3(1));
}

TEST_F(Controls, AToggleGroupKeepsOneOn) {
  auto& group = root().Add<ToggleGroup>();
  Toggle* tabs[3];
  std::vector<std::pair<int, bool>> changes;
  for (int i = 0; i < 3; ++i) {
    tabs[i] = &Panel(root(), "Tab" + std::to_string(i), {-200.f + 200 * i, 0}, {150, 100}).Add<Toggle>();
    // The starting state is set before the subscription, so the list records only what the taps
    // change.
    tabs[i]->SetIsOn(i == 0);
    tabs[i]->SetGroup(&group);
    tabs[i]->onValueChanged.Subscribe([&changes, i](bool on) { changes.push_back({i, on}); });
  }
  Tap({740, 960});
  EXPECT_TRUE(tabs[2]->isOn());
  EXPECT_FALSE(tabs[0]->isOn());
  // The order counts: the old tab reports off before the new one reports on.
  EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {2, true}}));
  // The one that is on stays on when tapped again, unless the group allows none.
  Tap({740, 960});
  EXPECT_TRUE(tabs[2]->isOn());
  group.allowSwitchOff = true;
  Tap({740, 960});
  EXPECT_FALSE(group.AnyOn());
}

TEST_F(Controls, ASliderFollowsPressAndDragInWholeNumbers) {
  Object& object = Panel(root(), "Volume", {0, 0}, {400, 50});
  Object& fill = AddUiChild(object, "Fill");
  RectOf(fill).Stretch();
  auto& slider = object.Add<Slider>();
  slider.fillRect = RectOf(fill);
  slider.maxValue = 10;
  slider.wholeNumbers = true;
  std::vector<float> values;
  slider.onValueChanged.Subscribe([&](float value) { values.push_back(value); });
  // The track runs from x 340 to 740, so this press is 130 / 400 = 0.325 along it; times 10 that
  // is 3.25, which rounds to 3.
  events.PointerDown(0, {540 - 200 + 130, 960});
  EXPECT_EQ(slider.value(), 3.f);
  // 50 beyond the right end, where the value stops at the maximum.
  events.PointerMove(0, {540 + 200 + 50, 960});
  EXPECT_EQ(slider.value(), 10.f);
  events.PointerUp(0, {540 + 200 + 50, 960});
  EXPECT_EQ(values, (std::vector<float>{3, 10}));
  EXPECT_NEAR(RectOf(fill).rect().width, 400, 0.01f);
  slider.SetValue(1.6f);
  EXPECT_EQ(slider.value(), 2.f);
  // 1.6 rounds to 2, and 2 / 10 of the 400 width is 80.
  EXPECT_NEAR(RectOf(fill).rect().width, 80, 0.01f);
}

TEST_F(Controls, AnInputFieldTakesTypedTextWhileFocused) {
  Object& object = Panel(root(), "Count", {0, 0}, {400, 100});
  Object& shown = AddUiChild(object, "Text");
  RectOf(shown).Stretch();
  auto& field = object.Add<InputField>();
  field.textComponent = shown.Add<Text>();
  field.contentType = InputField::Content::Integer;
  field.characterLimit = 4;
  std::string ended;
  field.onEndEdit.Subscribe([&](const std::string& text) { ended = text; });

  events.TypeText("12");
  EXPECT_EQ(field.text(), "");
  Tap({540, 960});
  EXPECT_TRUE(field.focused());
  // The literal is split because a hex escape would otherwise swallow the digits after it. The
  // letter and the stray byte are dropped, and the limit of four then stops the text after "-123".
  events.TypeText(
      "-1a2\xff"
      "345");
  EXPECT_EQ(field.text(), "-123");
  // The caret moves from the end to between 2 and 3, so Backspace removes the 2.
  events.PressKey(TextKey::Left);
  events.PressKey(TextKey::Backspace);
  EXPECT_EQ(field.text(), "-13");
  EXPECT_EQ(shown.Get<Text>()->text(), "-13");
  // Tapping elsewhere ends the edit.
  Tap({10, 10});
  EXPECT_FALSE(field.focused());
  EXPECT_EQ(ended, "-13");
}

}  // namespace
}  // namespace tarnbury
