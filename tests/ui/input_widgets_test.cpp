/*
 * Drives tab toggles and a text field bound to a named property through the shared UI fixture. The
 * tab test builds two toggles in one group and follows which page is active. The field test passes
 * text both ways between an input field and the "PlayerName" property, which the components share
 * only by name.
 */
#include "ui/widgets/input_widgets.h"

#include <gtest/gtest.h>

#include "core/properties/typed_properties.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui_fixture.h"

namespace tarnbury {
namespace {

using InputWidgetsTest = testing::UiTest;

TEST_F(InputWidgetsTest, TabsShowTheirPagesAndCannotBeTappedOff) {
  ToggleGroup& group = safeArea->Add<ToggleGroup>();
  const auto tab = [&](const char* name, Object& page, bool on) -> Toggle& {
    Object& o = AddUiChild(*safeArea, name);
    o.Add<Image>();
    Toggle& toggle = o.Add<Toggle>();
    toggle.SetGroup(&group);
    // The state is set before TabToggle exists, so the pages come into line with it during the
    // first Frame.
    toggle.SetIsOn(on, false);
    o.Add<TabToggle>().contents = {page};
    return toggle;
  };
  Object& pageA = AddUiChild(*safeArea, "PageA");
  Object& pageB = AddUiChild(*safeArea, "PageB");
  Toggle& a = tab("TabA", pageA, true);
  Toggle& b = tab("TabB", pageB, false);
  Frame();
  EXPECT_TRUE(pageA.activeSelf());
  EXPECT_FALSE(pageB.activeSelf());
  // The tab that is on refuses input, which is what keeps a tap from switching it off.
  EXPECT_FALSE(a.interactable());
  b.SetIsOn(true);
  EXPECT_FALSE(a.isOn());
  EXPECT_FALSE(pageA.activeSelf());
  EXPECT_TRUE(pageB.activeSelf());
  EXPECT_TRUE(a.interactable());
}

TEST_F(InputWidgetsTest, FieldFollowsItsTextAndWritesBackInOneCase) {
  auto name = MakeProperty<StringObservableProperty>(std::string("Ann"), "PlayerName", true);
  Object& o = AddUiChild(*safeArea, "Name");
  // Kept inactive until the observer has its name, since the field must show "Ann" as soon as the
  // object is activated.
  o.SetActive(false);
  InputField& field = o.Add<InputField>();
  field.textComponent = AddUiChild(o, "Text").Add<Text>();
  o.Add<UpperCaseInput>();
  o.Add<ObserverInputField>().observableName = "PlayerName";
  o.SetActive(true);
  EXPECT_EQ(field.text(), "Ann");
  field.Focus();
  field.SetText("");
  field.OnTextInput("bob é");
  // Only the ASCII letters change case: "bob" becomes "BOB" while "é" stays as typed.
  EXPECT_EQ(field.text(), "BOB é");
  // Typing alone leaves the property as it was; EndEdit writes it back.
  EXPECT_EQ(name->Value(), "Ann");
  field.EndEdit();
  EXPECT_EQ(name->Value(), "BOB é");
  name->SetValue("Cy");
  EXPECT_EQ(field.text(), "Cy");
}

}  // namespace
}  // namespace tarnbury
