// A fixture that draws the interface through the renderer, offscreen, at the phone size the game is judged
// at, over a stand-in lot, with the main page in place; with TARNBURY_SHOTS set, its pictures are saved
// there.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/core_fixture.h"
#include "core/properties/persistent_property.h"
#include "core/properties/typed_properties.h"
#include "core/resource_manager.h"
#include "engine/render/renderer.h"
#include "engine/render/test_device.h"
#include "engine/text/text_layout.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_system_layouter.h"
#include "engine/widgets/ui_events.h"
#include "shell/localization.h"
#include "ui/panels/panel_controller.h"
#include "ui/ui_hooks.h"

namespace tarnbury::testing {

constexpr Vec2i kPhone{540, 960};
constexpr double kFrame = 1.0 / 30;

// Keeps the glyph atlases' textures in step with their pixels.
struct AtlasUpload {
  std::shared_ptr<Texture> textures[2];
  TextSystemLayouter* layouter = nullptr;

  std::shared_ptr<Texture> For(GlyphAtlasKind kind) {
    auto& slot = textures[kind == GlyphAtlasKind::Color ? 1 : 0];
    if (!slot) {
      const GlyphAtlas& atlas = layouter->system().atlas(kind);
      slot = std::make_shared<Texture>(atlas.width(), atlas.height(),
                                       atlas.channels() == 1 ? TextureFormat::R8 : TextureFormat::Rgba8);
    }
    return slot;
  }
  void Sync() {
    for (GlyphAtlasKind kind : {GlyphAtlasKind::Distance, GlyphAtlasKind::Color}) {
      GlyphAtlas& atlas = layouter->system().atlas(kind);
      if (!atlas.dirty()) continue;
      // The pixels reach as high as the atlas has been filled.
      For(kind)->Update({0, 0}, {atlas.width(), atlas.rowsHeld()}, atlas.pixels());
      atlas.ClearDirty();
    }
  }
};

class PanelShotTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    device.Resize(kPhone);
    renderer.Attach(&device);
    renderer.SetScreenSize(kPhone);
    ui.SetScreen(UiScreen::Window(Vec2(kPhone)));
    auto layouter = std::make_unique<TextSystemLayouter>(
        nullptr, [this](GlyphAtlasKind kind) { return atlases.For(kind); });
    atlases.layouter = layouter.get();
    ui.SetTextLayouter(std::move(layouter));

    ResetUiHooks();
    Localization::Init();
    Ui().debug = [] { return true; };
    coins = MakeProperty<DoubleObservableProperty>(1'284'500.0, "DCoins", true);
    diamonds = MakeProperty<IntObservableProperty>(1250, "Diamonds", true);
    income = MakeProperty<DoubleObservableProperty>(5400.0, "ExpectedEarnCoinSpeed", true);
    music = MakeProperty<BoolPersistentProperty>("musicButtonIsOpen", true, true);
    sound = MakeProperty<BoolPersistentProperty>("soundButtonIsOpen", true, true);

    Lot();
    Object& canvas = engine.CreateObject("Canvas");
    MakeCanvas(canvas);
    Object& adapter = AddUiChild(canvas, "UIAdapter");
    RectOf(adapter).Stretch();
    Object& safeArea = AddUiChild(adapter, "SafeArea");
    RectOf(safeArea).Stretch();
    safeArea.Add<PanelController>();
    ASSERT_NE(ResourceManager::instance()->Instantiate<Component>("MainPage", &safeArea), nullptr);
    Run(0.5);
  }
  void TearDown() override {
    renderer.Attach(nullptr);
    ResetUiHooks();
    CoreTest::TearDown();
  }

  // A stand-in for the lot behind the interface: grass, a road and pavement.
  void Lot() {
    Object& lot = engine.CreateObject("Lot");
    MakeCanvas(lot).SetSortOrder(-10);
    lot.Add<Image>().SetColor(Color::Hex(0x8FD16A));
    const auto band = [&](const char* name, float y, float height, std::uint32_t colour) {
      Object& o = AddUiChild(lot, name);
      RectOf(o).SetAnchors({0, 0.5f}, {1, 0.5f});
      RectOf(o).SetAnchoredPosition({0, y});
      RectOf(o).SetSizeDelta({0, height});
      o.Add<Image>().SetColor(Color::Hex(colour));
    };
    band("Pavement", 0, 420, 0xD9D4C7);
    band("Road", 0, 300, 0x59616F);
    band("Marking", 0, 12, 0xF4F1E8);
  }

  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) {
      clock.Advance(kFrame);
      engine.Step(kFrame);
    }
  }

  // Draws a frame; saves it when asked to. Returns how many pixels differ from the lot's grass, a sign that
  // something was drawn over it.
  int Shot(const std::string& name) {
    atlases.Sync();
    for (Canvas* canvas : ui.CanvasesInDrawOrder()) renderer.Submit(canvas->drawList());
    atlases.Sync();
    renderer.Draw();
    if (const char* folder = std::getenv("TARNBURY_SHOTS")) {
      std::filesystem::create_directories(folder);
      EXPECT_TRUE(device.SavePng(std::filesystem::path(folder) / (name + ".png")));
    }
    const Bitmap picture = device.ReadPixels();
    int drawn = 0;
    for (int y = 0; y < picture.height; y += 8) {
      for (int x = 0; x < picture.width; x += 8) {
        const Color c = picture.At(x, y);
        drawn += std::abs(c.g - 0.82f) > 0.05f;
      }
    }
    return drawn;
  }

  GraphicsDevice& device = testing::TestDevice();
  Renderer& renderer = engine.Service<Renderer>();
  UiEvents& ui = engine.Service<UiEvents>();
  AtlasUpload atlases;
  std::shared_ptr<DoubleObservableProperty> coins, income;
  std::shared_ptr<IntObservableProperty> diamonds;
  std::shared_ptr<BoolPersistentProperty> music, sound;
};

}  // namespace tarnbury::testing
