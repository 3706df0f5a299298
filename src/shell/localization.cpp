/*
 * Keeps one table of texts for the current language and answers lookups by key from it. The table
 * is made by Init or by the first lookup: GetLanguage picks a code from the manager's setting, the
 * command line or the environment, and Read loads that code's file, falling back to English. A
 * setting changed later alters what GetLanguage returns at once, but the loaded texts stay until
 * Init runs again or a core reset drops them.
 */
#include "shell/localization.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/core_reset.h"
#include "core/store/save_helper.h"
#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "shell/game_manager.h"

namespace tarnbury {

// A missing field or one of the wrong type throws here rather than being left at its default.
void from_json(const nlohmann::json& json, LanguageData& data) {
  json.at("type").get_to(data.type);
  json.at("dataKeys").get_to(data.dataKeys);
  json.at("dataValues").get_to(data.dataValues);
}

namespace {

// The callback calls Held() itself, so it may run only after this initialiser has finished. A
// reset frees the table but keeps the holder, and the next lookup loads the language afresh.
std::unique_ptr<Localization>& Held() {
  static std::unique_ptr<Localization> held = [] {
    detail::AddCoreReset([] { Held().reset(); });
    return std::unique_ptr<Localization>{};
  }();
  return held;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The unsigned char parameter matters: std::tolower is undefined for the negative values a plain
  // char can have.
  std::ranges::transform(lower, lower.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  std::ranges::transform(upper, upper.begin(),
                         [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper;
}

// The search goes on after the inserted text, so a replacement is not itself searched. `from` must
// not be empty, since an empty one is found at every position and the loop would not end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// A new language needs its code here, to be accepted as a code and listed by LanguageCodes, and an
// entry in kLanguages for its locales to be recognised.
constexpr std::array kCodes = {Localization::LANGUAGE_CHINESE,    Localization::LANGUAGE_CHINESE_TRADITIONAL,
                               Localization::LANGUAGE_ENGLISH,    Localization::LANGUAGE_FRENCH,
                               Localization::LANGUAGE_GERMAN,     Localization::LANGUAGE_ITALY,
                               Localization::LANGUAGE_JAPANESE,   Localization::LANGUAGE_KOREA,
                               Localization::LANGUAGE_RUSSIA,     Localization::LANGUAGE_SPANISH,
                               Localization::LANGUAGE_PORTUGUESE, Localization::LANGUAGE_INDONESIAN,
                               Localization::LANGUAGE_ARABIC,     Localization::LANGUAGE_TURKISH,
                               Localization::LANGUAGE_THAI,       Localization::LANGUAGE_HINDI};

// Language subtags (ISO 639-1, and the old "in" for Indonesian) and their codes.
constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"ar", "AR"}, {"fr", "FR"}, {"de", "DE"}, {"id", "ID"}, {"in", "ID"}, {"it", "IT"}, {"ja", "JA"},
    {"ko", "KO"}, {"pt", "PT"}, {"ru", "RU"}, {"es", "ES"}, {"th", "TH"}, {"tr", "TR"}, {"hi", "HI"}};

}  // namespace

Localization& Localization::Instance() {
  auto& held = Held();
  if (!held) {
    held = std::make_unique<Localization>();
    // If no file can be read, the empty table stays held and later lookups do not try again.
    held->Read(GetLanguage());
  }
  return *held;
}

void Localization::Init() {
  // Without this, Instance would return the table already held and never ask for the language
  // again.
  Held().reset();
  Instance();
}

std::string Localization::DeviceLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // "C" and "POSIX" name no language, so the search moves on: LC_ALL=C with LANG=de_DE.UTF-8
    // gives "de_DE.UTF-8".
    if (value && *value && std::string_view(value) != "C" && std::string_view(value) != "POSIX") return value;
  }
  return "";
}

std::optional<std::string> Localization::KnownLanguageCodeOf(std::string_view locale) {
  // A two-letter text is first tried as one of the game's own codes, so "cn" gives CN. "zh" and
  // "in" are not among them and go on to the subtag rules below, which give CN and ID.
  if (locale.size() == 2) {
    const std::string upper = Upper(locale);
    if (std::ranges::find(kCodes, upper) != kCodes.end()) return upper;
  }
  const std::string lower = Lower(locale);
  // Cuts at the first separator: "pt_BR.UTF-8" leaves "pt", which kLanguages turns into PT. With
  // no separator the whole text is kept.
  const std::string language = lower.substr(0, lower.find_first_of("_-.@"));
  if (language == "zh") {
    // Traditional script, or the regions that write it.
    const bool traditional =
        lower.find("hant") != std::string::npos || lower.find("_tw") != std::string::npos ||
        lower.find("-tw") != std::string::npos || lower.find("_hk") != std::string::npos ||
        lower.find("-hk") != std::string::npos || lower.find("_mo") != std::string::npos ||
        lower.find("-mo") != std::string::npos;
    // "zh_TW" gives CT; "zh_CN" and a bare "zh" give CN.
    return std::string(traditional ? LANGUAGE_CHINESE_TRADITIONAL : LANGUAGE_CHINESE);
  }
  if (language == "en") return std::string(LANGUAGE_ENGLISH);
  for (const auto& [subtag, code] : kLanguages) {
    if (language == subtag) return std::string(code);
  }
  return std::nullopt;
}

