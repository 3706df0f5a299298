// A downloaded picture on a mesh renderer: loaded once through the image cache when the object wakes.
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "services/web/download_cache.h"
#include "services/web/web_picture.h"
#include "util/ext/texture_extension.h"
#include "web_fixture.h"

namespace tarnbury::testing {
namespace {

using WebTextureTest = DownloadTest;

// Counts requests to tell the three cases apart: the billboard accounts for the single one, and
// the two objects after it must add none.
TEST_F(WebTextureTest, ABillboardLoadsItsAddressOnceAwakeAndAnEmptyOneNothing) {
  http.Answer("/board", {200, PngBytes(Bitmap(2, 2))});
  Object& board = engine.CreateObject("Billboard");
  // Kept inactive until the address is set and the callback subscribed, because loading begins
  // when the object wakes.
  board.SetActive(false);
  board.Add<MeshRenderer>();
  auto& picture = board.Add<WebTexture>();
  picture.url = http.Url("/board");
  int loaded = 0;
  picture.onLoaded.Subscribe([&](std::shared_ptr<const Texture>) { ++loaded; });
  board.SetActive(true);
  ASSERT_TRUE(FramesUntil([&] { return loaded > 0; }));
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(ZorImageLoader::IsCached(picture.url));

  // Created active, so the component is awake as soon as it is added, here with an empty address.
  // The second object turns loadOnAwake off instead. One frame then gives a wrong request the
  // chance to start.
  Object& blank = engine.CreateObject("Blank");
  blank.Add<MeshRenderer>();
  blank.Add<WebTexture>();
  Object& later = engine.CreateObject("Later");
  later.Add<WebTexture>().loadOnAwake = false;
  Frame();
  EXPECT_EQ(http.received().size(), 1u);
}

}  // namespace
}  // namespace tarnbury::testing
