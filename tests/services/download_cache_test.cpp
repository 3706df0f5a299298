/*
 * Checks the file and image caches against an HTTP server on the loopback address: how an address
 * becomes a cache name, when a load goes to the network, and what a failed download or a blocked
 * cache folder leaves behind. A typical test sets a route with http.Answer, passes a ZorFileLoader
 * or ZorImageLoader routine to Run, then looks at what the callbacks stored. The number of
 * requests in http.received() shows whether an answer came from the cache, so repeated loads of
 * one address must leave it at one.
 */
#include "services/web/download_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "services/web/web_picture.h"
#include "util/ext/texture_extension.h"
#include "web_fixture.h"

namespace tarnbury::testing {
namespace {

using Mode = LoopbackHttpServer::Mode;
using download::Bytes;

class DownloadCacheTest : public DownloadTest {
 protected:
  // Encodes a 3 by 2 picture whose 24 colour bytes run 0, 10, 20 up to 230. The bytes all differ
  // and none passes 255, so a swapped row or a shifted pixel shows up in a comparison.
  std::string GradientPng() {
    Bitmap picture(3, 2);
    for (std::size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = static_cast<std::uint8_t>(i * 10);
    return PngBytes(picture);
  }
};

// The hash is part of a cached file's name, so these numbers are fixed: a hash that gave others
// would no longer find files stored under the old names.
TEST(AddressHashTest, MatchesTheNamesStoredOnDevices) {
  EXPECT_EQ(download::AddressHash("abc"), 1099313834);
  EXPECT_EQ(download::AddressHash(""), 371857150);
  // Beyond ASCII the hash walks UTF-16 units: one unit for "é", two for a character past them.
  const auto units = [](std::initializer_list<std::uint32_t> walked) {
    // Two running values take the units in turn, even positions into h[0] and odd ones into h[1].
    // For 'a', 0xD83D, 0xDE97 the first takes 'a' and 0xDE97, the second 0xD83D. The arithmetic is
    // unsigned so that overflow wraps, and only the final sum is read as signed.
    std::uint32_t h[2] = {5381, 5381};
    int i = 0;
    for (const std::uint32_t unit : walked) h[i % 2] = (h[i % 2] * 33) ^ unit, ++i;
    return static_cast<std::int32_t>(h[0] + h[1] * 1566083941u);
  };
  EXPECT_EQ(download::AddressHash("\xC3\xA9"), units({0xE9}));
  EXPECT_EQ(download::AddressHash("a\xF0\x9F\x9A\x97"), units({'a', 0xD83D, 0xDE97}));
}

// The dot must lie in the last part of the address and have something after it: the dots in
// a.test.b give no extension, nor does the one ending "file.". A query stays attached, so
// clip.mp4?v=2 keeps .mp4?v=2.
TEST_F(DownloadCacheTest, CacheNamesTakeTheHashAndTheAddressesExtension) {
  const std::string dir = ZorFileLoader::fileCacheDir().string() + "/";
  // GetCacheFilePath returns a full path; cutting off the folder and its slash leaves the name to
  // compare.
  const auto name = [&](const std::string& url) {
    return ZorFileLoader::GetCacheFilePath(url).substr(dir.size());
  };
  const auto hash = [](const std::string& url) { return std::to_string(download::AddressHash(url)); };
  for (const auto& [url, extension] :
       std::vector<std::pair<std::string, std::string>>{{"http://a.test/photo.png", ".png"},
                                                        {"http://a.test/dir/", ""},
                                                        {"http://a.test/file.", ""},
                                                        {"http://a.test.b/noext", ""},
                                                        {"http://a.test/clip.mp4?v=2", ".mp4?v=2"}}) {
    SCOPED_TRACE(url);
    EXPECT_EQ(name(url), hash(url) + extension);
  }
  // Some address hashes below zero; its name then begins with the sign.
  std::string negative;
  // Ends at the first address whose hash is negative, so no such address has to be known
  // beforehand.
  for (int i = 0; negative.empty(); ++i) {
    const std::string url = "http://a.test/" + std::to_string(i);
    if (download::AddressHash(url) < 0) negative = url;
  }
  EXPECT_EQ(name(negative).front(), '-');
  // An image's cache name is the bare hash: the .png that the file cache keeps is dropped here.
  EXPECT_EQ(ZorImageLoader::GetCacheFilePath("http://a.test/photo.png"),
            (ZorImageLoader::imageCacheDir() / hash("http://a.test/photo.png")).string());
}

TEST_F(DownloadCacheTest, CacheFileDownloadsOnceThenAnswersFromTheFile) {
  const std::string body(64 * 1024, 'x');
  // The slow route sends half of the 64 KiB, pauses, then sends the rest, which gives the client
  // time to report a progress strictly between 0 and 1. A quick reply could arrive whole and leave
  // only the end value.
  http.Answer("/big.bin", {200, body, Mode::Slow});
  const std::string url = http.Url("/big.bin");
  std::vector<float> progress;
  std::string path;
  ASSERT_TRUE(Run(ZorFileLoader::CacheFile(
      url, [&](const std::string& p) { path = p; }, nullptr, [&](float p) { progress.push_back(p); })));
  EXPECT_EQ(path, ZorFileLoader::GetCacheFilePath(url));
  EXPECT_TRUE(ZorFileLoader::IsCached(url));
  EXPECT_EQ(std::filesystem::file_size(path), body.size());
  ASSERT_GE(progress.size(), 2u);
  EXPECT_TRUE(std::ranges::is_sorted(progress));
  EXPECT_TRUE(std::ranges::any_of(progress, [](float p) { return p > 0 && p < 1; }));

  // Cleared so that what follows can come only from the second call. A cache hit reports a single
  // progress of 1 and still hands over the path.
  progress.clear();
  path.clear();
  ASSERT_TRUE(Run(ZorFileLoader::CacheFile(
      url, [&](const std::string& p) { path = p; }, nullptr, [&](float p) { progress.push_back(p); })));
  EXPECT_EQ(progress, std::vector<float>{1});
  EXPECT_FALSE(path.empty());
  EXPECT_EQ(http.received().size(), 1u);
}

// The cut route declares 2000 bytes and closes after 1000; the other answers 404. Either way only
// the error callback runs, and the empty folder shows that no partial file stays behind under
// another name.
TEST_F(DownloadCacheTest, ACutOrFailedDownloadLeavesNoCacheHit) {
  http.Answer("/cut.bin", {200, std::string(1000, 'y'), Mode::Cut});
  http.Answer("/missing.bin", {404, "gone"});
  for (const char* path : {"/cut.bin", "/missing.bin"}) {
    SCOPED_TRACE(path);
    const std::string url = http.Url(path);
    std::string error;
    bool succeeded = false;
    ASSERT_TRUE(Run(ZorFileLoader::CacheFile(
        url, [&](const std::string&) { succeeded = true; }, [&](const std::string& e) { error = e; })));
    EXPECT_FALSE(succeeded);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ZorFileLoader::IsCached(url));
    EXPECT_TRUE(std::filesystem::is_empty(ZorFileLoader::fileCacheDir()));
  }
}

// No route is set for /b, so the server answers 404 there. Progress counts addresses tried, not
// successes: it passes 1/3 and ends at 1 although only two of the three were stored.
TEST_F(DownloadCacheTest, ABatchCountsItsSuccessesAndGoesOnPastAFailure) {
  http.Answer("/a", {200, "first"});
  http.Answer("/c", {200, "third"});
  std::vector<float> progress;
  // Starting at -1 tells a callback that never ran from one that reported no successes.
  int count = -1;
  ASSERT_TRUE(Run(ZorFileLoader::CacheFiles(
      {http.Url("/a"), http.Url("/b"), http.Url("/c")}, [&](int n) { count = n; },
      [&](float p) { progress.push_back(p); })));
  EXPECT_EQ(count, 2);
  EXPECT_NE(std::ranges::find(progress, 1.0f / 3), progress.end());
  EXPECT_EQ(progress.back(), 1.0f);
}

TEST_F(DownloadCacheTest, WriteFailuresReachOnErrorWhileLoadsStillDeliver) {
  http.Answer("/pic", {200, GradientPng()});
  http.Answer("/file", {200, "bytes"});
  // The parent folder is never created, so writing the output must fail although the server
  // answers normally. The error is cleared between the calls so that one call's text cannot
  // satisfy the next check.
  const std::string nowhere = (folder / "no such folder" / "out").string();
  std::string error;
  ASSERT_TRUE(Run(ZorImageLoader::DownloadPNG(http.Url("/pic"), nowhere + ".png", nullptr,
                                              [&](const std::string& e) { error = e; })));
  EXPECT_FALSE(error.empty());
  error.clear();
  ASSERT_TRUE(Run(ZorImageLoader::DownloadJPG(http.Url("/pic"), nowhere + ".jpg", nullptr,
                                              [&](const std::string& e) { error = e; })));
  EXPECT_FALSE(error.empty());
  error.clear();
  ASSERT_TRUE(Run(ZorFileLoader::DownloadFile(http.Url("/file"), nowhere, nullptr,
                                              [&](const std::string& e) { error = e; })));
  EXPECT_FALSE(error.empty());

  // The caches' folders are files here, so nothing can be written into them.
  std::filesystem::create_directories(folder / "data");
  // Opening a stream for writing creates the file but not its folders, hence the
  // create_directories before it.
  std::ofstream(ZorFileLoader::fileCacheDir()) << "in the way";
  std::ofstream(ZorImageLoader::imageCacheDir()) << "in the way";
  Bytes bytes;
  download::Picture picture;
  // A cache that cannot be written costs only the storing: the bytes and the picture still reach
  // their callbacks.
  ASSERT_TRUE(Run(ZorFileLoader::LoadFile(
      http.Url("/file"), [&](const Bytes& b) { bytes = b; }, nullptr)));
  ASSERT_TRUE(Run(ZorImageLoader::LoadTexture(
      http.Url("/pic"), [&](download::Picture p) { picture = p; }, nullptr)));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "bytes");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 3);
}

