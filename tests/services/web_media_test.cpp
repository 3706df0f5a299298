// Pictures and videos on the interface from a loopback server: a web image replaces its placeholder once,
// and keeps it when the download fails; a video image caches its clip, plays it into a picture, loops, and
// fails cleanly on a clip that is not one; the promotion video opens its store page when tapped.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/scene/object.h"
#include "engine/video/theora_clip.h"
#include "engine/video/video_player.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "services/device/zor_native.h"
#include "services/remote/zor_remote_config.h"
#include "services/social/zor_promo.h"
#include "services/web/download_cache.h"
#include "ui/widgets/video_image.h"
#include "ui/widgets/web_image.h"
#include "util/ext/texture_extension.h"
#include "web_fixture.h"

namespace tarnbury::testing {
namespace {

// Clip frames per second. ClipBytes writes 2 * 8 = 16 frames by default, which is why
// videoLength() is expected to be 2.
constexpr int kRate = 8;

// A clip of `frames` flat frames, two seconds at eight a second by default.
std::string ClipBytes(int frames = 2 * kRate) {
  TheoraWriter writer(32, 18, kRate);
  for (int i = 0; i < frames; ++i) {
    Bitmap frame(32, 18);
    // Four bytes a pixel: red grows by 10 with each clip frame and alpha is opaque, so
    // neighbouring frames differ. The last of 16 frames has red 150; from frame 26 on the cast
    // would wrap, 260 becoming 4.
    for (std::size_t p = 0; p < frame.rgba.size(); p += 4) {
      frame.rgba[p] = static_cast<std::uint8_t>(10 * i);
      frame.rgba[p + 3] = 255;
    }
    writer.Add(frame);
  }
  const auto bytes = writer.Finish().value();
  return {bytes.begin(), bytes.end()};
}

// Puts a canvas on top of the download fixture, as the interface objects under test are children
// of one. The base set-up runs first, before the engine is asked for objects.
class WebMediaTest : public DownloadTest {
 protected:
  void SetUp() override {
    DownloadTest::SetUp();
    canvas = &engine.CreateObject("Canvas");
    MakeCanvas(*canvas);
  }
  // An inactive interface object of 320 x 180; the test sets its component up, then activates it.
  Object& Screen(std::string name) {
    Object& screen = AddUiChild(*canvas, std::move(name));
    RectOf(screen).SetSizeDelta({320, 180});
    // Switched off before a component is added, so the component starts at SetActive(true) and
    // finds the address and flags the test has set by then.
    screen.SetActive(false);
    return screen;
  }
  // Not owned here: it points at the object that CreateObject handed out by reference in SetUp.
  Object* canvas = nullptr;
};

// Loads two pictures side by side, one served and one answered with 404. Sprites are compared as
// shared pointers, so keeping the placeholder means the very same object, not an equal one.
TEST_F(WebMediaTest, AWebImageShowsItsPlaceholderUntilThePictureArrivesAndKeepsItOnAFailure) {
  http.Answer("/picture", {200, PngBytes(Bitmap(40, 24))});
  http.Answer("/missing", {404, "no"});
  auto placeholder = std::make_shared<Sprite>();
  auto load = [&](std::string path, bool nativeSize) -> WebImage& {
    Object& screen = Screen(path);
    auto& image = screen.Add<WebImage>();
    image.url = http.Url(path);
    image.placeholder = placeholder;
    image.preserveAspect = true;
    image.useNativeSize = nativeSize;
    screen.SetActive(true);
    // Checked in the same call as the activation, with no frame in between: the placeholder has to
    // be in place at once.
    EXPECT_EQ(image.image()->sprite(), placeholder);
    return image;
  };
  int loaded = 0;
  WebImage& picture = load("/picture", true);
  // Subscribing after load() is early enough as long as the picture is delivered in a frame, since
  // none has run since the activation.
  picture.onLoaded.Subscribe([&](std::shared_ptr<const Sprite>) { ++loaded; });
  WebImage& missing = load("/missing", false);
  // A received request says that the server was asked, not that the image has dealt with the 404.
  // The eight extra frames below give the failure time to land, and would also expose a second
  // onLoaded.
  ASSERT_TRUE(FramesUntil([&] { return loaded > 0 && http.received().size() == 2; }));
  for (int i = 0; i < 8; ++i) Frame();
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(picture.image()->sprite()->size, Vec2(40, 24));
  EXPECT_TRUE(picture.image()->preserveAspect());
  // useNativeSize resized this object from 320 x 180 to the picture's 40 x 24; the failed one
  // below keeps its size.
  EXPECT_EQ(RectOf(picture.object()).sizeDelta(), Vec2(40, 24));
  EXPECT_EQ(missing.image()->sprite(), placeholder);
  EXPECT_EQ(RectOf(missing.object()).sizeDelta(), Vec2(320, 180));
}

// Follows one clip through download, playback past its end, switching off and a second
// preparation. The request count at the end shows that the second round did not go back to the
// server.
TEST_F(WebMediaTest, AVideoIsCachedOncePlayedIntoAPictureAndPreparedAfreshWhenEnabledAgain) {
  http.Answer("/clip.ogv", {200, ClipBytes()});
  LogCapture log;
  Object& screen = Screen("Video");
  auto& video = screen.Add<VideoImage>();
  video.url = http.Url("/clip.ogv");
  int prepared = 0, finished = 0;
  std::vector<std::pair<int, int>> playing;
  video.onVideoPrepared.Subscribe([&] { ++prepared; });
  video.onVideoFinished.Subscribe([&] { ++finished; });
  // Collects (current second, length) pairs in the order they are reported, so the first two can
  // be checked one by one.
  video.onVideoPlaying.Subscribe([&](int current, int length) { playing.emplace_back(current, length); });
  screen.SetActive(true);
  EXPECT_TRUE(video.caching());
  ASSERT_TRUE(FramesUntil([&] { return video.isPlaying(); }));
  EXPECT_EQ(prepared, 1);
  EXPECT_FALSE(video.caching());
  EXPECT_TRUE(ZorFileLoader::IsCached(video.url));
  ASSERT_NE(video.rawImage(), nullptr);
  EXPECT_EQ(video.videoLength(), 2);
  // Two seconds of quarter-second frames: reported each second, and through the end once.
  const long before = video.player()->frame();
  // Nine frames of a quarter second make 2.25 seconds, just past the end of the two-second clip.
  // That gives one finish, and isPlaying() stays true because the clip has started over.
  for (int i = 0; i < 9; ++i) Frame();
  EXPECT_NE(video.player()->frame(), before);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(video.isPlaying());
  ASSERT_GE(playing.size(), 2u);
  EXPECT_EQ(playing[0], std::make_pair(0, 2));
  EXPECT_EQ(playing[1].first, 1);
  EXPECT_TRUE(Logged(log, "Video playing: (00:00:01/00:00:02)"));

  screen.SetActive(false);
  // The picture component is checked after one more frame, and both on the video and on the
  // object, so that no stale RawImage is left for the next activation.
  Frame();
  EXPECT_EQ(video.rawImage(), nullptr);
  EXPECT_EQ(screen.Get<RawImage>(), nullptr);
  screen.SetActive(true);
  ASSERT_TRUE(FramesUntil([&] { return prepared == 2; }));
  EXPECT_NE(video.rawImage(), nullptr);
  EXPECT_EQ(http.received().size(), 1u) << "the second preparation reads the cache";
}

// With autoPlayOnPrepared off, the early Play() is the one thing that can start the clip, so the
// request has to be remembered until the clip is ready.
TEST_F(WebMediaTest, PlayBeforePreparedStartsTheVideoOnceItIsReady) {
  http.Answer("/clip.ogv", {200, ClipBytes()});
  Object& screen = Screen("Video");
  auto& video = screen.Add<VideoImage>();
  video.url = http.Url("/clip.ogv");
  video.autoPlayOnPrepared = false;
  video.useCache = false;
  screen.SetActive(true);
  video.Play();
  ASSERT_TRUE(FramesUntil([&] { return video.isPrepared(); }));
  // One frame more than readiness needs, giving the remembered Play() a chance to take effect.
  Frame();
  EXPECT_TRUE(video.isPlaying());
  EXPECT_FALSE(ZorFileLoader::IsCached(video.url)) << "without the cache the clip stays in memory";
}

// Covers two ways to fail: a download that succeeds but holds 3000 letters instead of a clip, and
// a download that is refused. They log different messages, and neither may leave a picture or a
// length behind.
TEST_F(WebMediaTest, AClipThatIsNoVideoOrCannotBeFetchedIsReportedAndNeverPrepared) {
  http.Answer("/garbage.ogv", {200, std::string(3000, 'x')});
  http.Answer("/gone.ogv", {404, "gone"});
  LogCapture log;
  std::vector<VideoImage*> videos;
  for (const char* path : {"/garbage.ogv", "/gone.ogv"}) {
    Object& screen = Screen(path);
    auto& video = screen.Add<VideoImage>();
    video.url = http.Url(path);
    screen.SetActive(true);
    videos.push_back(&video);
  }
  // Once caching() is false for both, the fetches have ended. Four further frames would let a
  // wrongly started preparation show itself.
  ASSERT_TRUE(FramesUntil([&] { return !videos[0]->caching() && !videos[1]->caching(); }));
  for (int i = 0; i < 4; ++i) Frame();
  for (VideoImage* video : videos) {
    EXPECT_FALSE(video->isPrepared());
    EXPECT_FALSE(video->isPlaying());
    EXPECT_EQ(video->rawImage(), nullptr);
    EXPECT_EQ(video->videoLength(), 0);
  }
  EXPECT_TRUE(Logged(log, "Video cannot be played"));
  EXPECT_TRUE(Logged(log, "video cache failed"));
  // A bad clip has to be handled as an ordinary failure, without the engine counting a fault.
  EXPECT_EQ(engine.faults(), 0);
}

// Feeds the promotion from remote settings and replaces the address opener, so the tap is recorded
// instead of starting a browser. Id, store address and clip address belong together by position;
// here each list has one entry.
TEST_F(WebMediaTest, ThePromotionVideoIsTheRemoteOneAndItsTapOpensTheStorePage) {
  http.Answer("/promo.ogv", {200, ClipBytes()});
  ZorPromo::ResetForRun();
  ZorRemoteConfig::Dictionary config = {
      {"online", ZorVariant(true)},
      {"promo_video_ids", ZorVariant(std::string("other.game"), false)},
      {"promo_video_urls", ZorVariant(std::string("https://store.test/other"), false)},
      {"promo_videos", ZorVariant(http.Url("/promo.ogv"), false)}};
  // The routine is not handed to a host, so the settings the test relies on are those in place
  // when Init returns.
  Routine ignored = ZorRemoteConfig::Init(nullptr, config);
  std::vector<std::string> opened;
  ZorNative::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  Object& screen = Screen("Promo");
  auto& promo = screen.Add<PromoVideoImage>();
  screen.SetActive(true);
  // The component gets its address during activation, while its button appears some frames later;
  // a tap is therefore possible after the wait below and not before.
  EXPECT_EQ(promo.url, http.Url("/promo.ogv"));
  EXPECT_EQ(promo.button(), nullptr);
  ASSERT_TRUE(FramesUntil([&] { return promo.button() != nullptr; }));
  promo.button()->Press();
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.test/other"});
  screen.SetActive(false);
  EXPECT_EQ(promo.button(), nullptr);
  // The opener holds a reference to the local `opened`, so it has to be removed before the test
  // returns. The promotion and the settings are static and would otherwise carry over into later
  // tests.
  ZorNative::SetUrlOpener(nullptr);
  ZorPromo::ResetForRun();
  ZorRemoteConfig::ResetForRun();
}

}  // namespace
}  // namespace tarnbury::testing
