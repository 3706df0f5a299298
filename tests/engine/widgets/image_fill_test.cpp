#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace tarnbury {
namespace {

using testing::UiTest;

class Fills : public UiTest {
 protected:
  Image& Filled(Image::FillMethod method, int origin, bool clockwise, float amount) {
    Image& image = *Panel(root(), "Fill", {0, 0}, {200, 200}).Get<Image>();
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(method);
    image.SetFillOrigin(origin);
    image.SetFillClockwise(clockwise);
    image.SetFillAmount(amount);
    return image;
  }
  static UiMesh MeshOf(const Image& image) {
    UiMesh mesh;
    image.Emit(mesh);
    return mesh;
  }
};

TEST_F(Fills, CoverTheirShareOfTheRectangle) {
  using M = Image::FillMethod;
  struct Case {
    M method;
    int origin;
    float amount;
  };
  // Steps of an eighth of a turn about the centre of a square cut it into equal triangles, so these shares
  // of the turn are shares of the area too.
  const Case cases[] = {{M::Radial360, 0, 0.125f}, {M::Radial360, 0, 0.25f}, {M::Radial360, 1, 0.625f},
                        {M::Radial360, 3, 1},      {M::Radial180, 0, 0.5f},  {M::Radial180, 2, 1},
                        {M::Radial90, 0, 0.5f},    {M::Radial90, 2, 1},      {M::Horizontal, 1, 0.3f},
                        {M::Vertical, 0, 0.7f},    {M::Radial360, 0, 0}};
  for (const Case& c : cases) {
    for (bool clockwise : {true, false}) {
      const float area = MeshOf(Filled(c.method, c.origin, clockwise, c.amount)).Area();
      EXPECT_NEAR(area, 200 * 200 * c.amount, 1) << static_cast<int>(c.method) << " from " << c.origin;
    }
  }
}

TEST_F(Fills, StartAtTheirOriginAndTurnTheRightWay) {
  // From the bottom, a quarter turn clockwise covers the lower-left quarter, anticlockwise the lower right.
  for (bool clockwise : {true, false}) {
    const UiMesh mesh = MeshOf(Filled(Image::FillMethod::Radial360, 0, clockwise, 0.25f));
    ASSERT_EQ(mesh.parts.size(), 1u);
    for (const UiVertex& vertex : mesh.parts[0].vertices) {
      EXPECT_LE(vertex.position.y, 0.01f);
      if (clockwise) {
        EXPECT_LE(vertex.position.x, 0.01f);
      } else {
        EXPECT_GE(vertex.position.x, -0.01f);
      }
    }
  }
  // Filling horizontally from the right keeps the right edge.
  const UiMesh right = MeshOf(Filled(Image::FillMethod::Horizontal, 1, true, 0.25f));
  for (const UiVertex& vertex : right.parts[0].vertices) EXPECT_GE(vertex.position.x, 50 - 0.01f);
}

TEST_F(Fills, SlicedImagesKeepTheirCornersAndShrinkThemWhenCramped) {
  auto sprite = std::make_shared<Sprite>(Sprite{.size = {60, 60}, .border = {20, 20, 20, 20}});
  Image& image = *Panel(root(), "Card", {0, 0}, {300, 100}).Get<Image>();
  image.SetSprite(sprite);
  image.SetType(Image::Type::Sliced);
  UiMesh mesh = MeshOf(image);
  ASSERT_EQ(mesh.parts[0].vertices.size(), 9u * 4);
  // The lower-left corner piece is the border's size, showing the sprite's corner third.
  EXPECT_EQ(mesh.parts[0].vertices[1].position, Vec2(-130, -50));
  EXPECT_NEAR(mesh.parts[0].vertices[1].uv.x, 1.f / 3, 1e-5f);
  EXPECT_NEAR(mesh.Area(), 300 * 100, 0.5f);
  image.fillCenter = false;
  EXPECT_NEAR(MeshOf(image).Area(), 300 * 100 - 260 * 60, 0.5f);
  RectOf(image.object()).SetSizeDelta({20, 20});
  image.fillCenter = true;
  EXPECT_NEAR(MeshOf(image).Area(), 20 * 20, 0.01f);
}

}  // namespace
}  // namespace tarnbury
