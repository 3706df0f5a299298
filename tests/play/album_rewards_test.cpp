// The album's one-diamond rewards as a player meets them: models met past an area's first five wait with a
// red dot on the main page and on their tab, a tap pays each once however fast it comes, and what was taken
// stays taken across a restart. A special model shown before it is met has sold none.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "devtools/driver/driver.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "meta/collection_manager.h"
#include "meta/collection_panel.h"
#include "play/progress_save.h"
#include "play/temp_folder.h"
#include "shell/data/car_prefab_manager.h"

namespace tarnbury {
namespace {

using nlohmann::json;

class AlbumRewardsTest : public TempFolderTest {
 protected:
  AlbumRewardsTest() : TempFolderTest("tarnbury-album") {}

  std::unique_ptr<Driver> Start() {
    auto driver = std::make_unique<Driver>(
        DriverOptions{.dataDir = folder, .seed = 5, .scene = "Splash", .skipTutorials = true});
    KeepTheVergeQuiet(*driver);
    driver->Execute("run 5");
    return driver;
  }
  static std::vector<int> Models(int area) { return CarPrefabManager::instance()->idByCategories.at(area); }
  static double Diamonds(Driver& driver) { return driver.Execute("get Diamonds")["value"].get<double>(); }
  // The album's cells on screen, in catalog order.
  static std::vector<json> Cells(Driver& driver) {
    const json screen = driver.Execute("screen");
    std::vector<json> cells;
    for (const json& button : screen["buttons"])
      if (button["path"].get<std::string>().ends_with("Content/Cell(Clone)/Button")) cells.push_back(button);
    return cells;
  }
  static void TapAt(Driver& driver, const json& button, int times = 1) {
    for (int i = 0; i < times; ++i)
      driver.Execute(fmt::format("tap {} {}", button["x"].get<int>(), button["y"].get<int>()));
  }
  static bool TapButton(Driver& driver, std::string_view suffix) {
    const json screen = driver.Execute("screen");
    for (const json& button : screen["buttons"])
      if (button["path"].get<std::string>().ends_with(suffix)) {
        TapAt(driver, button);
        return true;
      }
    ADD_FAILURE() << "nothing to tap at " << suffix;
    return false;
  }
  static bool Shown(const Ref<Object>& dot) { return dot && dot->activeInHierarchy(); }
  static bool MainPageDot() {
    const auto* area = Engine::Current().FindByType<CollectionPanelButtonArea>();
    return area && Shown(area->redDot);
  }
  static bool TabDot(int area) {
    const auto* album = Engine::Current().FindByType<CollectionPanel>();
    if (!album || album->collectionTabs.size() < static_cast<std::size_t>(area)) return false;
    const CollectionTab* tab = album->collectionTabs[static_cast<std::size_t>(area - 1)].TryGet();
    return tab && Shown(tab->redDot);
  }
  static std::vector<std::string> Panels(Driver& driver) {
    return driver.Execute("screen")["panels"].get<std::vector<std::string>>();
  }
};

TEST_F(AlbumRewardsTest, ModelsMetPastTheFirstFiveWaitAndPayOneDiamondEachOnce) {
  std::vector<int> models;
  {
    // The save of a player who has met the sixth and seventh models of the first area.
    auto owner = Start();
    models = Models(1);
    ASSERT_GE(models.size(), 7u);
    CollectionManager::instance()->SetUnlockState(models[5], true);
    CollectionManager::instance()->SetUnlockState(models[6], true);
    owner->Execute("run 1");
    owner->Quit();
  }
  {
    auto owner = Start();
    Driver& driver = *owner;
    EXPECT_TRUE(MainPageDot());
    ASSERT_TRUE(TapButton(driver, "Bottom/CollectionButton"));
    driver.Execute("run 1");
    ASSERT_EQ(Panels(driver).back(), "CollectionPanel");
    EXPECT_TRUE(TabDot(1));
    EXPECT_FALSE(TabDot(2));
    std::vector<json> cells = Cells(driver);
    ASSERT_GE(cells.size(), 7u);
    // The first five were never a reward, met or not.
    const double before = Diamonds(driver);
    TapAt(driver, cells[0], 2);
    driver.Execute("run 2");
    EXPECT_EQ(Diamonds(driver), before);
    EXPECT_EQ(Panels(driver).back(), "CollectionPanel");

    TapAt(driver, cells[5], 3);
    driver.Execute("run 2");
    EXPECT_EQ(Diamonds(driver), before + 1);
    // The taps after the first find the reward taken and open the model's details instead.
    EXPECT_EQ(Panels(driver).back(), "CollectionInfoPanel");
    ASSERT_TRUE(TapButton(driver, "CollectionInfoPanel/Window/Close"));
    driver.Execute("run 1");
    // The other waits still.
    EXPECT_TRUE(TabDot(1));
    EXPECT_TRUE(MainPageDot());
    // A taken reward shows the model's name.
    cells = Cells(driver);
    ASSERT_GE(cells.size(), 7u) << driver.Execute("screen")["panels"];
    EXPECT_EQ(cells[5]["text"], CarPrefabManager::instance()->GetCarName(models[5]));
    EXPECT_EQ(cells[6]["text"], "???");
    TapAt(driver, cells[6]);
    driver.Execute("run 2");
    EXPECT_EQ(Diamonds(driver), before + 2);
    EXPECT_FALSE(TabDot(1));
    EXPECT_FALSE(MainPageDot());
    EXPECT_EQ(driver.Execute("stats")["faults"], 0);
    driver.Quit();
  }
  {
    auto owner = Start();
    Driver& driver = *owner;
    EXPECT_FALSE(MainPageDot());
    const double before = Diamonds(driver);
    ASSERT_TRUE(TapButton(driver, "Bottom/CollectionButton"));
    driver.Execute("run 1");
    EXPECT_FALSE(TabDot(1));
    const std::vector<json> cells = Cells(driver);
    ASSERT_GE(cells.size(), 7u);
    EXPECT_EQ(cells[6]["text"], CarPrefabManager::instance()->GetCarName(models[6]));
    TapAt(driver, cells[6]);
    driver.Execute("run 1");
    EXPECT_EQ(Panels(driver).back(), "CollectionInfoPanel");
    EXPECT_EQ(Diamonds(driver), before);
  }
}

TEST_F(AlbumRewardsTest, ASpecialModelShownBeforeItIsMetHasSoldNone) {
  auto owner = Start();
  Driver& driver = *owner;
  const CarPrefabManager& catalog = *CarPrefabManager::instance();
  // A special model open to everyone, and where the album shows it.
  std::optional<std::pair<int, std::size_t>> found;
  for (int area = 1; area <= 6 && !found; ++area) {
    const std::vector<int> models = Models(area);
    for (std::size_t i = 0; i < models.size() && !found; ++i)
      if (catalog.isVipCarResetNum0(models[i])) found = {area, i};
  }
  ASSERT_TRUE(found) << "no special model in the catalog";
  const auto [area, index] = *found;
  ASSERT_TRUE(TapButton(driver, "Bottom/CollectionButton"));
  driver.Execute("run 1");
  ASSERT_TRUE(TapButton(driver, fmt::format("Tabs/Tab{}", area)));
  driver.Execute("run 1");
  // Special models close the area's list: the view is scrolled to its end, and cells counted from there.
  for (int i = 0; i < 4; ++i) {
    driver.Execute("drag 270 800 270 400 0.5");
    driver.Execute("run 1");
  }
  const std::vector<json> cells = Cells(driver);
  const std::size_t fromEnd = Models(area).size() - index;
  ASSERT_GE(cells.size(), fromEnd);
  const json& cell = cells[cells.size() - fromEnd];
  EXPECT_EQ(cell["text"], catalog.GetCarName(Models(area)[index]));
  TapAt(driver, cell);
  driver.Execute("run 1");
  ASSERT_EQ(Panels(driver).back(), "CollectionVipInfoPanel");
  const json screen = driver.Execute("screen");
  std::optional<std::string> sold;
  for (const json& text : screen["texts"])
    if (text["path"].get<std::string>().ends_with("AlbumSaleCount/Value/Text"))
      sold = text["text"].get<std::string>();
  EXPECT_EQ(sold, "0");
}

}  // namespace
}  // namespace tarnbury
