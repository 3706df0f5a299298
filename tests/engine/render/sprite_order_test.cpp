/*
 * Draws two overlapping cards offscreen and reads back the pixel at their centre. The scene is
 * built twice, with the order of creation reversed, while the sorting orders stay the same. Each
 * pass has its own engine and renderer; the graphics device is shared.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "test_device.h"

namespace tarnbury {
namespace {

// Two flat pictures at one depth: the higher sorting order is seen, whichever joined the scene first.
TEST(SpriteOrderTest, TheHigherOrderIsDrawnOverTheLowerAtOneDepth) {
  GraphicsDevice& device = testing::TestDevice();
  for (const bool redFirst : {true, false}) {
    Engine engine;
    Renderer& renderer = engine.Service<Renderer>();
    renderer.Attach(&device);
    Object& rig = engine.CreateObject("Rig");
    Camera& camera = AddLotCamera(rig, 4);
    // Black differs from both cards, so a frame with no card drawn cannot pass.
    camera.clearColor = kBlack;
    const std::uint8_t white[] = {255, 255, 255, 255};
    const auto texture = Texture::FromPixels(1, 1, white);
    const auto place = [&](Color color, int order) {
      Object& object = engine.CreateObject("Card");
      auto& sprite = object.Add<SpriteRenderer>();
      sprite.texture = texture;
      sprite.color = color;
      sprite.size = {2, 2};
      sprite.sortingOrder = order;
    };
    const Color red = Color::Hex(0xFF0000), green = Color::Hex(0x00FF00);
    // With red created first, painting in creation order would leave green on top; with green
    // first, painting in reverse creation order would.
    if (redFirst) {
      place(red, 2);
      place(green, 1);
    } else {
      place(green, 1);
      place(red, 2);
    }
    engine.Step(1.0 / 30);
    renderer.Draw();
    const Bitmap frame = device.ReadPixels();
    const Vec3 middle = camera.WorldToScreenPoint({0, 0, 0});
    EXPECT_EQ(frame.At(static_cast<int>(middle.x), static_cast<int>(middle.y)), red) << redFirst;
  }
}

}  // namespace
}  // namespace tarnbury
