/*
 * Checks how a locale becomes one of the game's language codes, how that language's encrypted file
 * is loaded, and how its texts, fonts and pictures reach the components on screen. The fixture
 * points the asset root at a folder of its own, where a test first writes language files with
 * Write and then calls Speak, which sets LC_ALL and starts the localization anew. The asset root,
 * the settings and LC_ALL belong to the whole process, so TearDown puts them back. The last test
 * reads the shipped English file and needs no fixture.
 */
#include "shell/localization.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/resource_manager.h"
#include "core/store/save_helper.h"
#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/test_device.h"
#include "engine/render/texture.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "engine/widgets/text_mesh.h"
#include "engine/widgets/text_system_layouter.h"
#include "engine/widgets/ui_events.h"
#include "shell/localized_text.h"
#include "shell/shell_fixture.h"

namespace tarnbury {
namespace {

// Case, region, encoding and an @ suffix do not matter, except that Taiwan and the Hant script
// choose CT over CN. The old code "in" for Indonesian gives ID. Whatever is not recognised, such
// as "sv", "" or "../EN", gives EN.
TEST(LanguageCode, ComesFromTheLocaleOrACode) {
  const std::pair<const char*, const char*> cases[] = {
      {"sv_SE.UTF-8", "EN"}, {"zh_TW.UTF-8", "CT"}, {"zh-Hant-HK", "CT"},  {"zh_CN.UTF-8", "CN"},
      {"zh", "CN"},          {"hi_IN", "HI"},       {"pt_BR.UTF-8", "PT"}, {"in_ID", "ID"},
      {"de_DE@euro", "DE"},  {"TH", "TH"},          {"ct", "CT"},          {"", "EN"},
      {"XX", "EN"},          {"../EN", "EN"}};
  for (const auto& [locale, code] : cases) EXPECT_EQ(Localization::LanguageCodeOf(locale), code) << locale;
}

// Unlike LanguageCodeOf, this one does not fall back to English: an unknown language gives an
// empty result, so the caller can tell it from a real EN.
TEST(LanguageCode, OnlyTheGameOwnLanguagesAreKnown) {
  for (const char* known : {"EN", "en_GB.UTF-8", "PT-BR", "zh-Hant", "ct", "HI"})
    EXPECT_TRUE(Localization::KnownLanguageCodeOf(known)) << known;
  for (const char* unknown : {"XX", "sv_SE.UTF-8", "NL", "", "../EN"})
    EXPECT_FALSE(Localization::KnownLanguageCodeOf(unknown)) << unknown;
  EXPECT_EQ(Localization::LanguageCodes(), "AR CN CT DE EN ES FR HI ID IT JA KO PT RU TH TR");
}

// Language files written for the test into an asset folder of its own.
class LocalizationTest : public testing::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Read before the asset root moves, since afterwards assets are looked for in the test's own
    // folder, which therefore needs its own copy of the settings.
    settings = ReadAsset("settings.json");
    root = folder / "assets";
    std::filesystem::create_directories(root / "Localization");
    ASSERT_TRUE(WriteFile(root / "settings.json", settings));
    SetAssetRoot(root);
    // The value is copied into a string because a later setenv may overwrite what getenv points
    // to. An empty optional means that the variable was not set at all, so TearDown removes it
    // instead of setting it to an empty text.
    const char* before = std::getenv("LC_ALL");
    if (before) savedLocale = before;
  }
  void TearDown() override {
    if (savedLocale) {
      setenv("LC_ALL", savedLocale->c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
    // The asset root goes back first, so that the settings are reloaded from the usual assets and
    // not from the test's folder.
    SetAssetRoot({});
    ReloadSettings();
    ShellTest::TearDown();
  }
  // Stores the document encrypted under the language code as its file name. The contents are not
  // checked, so a test can write keys and values that do not pair up.
  void Write(const std::string& code, const nlohmann::json& document) {
    ASSERT_TRUE(SaveHelper::CreateFile(root / "Localization" / code,
                                       SaveHelper::RijndaelEncrypt(document.dump(), SaveHelper::M_KEY())));
  }
  // LC_ALL overrules the other locale variables, so the result does not depend on the machine. The
  // language files must be written before this call.
  void Speak(const char* locale) {
    setenv("LC_ALL", locale, 1);
    Localization::Init();
  }

  std::string settings;
  std::filesystem::path root;
  std::optional<std::string> savedLocale;
};

TEST_F(LocalizationTest, AMissingLanguageFallsBackToEnglishAndAMissingKeySaysSo) {
  Write("EN",
        {{"type", "EN"}, {"dataKeys", {"Hello", "Lines"}}, {"dataValues", {"Hi there", R"(one\ntwo\tend)"}}});
  // There is no Thai file. The language stays TH while the texts come from English.
  Speak("th_TH.UTF-8");
  EXPECT_EQ(Localization::GetLanguage(), "TH");
  EXPECT_EQ(Localization::GetText("Hello"), "Hi there");
  EXPECT_FALSE(Localization::HasText("Nope"));
  EXPECT_EQ(Localization::GetText("Nope"), "[NoDefine]Nope");
  // The file holds a backslash and a letter. GetText hands them on as they are, and only
  // GetMultilineText turns them into a real line break and tab.
  EXPECT_EQ(Localization::GetText("Lines"), R"(one\ntwo\tend)");
  EXPECT_EQ(Localization::GetMultilineText("Lines"), "one\ntwo\tend");
}

TEST_F(LocalizationTest, TheLanguageOwnFileWinsAndUnpairedKeysAreDropped) {
  Write("EN", {{"type", "EN"}, {"dataKeys", {"Hello"}}, {"dataValues", {"Hi"}}});
  nlohmann::json keys = nlohmann::json::array();
  nlohmann::json values = nlohmann::json::array();
  // Ten keys against nine values: Key8 still has its Wert8, while Key9 has no partner and is
  // dropped. Hello is missing too, because the English texts do not fill gaps in a language that
  // has its own file.
  for (int i = 0; i < 10; ++i) keys.push_back("Key" + std::to_string(i));
  for (int i = 0; i < 9; ++i) values.push_back("Wert" + std::to_string(i));
  Write("DE", {{"type", "DE"}, {"dataKeys", keys}, {"dataValues", values}});
  Speak("de_AT.UTF-8");
  EXPECT_EQ(Localization::GetText("Key8"), "Wert8");
  EXPECT_FALSE(Localization::HasText("Key9"));
  EXPECT_FALSE(Localization::HasText("Hello"));
}

TEST_F(LocalizationTest, ADamagedFileIsReportedAndEnglishStandsIn) {
  Write("EN", {{"type", "EN"}, {"dataKeys", {"Hello"}}, {"dataValues", {"Hi"}}});
  // Plain text where an encrypted document belongs. It costs one error naming the file, and then
  // English is used as if the file were absent.
  ASSERT_TRUE(WriteFile(root / "Localization" / "FR", "not a language file"));
  LogCapture log;
  Speak("fr_FR.UTF-8");
  EXPECT_EQ(log.Count(LogLevel::Error, "Localization/FR"), 1);
  EXPECT_EQ(Localization::GetText("Hello"), "Hi");
}

TEST_F(LocalizationTest, WithoutAnyFileEveryKeyIsUndefined) {
  LogCapture log;
  // Not even the English file exists here, so there is one error and each key comes back with the
  // mark in front.
  Speak("ja_JP.UTF-8");
  EXPECT_EQ(log.Count(LogLevel::Error, "未检测到语言配置文件"), 1);
  EXPECT_EQ(Localization::GetText("Hello"), "[NoDefine]Hello");
}

// The language's components: a label takes its text and a fitter on it sizes it to that text at once; a
// picture for the language goes on an image or, without one, on a sprite renderer.
TEST_F(LocalizationTest, LabelsFitTheirTextAndPicturesReachSpriteRenderersToo) {
  Write("EN", {{"type", "EN"}, {"dataKeys", {"Hello"}}, {"dataValues", {"Hello there, dealer"}}});
  Speak("en_GB.UTF-8");
  Object& canvas = engine.CreateObject("Canvas");
  MakeCanvas(canvas);
  Object& label = AddUiChild(canvas, "Label");
  // Starts far narrower than the text, so the width checked at the end can only come from the
  // fitter.
  RectOf(label).SetSizeDelta({10, 60});
  label.Add<Text>();
  label.Add<ContentSizeFitter>().horizontalFit = ContentSizeFitter::Fit::PreferredSize;
  label.Add<LocalizedText>().key = "Hello";

  testing::TestDevice();
  const std::uint8_t white[] = {255, 255, 255, 255};
  auto picture = std::make_shared<Sprite>();
  picture->texture = Texture::FromPixels(1, 1, white);
  // The French entry comes first and has no picture, so taking the first entry would fail. The
  // codes are in small letters while the language is EN, so the match must ignore case.
  const std::vector<LocalizedImage::LocalSprite> sprites = {{"fr", nullptr}, {"en", picture}};
  Object& sign = engine.CreateObject("Sign");
  // Kept inactive while it is put together, so that the component has its sprites and renderer by
  // the time it becomes active.
  sign.SetActive(false);
  auto& renderer = sign.Add<SpriteRenderer>();
  sign.Add<LocalizedImage>().localSprites = sprites;
  sign.SetActive(true);
  Object& badge = AddUiChild(canvas, "Badge");
  badge.SetActive(false);
  Image& image = badge.Add<Image>();
  badge.Add<LocalizedImage>().localSprites = sprites;
  badge.SetActive(true);
  Frames(1);

  const Text& text = *label.Get<Text>();
  EXPECT_EQ(text.text(), "Hello there, dealer");
  const std::optional<Vec2> preferred = text.PreferredSize();
  ASSERT_TRUE(preferred);
  EXPECT_FLOAT_EQ(RectOf(label).rect().width, preferred->x);
  EXPECT_GT(preferred->x, 10);
  EXPECT_EQ(renderer.texture, picture->texture);
  EXPECT_EQ(image.sprite(), picture);
}

// A label's own font for the language comes before the resource manager's, which stands in where it has
// none; a world text takes its key at once and again on ChangeKey, with the font as a label does and the
// language's world-text material on its renderer.
TEST_F(LocalizationTest, TextsTakeTheLanguagesFontsAndWorldTextsItsMaterial) {
  Write("JA", {{"type", "JA"},
               {"dataKeys", {"Hello", "Yard1", "Yard2"}},
               {"dataValues", {"こんにちは", "トラック", "セダン売り場"}}});
  Speak("ja_JP.UTF-8");
  engine.Service<UiEvents>().SetTextLayouter(std::make_unique<TextSystemLayouter>());
  Object& canvas = engine.CreateObject("Canvas");
  MakeCanvas(canvas);
  // Makes a label with the same key each time and the given fonts, and returns its text for the
  // checks. The object is switched on only after key and fonts are set.
  const auto label = [&](std::string name, std::vector<LocalFont> fonts) -> const Text& {
    Object& object = AddUiChild(canvas, std::move(name));
    object.SetActive(false);
    const Text& text = object.Add<Text>();
    auto& localized = object.Add<LocalizedText>();
    localized.key = "Hello";
    localized.fonts = std::move(fonts);
    object.SetActive(true);
    return text;
  };
  // The first label has a Japanese font of its own, listed after a French one. The second has only
  // a French font and so must take the resource manager's.
  const Text& own = label("Own", {{"fr", {"Noto Sans"}, nullptr}, {"ja", {"DejaVu Sans"}, nullptr}});
  const Text& shared = label("Shared", {{"fr", {"DejaVu Sans"}, nullptr}});

  Object& sign = engine.CreateObject("Sign");
  sign.SetActive(false);
  TextMesh& lettering = sign.Add<TextMesh>();
  auto& localized = sign.Add<Localized3dText>();
  localized.key = "Yard1";
  sign.SetActive(true);
  Frames(1);

  const ResourceManager& resources = *ResourceManager::instance();
  // Asserted first, because at() below throws when there is no entry for the language.
  ASSERT_NE(resources.localFonts.count("JA"), 0u);
  EXPECT_EQ(own.text(), "こんにちは");
  EXPECT_EQ(own.font().family, "DejaVu Sans");
  EXPECT_EQ(shared.font(), resources.localFonts.at("JA"));
  EXPECT_EQ(lettering.font(), resources.localFonts.at("JA"));
  EXPECT_EQ(lettering.text(), "トラック");
  const std::shared_ptr<const Material> material = resources.localText3dMats.at("JA");
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(sign.Get<MeshRenderer>()->material, material);
  // Each character is drawn as a quad of four vertices: the word has four characters, so 16 in
  // all.
  EXPECT_EQ(lettering.mesh().vertices.size(), 4u * 4);

  // No frame runs after this call, so text and mesh must both be renewed within it. The new text
  // has six characters, hence 24 vertices.
  localized.ChangeKey("Yard2");
  EXPECT_EQ(lettering.text(), "セダン売り場");
  EXPECT_EQ(lettering.mesh().vertices.size(), 4u * 6);
}

// The shipped English file holds every text of its plain source, as the source has it.
TEST(ShippedTexts, TheEnglishFileMatchesItsSource) {
  const auto source = nlohmann::json::parse(ReadAsset("texts/EN.json"));
  // False says that the string holds the contents themselves and not a path.
  const auto shipped = SaveHelper::LoadData<LanguageData>(ReadAsset("Localization/EN"), false);
  ASSERT_TRUE(shipped);
  EXPECT_EQ(shipped->type, "EN");
  ASSERT_EQ(shipped->dataKeys.size(), source.size());
  ASSERT_EQ(shipped->dataValues.size(), source.size());
  // Values are looked up by key and not by position, because the parsed source keeps its keys
  // sorted while the shipped file has an order of its own. A key unknown to the source makes at()
  // throw.
  for (std::size_t i = 0; i < shipped->dataKeys.size(); ++i) {
    EXPECT_EQ(source.at(shipped->dataKeys[i]).get<std::string>(), shipped->dataValues[i]);
  }
}

}  // namespace
}  // namespace tarnbury
