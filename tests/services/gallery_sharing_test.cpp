// Sharing a capture drawn into a picture of the caller's, and videos kept in the user's videos folder.
#include <gtest/gtest.h>

#include <regex>

#include <fstream>

#include "core/store/zor_crypto.h"
#include "core/store/zor_ids.h"
#include "engine/base/log.h"
#include "services/device/zor_device.h"
#include "services/device/zor_native.h"
#include "services/social/social_manager.h"
#include "services/web/download_cache.h"
#include "services_fixture.h"
#include "util/zor_screenshot.h"

namespace tarnbury::testing {
namespace {

class GallerySharing : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    download::SetDataFolder(folder / "data");
    std::filesystem::create_directories(folder / "data");
    // A white screen of 16 by 8 pixels.
    ZorScreenshot::SetScreenSource([] {
      Bitmap screen(16, 8);
      std::fill(screen.rgba.begin(), screen.rgba.end(), std::uint8_t{255});
      return std::optional<Bitmap>(screen);
    });
  }
  void TearDown() override {
    ZorScreenshot::SetScreenSource(nullptr);
    download::SetDataFolder(std::nullopt);
    unsetenv("XDG_VIDEOS_DIR");
    ServicesTest::TearDown();
  }
};

TEST_F(GallerySharing, ACaptureDrawnIntoAPictureIsSavedAndShared) {
  SocialManager* social = SocialManager::instance();
  ASSERT_NE(social, nullptr);
  Frame();
  LogCapture log;
  const struct {
    const char* name;
    std::function<void(ZorScreenshot::Picture)> share;
  } forms[] = {
      {"at a position",
       [&](ZorScreenshot::Picture into) {
         social->ShareScreenshot(Rect{0, 0, 4, 4}, into, 2, 2, "look", "", "");
       }},
      {"into a rectangle",
       [&](ZorScreenshot::Picture into) {
         social->ShareScreenshot(Rect{0, 0, 4, 4}, into, Rect{2, 2, 4, 4}, "look", "", "");
       }},
  };
  int shared = 0;
  for (const auto& form : forms) {
    SCOPED_TRACE(form.name);
    std::filesystem::remove(SocialManager::SCREENSHOT_PATH());
    auto into = std::make_shared<Bitmap>(8, 8);
    form.share(into);
    Frame();
    EXPECT_TRUE(std::filesystem::exists(SocialManager::SCREENSHOT_PATH()));
    EXPECT_EQ(log.Count(LogLevel::Info, "No sharing set up for this platform."), ++shared);
    // The capture lands where it was asked to, and the rest of the picture stays as it was.
    EXPECT_EQ(into->At(3, 3).a, 1.f);
    EXPECT_EQ(into->At(0, 0).a, 0.f);
  }
}

TEST_F(GallerySharing, VideosAreNumberedInTheirAlbumFromAFileOrFromBytes) {
  setenv("XDG_VIDEOS_DIR", (folder / "videos").c_str(), 1);
  const std::filesystem::path source = folder / "clip.mp4";
  std::ofstream(source, std::ios::binary) << "moving pictures";
  const auto first = ZorNative::SaveVideoToGallery(source.string(), "Replays", "Drive{0}.mp4");
  const auto second =
      ZorNative::SaveVideoToGallery(std::vector<std::uint8_t>{1, 2, 3}, "../Replays", "Drive{0}.mp4");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(std::filesystem::path(*first), folder / "videos" / "Replays" / "Drive1.mp4");
  EXPECT_EQ(std::filesystem::path(*second), folder / "videos" / "Replays" / "Drive2.mp4");
  EXPECT_EQ(std::filesystem::file_size(*first), 15u);
  EXPECT_EQ(std::filesystem::file_size(*second), 3u);
  // A file that is not there saves nothing.
  EXPECT_FALSE(ZorNative::SaveVideoToGallery((folder / "missing.mp4").string(), "Replays", "Gone.mp4"));
  EXPECT_FALSE(std::filesystem::exists(folder / "videos" / "Replays" / "Gone.mp4"));
}

// A picture already in a file goes into the pictures' album as it is, numbered after the ones there.
TEST_F(GallerySharing, APictureFileIsCopiedIntoItsAlbumAsItIs) {
  setenv("XDG_PICTURES_DIR", (folder / "pictures").c_str(), 1);
  const std::filesystem::path source = folder / "photo.png";
  ASSERT_TRUE(Bitmap(4, 4).SavePng(source));
  const auto drawn = ZorNative::SaveImageToGallery(Bitmap(2, 2), "Lot", "Car{0}.png");
  const auto copied = ZorNative::SaveImageToGallery(source.string(), "Lot", "Car{0}.png");
  ASSERT_TRUE(drawn && copied);
  EXPECT_EQ(std::filesystem::path(*copied), folder / "pictures" / "Lot" / "Car2.png");
  EXPECT_EQ(std::filesystem::file_size(*copied), std::filesystem::file_size(source));
  EXPECT_FALSE(ZorNative::SaveImageToGallery((folder / "missing.png").string(), "Lot", "Gone.png"));
}

// The device's identifier is the MD5 of its unique identifier, the same all run; new identifiers differ.
TEST_F(GallerySharing, TheDeviceIdentifierFollowsTheUniqueOneAndNewOnesDiffer) {
  EXPECT_EQ(ZorIds::deviceID(), ZorCrypto::MD5(ZorDevice::GetUniqueID()));
  EXPECT_EQ(&ZorIds::deviceID(), &ZorIds::deviceID());
  const std::string a = ZorIds::newGuid(), b = ZorIds::newGuid();
  EXPECT_NE(a, b);
  EXPECT_TRUE(std::regex_match(a, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
      << a;
}

}  // namespace
}  // namespace tarnbury::testing
