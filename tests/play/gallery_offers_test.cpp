// The gallery's video and offers as a player meets them: the showroom clip plays and loops in its card, the
// welcome back pays the time away doubled after a video and only once, and the energy drink drops in and
// pays its offer once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "app/game_session.h"
#include "devtools/driver/driver.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/video/video_player.h"
#include "engine/widgets/rect_transform.h"
#include "play/gallery_play.h"
#include "ui/widgets/video_image.h"

namespace tarnbury {
namespace {

class GalleryOffers : public GalleryPlay {
 protected:
  GalleryOffers() : GalleryPlay("gallery_offers", {.seed = 5, .skipTutorials = true}) {}
  double coins() { return Run("get DCoins")["value"].get<double>(); }
  std::vector<std::string> panels() { return Run("screen")["panels"].get<std::vector<std::string>>(); }
};

TEST_F(GalleryOffers, TheShowroomClipPlaysAndLoops) {
  Reveal("Media");
  Object* screen =
      driver->session().engine().FindByPath(std::string(kCards) + "Media/Card/Body/Video/Picture");
  ASSERT_NE(screen, nullptr);
  const VideoImage* video = screen->Get<VideoImage>();
  ASSERT_TRUE(video->isPlaying());
  EXPECT_EQ(video->videoLength(), 4);
  const VideoPlayer& player = *video->player();
  const long before = player.frame();
  Run("run 1");
  EXPECT_NE(player.frame(), before);
  // Past its four seconds it starts again from the first frames.
  Run("run 4");
  EXPECT_TRUE(video->isPlaying());
  EXPECT_LT(player.time(), 4);
  ASSERT_TRUE(Tap("Body/Pause"));
  const long paused = player.frame();
  Run("run 1");
  EXPECT_EQ(player.frame(), paused);
}

TEST_F(GalleryOffers, WelcomeBackPaysTheTimeAwayDoubledOnce) {
  Reveal("Offers");
  const double start = coins();
  ASSERT_TRUE(Tap("Body/Offline"));
  Run("run 1");
  ASSERT_EQ(panels(), std::vector<std::string>{"OfflineEarningsPanel"});
  ASSERT_TRUE(Tap("Body/GetByVideoAds"));
  Tap("Body/GetByVideoAds");
  Run("run 5");
  // Two hours at a quarter of 12.9 coins a minute, doubled.
  EXPECT_DOUBLE_EQ(coins(), start + 2 * 387);
  EXPECT_TRUE(panels().empty()) << "the lot's own welcome found nothing left to pay";
  ASSERT_TRUE(Tap("Body/Offline"));
  Run("run 1");
  EXPECT_EQ(panels(), std::vector<std::string>{"OfflineEarningsPanel"});
  // Closed, the offer still pays the plain amount.
  ASSERT_TRUE(Tap("OfflineEarningsPanel/Window/Close"));
  Run("run 5");
  EXPECT_DOUBLE_EQ(coins(), start + 2 * 387 + 387);
}

TEST_F(GalleryOffers, TheEnergyDrinkDropsInAndItsOfferPaysOnce) {
  Reveal("EnergyDrink");
  const double start = coins();
  bool tapped = false;
  for (int i = 0; i < 40 && !tapped; ++i) {
    Run("run 0.5");
    tapped = Tap("Pickup/Button");
  }
  ASSERT_TRUE(tapped);
  Run("run 1");
  ASSERT_EQ(panels(), std::vector<std::string>{"EnergyDrinkRewardPanel"});
  ASSERT_TRUE(Tap("Body/Watch"));
  Tap("Body/Watch");
  Run("run 5");
  EXPECT_DOUBLE_EQ(coins(), start + 500);
  EXPECT_TRUE(panels().empty());
  EXPECT_EQ(Run("stats")["faults"], 0);
}

}  // namespace
}  // namespace tarnbury
