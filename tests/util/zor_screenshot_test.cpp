/*
 * Runs ZorScreenshot's capture routines against a made-up screen and checks the size, pixels and
 * file format of what comes back. A capture is started as a routine on a component, and its result
 * is there only once a frame has been stepped. Because pixel colours encode their own position,
 * one pixel tells which part of the screen was taken.
 */
#include "util/zor_screenshot.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/core_fixture.h"

namespace tarnbury::testing {
namespace {

struct Host final : Component {};

// A screen of 200 x 120 whose pixel (x, y from the bottom) is coloured by its place.
Bitmap Screen() {
  Bitmap screen(200, 120);
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      // Row 0 is the top line while y counts from the bottom, hence the flip. x stays below 200
      // and y below 120, so both fit a byte unchanged.
      std::uint8_t* pixel = screen.Row(screen.height - 1 - y) + x * 4;
      pixel[0] = static_cast<std::uint8_t>(x);
      pixel[1] = static_cast<std::uint8_t>(y);
      pixel[2] = 7;
      // Not opaque, so an alpha of 1 in a capture shows that the screen's alpha was dropped.
      pixel[3] = 128;
    }
  }
  return screen;
}

class ZorScreenshotTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    ZorScreenshot::SetScreenSource([] { return std::optional<Bitmap>(Screen()); });
    host = &engine.CreateObject("Host").Add<Host>();
  }
  void TearDown() override {
    // The source is set on the class, not on an object, so it would otherwise outlast the test.
    ZorScreenshot::SetScreenSource(nullptr);
    CoreTest::TearDown();
  }
  void RunFrame() {
    clock.Advance(0.1);
    engine.Step(0.1);
  }
  ZorScreenshot::Picture CaptureRect(Rect rect) {
    ZorScreenshot::Picture got;
    // The callback writes to a local by reference, so the routine has to finish within the one
    // frame run before the return.
    host->StartRoutine(ZorScreenshot::Capture(rect, [&](ZorScreenshot::Picture p) { got = p; }));
    RunFrame();
    return got;
  }
  static std::string Head(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(4, '\0');
    in.read(head.data(), 4);
    return head;
  }
  Host* host = nullptr;
};

TEST_F(ZorScreenshotTest, CapturesAfterTheFrameTruncatedAndClippedToTheScreen) {
  ZorScreenshot::Picture whole;
  host->StartRoutine(ZorScreenshot::Capture([&](ZorScreenshot::Picture p) { whole = p; }));
  EXPECT_EQ(whole, nullptr);  // not before the frame is drawn
  RunFrame();
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->width, 200);
  EXPECT_EQ(whole->height, 120);
  EXPECT_EQ(whole->At(0, 0).a, 1.0f);  // the capture carries no alpha

  // Width and height lose their fractions. The origin is bottom left, so pixel (0, 0) carries red
  // 10 and green 20.
  const auto part = CaptureRect({10, 20, 99.9f, 50.2f});
  ASSERT_TRUE(part);
  EXPECT_EQ(part->width, 99);
  EXPECT_EQ(part->height, 50);
  EXPECT_NEAR(part->At(0, 0).r * 255, 10, 0.5);
  EXPECT_NEAR(part->At(0, 0).g * 255, 20, 0.5);

  // Of x 150 to 250 only 50 columns are on the screen, and of y -30 to 50 only 50 rows.
  const auto spilling = CaptureRect({150, -30, 100, 80});
  ASSERT_TRUE(spilling);
  EXPECT_EQ(spilling->width, 50);
  EXPECT_EQ(spilling->height, 50);
  EXPECT_NEAR(spilling->At(0, 0).r * 255, 150, 0.5);
  EXPECT_EQ(CaptureRect({300, 300, 10, 10}), nullptr);
}

TEST_F(ZorScreenshotTest, SavesAsJpegOrPngByTheFilesEnding) {
  for (const auto& [name, jpeg] : std::vector<std::pair<std::string, bool>>{{"a.jpg", true},
                                                                            {"b.JPEG", true},
                                                                            {"c.JpG", true},
                                                                            {"d.png", false},
                                                                            {"e.bmp", false},
                                                                            {"f", false}}) {
    SCOPED_TRACE(name);
    const std::string path = (folder / name).string();
    std::string finished;
    host->StartRoutine(
        ZorScreenshot::Capture(path, Rect{0, 0, 20, 20}, [&](const std::string& p) { finished = p; }));
    RunFrame();
    EXPECT_EQ(finished, path);
    // JPEG data starts with FF D8; PNG data has the letters PNG after its first byte.
    EXPECT_EQ(Head(path).substr(0, 2) == "\xFF\xD8", jpeg);
    EXPECT_EQ(Head(path).substr(1, 3) == "PNG", !jpeg);
  }
  // Without a callback the file is still written.
  host->StartRoutine(ZorScreenshot::Capture((folder / "quiet.png").string(), nullptr));
  RunFrame();
  EXPECT_TRUE(std::filesystem::exists(folder / "quiet.png"));
}

TEST_F(ZorScreenshotTest, PlacesTheCaptureIntoTheCallersPicture) {
  auto into = std::make_shared<Bitmap>(40, 40);
  host->StartRoutine(
      ZorScreenshot::Capture((folder / "placed.png").string(), Rect{5, 6, 10, 10}, into, 30, 30, nullptr));
  RunFrame();
  EXPECT_NEAR(into->At(30, 30).r * 255, 5, 0.5);
  EXPECT_EQ(into->At(29, 29).a, 0.0f);
  auto fitted = std::make_shared<Bitmap>(40, 40);
  host->StartRoutine(ZorScreenshot::Capture((folder / "fitted.png").string(), Rect{0, 0, 10, 10}, fitted,
                                            Rect{0, 0, 20.7f, 20.2f}, nullptr));
  RunFrame();
  // The target is cut to 20 by 20, so the 10 by 10 capture is stretched over pixels 0 to 19.
  EXPECT_EQ(fitted->At(19, 19).a, 1.0f);
  EXPECT_EQ(fitted->At(20, 20).a, 0.0f);
  const Bitmap saved = *Bitmap::Load(folder / "fitted.png");
  // The file holds the caller's whole picture, 40 wide, not just the captured 10.
  EXPECT_EQ(saved.width, 40);
}

}  // namespace
}  // namespace tarnbury::testing
