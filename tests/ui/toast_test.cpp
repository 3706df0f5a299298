/*
 * Registers a minimal toast template and follows toasts from showing to reuse. Toast::Show reaches
 * a manager on the canvas, which builds toasts from the template and keeps finished ones inactive
 * for later messages.
 */
#include "ui/widgets/toast.h"

#include <gtest/gtest.h>

#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "ui_fixture.h"

namespace tarnbury {
namespace {

Object& BuildTestToast(Builder& b) {
  Object& root = b.Root("Toast");
  root.Add<RectTransform>();
  root.Add<Image>();
  auto& toast = root.Add<Toast>();
  toast.alphas = {1};
  toast.alphaDurations = {1.5f};
  toast.scales = {1.2f, 1, 1};
  toast.scaleDurations = {2, 2, 2};
  AddUiChild(root, "Text").Add<Text>();
  return root;
}

TARNBURY_TEMPLATE("Toast", BuildTestToast);

using ToastTest = testing::UiTest;

TEST_F(ToastTest, LivesAsLongAsItsAlphaStepsAndIsThenReused) {
  Toast::Show("Hello");
  ToastManager* manager = ToastManager::GetInstance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->object().name(), "Canvas");
  Object* first = manager->object().Find("Toast");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Find("Text")->Get<Text>()->text(), "Hello");

  Toast::Show("Again");
  // The first toast is still up, so the second message gets an object of its own.
  EXPECT_EQ(engine.FindAllByType<Toast>().size(), 2u);
  // Just short of the 1.5 s alpha step; the next 0.2 s carry both toasts past it.
  Run(1.4);
  EXPECT_TRUE(first->activeSelf());
  Run(0.2);
  // The scale steps (six seconds) are cut short with the alpha's end.
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(engine.FindAllByType<Toast>().empty());

  const float restScale = first->transform().localScale().x;
  Run(2);
  // An unchanged scale shows that no animation goes on running on the hidden toast.
  EXPECT_EQ(first->transform().localScale().x, restScale);
  Toast::Show("Third");
  EXPECT_EQ(engine.FindAllByType<Toast>().size(), 1u);
  // Counting inactive ones there are still two, so the third message took a used object instead of
  // building another.
  EXPECT_EQ(manager->object().GetAllInChildren<Toast>(true).size(), 2u);
}

}  // namespace
}  // namespace tarnbury
