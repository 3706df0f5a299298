/*
 * Exercises the choice of promotions from remote settings, along with the guest name,
 * achievements, sharing and gallery pictures of the social side. Promotion tests first write
 * settings through the fixture, then call CheckImagePromo, which picks the next promotion and
 * raises its count until the cap is reached. Counts are static and outlive a change of settings,
 * so the fixture resets them around each test. The gallery test swaps the screen source and the
 * pictures folder for its own.
 */
#include "services/social/zor_promo.h"

#include <gtest/gtest.h>

#include "core/store/zor_ids.h"
#include "services/device/zor_native.h"
#include "services/remote/zor_remote_config.h"
#include "services/social/social_manager.h"
#include "services_fixture.h"
#include "util/zor_screenshot.h"

namespace tarnbury::testing {
namespace {

// Promotion and remote settings are static, so they are reset before the test, in case something
// was left over, and again after it, ahead of the base tear-down.
class ZorPromoTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    ZorPromo::ResetForRun();
    ZorRemoteConfig::ResetForRun();
  }
  void TearDown() override {
    ZorPromo::ResetForRun();
    ZorRemoteConfig::ResetForRun();
    ServicesTest::TearDown();
  }
  // Remote settings as a service would have set them.
  void Settings(std::string ids, std::string urls, int maxCount = 10) {
    // Ids and addresses are comma-separated lists matched by position: the second id goes with the
    // second address. Calling this again replaces the settings but keeps the counts.
    config = {{"online", ZorVariant(true)},
              {"promo_ids", ZorVariant(std::move(ids), false)},
              {"promo_urls", ZorVariant(std::move(urls), false)},
              {"promo_first", ZorVariant(1)},
              {"promo_interval", ZorVariant(-1)},
              {"promo_max_count", ZorVariant(maxCount)},
              {"promo_video_ids", ZorVariant(std::string(), false)},
              {"promo_video_urls", ZorVariant(std::string(), false)}};
    // The routine is dropped without being run by a host; the tests use the settings as they stand
    // when Init returns.
    Routine ignored = ZorRemoteConfig::Init(nullptr, config);
  }
  ZorRemoteConfig::Dictionary config;
};

TEST_F(ZorPromoTest, WithTheShippedDefaultsNothingIsEverPromoted) {
  EXPECT_EQ(ZorPromo::promoImage(), "");
  EXPECT_FALSE(ZorPromo::CheckImagePromo());
  // An empty id list still reads as one empty entry, hence one count, and the failed check has not
  // raised it.
  EXPECT_EQ(ZorPromo::promoImageCounts, std::vector<int>{0});
  EXPECT_FALSE(ZorPromo::CheckVideoPromo());
}

// With a cap of 2, the first entry is this game and is passed over with its count at 0, so b is
// picked twice. The third check finds nobody left, returns false and clears the current id.
TEST_F(ZorPromoTest, SkipsTheGameItselfAndStopsAtTheCap) {
  Settings(ZorIds::bundleID() + ",b", "http://a.test,http://b.test", 2);
  EXPECT_TRUE(ZorPromo::CheckImagePromo());
  EXPECT_EQ(ZorPromo::promoImageId(), "b");
  EXPECT_TRUE(ZorPromo::CheckImagePromo());
  EXPECT_EQ(ZorPromo::promoImageId(), "b");
  EXPECT_FALSE(ZorPromo::CheckImagePromo());
  EXPECT_EQ(ZorPromo::promoImageId(), "");
  EXPECT_EQ(ZorPromo::promoImageCounts, (std::vector<int>{0, 2}));
}