TEST_F(DownloadCacheTest, LoadTextureCachesAsPngAndReadsTheCacheNextTime) {
  http.Answer("/pic", {200, GradientPng()});
  http.Answer("/notapicture", {200, "plain words"});
  const std::string url = http.Url("/pic");
  download::Picture first, second;
  ASSERT_TRUE(Run(ZorImageLoader::LoadTexture(
      url, [&](download::Picture p) { first = p; }, nullptr)));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->width, 3);
  EXPECT_EQ(first->height, 2);
  EXPECT_TRUE(ZorImageLoader::IsCached(url));
  ASSERT_TRUE(Run(ZorImageLoader::LoadTexture(
      url, [&](download::Picture p) { second = p; }, nullptr)));
  ASSERT_TRUE(second);
  // PNG is lossless, so the picture read back from the cache must match the downloaded one byte
  // for byte.
  EXPECT_EQ(second->rgba, first->rgba);
  EXPECT_EQ(http.received().size(), 1u);

  // One flag serves both callbacks: bytes that do not decode as a picture end the routine without
  // calling either of them.
  bool called = false;
  ASSERT_TRUE(Run(ZorImageLoader::DownloadImage(
      http.Url("/notapicture"), [&](download::Picture) { called = true; },
      [&](const std::string&) { called = true; })));
  EXPECT_FALSE(called);
}

