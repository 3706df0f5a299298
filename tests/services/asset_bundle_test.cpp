/*
 * Loads bundles of object templates from a test web server and checks what reaches the scene, the
 * error callbacks and the disk cache. The fixture serves one good bundle and two bad ones; any
 * other address gets a 404. Cache on the spawner starts a load over several frames, and Spawn can
 * build an object only once that load is done, so the tests step frames in between. The number of
 * requests the server received shows whether a result was fetched or was already held.
 */
#include "services/bundles/zor_asset_spawner.h"

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "services/web/download_cache.h"
#include "web_fixture.h"

namespace tarnbury::testing {
namespace {

constexpr const char* kBundle = R"({"bundle": 1, "assets": {
  "Sign": {"kind": "template", "object": {"name": "Sign", "tag": "Prop", "position": [1, 2, 3],
           "children": [{"name": "Board"}, {"name": "Light", "active": false}]}}}})";

class AssetBundleTest : public DownloadTest {
 protected:
  void SetUp() override {
    DownloadTest::SetUp();
    // Loaded bundles are kept in static state that outlives a test, so they are dropped both
    // before and after each one; otherwise an earlier load could answer in place of a request.
    AssetBundleLoader::ForgetLoaded();
    http.Answer("/props.bundle", {200, kBundle});
    http.Answer("/garbage.bundle", {200, "\x01\x02 not json"});
    http.Answer("/other.bundle", {200, R"({"bundle": 9, "assets": {}})"});
    spawner = &engine.CreateObject("Spawner").Add<ZorAssetSpawner>();
  }
  void TearDown() override {
    AssetBundleLoader::ForgetLoaded();
    DownloadTest::TearDown();
  }
  ZorAssetSpawner* spawner = nullptr;
};

TEST_F(AssetBundleTest, ALoadedTemplateSpawnsItsObjects) {
  const std::string url = http.Url("/props.bundle");
  // Nothing is cached yet, so Spawn gives null. It starts no load either: the two requests counted
  // below belong to the Cache calls.
  EXPECT_EQ(spawner->Spawn(url, "Sign"), nullptr);
  int heard = 0, heardOther = 0;
  spawner->Cache(url, "Sign", [&](const BundleTemplate& shape) {
    ++heard;
    EXPECT_EQ(shape.name, "Sign");
  });
  // A second request for the same key joins the first; a load of another key is not heard here.
  spawner->Cache(url, "Sign", [&](const BundleTemplate&) { ++heard; });
  spawner->Cache(http.Url("/garbage.bundle"), "Sign", [&](const BundleTemplate&) { ++heardOther; });
  // The two addresses are fetched side by side: wait for both, not only the one that is cached.
  ASSERT_TRUE(FramesUntil([&] { return spawner->IsCached(url, "Sign") && http.received().size() >= 2; }));
  Frame();
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(heardOther, 0);
  // Three Cache calls, two requests: the two for the same address and name shared one.
  EXPECT_EQ(http.received().size(), 2u);

  Object* sign = spawner->Spawn(url, "Sign");
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->tag(), "Prop");
  EXPECT_EQ(sign->transform().localPosition(), Vec3(1, 2, 3));
  ASSERT_EQ(sign->children().size(), 2u);
  EXPECT_FALSE(sign->children()[1]->activeSelf());

  // Held already: no callback, no request.
  spawner->Cache(url, "Sign", [&](const BundleTemplate&) { ++heard; });
  Frame();
  EXPECT_EQ(heard, 2);
  // The spawner's load is filed on disk under version 0.
  EXPECT_TRUE(std::filesystem::exists(AssetBundleLoader::CachePath(url, 0)));
}

TEST_F(AssetBundleTest, ErrorsNameWhatWentWrong) {
  struct Case {
    std::string url, name, error;
  };
  // Each expected error is only the start of the message. The colon tells a body that is not JSON
  // from a well-formed bundle whose format number is not 1.
  const std::vector<Case> cases = {
      {http.Url("/props.bundle"), "Lamp",
       "Cannot find obj [Lamp] in asset bundle: " + http.Url("/props.bundle")},
      {http.Url("/garbage.bundle"), "Sign", "Not an asset bundle:"},
      {http.Url("/other.bundle"), "Sign", "Not an asset bundle of format 1"},
      {http.Url("/missing.bundle"), "Sign", "HTTP/1.1 404"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.url);
    std::string error;
    bool found = false;
    ASSERT_TRUE(Run(AssetBundleLoader::DownloadObjectFromAssetBundle(
        test.url, test.name, 0,
        [&](const BundleTemplate&, const std::string&, const std::string&) { found = true; },
        [&](const std::string& e) { error = e; })));
    EXPECT_FALSE(found);
    EXPECT_TRUE(error.starts_with(test.error)) << error;
  }
}

TEST_F(AssetBundleTest, AVersionHeldInTheCacheIsNotFetchedAgain) {
  const std::string url = http.Url("/props.bundle");
  // Returns whether the success callback ran. No error callback is given, so a failed load shows
  // only as false.
  const auto load = [&](int version) {
    bool loaded = false;
    EXPECT_TRUE(Run(AssetBundleLoader::DownloadAssetBundle(
        url, version, [&](std::shared_ptr<const AssetBundle>, const std::string&) { loaded = true; },
        nullptr)));
    return loaded;
  };
  EXPECT_TRUE(load(3));
  AssetBundleLoader::ForgetLoaded();  // as in the next run
  EXPECT_TRUE(load(3));
  // The second load of version 3 came from disk, so the count stays at 1. Version 4 is another
  // entry and brings it to 2.
  EXPECT_EQ(http.received().size(), 1u);
  EXPECT_TRUE(load(4));
  EXPECT_EQ(http.received().size(), 2u);
}

}  // namespace
}  // namespace tarnbury::testing
