#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/widgets/mask.h"
#include "engine/widgets/ui_model.h"
#include "ui_fixture.h"

namespace tarnbury {
namespace {

using testing::kFrame;
using testing::UiTest;
using Kind = DrawCommand::Kind;

// The draw list never looks inside a texture, so any address names one.
std::shared_ptr<const Texture> FakeTexture() {
  static int storage[2];
  static int next = 0;
  return {reinterpret_cast<const Texture*>(&storage[next++ % 2]), [](const Texture*) {}};
}

class Drawing : public UiTest {
 protected:
  Image& Picture(Object& parent, std::string name, std::shared_ptr<const Texture> texture) {
    Image& image = *Panel(parent, std::move(name), {0, 0}, {100, 100}).Get<Image>();
    if (texture) image.SetSprite(std::make_shared<Sprite>(Sprite{.texture = std::move(texture)}));
    return image;
  }
};

TEST_F(Drawing, NeighboursSharingATextureBatchAndOrderIsSiblingOrder) {
  const auto atlas = FakeTexture();
  const auto other = FakeTexture();
  Picture(root(), "A", atlas);
  Picture(root(), "B", atlas);
  Picture(root(), "C", other);
  Picture(root(), "D", atlas);
  const DrawList& list = canvas->drawList();
  ASSERT_EQ(list.commands().size(), 3u);
  EXPECT_EQ(list.commands()[0].texture, atlas);
  EXPECT_EQ(list.commands()[0].indexCount, 12u);
  EXPECT_EQ(list.commands()[1].texture, other);
  EXPECT_EQ(list.commands()[2].texture, atlas);
  EXPECT_EQ(list.scale, 1);
}

// A clear graphic (a catcher of taps over the screen) draws nothing and does not split a batch, unless a
// shader of its own might show it; a clear mask still hides its subtree.
TEST_F(Drawing, ClearGraphicsAreLeftOutUnlessAShaderOrAMaskDrawsThem) {
  const auto atlas = FakeTexture();
  Picture(root(), "A", atlas);
  Picture(root(), "Catcher", FakeTexture()).SetColor(kClear);
  Picture(root(), "B", atlas);
  EXPECT_EQ(canvas->drawList().commands().size(), 1u);
  EXPECT_EQ(canvas->drawList().commands()[0].indexCount, 12u);

  Image& shaded = Picture(root(), "Shaded", nullptr);
  shaded.SetColor(kClear);
  shaded.material = std::make_shared<Material>();
  shaded.SetVerticesDirty();
  Image& window = Picture(root(), "Window", nullptr);
  window.SetColor(kClear);
  window.object().Add<Mask>();
  Picture(window.object(), "Inside", atlas);
  std::vector<Kind> kinds;
  for (const DrawCommand& command : canvas->drawList().commands()) kinds.push_back(command.kind);
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Draw, Kind::Draw, Kind::PushMask, Kind::Draw, Kind::PopMask}));
  EXPECT_EQ(canvas->drawList().commands()[1].shaderMaterial, shaded.material);
}

TEST_F(Drawing, MasksWrapTheirSubtreeAndClipsCutIt) {
  Object& window = Panel(root(), "Window", {0, 0}, {200, 200});
  window.Add<Mask>().showMaskGraphic = false;
  Picture(window, "Inside", nullptr);
  Object& list = Panel(root(), "List", {0, 0}, {300, 300});
  list.Add<RectMask2D>();
  Picture(list, "Row", FakeTexture());
  const DrawList& drawn = canvas->drawList();
  std::vector<Kind> kinds;
  for (const DrawCommand& command : drawn.commands()) kinds.push_back(command.kind);
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::PushMask, Kind::Draw, Kind::PopMask, Kind::Draw, Kind::Draw}));
  EXPECT_FALSE(drawn.commands()[3].clip);
  ASSERT_TRUE(drawn.commands()[4].clip);
  EXPECT_EQ(*drawn.commands()[4].clip, (Rect{540 - 150, 960 - 150, 300, 300}));
}

TEST_F(Drawing, RebuildsOnlyAfterAChangeAndFollowsGroupsAndTurns) {
  Image& image = Picture(root(), "Card", nullptr);
  // Each frame is drawn, as the window draws it.
  const auto frame = [&] {
    engine.Step(kFrame);
    canvas->drawList();
  };
  frame();
  const int built = canvas->meshBuilds();
  frame();
  EXPECT_EQ(canvas->meshBuilds(), built);
  image.SetColor(Color::Hex(0x4CC15A));
  frame();
  EXPECT_EQ(canvas->meshBuilds(), built + 1);
  // A turn made straight on the transform is seen too: a quarter turn about y leaves no width.
  image.transform().SetLocalEulerAngles({0, 90, 0});
  frame();
  EXPECT_EQ(canvas->meshBuilds(), built + 2);
  // Frames that nobody draws build nothing, and the next drawn one catches up with their changes once.
  image.SetColor(Color::Hex(0x3D9BF0));
  engine.Step(kFrame);
  image.SetColor(Color::Hex(0xFF9F2E));
  engine.Step(kFrame);
  EXPECT_EQ(canvas->meshBuilds(), built + 2);
  canvas->drawList();
  EXPECT_EQ(canvas->meshBuilds(), built + 3);
  const DrawList& list = canvas->drawList();
  float width = 0;
  for (const UiVertex& vertex : list.vertices()) width = std::max(width, std::abs(vertex.position.x - 540));
  EXPECT_LT(width, 1e-3f);
  image.object().Add<CanvasGroup>().SetAlpha(0.5f);
  for (const UiVertex& vertex : canvas->drawList().vertices()) EXPECT_FLOAT_EQ(vertex.color.a, 0.5f);
}

}  // namespace
}  // namespace tarnbury

namespace tarnbury {
namespace {

// Stands in for the renderer: remembers what it was asked to draw and hands back one texture.
struct ModelPainter : UiModelRenderer {
  std::shared_ptr<const Texture> texture = FakeTexture();
  Vec2i asked{0};
  const Object* drawn = nullptr;
  std::shared_ptr<const Texture> RenderModel(const UiModel& model, Vec2i pixels) override {
    asked = pixels;
    drawn = model.model.TryGet();
    return texture;
  }
};

TEST_F(Drawing, AModelInAPanelIsDrawnAtTheRectanglesPixelSize) {
  ModelPainter painter;
  events.SetScreen(UiScreen::Window({540, 960}));
  Object& slot = Box(root(), "Showroom", {0, 0}, {400, 300});
  auto& shown = slot.Add<UiModel>();
  Object& car = engine.CreateObject("ShowroomCar");
  shown.model = car;
  engine.Step(kFrame);
  EXPECT_TRUE(canvas->drawList().empty());
  events.SetModelRenderer(&painter);
  engine.Step(kFrame);
  EXPECT_EQ(painter.asked, Vec2i(200, 150));
  EXPECT_EQ(painter.drawn, &car);
  ASSERT_EQ(canvas->drawList().commands().size(), 1u);
  EXPECT_EQ(canvas->drawList().commands()[0].texture, painter.texture);
  EXPECT_EQ(canvas->drawList().commands()[0].material, UiMaterial::Texture);
  events.SetModelRenderer(nullptr);
}

}  // namespace
}  // namespace tarnbury
