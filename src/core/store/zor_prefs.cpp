#include "core/store/zor_prefs.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/platform/preference_store.h"

namespace tarnbury {
namespace {

PreferenceStore* current = nullptr;

PreferenceStore& Store() {
  if (!current) throw std::logic_error("The preference store is not open");
  return *current;
}

std::string_view Payload(std::string_view stored, std::string_view prefix) {
  if (stored.size() < prefix.size()) throw DecodeError("The stored value is shorter than its prefix");
  return stored.substr(prefix.size());
}

std::string Prefixed(std::string_view prefix, std::string cipherText) {
  std::string text;
  text.reserve(prefix.size() + cipherText.size());
  text += prefix;
  text += cipherText;
  return text;
}

void WriteEncrypted(const std::string& key, std::string storedValue) {
  Store().SetString(ZorPrefs::EncryptKey(key), std::move(storedValue));
}

template <class V>
std::string NumberText(V value) {
  char buffer[40];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

template <class V>
std::optional<V> ParseNumber(std::string_view text) {
  V value{};
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  if (result.ec != std::errc{} || result.ptr != end || text.empty()) return std::nullopt;
  return value;
}

// A plain composite: absent or empty gives the default; otherwise the text is parsed as the kind.
template <class V, class Parse>
V GetPlainComposite(const std::string& key, const V& defaultValue, Parse parse) {
  const std::string text = Store().GetString(key);
  if (text.empty()) return defaultValue;
  return parse(text);
}

// Reads an encrypted entry through `decode`, which throws DecodeError for a text it cannot read. Such an
// entry is taken from the copy when the copy reads it, and its good text goes back into the store;
// otherwise the store keeps the text as it is, the copy keeps its own row, and the error reaches the caller.
template <class V, class Decode>
V GetEncrypted(const std::string& key, const V& defaultValue, Decode decode) {
  PreferenceStore& store = Store();
  const std::string storedKey = ZorPrefs::EncryptKey(key);
  if (!store.Has(storedKey)) return defaultValue;
  const std::string text = store.GetString(storedKey);
  const bool holdsText = store.HoldsText(storedKey);
  if (holdsText && text.empty()) return defaultValue;
  try {
    if (!holdsText) throw DecodeError("the entry holds no text");
    return decode(text);
  } catch (const DecodeError& error) {
    if (const auto copy = store.CopyText(storedKey); copy && !copy->empty() && *copy != text) {
      try {
        V value = decode(*copy);
        store.SetString(storedKey, *copy);
        store.Tell(SaveNotice::Kind::EntryRestored,
                   fmt::format("The saved value of \"{}\" could not be read ({}); it was taken from the copy",
                               key, error.what()));
        return value;
      } catch (const DecodeError&) {
        // Neither reads: the entry starts from its default below.
      }
    }
    store.KeepCopyOf(storedKey);
    store.Tell(
        SaveNotice::Kind::EntryReset,
        fmt::format("The saved value of \"{}\" cannot be read ({}); it starts from its default, and its "
                    "stored text is kept until it changes",
                    key, error.what()));
    throw;
  }
}

// A number that is not one (NaN) is no value any entry of the game holds: it is read as unreadable.
template <class V>
V Number(V value) {
  if (std::isnan(value)) throw DecodeError("the stored number is not a number");
  return value;
}

}  // namespace

void ZorPrefs::UseStore(PreferenceStore* store) { current = store; }
PreferenceStore* ZorPrefs::store() { return current; }

// Codecs.

std::string ZorPrefs::EncryptKey(std::string_view key) {
  return Prefixed(KEY_PREFIX, ZorCrypto::EncryptString(key));
}
std::string ZorPrefs::DecryptKey(std::string_view encryptedKey) {
  return ZorCrypto::DecryptString(Payload(encryptedKey, KEY_PREFIX));
}
std::string ZorPrefs::EncryptFloat(float v) { return Prefixed(FLOAT_PREFIX, ZorCrypto::EncryptFloat(v)); }
std::string ZorPrefs::EncryptDouble(double v) { return Prefixed(DOUBLE_PREFIX, ZorCrypto::EncryptDouble(v)); }
std::string ZorPrefs::EncryptInt(std::int32_t v) { return Prefixed(INT_PREFIX, ZorCrypto::EncryptInt(v)); }
std::string ZorPrefs::EncryptLong(std::int64_t v) { return Prefixed(LONG_PREFIX, ZorCrypto::EncryptLong(v)); }
std::string ZorPrefs::EncryptString(std::string_view v) {
  return Prefixed(STRING_PREFIX, ZorCrypto::EncryptString(v));
}
std::string ZorPrefs::EncryptBool(bool v) { return Prefixed(BOOL_PREFIX, ZorCrypto::EncryptBool(v)); }
std::string ZorPrefs::EncryptColor(const Color& v) {
  return Prefixed(COLOR_PREFIX, ZorCrypto::EncryptColor(v));
}
std::string ZorPrefs::EncryptVector2(const Vec2& v) {
  return Prefixed(VECTOR2_PREFIX, ZorCrypto::EncryptVector2(v));
}
std::string ZorPrefs::EncryptVector3(const Vec3& v) {
  return Prefixed(VECTOR3_PREFIX, ZorCrypto::EncryptVector3(v));
}
std::string ZorPrefs::EncryptRect(const Rect& v) { return Prefixed(RECT_PREFIX, ZorCrypto::EncryptRect(v)); }
std::string ZorPrefs::EncryptBounds(const Bounds& v) {
  return Prefixed(BOUNDS_PREFIX, ZorCrypto::EncryptBounds(v));
}

float ZorPrefs::DecryptFloat(std::string_view s) { return ZorCrypto::DecryptFloat(Payload(s, FLOAT_PREFIX)); }
double ZorPrefs::DecryptDouble(std::string_view s) {
  return ZorCrypto::DecryptDouble(Payload(s, DOUBLE_PREFIX));
}
std::int32_t ZorPrefs::DecryptInt(std::string_view s) {
  return ZorCrypto::DecryptInt(Payload(s, INT_PREFIX));
}
std::int64_t ZorPrefs::DecryptLong(std::string_view s) {
  return ZorCrypto::DecryptLong(Payload(s, LONG_PREFIX));
}
std::string ZorPrefs::DecryptString(std::string_view s) {
  return ZorCrypto::DecryptString(Payload(s, STRING_PREFIX));
}
bool ZorPrefs::DecryptBool(std::string_view s) { return ZorCrypto::DecryptBool(Payload(s, BOOL_PREFIX)); }
Color ZorPrefs::DecryptColor(std::string_view s) { return ZorCrypto::DecryptColor(Payload(s, COLOR_PREFIX)); }
Vec2 ZorPrefs::DecryptVector2(std::string_view s) {
  return ZorCrypto::DecryptVector2(Payload(s, VECTOR2_PREFIX));
}
Vec3 ZorPrefs::DecryptVector3(std::string_view s) {
  return ZorCrypto::DecryptVector3(Payload(s, VECTOR3_PREFIX));
}
Rect ZorPrefs::DecryptRect(std::string_view s) { return ZorCrypto::DecryptRect(Payload(s, RECT_PREFIX)); }
Bounds ZorPrefs::DecryptBounds(std::string_view s) {
  return ZorCrypto::DecryptBounds(Payload(s, BOUNDS_PREFIX));
}

// Typed access.

void ZorPrefs::SetFloat(const std::string& key, float value, bool encrypt) {
  if (encrypt) return WriteEncrypted(key, EncryptFloat(value));
  Store().SetFloat(key, value);
}
float ZorPrefs::GetFloat(const std::string& key, float defaultValue, bool encrypt) {
  if (encrypt) {
    return GetEncrypted(key, defaultValue, [](std::string_view s) { return Number(DecryptFloat(s)); });
  }
  return Store().GetFloat(key, defaultValue);
}

void ZorPrefs::SetDouble(const std::string& key, double value, bool encrypt) {
  if (encrypt) return WriteEncrypted(key, EncryptDouble(value));
  Store().SetString(key, NumberText(value));
}
double ZorPrefs::GetDouble(const std::string& key, double defaultValue, bool encrypt) {
  if (encrypt) {
    return GetEncrypted(key, defaultValue, [](std::string_view s) { return Number(DecryptDouble(s)); });
  }
  return ParseNumber<double>(Store().GetString(key)).value_or(defaultValue);
}

void ZorPrefs::SetInt(const std::string& key, std::int32_t value, bool encrypt) {
  if (encrypt) return WriteEncrypted(key, EncryptInt(value));
  Store().SetInt(key, value);
}
std::int32_t ZorPrefs::GetInt(const std::string& key, std::int32_t defaultValue, bool encrypt) {
  if (encrypt) return GetEncrypted(key, defaultValue, [](std::string_view s) { return DecryptInt(s); });
  return Store().GetInt(key, defaultValue);
}

void ZorPrefs::SetLong(const std::string& key, std::int64_t value, bool encrypt) {
  if (encrypt) return WriteEncrypted(key, EncryptLong(value));
  Store().SetString(key, NumberText(value));
}
std::int64_t ZorPrefs::GetLong(const std::string& key, std::int64_t defaultValue, bool encrypt) {
  if (encrypt) return GetEncrypted(key, defaultValue, [](std::string_view s) { return DecryptLong(s); });
  return ParseNumber<std::int64_t>(Store().GetString(key)).value_or(defaultValue);
}

void ZorPrefs::SetString(const std::string& key, std::string_view value, bool encrypt) {
  if (encrypt) return WriteEncrypted(key, EncryptString(value));
  Store().SetString(key, std::string(value));
}
std::string ZorPrefs::GetString(const std::string& key, std::string_view defaultValue, bool encrypt) {
  if (encrypt) {
    return GetEncrypted(key, std::string(defaultValue), [](std::string_view s) { return DecryptString(s); });
  }
  return Store().GetString(key, std::string(defaultValue));
}

void ZorPrefs::SetBool(const std::string& key, bool value, bool encrypt) {
  if (encrypt) return WriteEncrypted(key, EncryptBool(value));
  Store().SetInt(key, value ? 1 : 0);
}
bool ZorPrefs::GetBool(const std::string& key, bool defaultValue, bool encrypt) {
  if (encrypt) return GetEncrypted(key, defaultValue, [](std::string_view s) { return DecryptBool(s); });
  return Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void ZorPrefs::SetColor(const std::string& key, const Color& value, bool encrypt) {
  if (encrypt) return WriteEncrypted(key, EncryptColor(value));
  Store().SetString(key, ZorCrypto::ColorText(value));
}
Color ZorPrefs::GetColor(const std::string& key, const Color& defaultValue, bool encrypt) {
  if (encrypt) return GetEncrypted(key, defaultValue, [](std::string_view s) { return DecryptColor(s); });
  return GetPlainComposite(key, defaultValue, [](std::string_view s) { return ZorCrypto::ParseColor(s); });
}

void ZorPrefs::SetVector2(const std::string& key, const Vec2& value, bool encrypt) {
  if (encrypt) return WriteEncrypted(key, EncryptVector2(value));
  Store().SetString(key, ZorCrypto::Vector2Text(value));
}
Vec2 ZorPrefs::GetVector2(const std::string& key, const Vec2& defaultValue, bool encrypt) {
  if (encrypt) return GetEncrypted(key, defaultValue, [](std::string_view s) { return DecryptVector2(s); });
  return GetPlainComposite(key, defaultValue, [](std::string_view s) { return ZorCrypto::ParseVector2(s); });
}

void ZorPrefs::SetVector3(const std::string& key, const Vec3& value, bool encrypt) {
  if (encrypt) return WriteEncrypted(key, EncryptVector3(value));
  Store().SetString(key, ZorCrypto::Vector3Text(value));
}
Vec3 ZorPrefs::GetVector3(const std::string& key, const Vec3& defaultValue, bool encrypt) {
  if (encrypt) return GetEncrypted(key, defaultValue, [](std::string_view s) { return DecryptVector3(s); });
  return GetPlainComposite(key, defaultValue, [](std::string_view s) { return ZorCrypto::ParseVector3(s); });
}

void ZorPrefs::SetRect(const std::string& key, const Rect& value, bool encrypt) {
  if (encrypt) return WriteEncrypted(key, EncryptRect(value));
  Store().SetString(key, ZorCrypto::RectText(value));
}
Rect ZorPrefs::GetRect(const std::string& key, const Rect& defaultValue, bool encrypt) {
  if (encrypt) return GetEncrypted(key, defaultValue, [](std::string_view s) { return DecryptRect(s); });
  return GetPlainComposite(key, defaultValue, [](std::string_view s) { return ZorCrypto::ParseRect(s); });
}

void ZorPrefs::SetBounds(const std::string& key, const Bounds& value, bool encrypt) {
  if (encrypt) return WriteEncrypted(key, EncryptBounds(value));
  Store().SetString(key, ZorCrypto::BoundsText(value));
}
Bounds ZorPrefs::GetBounds(const std::string& key, const Bounds& defaultValue, bool encrypt) {
  if (encrypt) return GetEncrypted(key, defaultValue, [](std::string_view s) { return DecryptBounds(s); });
  return GetPlainComposite(key, defaultValue, [](std::string_view s) { return ZorCrypto::ParseBounds(s); });
}

void ZorPrefs::SetDateTime(const std::string& key, const DateTime& value, bool /*encrypt*/) {
  SetString(key, *value.ToString("o"), true);
}
DateTime ZorPrefs::GetDateTime(const std::string& key, const DateTime& defaultValue, bool /*encrypt*/) {
  return GetEncrypted(key, defaultValue, [](std::string_view s) {
    const std::string text = DecryptString(s);
    if (auto parsed = DateTime::Parse(text)) return *parsed;
    throw DecodeError(fmt::format("\"{}\" is not a date and time", text));
  });
}

void ZorPrefs::SetTimeSpan(const std::string& key, const TimeSpan& value) {
  SetString(key, value.ToString(), true);
}
TimeSpan ZorPrefs::GetTimeSpan(const std::string& key, const TimeSpan& defaultValue, bool /*encrypt*/) {
  return GetEncrypted(key, defaultValue, [](std::string_view s) {
    const std::string text = DecryptString(s);
    if (auto parsed = TimeSpan::Parse(text)) return *parsed;
    throw DecodeError(fmt::format("\"{}\" is not a time span", text));
  });
}

// Entries.

bool ZorPrefs::HasKey(const std::string& key, bool encrypt) {
  return Store().Has(encrypt ? EncryptKey(key) : key);
}
void ZorPrefs::DeleteKey(const std::string& key, bool encrypt) {
  Store().Delete(encrypt ? EncryptKey(key) : key);
}
void ZorPrefs::DeleteAll() { Store().DeleteAll(); }
void ZorPrefs::Save() { Store().Commit(PreferenceStore::Sync::Yes); }

}  // namespace tarnbury
