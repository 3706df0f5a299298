// Every language the game ships: its file holds every English text with the same placeholders, variants and
// tags, and the main page and panels, played in that language, show no undefined key, no character that no
// font can draw and no text too big for its box.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "core/store/save_helper.h"
#include "devtools/driver/driver.h"
#include "engine/base/assets.h"
#include "meta/collection_manager.h"
#include "play/temp_folder.h"
#include "shell/data/car_prefab_manager.h"
#include "shell/localization.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/save_notices.h"
#include "ui/widgets/toast.h"

namespace tarnbury {
namespace {

using nlohmann::json;

constexpr std::string_view kCodes[] = {
    Localization::LANGUAGE_CHINESE,    Localization::LANGUAGE_CHINESE_TRADITIONAL,
    Localization::LANGUAGE_ENGLISH,    Localization::LANGUAGE_FRENCH,
    Localization::LANGUAGE_GERMAN,     Localization::LANGUAGE_ITALY,
    Localization::LANGUAGE_JAPANESE,   Localization::LANGUAGE_KOREA,
    Localization::LANGUAGE_RUSSIA,     Localization::LANGUAGE_SPANISH,
    Localization::LANGUAGE_PORTUGUESE, Localization::LANGUAGE_INDONESIAN,
    Localization::LANGUAGE_ARABIC,     Localization::LANGUAGE_TURKISH,
    Localization::LANGUAGE_THAI,       Localization::LANGUAGE_HINDI,
};

// What a translation must keep as it stands: placeholders such as {0} or {1:D2}, and markup tags.
std::vector<std::string> Fixed(const std::string& text) {
  static const std::regex fixed(R"(\{[^}]*\}|<[^>]*>)");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), fixed); it != std::sregex_iterator(); ++it)
    found.push_back(it->str());
  std::ranges::sort(found);
  return found;
}

TEST(LanguageTexts, EveryLanguageHasEveryEnglishKeyWithItsPlaceholdersAndVariants) {
  const json english = json::parse(ReadAsset("texts/EN.json"));
  for (const std::string_view code : kCodes) {
    SCOPED_TRACE(code);
    const auto plain = FindAsset(fmt::format("texts/{}.json", code));
    ASSERT_TRUE(plain) << "no language file";
    const json texts = json::parse(*plain);
    for (const auto& [key, value] : english.items()) {
      SCOPED_TRACE(key);
      ASSERT_TRUE(texts.contains(key)) << "missing";
      const std::string source = value.get<std::string>();
      const std::string text = texts[key].get<std::string>();
      EXPECT_EQ(Fixed(text), Fixed(source));
      // Variants are the pieces between bars, one of which is shown at random.
      EXPECT_EQ(std::ranges::count(text, '|'), std::ranges::count(source, '|'));
      EXPECT_EQ(text.empty(), source.empty());
    }
    for (const auto& [key, value] : texts.items())
      EXPECT_TRUE(english.contains(key)) << key << " is not English";

    // The build ships it, encrypted, under its code.
    const auto shipped =
        SaveHelper::LoadData<LanguageData>(ReadAsset(fmt::format("Localization/{}", code)), false);
    ASSERT_TRUE(shipped);
    EXPECT_EQ(shipped->dataKeys.size(), texts.size());
  }
}

// The panels a player reaches from the main page and the lot. Those without a close button come last.
constexpr std::string_view kPanels[] = {
    "ZonePanel",           "ManagmentPanel",     "ExpandPanel",        "ReportsPanel",
    "QuestPanel",          "SettingPanel",       "OfflineIncomePanel", "RewardGainMultiplierPanel",
    "AcquisitionPanel",    "AdvertisingPanel",   "DailyQuestPanel",    "RebuildPanel",
    "BuyCarPanel",         "RateGamePanel",      "PromoPanel",         "BuffADConfirmPanel",
    "GoldCarConfirmPanel", "UFOConfirmPanel",    "CanNotBuyCarPanel",  "GameOverPanel",
    "LuckySpinPanel",      "RevivePanel",        "YesOrNoPanel",       "RewardPanel",
    "CollectionPanel",     "ShopPanel",          "RankingPanel",       "DiamondNotEnoughPanel",
    "GameCheckInPanel",    "RewardDetailsPanel", "UnlockCarPanel",     "CardsPanel",
    "SubGetRewardPanel",   "ScreenshotPanel",    "TapToBargainPanel",  "TapToBargain2Panel",
    "LoadingPanel",
};

class LanguagePanelsTest : public TempFolderTest, public ::testing::WithParamInterface<std::string_view> {
 protected:
  LanguagePanelsTest() : TempFolderTest(fmt::format("tarnbury-languages-{}", GetParam())) {}

  // The game scene in the language, as a player who has passed the main tutorials sees it.
  DriverOptions PastTheTutorials() const {
    return {.dataDir = folder,
            .seed = 3,
            .language = std::string(GetParam()),
            .scene = "Game",
            .skipTutorials = true};
  }

  static void ExpectReadable(const json& screen, std::string_view where) {
    for (const json& shown : screen["texts"]) {
      const std::string text = shown["text"].get<std::string>();
      const std::string path = shown["path"].get<std::string>();
      EXPECT_EQ(text.find("[NoDefine]"), std::string::npos) << where << ": " << path << " shows " << text;
      EXPECT_EQ(shown["missingGlyphs"], 0) << where << ": " << path << " cannot draw all of " << text;
      EXPECT_EQ(shown["overflow"], false) << where << ": " << path << " does not fit " << text;
    }
  }
};

