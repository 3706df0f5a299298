// Theora clips made here, decoded back in order, played on the engine's clock, and refused cleanly when
// they are not clips at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/video/theora_clip.h"
#include "engine/video/video_player.h"

namespace tarnbury {
namespace {

constexpr int kWidth = 30, kHeight = 18, kRate = 8, kFrames = 8;
// A step of exactly one frame, so that the frames' times add up without rounding.
constexpr double kStep = 1.0 / kRate;

// Frame i is one flat colour whose red channel climbs with i, so the order can be read back.
int RedOf(int frame) { return 20 + 28 * frame; }

std::vector<std::uint8_t> Clip(int frames = kFrames) {
  TheoraWriter writer(kWidth, kHeight, kRate, 60);
  for (int i = 0; i < frames; ++i) {
    Bitmap frame(kWidth, kHeight);
    for (int p = 0; p < kWidth * kHeight; ++p) {
      frame.rgba[p * 4 + 0] = static_cast<std::uint8_t>(RedOf(i));
      frame.rgba[p * 4 + 1] = 90;
      frame.rgba[p * 4 + 2] = 160;
      frame.rgba[p * 4 + 3] = 255;
    }
    EXPECT_TRUE(writer.Add(frame));
  }
  return writer.Finish().value_or(std::vector<std::uint8_t>{});
}

// Which frame a decoded picture is, by its red channel; -1 when it matches none.
int FrameOf(const Bitmap& picture) {
  const int red = picture.Row(kHeight / 2)[(kWidth / 2) * 4];
  for (int i = 0; i < kFrames; ++i)
    if (std::abs(red - RedOf(i)) <= 8) return i;
  return -1;
}

TEST(TheoraClipTest, FramesComeBackInOrderAndAgainAfterARewind) {
  const std::vector<std::uint8_t> clip = Clip();
  TheoraDecoder decoder;
  ASSERT_EQ(decoder.Open(clip), std::nullopt);
  EXPECT_EQ(decoder.info().width, kWidth);
  EXPECT_EQ(decoder.info().height, kHeight);
  EXPECT_DOUBLE_EQ(decoder.info().frameRate, kRate);
  EXPECT_EQ(decoder.info().frameCount, kFrames);
  Bitmap picture;
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < kFrames; ++i) {
      ASSERT_TRUE(decoder.Next(picture)) << i;
      EXPECT_EQ(FrameOf(picture), i);
      EXPECT_EQ(picture.Row(0)[3], 255);
    }
    EXPECT_FALSE(decoder.Next(picture));
    decoder.Rewind();
  }
  EXPECT_FALSE(TheoraWriter(kWidth, kHeight, kRate).Finish().has_value());
  EXPECT_FALSE(TheoraWriter(kWidth, kHeight, kRate).Add(Bitmap(kWidth + 1, kHeight)));
}

class VideoPlayerTest : public ::testing::Test {
 protected:
  ManualClock clock;
  Engine engine{&clock};
  VideoPlayer& player = engine.CreateObject("Screen").Add<VideoPlayer>();
  int ends = 0;

  void SetUp() override {
    player.loopPointReached.Subscribe([this] { ++ends; });
  }
  // The frame shown after each step of `seconds`.
  std::vector<int> Steps(int count, double seconds = kStep) {
    std::vector<int> shown;
    for (int i = 0; i < count; ++i) {
      engine.Step(seconds);
      shown.push_back(FrameOf(player.picture()));
    }
    return shown;
  }
};

TEST_F(VideoPlayerTest, ShowsEachFrameAtItsTimeAndLoops) {
  const std::vector<std::uint8_t> clip = Clip();
  player.Prepare(clip);
  ASSERT_TRUE(player.isPrepared());
  EXPECT_EQ(FrameOf(player.picture()), 0);
  EXPECT_EQ(player.width(), kWidth);
  engine.Step(kStep);
  EXPECT_EQ(player.frame(), 0) << "not playing yet";
  player.Play();
  EXPECT_EQ(Steps(10), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1, 2}));
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(player.isPlaying());
  // Longer steps skip frames, and land where the clock says.
  EXPECT_EQ(Steps(3, 2 * kStep), (std::vector<int>{4, 6, 0}));
  EXPECT_EQ(ends, 2);
  player.Pause();
  EXPECT_EQ(Steps(3), (std::vector<int>{0, 0, 0}));
}

TEST_F(VideoPlayerTest, WithoutLoopingStopsOnTheLastFrame) {
  const auto file = std::filesystem::path(::testing::TempDir()) / "clip.ogv";
  const std::vector<std::uint8_t> clip = Clip();
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(clip.data()), static_cast<std::streamsize>(clip.size()));
  player.isLooping = false;
  player.url = "file://" + file.string();
  player.Prepare();
  ASSERT_TRUE(player.isPrepared());
  player.Play();
  EXPECT_EQ(Steps(10).back(), kFrames - 1);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(player.isPlaying());
  player.Stop();
  EXPECT_EQ(FrameOf(player.picture()), 0);
  std::filesystem::remove(file);
}

TEST_F(VideoPlayerTest, ABadFileIsRefusedWithItsReasonAndPlaysNothing) {
  const std::vector<std::uint8_t> clip = Clip();
  // An Ogg stream of another kind: a page whose first packet no Theora header starts.
  std::vector<std::uint8_t> otherOgg = clip;
  otherOgg[28 + 1] ^= 0xFF;  // the first packet's "theora" signature, just past the first page header
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"not Ogg", std::vector<std::uint8_t>(4000, 0x5A)},
      {"cut inside the headers", {clip.begin(), clip.begin() + 60}},
      {"another codec", otherOgg},
  };
  int errors = 0;
  player.errorReceived.Subscribe([&](const std::string&) { ++errors; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TheoraDecoder decoder;
    EXPECT_NE(decoder.Open(c.bytes), std::nullopt);
    Bitmap picture;
    EXPECT_FALSE(decoder.Next(picture));
    player.Prepare(c.bytes);
    EXPECT_FALSE(player.isPrepared());
    EXPECT_TRUE(player.error().has_value());
    player.Play();
    engine.Step(kStep);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.width(), 0);
  }
  player.url = "/no/such/clip.ogv";
  player.Prepare();
  EXPECT_FALSE(player.isPrepared());
  player.url = "http://127.0.0.1/clip.ogv";
  player.Prepare();
  EXPECT_FALSE(player.isPrepared());
  EXPECT_EQ(errors, 6);
}

TEST(LocalPathTest, FileAddressesAndPlainPathsOnly) {
  EXPECT_EQ(LocalPathOf("file:///tmp/a%20b.ogv"), "/tmp/a b.ogv");
  EXPECT_EQ(LocalPathOf("/tmp/clip.ogv"), "/tmp/clip.ogv");
  EXPECT_EQ(LocalPathOf("https://example.org/clip.ogv"), std::nullopt);
}

}  // namespace
}  // namespace tarnbury
