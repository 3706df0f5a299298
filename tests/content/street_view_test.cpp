// Draws the street corner as the player first sees it and holds it to the drawing budget of one view.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "engine/platform/window.h"
#include "engine/render/graphics_device.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/ui_events.h"

namespace tarnbury {
namespace {

// What software drawing affords in one view.
constexpr int kTriangleBudget = 35000;
constexpr int kDrawCallBudget = 150;

TEST(StreetView, TheFirstViewKeepsToTheDrawingBudget) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // Kept for the life of the process: the GL driver does not like to be unloaded under the leak checker.
  static Window* window = new Window({.size = Vec2i{540, 960}, .samples = 0});
  (void)window;
  GraphicsDevice device({540, 960});
  {
    Engine engine;
    Renderer& renderer = engine.Service<Renderer>();
    renderer.Attach(&device);
    renderer.SetScreenSize({540, 960});
    engine.Service<UiEvents>().SetScreen(UiScreen::Window({540, 960}));
    engine.LoadScene("StreetCorner");
    engine.Step(0);
    for (int frame = 0; frame < 10; ++frame) engine.Step(1.0 / 30);
    for (Canvas* canvas : engine.Service<UiEvents>().CanvasesInDrawOrder())
      renderer.Submit(canvas->drawList());
    // The first draw merges the scenery and builds the shaders; the second is any later frame.
    renderer.Draw();
    for (Canvas* canvas : engine.Service<UiEvents>().CanvasesInDrawOrder())
      renderer.Submit(canvas->drawList());
    const auto begin = std::chrono::steady_clock::now();
    const RenderStats stats = renderer.Draw();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    RecordProperty("drawMilliseconds", static_cast<int>(ms));
    EXPECT_TRUE(device.SavePng(::testing::TempDir() + "street_corner.png"));
    EXPECT_LE(stats.triangles + stats.shadowTriangles, kTriangleBudget);
    EXPECT_LE(stats.drawCalls + stats.shadowDrawCalls + stats.uiDrawCalls, kDrawCallBudget);
    std::printf("triangles %d+%d, draw calls %d+%d+%d, %.1f ms\n", stats.triangles, stats.shadowTriangles,
                stats.drawCalls, stats.shadowDrawCalls, stats.uiDrawCalls, ms);
    renderer.Attach(nullptr);
  }
}

}  // namespace
}  // namespace tarnbury
