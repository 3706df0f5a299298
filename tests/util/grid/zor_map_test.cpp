/*
 * Checks a tile grid that grows around a moving camera and recycles what falls behind. The fixture
 * makes three 10 by 10 templates, a pool for each under the ground layer, and a spawner on that
 * layer. Tests move the camera, run a frame, then inspect the current tile, its neighbour links
 * and the number of active tiles.
 */
#include <gtest/gtest.h>

#include "core/core_reset.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "util/grid/zor_map.h"

namespace tarnbury {
namespace {

class ZorMapTest : public ::testing::Test {
 protected:
  ZorMapTest() {
    // Core state is reset here and again in the destructor, so nothing carries over between tests.
    ResetCoreState();
    camera.SetTag("MainCamera");
    camera.Add<Camera>();
    // Keeps the templates themselves switched off; the pools refer to them as prefabs.
    templates.SetActive(false);
    for (const char* name : {"Grass", "Sand", "Rock"}) {
      Object& tile = templates.AddChild(name);
      auto& map = tile.Add<ZorMap>();
      map.width = 10;
      map.height = 10;
      Object& pool = layer.AddChild(std::string(name) + "Pool");
      pool.Add<ZorTransformPool>().prefab = &tile;
    }
  }
  ~ZorMapTest() override { ResetCoreState(); }

  void Frame() {
    clock.Advance(0.1);
    engine.Step(0.1);
  }
  void LookAt(float x, float y) { camera.transform().SetPosition({x, y, -10}); }
  ZorMap& current() const { return *spawner.currentMap.TryGet(); }
  int liveTiles() const {
    int count = 0;
    for (Object* pool : layer.children()) {
      // Counts active tiles only, so those a pool holds switched off are left out.
      for (Object* tile : pool->children()) count += tile->activeSelf() ? 1 : 0;
    }
    return count;
  }

  ManualClock clock;
  Engine engine{&clock};
  Object& camera = engine.CreateObject("Camera");
  Object& templates = engine.CreateObject("Templates");
  Object& layer = engine.CreateObject("Ground");
  ZorMapSpawner& spawner = layer.Add<ZorMapSpawner>();
};

TEST_F(ZorMapTest, TilesGrowAheadOfTheCameraAndHandOverWhenItCrossesAnEdge) {
  spawner.moveUnder = spawner.moveUpper = false;
  // The indices follow the order in which the pools were added: 2 is Rock, placed first, and 0 is
  // Grass.
  spawner.mapIndices = {2, 0};
  LookAt(-4, 0);
  Frame();
  ZorMap& first = current();
  EXPECT_EQ(first.object().name(), "Rock");
  ASSERT_TRUE(first.left());
  EXPECT_EQ(first.left()->object().name(), "Grass");
  EXPECT_EQ(first.left()->transform().localPosition().x, -10);
  EXPECT_EQ(first.left()->right(), &first);
  ASSERT_TRUE(first.right());
  EXPECT_EQ(first.right()->transform().localPosition().x, 10);

  // The first tile's left edge is at -5, so -6 lies on the tile centred at -10. The tile at 10 is
  // released in the same frame, leaving two; the one at -20 comes a frame later.
  LookAt(-6, 0);
  Frame();
  EXPECT_EQ(current().transform().localPosition().x, -10);
  EXPECT_FALSE(first.right());
  EXPECT_EQ(current().right(), &first);
  EXPECT_EQ(liveTiles(), 2);
  Frame();
  EXPECT_EQ(current().left()->transform().localPosition().x, -20);
  EXPECT_EQ(liveTiles(), 3);
}

TEST_F(ZorMapTest, TheGridFollowsACameraAcrossTheMapKeepingAboutThreeByThreeTiles) {
  for (int step = 0; step <= 60; ++step) {
    // Each step is shorter than a tile, so the camera crosses at most one edge per axis in a
    // frame. It ends at (-120, 90).
    LookAt(-2.f * static_cast<float>(step), 1.5f * static_cast<float>(step));
    Frame();
    EXPECT_LE(liveTiles(), 9) << step;
  }
  const Rect area = current().rect();
  EXPECT_LE(area.x, -120);
  EXPECT_GE(area.x + area.width, -120);
  EXPECT_LE(area.y, 90);
  EXPECT_GE(area.y + area.height, 90);
  // Every neighbour link points back.
  ZorMap& here = current();
  EXPECT_EQ(here.left()->right(), &here);
  EXPECT_EQ(here.upper()->under(), &here);
  // Both ways round to the corner must reach one shared tile, not two laid on top of each other.
  EXPECT_EQ(here.left()->upper(), here.upper()->left());
}

TEST_F(ZorMapTest, AutoSizeReadsTheSpriteAndParallaxSharesTheCamerasMovement) {
  Object& sprite = engine.CreateObject("Sprite");
  // Kept inactive until autoSize is set, so that the component sees it when it is switched on.
  sprite.SetActive(false);
  sprite.Add<SpriteRenderer>().size = {4, 2};
  auto& map = sprite.Add<ZorMap>();
  map.autoSize = true;
  sprite.SetActive(true);
  // The size is the sprite's less 0.01, so neighbouring tiles overlap slightly.
  EXPECT_FLOAT_EQ(map.width, 3.99f);
  EXPECT_FLOAT_EQ(map.height, 1.99f);

  spawner.parallax = 0.5f;
  // Gives the spawner a camera position to measure from. The move of (2, 1) at a parallax of 0.5
  // then shifts the layer by (1, 0.5).
  Frame();
  LookAt(2, 1);
  Frame();
  EXPECT_EQ(layer.transform().localPosition(), (Vec3{1, 0.5f, 0}));
}

}  // namespace
}  // namespace tarnbury