TEST_P(LanguagePanelsTest, MainPanelsShowEveryTextWholeAndDefined) {
  Driver driver(PastTheTutorials());
  ASSERT_EQ(driver.Execute("run 3")["ok"], true);
  ExpectReadable(driver.Execute("screen"), "main page");
  for (const std::string_view panel : kPanels) {
    ASSERT_EQ(driver.Execute(fmt::format("open {}", panel))["ok"], true) << panel;
    driver.Execute("run 1");
    const json screen = driver.Execute("screen");
    ExpectReadable(screen, panel);
    for (const json& button : screen["buttons"]) {
      const std::string path = button["path"].get<std::string>();
      if (path.ends_with("/Close") || path.find("/Close/") != std::string::npos) {
        driver.Execute(fmt::format("tap {} {}", button["x"].get<int>(), button["y"].get<int>()));
        driver.Execute("run 1");
        break;
      }
    }
  }
  EXPECT_EQ(driver.Execute("stats")["faults"], 0);
}

TEST_P(LanguagePanelsTest, TheFirstTutorialDialogFitsItsBox) {
  Driver driver({.dataDir = folder, .seed = 3, .language = std::string(GetParam()), .scene = "Game"});
  ASSERT_EQ(driver.Execute("run 6")["ok"], true);
  const json screen = driver.Execute("screen");
  bool dialog = false;
  for (const json& shown : screen["texts"])
    dialog |= shown["path"].get<std::string>().find("Dialog") != std::string::npos;
  EXPECT_TRUE(dialog) << "no tutorial dialog is shown";
  ExpectReadable(screen, "first tutorial dialog");
}

// What the save tells the player comes on a toast, which must hold each message whole.
TEST_P(LanguagePanelsTest, SaveNoticesFitTheirToast) {
  Driver driver(PastTheTutorials());
  ASSERT_EQ(driver.Execute("run 3")["ok"], true);
  using enum SaveNotice::Kind;
  for (const SaveNotice::Kind kind :
       {Restored, StartedAfresh, EntryRestored, EntryReset, DiskFull, NoAccess, WriteFailed, Resumed}) {
    const std::string key(SaveNotices::TextKey(kind));
    const std::string text = LocalizeUi(key);
    Toast::Show(text);
    driver.Execute("run 0.5");
    const json screen = driver.Execute("screen");
    bool shown = false;
    for (const json& item : screen["texts"]) shown |= item["text"] == text;
    EXPECT_TRUE(shown) << key;
    ExpectReadable(screen, key);
    driver.Execute("run 3");
  }
}

constexpr int kCards = 16;

// Far into the game every area and business is open, every car of the album is collected and named, and the
// panels show their fullest pages: each panel, and each of its tabs, must still show every text whole.
TEST_P(LanguagePanelsTest, LateGamePanelsOnEveryTabShowEveryTextWhole) {
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(std::filesystem::path(TARNBURY_TEST_DATA) / "late_game" / "prefs.db",
                             folder / "prefs.db");
  Driver driver(PastTheTutorials());
  ASSERT_EQ(driver.Execute("run 3")["ok"], true);
  CollectionManager& album = *CollectionManager::instance();
  for (const auto& [type, ids] : CarPrefabManager::instance()->idByCategories) {
    for (const int id : ids) {
      album.SetUnlockState(id, true);
      album.SetHaveGotUnlockReward(id, true);
    }
  }
  // Every card owned, at every level, so that each shows its bonus.
  for (int card = 0; card < kCards; ++card)
    driver.Execute(fmt::format("set cardLevel{} {}", card, 1 + card % 4));
  for (const std::string_view panel : kPanels) {
    ASSERT_EQ(driver.Execute(fmt::format("open {}", panel))["ok"], true) << panel;
    driver.Execute("run 1");
    json screen = driver.Execute("screen");
    ExpectReadable(screen, panel);
    // Every tab of the panel on top, in turn.
    std::vector<json> tabs;
    for (const json& button : screen["buttons"]) {
      const std::string path = button["path"].get<std::string>();
      if (path.find(std::string(panel) + "/") != std::string::npos && path.find("Tab") != std::string::npos)
        tabs.push_back(button);
    }
    for (const json& tab : tabs) {
      driver.Execute(fmt::format("tap {} {}", tab["x"].get<int>(), tab["y"].get<int>()));
      driver.Execute("run 1");
      ExpectReadable(driver.Execute("screen"), fmt::format("{} {}", panel, tab["path"].get<std::string>()));
    }
    screen = driver.Execute("screen");
    for (const json& button : screen["buttons"]) {
      const std::string path = button["path"].get<std::string>();
      if (path.ends_with("/Close") || path.find("/Close/") != std::string::npos) {
        driver.Execute(fmt::format("tap {} {}", button["x"].get<int>(), button["y"].get<int>()));
        driver.Execute("run 1");
        break;
      }
    }
  }
  EXPECT_EQ(driver.Execute("stats")["faults"], 0);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, LanguagePanelsTest, ::testing::ValuesIn(kCodes),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tarnbury
