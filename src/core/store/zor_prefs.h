// The one gateway between the game and its preference store: typed reads and writes whose encrypted form
// hides both the name and the value of each entry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/store/zor_crypto.h"
#include "engine/base/color.h"
#include "engine/base/date_time.h"
#include "engine/base/math.h"

namespace tarnbury {

class PreferenceStore;

// Names the members of an enumeration for the save: specialise with
//   static constexpr std::array<std::pair<E, std::string_view>, N> kNames{...};
template <class E>
struct EnumNames;

// Every encrypted entry is a text entry: the key "KEY-" + Base64(E(key)) holds the kind's prefix +
// Base64(E(payload)), E being the default cipher. An entry that cannot be decoded (nor a NaN, nor a
// number or NULL where a text belongs) is taken from the store's copy where the copy reads it; otherwise
// the read throws DecodeError, the store keeps the text as it is and the copy keeps its row. Absent entries
// read as the default, which is never written.
class ZorPrefs {
 public:
  static constexpr std::string_view KEY_PREFIX = "KEY-";
  static constexpr std::string_view FLOAT_PREFIX = ":float:";
  static constexpr std::string_view DOUBLE_PREFIX = ":double:";
  static constexpr std::string_view INT_PREFIX = ":int:";
  static constexpr std::string_view LONG_PREFIX = ":long:";
  static constexpr std::string_view STRING_PREFIX = ":string:";
  static constexpr std::string_view BOOL_PREFIX = ":bool:";
  static constexpr std::string_view COLOR_PREFIX = ":Color:";
  static constexpr std::string_view VECTOR2_PREFIX = ":Vector2:";
  static constexpr std::string_view VECTOR3_PREFIX = ":Vector3:";
  static constexpr std::string_view RECT_PREFIX = ":Rect:";
  static constexpr std::string_view BOUNDS_PREFIX = ":Bounds:";

  // The store that every call reads and writes; the game sets it when it opens the save, nullptr lets go.
  // Calls without a store throw std::logic_error.
  static void UseStore(PreferenceStore* store);
  static PreferenceStore* store();

