// The car photo's turntable: a model shown spins two turns a minute, a path with no model leaves the stage as
// it was, and a drag turns the model under the finger, the spin resuming once it is let go.
#include "areas/display_stage.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/input.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/ui_model.h"
#include "ui/ui_fixture.h"

namespace tarnbury {
namespace {

constexpr const char* kModelPath = "Tests/StageModel";

Object& BuildStageModel(Builder& b) {
  Object& root = b.Root("StageModel");
  MeshBuilder mesh;
  mesh.Box({0, 1, 0}, {4, 2, 8});
  root.AddChild("Body").Add<MeshRenderer>(std::make_shared<Mesh>(mesh.Build()), Material::Lit());
  return root;
}
TARNBURY_TEMPLATE(kModelPath, BuildStageModel);

// The turn of the container about the vertical, in degrees from 0 to 360.
float Heading(const Object& container) {
  const Vec3 front = container.transform().rotation() * Vec3{0, 0, 1};
  const float degrees = glm::degrees(std::atan2(front.x, front.z));
  return degrees < 0 ? degrees + 360 : degrees;
}

class DisplayStageTest : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Object& stageObject = AddUiChild(*safeArea, "Stage");
    view = &stageObject.Add<UiModel>();
    stage = &stageObject.Add<DisplayStage>();
    stage->lockY = true;
    Frame();
  }
  void Touch(PointerAction action, Vec2 at) {
    engine.Service<Input>().Inject(TouchEvent{0, action, at});
    Frame();
  }
  Object& Container() { return *stage->container.TryGet(); }

  UiModel* view = nullptr;
  DisplayStage* stage = nullptr;
};

TEST_F(DisplayStageTest, AModelShownSpinsTwoTurnsAMinuteAndAMissingOneChangesNothing) {
  EXPECT_FALSE(stage->active());
  EXPECT_FALSE(view->enabled());
  // Nothing to show: the stage stays as it was, switched off.
  stage->Display("Cars/NoSuchModel", 0);
  EXPECT_FALSE(stage->active());

  stage->Display(kModelPath, 1001);
  Object* shown = stage->shownModel();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(stage->active());
  EXPECT_TRUE(view->enabled());
  EXPECT_EQ(view->model.TryGet(), &Container());
  EXPECT_EQ(shown->parent(), &Container());
  EXPECT_NEAR(Heading(Container()), 180, 0.01);
  Run(3);
  // 720 degrees in 60 seconds: 12 a second.
  EXPECT_NEAR(Heading(Container()), 180 + 36, 0.6);

  // A path with no model keeps the model shown, where it was, and the spin going.
  const float before = Heading(Container());
  stage->Display("Cars/NoSuchModel", 0);
  EXPECT_EQ(stage->shownModel(), shown);
  EXPECT_TRUE(stage->active());
  EXPECT_NEAR(Heading(Container()), before, 0.01);
  EXPECT_TRUE(stage->spinning());
}

TEST_F(DisplayStageTest, ADragTurnsTheModelAndLettingGoSpinsItAgain) {
  stage->Display(kModelPath, 1001);
  Touch(PointerAction::Down, {200, 400});
  EXPECT_FALSE(stage->spinning()) << "the spin goes on under the finger";
  const float pressed = Heading(Container());
  // Sideways by 30 pixels a frame for ten frames: 30 x 2 x 1/30 = 2 degrees a frame about the vertical.
  for (int i = 1; i <= 10; ++i) Touch(PointerAction::Move, {200 + 30.f * i, 400 + 5.f * i});
  const float dragged = Heading(Container());
  float turned = std::fmod(pressed - dragged + 360, 360.f);
  if (turned > 180) turned -= 360;
  EXPECT_NEAR(std::abs(turned), 20, 2.5) << "from " << pressed << " to " << dragged;
  // The vertical stays vertical: the drag's up and down part is locked out.
  EXPECT_NEAR((Container().transform().rotation() * Vec3{0, 1, 0}).y, 1, 1e-4);
  Run(1);
  EXPECT_NEAR(Heading(Container()), dragged, 0.01) << "it turned while held still";

  Touch(PointerAction::Up, {500, 450});
  EXPECT_TRUE(stage->spinning());
  Run(1);
  EXPECT_GT(std::abs(Heading(Container()) - dragged), 5);
}

}  // namespace
}  // namespace tarnbury
