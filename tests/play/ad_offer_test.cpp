// The gallery's advert reward offer as a player meets it: the offer counts down, the advert plays and the
// reward shown is credited once; two offers closed early make the third the richest.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "devtools/driver/driver.h"
#include "play/temp_folder.h"

namespace tarnbury {
namespace {

using nlohmann::json;

constexpr std::string_view kOffer = "Content/AdOffer/Card/Body/Open";
constexpr std::string_view kClose = "InterstitialAdsPanel/Window/Close";
constexpr std::string_view kNumber = "InterstitialAdsPanel/Window/Body/Number/Text";

class AdOffer : public TempFolderTest {
 protected:
  AdOffer() : TempFolderTest("tarnbury-adoffer") {}
  void SetUp() override {
    driver = std::make_unique<Driver>(DriverOptions{.dataDir = folder, .seed = 7, .scene = "Gallery"});
    Run("run 2");
  }
  void TearDown() override {
    driver.reset();
    TempFolderTest::TearDown();
  }
  json Run(std::string_view line) {
    json answer = driver->Execute(line);
    EXPECT_TRUE(answer.value("ok", false)) << line << ": " << answer.dump();
    return answer;
  }
  double Number(std::string_view name) { return Run(fmt::format("get {}", name))["value"].get<double>(); }
  void Tap(std::string_view suffix) {
    const json screen = Run("screen");
    for (const json& b : screen["buttons"]) {
      if (!b["path"].get<std::string>().ends_with(suffix)) continue;
      Run(fmt::format("tap {} {}", b["x"].get<int>(), b["y"].get<int>()));
      return;
    }
    ADD_FAILURE() << "no button " << suffix;
  }
  std::string Shown() {
    const json screen = Run("screen");
    for (const json& t : screen["texts"])
      if (t["path"].get<std::string>().ends_with(kNumber)) return t["text"];
    return "";
  }
  // Opens an offer and lets it run out; the reward it showed, and what the wallet gained.
  void Watch(double& shown, double& gained) {
    const double before = Number("DCoins") + Number("Diamonds");
    Tap(kOffer);
    Run("run 1");
    shown = std::stod(Shown());
    Run("run 10");
    gained = Number("DCoins") + Number("Diamonds") - before;
  }

  std::unique_ptr<Driver> driver;
};

TEST_F(AdOffer, AnOfferThatRunsOutPaysWhatItShowedOnce) {
  double shown = 0;
  double gained = 0;
  Watch(shown, gained);
  EXPECT_GT(shown, 0);
  EXPECT_DOUBLE_EQ(gained, shown);
  // Nothing more comes later.
  const double total = Number("DCoins") + Number("Diamonds");
  Run("run 10");
  EXPECT_DOUBLE_EQ(Number("DCoins") + Number("Diamonds"), total);
}

TEST_F(AdOffer, TwoOffersClosedEarlyMakeTheThirdTheRichest) {
  for (int i = 0; i < 2; ++i) {
    const double before = Number("DCoins") + Number("Diamonds");
    Tap(kOffer);
    Run("run 1");
    Tap(kClose);
    Run("run 8");
    EXPECT_DOUBLE_EQ(Number("DCoins") + Number("Diamonds"), before);
  }
  const double diamonds = Number("Diamonds");
  double shown = 0;
  double gained = 0;
  Watch(shown, gained);
  EXPECT_GE(shown, 15);
  EXPECT_LE(shown, 25);
  EXPECT_DOUBLE_EQ(Number("Diamonds") - diamonds, shown);
}

}  // namespace
}  // namespace tarnbury
