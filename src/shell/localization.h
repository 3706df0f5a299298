// The texts of the current language by key: the language is taken from the device (or a designer's
// override) as a two-letter code, and its texts from one encrypted language file per code.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarnbury {

// A language file's plain form: key i has text i.
struct LanguageData {
  std::string type;
  std::vector<std::string> dataKeys;
  std::vector<std::string> dataValues;
};
void from_json(const nlohmann::json& json, LanguageData& data);

class Localization {
 public:
  static constexpr std::string_view LANGUAGE_CHINESE = "CN";
  static constexpr std::string_view LANGUAGE_CHINESE_TRADITIONAL = "CT";
  static constexpr std::string_view LANGUAGE_ENGLISH = "EN";
  static constexpr std::string_view LANGUAGE_FRENCH = "FR";
  static constexpr std::string_view LANGUAGE_GERMAN = "DE";
  static constexpr std::string_view LANGUAGE_ITALY = "IT";
  static constexpr std::string_view LANGUAGE_JAPANESE = "JA";
  static constexpr std::string_view LANGUAGE_KOREA = "KO";
  static constexpr std::string_view LANGUAGE_RUSSIA = "RU";
  static constexpr std::string_view LANGUAGE_SPANISH = "ES";
  static constexpr std::string_view LANGUAGE_PORTUGUESE = "PT";
  static constexpr std::string_view LANGUAGE_INDONESIAN = "ID";
  static constexpr std::string_view LANGUAGE_ARABIC = "AR";
  static constexpr std::string_view LANGUAGE_TURKISH = "TR";
  static constexpr std::string_view LANGUAGE_THAI = "TH";
  static constexpr std::string_view LANGUAGE_HINDI = "HI";
  // Where the language files are, and the one read when the language has none.
  static constexpr std::string_view kFolder = "Localization/";

  // Reads the current language's file afresh (start-up calls it; the first lookup does when it has not).
  static void Init();
  // The code of GameManager's testLanguage when it names a language (before it starts, of the command
  // line's language), else of the device's language.
  static std::string GetLanguage();
  static bool HasText(std::string_view key);
  // "[NoDefine]" followed by the key when the language has no such text.
  static std::string GetText(std::string_view key);
  // GetText with each backslash-n turned into a line feed and each backslash-t into a tab.
  static std::string GetMultilineText(std::string_view key);
  // Every text of the language, as GetMultilineText gives it.
  static std::vector<std::string> AllTexts();

  // The code of a locale such as "pt_BR.UTF-8", "zh-Hant", "hi_IN" or a code such as "TH": one of the
  // codes above, "EN" for every other language.
  static std::string LanguageCodeOf(std::string_view locale);
  // The same for a language the game has; nothing for any other ("XX", "nl_NL").
  static std::optional<std::string> KnownLanguageCodeOf(std::string_view locale);
  // Every code above in alphabetical order, one space between each: "AR CN CT DE ...".
  static std::string LanguageCodes();
  // The machine's language from the environment, as a locale; empty when none is set.
  static std::string DeviceLocale();

 private:
  static Localization& Instance();
  void Read(const std::string& code);

  std::unordered_map<std::string, std::string> textData;
};

}  // namespace tarnbury