std::string Localization::LanguageCodeOf(std::string_view locale) {
  return KnownLanguageCodeOf(locale).value_or(std::string(LANGUAGE_ENGLISH));
}

std::string Localization::LanguageCodes() {
  std::vector<std::string_view> codes(kCodes.begin(), kCodes.end());
  std::ranges::sort(codes);
  std::string list;
  for (std::string_view code : codes) list += (list.empty() ? "" : " ") + std::string(code);
  return list;
}

std::string Localization::GetLanguage() {
  // Only a bound manager is asked: looking one up could make it, and its start-up reads the language.
  if (!GameManager::HaveBeenDestroyedOrHaveNotInstantiated()) {
    const std::string& test = GameManager::instance()->testLanguage;
    // Any non-empty setting decides: "nl_NL" gives EN here, and the device is not asked. The
    // command line needs no check in this branch, because GameManager::Initialize copies its
    // language into testLanguage before it calls Init.
    if (!test.empty()) return LanguageCodeOf(test);
  } else if (!GameManager::launch().language.empty()) {
    return LanguageCodeOf(GameManager::launch().language);
  }
  // An empty locale matches no language, so a machine that names none gets English.
  return LanguageCodeOf(DeviceLocale());
}

void Localization::Read(const std::string& code) {
  std::string file = std::string(kFolder) + code;
  std::optional<std::string> text = FindAsset(file);
  LogInfo("language: {}, tempAsset={}", code, text ? fmt::format("{} characters", text->size()) : "none");
  if (!text && code != LANGUAGE_ENGLISH) {
    // `file` changes together with `text`, so that the handler below names the file really read
    // and can tell whether English has been tried.
    file = std::string(kFolder) + std::string(LANGUAGE_ENGLISH);
    text = FindAsset(file);
  }
  if (!text) {
    LogError("未检测到语言配置文件");
    return;
  }
  try {
    const auto data = SaveHelper::LoadData<LanguageData>(*text, false);
    // Pairs run to the end of the shorter list: 5 keys with 3 values give 3 texts. For a repeated
    // key, emplace keeps the first text.
    const std::size_t pairs = std::min(data->dataKeys.size(), data->dataValues.size());
    textData.reserve(pairs);
    for (std::size_t i = 0; i < pairs; ++i) textData.emplace(data->dataKeys[i], data->dataValues[i]);
  } catch (const std::exception& error) {
    // A damaged file shows the keys' placeholders rather than stopping the game; the English texts are
    // better still when they can be read.
    LogError("The language file {} cannot be read: {}", file, error.what());
    // Must come before the retry, because emplace would not replace entries left from the damaged
    // file.
    textData.clear();
    // Recurses at most once: the second call reads the English file, so another failure stops here
    // with an empty table.
    if (file != std::string(kFolder) + std::string(LANGUAGE_ENGLISH)) Read(std::string(LANGUAGE_ENGLISH));
  }
}

bool Localization::HasText(std::string_view key) { return Instance().textData.contains(std::string(key)); }

std::string Localization::GetText(std::string_view key) {
  const auto& texts = Instance().textData;
  if (const auto found = texts.find(std::string(key)); found != texts.end()) return found->second;
  return "[NoDefine]" + std::string(key);
}

std::string Localization::GetMultilineText(std::string_view key) {
  return ReplaceAll(ReplaceAll(GetText(key), "\\n", "\n"), "\\t", "\t");
}

std::vector<std::string> Localization::AllTexts() {
  std::vector<std::string> texts;
  texts.reserve(Instance().textData.size());
  // The order is that of the hash table and cannot be relied on; a text shared by two keys appears
  // twice.
  for (const auto& [key, text] : Instance().textData)
    texts.push_back(ReplaceAll(ReplaceAll(text, "\\n", "\n"), "\\t", "\t"));
  return texts;
}

}  // namespace tarnbury
