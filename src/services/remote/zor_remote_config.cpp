/*
 * Serves two kinds of keyed settings. A ZorConfig turns its rows into a dictionary on first use,
 * and Load builds each registered configuration once, then hands out the same object.
 * ZorRemoteConfig works on a dictionary lent by the caller of Init: a fetched reply overwrites the
 * values of keys already there, and the typed getters read from it, falling back on their default
 * argument when the key or the dictionary is absent.
 */
#include "services/remote/zor_remote_config.h"

#include <nlohmann/json.hpp>

#include "core/store/zor_ids.h"
#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "services/device/zor_device.h"
#include "services/web/endpoints.h"
#include "services/web/web_request.h"
#include "services/web/zor_rest_api.h"
#include "shell/localization.h"

namespace tarnbury {
namespace {

// A static inside a function is built on first call, so Register works even from another file's
// static initialization.
std::map<std::string, std::function<ZorConfig()>, std::less<>>& ConfigMakers() {
  static std::map<std::string, std::function<ZorConfig()>, std::less<>> makers;
  return makers;
}

// Load returns pointers into this map, which stay valid as it grows because std::map does not move
// its entries.
std::map<std::string, ZorConfig, std::less<>>& LoadedConfigs() {
  static std::map<std::string, ZorConfig, std::less<>> loaded;
  return loaded;
}

// Fetched text carries line breaks and tabs as two-character escapes.
std::string Unescape(std::string text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The bounds test keeps a backslash at the very end from being read as a pair; it is copied
    // like any other character.
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == 't')) {
      out += text[i + 1] == 'n' ? '\n' : '\t';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string ValueText(const nlohmann::json& value) {
  // Strings are taken out directly because dump would wrap them in quotes. A number 5 becomes the
  // text 5, and an array or object becomes its JSON text.
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  return value.dump();
}

// Variants read texts through the game's own localization.
const bool kLocalizerInstalled = [] {
  ZorVariant::SetLocalizer([](std::string_view key) { return Localization::GetMultilineText(key); });
  return true;
}();

}  // namespace

// ZorConfig.

ZorConfig::Dictionary& ZorConfig::dict() {
  // A cleared dictionary still counts as built, so Clear does not bring the rows back; Reset does.
  if (!dict_) Reset();
  return *dict_;
}

void ZorConfig::Reset() {
  (void)kLocalizerInstalled;
  // Replaces the whole dictionary: entries added or changed since the last build are lost, and
  // references into the old one become invalid.
  dict_.emplace();
  for (ConfigItem& item : items) {
    if (dict_->contains(item.k)) {
      LogWarning("Duplicated config key: {}", item.k);
      continue;
    }
    item.v.Localize();
    dict_->emplace(item.k, item.v);
  }
}

ZorVariant& ZorConfig::operator[](std::string_view key) {
  const auto found = dict().find(key);
  // Unlike std::map's operator, a missing key throws and is not inserted.
  if (found == dict().end()) throw std::out_of_range(fmt::format("no config key {}", key));
  return found->second;
}

bool ZorConfig::ContainsValue(const ZorVariant& value) {
  for (const auto& [key, held] : dict()) {
    if (held == value) return true;
  }
  return false;
}

void ZorConfig::Add(std::string key, ZorVariant value) {
  // emplace leaves a held value untouched, so a failed Add changes nothing in the dictionary.
  if (!dict().emplace(std::move(key), std::move(value)).second)
    throw std::invalid_argument("config key exists");
}

bool ZorConfig::Remove(std::string_view key) {
  const auto found = dict().find(key);
  if (found == dict().end()) return false;
  dict().erase(found);
  return true;
}

bool ZorConfig::TryGetValue(std::string_view key, ZorVariant& value) {
  const auto found = dict().find(key);
  if (found == dict().end()) return false;
  // Reached only on a hit; on a miss the caller's value keeps what it had.
  value = found->second;
  return true;
}

void ZorConfig::Register(std::string path, std::function<ZorConfig()> make) {
  ConfigMakers()[std::move(path)] = std::move(make);
}

ZorConfig* ZorConfig::Load(std::string_view path) {
  // Once a path is loaded its maker is not consulted again, so registering the path anew does not
  // change the loaded object.
  if (const auto held = LoadedConfigs().find(path); held != LoadedConfigs().end()) return &held->second;
  const auto maker = ConfigMakers().find(path);
  if (maker == ConfigMakers().end()) return nullptr;
  return &LoadedConfigs().emplace(std::string(path), maker->second()).first->second;
}

// ZorRemoteConfig.

void ZorRemoteConfig::ResetForRun() {
  // Only the pointer is dropped. The caller's dictionary keeps the values that replies wrote into
  // it.
  configs_ = nullptr;
  timeoutCount_ = 0;
}

std::string ZorRemoteConfig::updateUrl() {
  const std::string base = Endpoint("remoteConfigUrl");
  if (base.empty()) return {};
  // Values are encoded so that a character such as & inside one cannot split the query.
  return fmt::format("{}/remote?appid={}&appver={}&os={}&lan={}", base, EncodeQueryValue(ZorIds::appID()),
                     EncodeQueryValue(Setting<std::string>("version")),
                     EncodeQueryValue(ZorDevice::platform()), EncodeQueryValue(Localization::GetLanguage()));
}

Routine ZorRemoteConfig::Init(OnUpdate onUpdate, Dictionary& defaults) {
  // Set before the request, so the getters already answer from the defaults while it runs. Only
  // the address is kept: the dictionary must outlive its use here.
  configs_ = &defaults;
  return Update(updateTimeout, std::move(onUpdate));
}

Routine ZorRemoteConfig::Update(float timeout, OnUpdate onUpdate) {
  LogInfo("Updating remote config...");
  bool timedOut = false;
  // The callbacks capture this routine's locals by reference, which holds because the routine
  // stays suspended here, with its frame alive, until Get is done.
  co_await ZorRestApi::Get(
      updateUrl(), timeout,
      [&](const std::string& reply) {
        // Applied first, so the callback already sees the new values. It runs even when Apply
        // rejects the reply.
        Apply(reply);
        if (onUpdate) onUpdate();
      },
      [&](const std::string&) {
        if (onUpdate) onUpdate();
      },
      [&] { timedOut = true; });
  if (!timedOut) co_return;
  ++timeoutCount_;
  // The retry carries the caller's callback, so the caller hears once however many tries it takes.
  if (timeoutCount_ < kMaxTimeouts) {
    co_await Update(defaultTimeout, onUpdate);
  } else if (onUpdate) {
    onUpdate();
  }
}

void ZorRemoteConfig::Apply(const std::string& reply) {
  nlohmann::json parsed;
  try {
    parsed = nlohmann::json::parse(reply);
  } catch (const nlohmann::json::exception& error) {
    LogWarning("The remote config reply is not JSON: {}", error.what());
    return;
  }
  const auto code = parsed.is_object() ? parsed.find("code") : parsed.end();
  // The checks run in this order so that code is read only from an object that has it. Only the
  // integer 0 passes; a text "0" is refused.
  if (!parsed.is_object() || code == parsed.end() || !code->is_number_integer() ||
      code->get<long long>() != 0) {
    return;
  }
  LogInfo("updated remote config");
  const auto res = parsed.find("res");
  if (res == parsed.end() || !res->is_object()) return;
  for (const auto& [key, value] : res->items()) {
    // A null leaves the present value standing.
    if (value.is_null()) continue;
    const std::string text = ValueText(value);
    LogInfo("{} = {}", key, text);
    const auto entry = configs_ ? configs_->find(key) : Dictionary::iterator{};
    // Without a dictionary the entry is an empty iterator, so the pointer is tested first and the
    // comparison is skipped. Unknown keys are logged, not added.
    if (!configs_ || entry == configs_->end()) {
      LogWarning("invalid config name: {}", key);
      continue;
    }
    entry->second.SetValue(Unescape(text));
  }
}

const ZorVariant* ZorRemoteConfig::Find(std::string_view key) {
  // Before Init and after ResetForRun there is no dictionary, and each getter then returns its
  // default.
  if (!configs_) return nullptr;
  const auto found = configs_->find(key);
  return found == configs_->end() ? nullptr : &found->second;
}

bool ZorRemoteConfig::GetBool(std::string_view key, bool defaultValue) {
  const ZorVariant* held = Find(key);
  return held ? held->boolValue() : defaultValue;
}
int ZorRemoteConfig::GetInt(std::string_view key, int defaultValue) {
  const ZorVariant* held = Find(key);
  return held ? held->intValue() : defaultValue;
}
std::int64_t ZorRemoteConfig::GetLong(std::string_view key, std::int64_t defaultValue) {
  const ZorVariant* held = Find(key);
  return held ? held->longValue() : defaultValue;
}
float ZorRemoteConfig::GetFloat(std::string_view key, float defaultValue) {
  const ZorVariant* held = Find(key);
  return held ? held->floatValue() : defaultValue;
}
double ZorRemoteConfig::GetDouble(std::string_view key, double defaultValue) {
  const ZorVariant* held = Find(key);
  return held ? held->doubleValue() : defaultValue;
}
std::string ZorRemoteConfig::GetString(std::string_view key, std::string defaultValue) {
  const ZorVariant* held = Find(key);
  return held ? held->stringValue() : defaultValue;
}

std::vector<std::string> ZorRemoteConfig::GetList(std::string_view key) {
  const std::string text = GetString(key, "");
  std::vector<std::string> items;
  std::size_t start = 0;
  for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1) {
    items.push_back(text.substr(start, comma - start));
  }
  // The text after the last comma is always added: "a,,b" gives three items with an empty middle
  // one, and an empty text gives one empty item, not an empty list.
  items.push_back(text.substr(start));
  return items;
}

}  // namespace tarnbury
