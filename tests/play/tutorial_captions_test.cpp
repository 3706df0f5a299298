// The buying tutorial's captions over the offer panel stand clear of the panel's title, the offer itself and
// the button they point at, on a tall phone, a squarer tablet and a large phone alike.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "devtools/driver/driver.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/rect_transform.h"
#include "play/temp_folder.h"
#include "tutorial/guide_canvas.h"

namespace tarnbury {
namespace {

using nlohmann::json;

constexpr std::string_view kPanel = "Canvas/UIAdapter/SafeArea/BuyCarPanel/Window/";
constexpr std::string_view kHints = "GuideCanvas/Hints/";

class TutorialCaptions : public TempFolderTest, public ::testing::WithParamInterface<Vec2i> {
 protected:
  TutorialCaptions() : TempFolderTest("tarnbury-captions") {}

  static Rect ScreenRectOf(Driver& driver, const std::string& path) {
    const Object* object = driver.session().engine().FindByPath(path);
    EXPECT_NE(object, nullptr) << path;
    const RectTransform* rect = object ? object->Get<RectTransform>() : nullptr;
    return rect ? rect->ScreenRect() : Rect{};
  }

  // The caption of `hint` overlaps none of the panel's parts that a player reads or taps.
  static void ExpectClear(Driver& driver, const std::string& hint) {
    const Rect caption = ScreenRectOf(driver, fmt::format("{}{}/Caption", kHints, hint));
    for (const char* part : {"Title", "Body/Price", "Body/MaxPrice", "Body/PrePrice", "Body/Speech",
                             "Body/Buy/Button", "Body/Haggle/Button"}) {
      const Rect covered = ScreenRectOf(driver, fmt::format("{}{}", kPanel, part));
      EXPECT_FALSE(caption.Overlaps(covered)) << hint << " covers " << part;
    }
    for (const Rect& lit : GuideCanvas::ShownHighlightRects())
      EXPECT_FALSE(caption.Overlaps(lit)) << hint << " covers its highlight";
  }
};

bool Has(const json& screen, std::string_view what) {
  for (const json& text : screen["texts"])
    if (text["path"].get<std::string>().find(what) != std::string::npos) return true;
  return false;
}

TEST_P(TutorialCaptions, StandClearOfTheOfferPanel) {
  const Vec2i size = GetParam();
  Driver driver({.dataDir = folder, .size = size, .scene = "Game"});
  driver.Execute("run 3");
  std::vector<std::string> seen;
  // The player taps what the tutorial lights up, or its dialog, until the car is bought.
  for (int move = 0; move < 120 && seen.size() < 2; ++move) {
    const json screen = driver.Execute("screen");
    for (const char* hint : {"BuyCarGuideStepDiscountHint", "BuyCarGuideStepBuyHint"}) {
      if (!Has(screen, fmt::format("{}{}/Caption", kHints, hint))) continue;
      if (!seen.empty() && seen.back() == hint) continue;
      seen.emplace_back(hint);
      // Past the panel's pop and the caption's first look for a clear place.
      driver.Execute("run 1");
      ExpectClear(driver, hint);
    }
    if (!screen["highlights"].empty()) {
      const json& lit = screen["highlights"][0];
      driver.Execute(fmt::format("tap {} {}", lit["x"].get<int>(), lit["y"].get<int>()));
    } else {
      for (const json& button : screen["buttons"]) {
        if (button["path"].get<std::string>().rfind(kHints.substr(0, 11), 0) != 0) continue;
        driver.Execute(fmt::format("tap {} {}", button["x"].get<int>(), button["y"].get<int>()));
        break;
      }
    }
    driver.Execute("run 1");
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"BuyCarGuideStepDiscountHint", "BuyCarGuideStepBuyHint"}));
}

INSTANTIATE_TEST_SUITE_P(Sizes, TutorialCaptions,
                         ::testing::Values(Vec2i{540, 960}, Vec2i{900, 1200}, Vec2i{1080, 1920}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
}  // namespace tarnbury