// With a cap of 1, a is used up before the list grows. Its count of 1 is kept while b and c join
// at 0, so the next two checks pick b and then c, and a fourth finds nothing.
TEST_F(ZorPromoTest, TheCountsFollowAListThatGrows) {
  Settings("a", "http://a.test", 1);
  EXPECT_TRUE(ZorPromo::CheckImagePromo());
  Settings("a,b,c", "http://a.test,http://b.test,http://c.test", 1);
  EXPECT_TRUE(ZorPromo::CheckImagePromo());
  EXPECT_TRUE(ZorPromo::CheckImagePromo());
  EXPECT_EQ(ZorPromo::promoImageId(), "c");
  EXPECT_EQ(ZorPromo::promoImageCounts, (std::vector<int>{1, 1, 1}));
  EXPECT_FALSE(ZorPromo::CheckImagePromo());
}

TEST_F(ZorPromoTest, APromotionLinkThatIsNoWebAddressIsNotOpened) {
  Settings("a", "file:///etc/hostname");
  // Choosing a promotion does not look at its address; the refusal comes when the link is
  // followed.
  ASSERT_TRUE(ZorPromo::CheckImagePromo());
  LogCapture log;
  ZorPromo::GotoImagePromo();
  EXPECT_EQ(log.Count(LogLevel::Warning, "only http and https addresses are opened"), 1);
}

TEST_F(ZorPromoTest, AGuestNameAndAchievementsWithoutDuplicates) {
  SocialManager* social = SocialManager::instance();
  ASSERT_NE(social, nullptr);
  Frame();
  social->FixupPlayerInfo();
  const std::string name = social->playerName->Value();
  ASSERT_TRUE(name.starts_with("Guest")) << name;
  // Skips the five letters of "Guest" and reads the rest as a number. The assertion above stops
  // the test first if the prefix is not there. The range includes the minimum and excludes the
  // maximum.
  const int number = std::stoi(name.substr(5));
  EXPECT_GE(number, SocialManager::kGuestNumberMin);
  EXPECT_LT(number, SocialManager::kGuestNumberMax);
  // Filling in a name has to happen once: a second call must not draw a new number.
  social->FixupPlayerInfo();
  EXPECT_EQ(social->playerName->Value(), name);

  // Two of the three objectives share a name, so two achievements remain and the repeat is
  // reported once.
  social->achievementObjectives = {{"First"}, {"Second"}, {"First"}};
  LogCapture log;
  social->InitAchievements();
  EXPECT_EQ(social->achievements.size(), 2u);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Duplicated achievement: First"), 1);
  // Outside the "CN" language the game is shared as text and link.
  social->Share();
  EXPECT_EQ(log.Count(LogLevel::Info, "No sharing set up for this platform."), 1);
}

TEST_F(ZorPromoTest, AScreenshotForTheGalleryLandsNumberedInThePicturesFolder) {
  setenv("XDG_PICTURES_DIR", folder.c_str(), 1);
  // Supplies a fixed 16 x 8 picture, so the capture does not depend on a real screen.
  ZorScreenshot::SetScreenSource([] { return std::optional<Bitmap>(Bitmap(16, 8)); });
  SocialManager* social = SocialManager::instance();
  Frame();
  social->CaptureScreenToGallery();
  // Two captures in the same frame must not overwrite each other; they end up as files numbered 1
  // and 2.
  social->CaptureScreenToGallery();
  Frame();
  EXPECT_TRUE(std::filesystem::exists(folder / "Screenshots" / "Tarnbury Motors1.jpg"));
  EXPECT_TRUE(std::filesystem::exists(folder / "Screenshots" / "Tarnbury Motors2.jpg"));
  // The album is a name, never a way out of the pictures folder.
  const auto saved = ZorNative::SaveImageToGallery(Bitmap(4, 4), "../../elsewhere", "shot.png");
  ASSERT_TRUE(saved);
  // Only the last part of "../../elsewhere" is used as the album, so the file stays below the
  // pictures folder.
  EXPECT_EQ(std::filesystem::path(*saved), folder / "elsewhere" / "shot.png");
  // Both the screen source and the environment variable belong to the whole process, so they are
  // put back for the tests that follow.
  ZorScreenshot::SetScreenSource(nullptr);
  unsetenv("XDG_PICTURES_DIR");
}

}  // namespace
}  // namespace tarnbury::testing
