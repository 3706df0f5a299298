// The test lists: a tap on a face picks the avatar, also on a row the grid has recycled, and the rows of
// thumbnails show only the pictures that exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/properties/persistent_property.h"
#include "devtools/driver/driver.h"
#include "devtools/test_panels/test_list_items.h"
#include "devtools/test_panels/test_thumbs.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "play/temp_folder.h"
#include "services/social/social_manager.h"

namespace tarnbury {
namespace {

using nlohmann::json;

class TestListsTest : public TempFolderTest {
 protected:
  TestListsTest() : TempFolderTest("tarnbury-test-lists") {}

  static std::optional<json> Button(Driver& driver, std::string_view suffix) {
    const json screen = driver.Execute("screen");
    for (const json& button : screen["buttons"])
      if (button["path"].get<std::string>().ends_with(suffix)) return button;
    return std::nullopt;
  }
  static std::string Avatar() {
    const SocialManager* social = SocialManager::instance();
    return social && social->playerAvatarName ? social->playerAvatarName->Value() : "(none)";
  }
  // The numbers of the thumbnails a row shows, in order.
  static std::vector<int> Shown(const TestListItem& row) {
    std::vector<int> shown;
    for (std::size_t j = 0; j < row.thumbs.size(); ++j) {
      const Image* image = row.thumbs[j].TryGet();
      if (image && image->object().activeSelf() && image->sprite()) shown.push_back(static_cast<int>(j) + 1);
    }
    return shown;
  }
};

TEST(TestThumbs, OnlyTheNumberedThumbnailsExist) {
  for (const char* path : {"thumbs/1", "thumbs/38"}) EXPECT_NE(FindTestThumb(path), nullptr) << path;
  for (const char* path : {"thumbs/0", "thumbs/39", "thumbs/", "thumbs/1a", "thumbs/-2", "avatar/1", "1"})
    EXPECT_EQ(FindTestThumb(path), nullptr) << path;
}

TEST_F(TestListsTest, AFaceTappedPicksTheAvatarAlsoOnARecycledRow) {
  Driver driver({.dataDir = folder, .scene = "TestLists"});
  driver.Execute("run 2");
  const auto third = Button(driver, "Content/3/Button");
  ASSERT_TRUE(third);
  driver.Execute(fmt::format("tap {} {}", (*third)["x"].get<int>(), (*third)["y"].get<int>()));
  driver.Execute("run 0.5");
  EXPECT_EQ(Avatar(), "thumbs/3");

  // Far enough down that the first rows have come back as later ones.
  const int x = (*third)["x"].get<int>(), y = (*third)["y"].get<int>();
  driver.Execute(fmt::format("drag {} {} {} {} 0.5", x, y + 200, x, y - 60));
  driver.Execute("run 2");
  driver.Execute(fmt::format("drag {} {} {} {} 0.5", x, y + 200, x, y - 60));
  driver.Execute("run 2");
  const auto later = Button(driver, "Content/19/Button");
  ASSERT_TRUE(later) << driver.Execute("screen")["buttons"].dump().substr(0, 800);
  driver.Execute(fmt::format("tap {} {}", (*later)["x"].get<int>(), (*later)["y"].get<int>()));
  driver.Execute("run 0.5");
  EXPECT_EQ(Avatar(), "thumbs/19");
  EXPECT_EQ(driver.Execute("stats")["faults"], 0);
}

TEST_F(TestListsTest, EachRowShowsItsRunOfThumbnailsWhileTheyLast) {
  Driver driver({.dataDir = folder, .scene = "TestLists"});
  driver.Execute("run 2");
  for (int i = 0; i < 4; ++i) {
    driver.Execute("drag 270 880 270 620 0.4");
    driver.Execute("run 1");
  }
  std::map<std::string, std::vector<int>> shown;
  for (const TestListItem* row : Engine::Current().FindAllByType<TestListItem>())
    shown[row->object().name()] = Shown(*row);
  // Ten rows of four take 40 pictures: the last row has only the two that remain.
  ASSERT_TRUE(shown.contains("10"));
  EXPECT_EQ(shown["10"], (std::vector<int>{1, 2}));
  ASSERT_TRUE(shown.contains("9"));
  EXPECT_EQ(shown["9"], (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(driver.Execute("stats")["faults"], 0);
}

}  // namespace
}  // namespace tarnbury
