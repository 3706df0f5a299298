#include "ui/widgets/toast.h"

#include <gtest/gtest.h>

#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "ui_fixture.h"

namespace tarnbury {
namespace {

// The game's own toast: its alpha steps last 2.1 s, its position step as long, its scale steps less.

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
  EXPECT_EQ(engine.FindAllByType<Toast>().size(), 2u);
  Run(2.0);
  EXPECT_TRUE(first->activeSelf());
  Run(0.2);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(engine.FindAllByType<Toast>().empty());

  const float restScale = first->transform().localScale().x;
  Run(2);
  EXPECT_EQ(first->transform().localScale().x, restScale);
  Toast::Show("Third");
  EXPECT_EQ(engine.FindAllByType<Toast>().size(), 1u);
  EXPECT_EQ(manager->object().GetAllInChildren<Toast>(true).size(), 2u);
}

}  // namespace
}  // namespace tarnbury