// A sprite is the whole picture, centred or on its pivot, or the part of it a rectangle from its lower-left
// corner takes; a rectangle outside the picture is an error.
TEST_F(DownloadCacheTest, SpritesCoverTheWholePictureOrTheRectangleGiven) {
  http.Answer("/pic", {200, GradientPng()});
  const std::string url = http.Url("/pic");
  std::vector<download::SpritePicture> got;
  const auto keep = [&](const download::SpritePicture& sprite) { got.push_back(sprite); };
  std::string error;
  // The four calls share one address. The first three add to got in order; the last, whose
  // rectangle starts at 5, 5 in a 3 by 2 picture, only sets the error.
  ASSERT_TRUE(Run(ZorImageLoader::LoadSprite(url, keep, nullptr)));
  ASSERT_TRUE(Run(ZorImageLoader::LoadSprite(url, Vec2{0, 1}, keep, nullptr)));
  ASSERT_TRUE(Run(ZorImageLoader::LoadSprite(url, Rect{1, 0, 2, 1}, Vec2{0.5f, 0}, keep, nullptr)));
  ASSERT_TRUE(Run(ZorImageLoader::LoadSprite(url, Rect{5, 5, 2, 2}, Vec2{0.5f, 0.5f}, keep,
                                             [&](const std::string& e) { error = e; })));
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].pivot, (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(got[0].picture->width, 3);
  EXPECT_EQ(got[1].pivot, (Vec2{0, 1}));
  // The bottom row's last two pixels: the picture's second row from the top, from its second pixel.
  const Bitmap& part = *got[2].picture;
  EXPECT_EQ(part.width, 2);
  EXPECT_EQ(part.height, 1);
  const Bitmap& whole = *got[0].picture;
  // A pixel takes 4 bytes. Rect{1, 0, 2, 1} starts at x 1 and is 2 wide, so its 8 bytes begin 4
  // bytes into row 1 and hold the values 160 to 230.
  EXPECT_TRUE(std::equal(part.Row(0), part.Row(0) + 8, whole.Row(1) + 4));
  EXPECT_EQ(got[2].pivot, (Vec2{0.5f, 0}));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(http.received().size(), 1u) << "the cache served every load but the first";
}

TEST_F(DownloadCacheTest, AWebSpriteLoadsItsAddressOnceAwakeAndAnEmptyOneNothing) {
  http.Answer("/pic", {200, GradientPng()});
  Object& holder = engine.CreateObject("Sign");
  // Switched off before the component is added, so that the address and the subscription are in
  // place when it wakes. On an active object it would wake with no address yet.
  holder.SetActive(false);
  auto& sprite = holder.Add<WebSprite>();
  sprite.url = http.Url("/pic");
  int loaded = 0;
  sprite.onLoaded.Subscribe([&](std::shared_ptr<const Texture>) { ++loaded; });
  holder.SetActive(true);
  // The test adds no renderer itself, so this one came with the sprite.
  EXPECT_NE(holder.Get<SpriteRenderer>(), nullptr);
  ASSERT_TRUE(FramesUntil([&] { return loaded > 0; }));
  EXPECT_TRUE(ZorImageLoader::IsCached(sprite.url));

  // This object is active from the start and its address is empty; the one request counted below
  // is still the first sprite's.
  Object& blank = engine.CreateObject("Blank");
  blank.Add<WebSprite>();
  Frame();
  EXPECT_EQ(http.received().size(), 1u);
}

}  // namespace
}  // namespace tarnbury::testing
