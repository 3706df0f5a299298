/*
 * Checks how number labels turn values into text: sign, format string, localized format and
 * clamped progress. Some labels are given values directly, while one follows the "Coins" property
 * through an observer component on the same object. That one needs frames to run, because it eases
 * towards a changed value.
 */
#include "ui/widgets/number_text.h"

#include <gtest/gtest.h>

#include "core/properties/typed_properties.h"
#include "engine/widgets/text.h"
#include "ui_fixture.h"

namespace tarnbury {
namespace {

using NumberTextTest = testing::UiTest;

TEST_F(NumberTextTest, PositiveSymbolOnlyAboveZero) {
  Object& o = AddUiChild(*safeArea, "Label");
  Text& text = o.Add<Text>();
  auto& label = o.Add<BigNumberText>();
  label.displayPositiveSymbol = true;
  label.format = "{0} coins";
  // The plus sign is added only above zero: 1500 gives "+1.5K", 0 stays bare, and -2000 brings its
  // own minus sign. The format is then filled with the signed number.
  for (auto [value, shown] : {std::pair{1500.0, "+1.5K coins"}, {0.0, "0 coins"}, {-2000.0, "-2.0K coins"}}) {
    label.SetValue(value);
    EXPECT_EQ(text.text(), shown);
  }
}

TEST_F(NumberTextTest, MissingFormatKeyGivesTheLocalizersText) {
  // Echoes the key with a placeholder, so "Nope" becomes the format "#Nope {0}" and the value 7 is
  // put into it.
  Ui().localize = [](std::string_view key) { return "#" + std::string(key) + " {0}"; };
  Object& o = AddUiChild(*safeArea, "Label");
  o.SetActive(false);
  Text& text = o.Add<Text>();
  auto& label = o.Add<IntText>();
  label.formatKey = "Nope";
  o.SetActive(true);
  label.SetValue(7);
  EXPECT_EQ(text.text(), "#Nope 7");
}

TEST_F(NumberTextTest, ObservedCounterStartsOnItsValueAndEasesToChanges) {
  auto coins = MakeProperty<DoubleObservableProperty>(0.0, "Coins", true);
  Object& o = AddUiChild(*safeArea, "Coins");
  o.SetActive(false);
  Text& text = o.Add<Text>();
  o.Add<BigNumberText>();
  o.Add<ObserverBigNumberText>().observableName = "Coins";
  o.SetActive(true);
  // The first value appears at once, with no easing from some other number.
  EXPECT_EQ(text.text(), "0");

  coins->SetValue(1'000'000);
  Frame();
  const std::string first = text.text();
  // After one frame the text is somewhere between the old value and the new one, so it must match
  // neither.
  EXPECT_NE(first, "0");
  EXPECT_NE(first, "1.0M");
  Run(2);
  EXPECT_EQ(text.text(), "1.0M");
}

TEST_F(NumberTextTest, ProgressShowsValueAndMaximum) {
  Object& o = AddUiChild(*safeArea, "Progress");
  Text& text = o.Add<Text>();
  auto& progress = o.Add<ProgressText>();
  progress.format = "{0:F0}/{1:F0}";
  progress.SetProgress(14, 10);
  // The value is held to the maximum: 14 of 10 shows as 10 and the progress stops at 1.
  EXPECT_EQ(text.text(), "10/10");
  EXPECT_FLOAT_EQ(progress.progress(), 1);
}

}  // namespace
}  // namespace tarnbury