  static void SetFloat(const std::string& key, float value, bool encrypt);
  static float GetFloat(const std::string& key, float defaultValue, bool encrypt);
  static void SetDouble(const std::string& key, double value, bool encrypt);
  static double GetDouble(const std::string& key, double defaultValue, bool encrypt);
  static void SetInt(const std::string& key, std::int32_t value, bool encrypt);
  static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue, bool encrypt);
  static void SetLong(const std::string& key, std::int64_t value, bool encrypt);
  static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue, bool encrypt);
  static void SetString(const std::string& key, std::string_view value, bool encrypt);
  static std::string GetString(const std::string& key, std::string_view defaultValue, bool encrypt);
  static void SetBool(const std::string& key, bool value, bool encrypt);
  static bool GetBool(const std::string& key, bool defaultValue, bool encrypt);
  static void SetColor(const std::string& key, const Color& value, bool encrypt);
  static Color GetColor(const std::string& key, const Color& defaultValue, bool encrypt);
  static void SetVector2(const std::string& key, const Vec2& value, bool encrypt);
  static Vec2 GetVector2(const std::string& key, const Vec2& defaultValue, bool encrypt);
  static void SetVector3(const std::string& key, const Vec3& value, bool encrypt);
  static Vec3 GetVector3(const std::string& key, const Vec3& defaultValue, bool encrypt);
  static void SetRect(const std::string& key, const Rect& value, bool encrypt);
  static Rect GetRect(const std::string& key, const Rect& defaultValue, bool encrypt);
  static void SetBounds(const std::string& key, const Bounds& value, bool encrypt);
  static Bounds GetBounds(const std::string& key, const Bounds& defaultValue, bool encrypt);

  // By the member's name, as a string entry. A name that is not a member throws DecodeError.
  template <class E>
  static void SetEnum(const std::string& key, E value, bool encrypt) {
    for (const auto& [member, name] : EnumNames<E>::kNames) {
      if (member == value) return SetString(key, name, encrypt);
    }
    throw std::invalid_argument("The value is not a named member of its enumeration");
  }
  template <class E>
  static E GetEnum(const std::string& key, E defaultValue, bool encrypt) {
    const std::string text = GetString(key, "", encrypt);
    if (text.empty()) return defaultValue;
    for (const auto& [member, name] : EnumNames<E>::kNames) {
      if (name == text) return member;
    }
    throw DecodeError(fmt::format("\"{}\" names no member", text));
  }

  // Date-times and time spans are always written encrypted, and so always read encrypted, whatever the flag.
  static void SetDateTime(const std::string& key, const DateTime& value, bool encrypt);
  static DateTime GetDateTime(const std::string& key, const DateTime& defaultValue, bool encrypt);
  static void SetTimeSpan(const std::string& key, const TimeSpan& value);
  static TimeSpan GetTimeSpan(const std::string& key, const TimeSpan& defaultValue, bool encrypt);

  static bool HasKey(const std::string& key, bool encrypt);
  static void DeleteKey(const std::string& key, bool encrypt);
  // Every entry, also those that this class did not write.
  static void DeleteAll();
  // Writes what is pending to the disk at once.
  static void Save();

  // The stored forms, usable without a store. Decrypting skips as many characters as the kind's prefix has
  // without comparing them, so an entry read as another kind whose prefix has the same length decodes as
  // that kind.
  static std::string EncryptKey(std::string_view key);
  static std::string DecryptKey(std::string_view encryptedKey);
  static std::string EncryptFloat(float value);
  static std::string EncryptDouble(double value);
  static std::string EncryptInt(std::int32_t value);
  static std::string EncryptLong(std::int64_t value);
  static std::string EncryptString(std::string_view value);
  static std::string EncryptBool(bool value);
  static std::string EncryptColor(const Color& value);
  static std::string EncryptVector2(const Vec2& value);
  static std::string EncryptVector3(const Vec3& value);
  static std::string EncryptRect(const Rect& value);
  static std::string EncryptBounds(const Bounds& value);
  static float DecryptFloat(std::string_view encryptedValue);
  static double DecryptDouble(std::string_view encryptedValue);
  static std::int32_t DecryptInt(std::string_view encryptedValue);
  static std::int64_t DecryptLong(std::string_view encryptedValue);
  static std::string DecryptString(std::string_view encryptedValue);
  static bool DecryptBool(std::string_view encryptedValue);
  static Color DecryptColor(std::string_view encryptedValue);
  static Vec2 DecryptVector2(std::string_view encryptedValue);
  static Vec3 DecryptVector3(std::string_view encryptedValue);
  static Rect DecryptRect(std::string_view encryptedValue);
  static Bounds DecryptBounds(std::string_view encryptedValue);
  static bool IsEncryptedKey(std::string_view text) { return text.starts_with(KEY_PREFIX); }
  static bool IsEncryptedFloat(std::string_view text) { return text.starts_with(FLOAT_PREFIX); }
  static bool IsEncryptedDouble(std::string_view text) { return text.starts_with(DOUBLE_PREFIX); }
  static bool IsEncryptedInt(std::string_view text) { return text.starts_with(INT_PREFIX); }
  static bool IsEncryptedLong(std::string_view text) { return text.starts_with(LONG_PREFIX); }
  static bool IsEncryptedString(std::string_view text) { return text.starts_with(STRING_PREFIX); }
  static bool IsEncryptedBool(std::string_view text) { return text.starts_with(BOOL_PREFIX); }
  static bool IsEncryptedColor(std::string_view text) { return text.starts_with(COLOR_PREFIX); }
  static bool IsEncryptedVector2(std::string_view text) { return text.starts_with(VECTOR2_PREFIX); }
  static bool IsEncryptedVector3(std::string_view text) { return text.starts_with(VECTOR3_PREFIX); }
  static bool IsEncryptedRect(std::string_view text) { return text.starts_with(RECT_PREFIX); }
  static bool IsEncryptedBounds(std::string_view text) { return text.starts_with(BOUNDS_PREFIX); }
};

}  // namespace tarnbury
