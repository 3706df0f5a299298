// ZorVariant: a tagged value of one of seventeen kinds (numbers, texts, a localized-text key, date and time
// texts, colours, vectors and references to the game's resources), set from text, printed as text and
// compared. It is the value of the configuration stores: text fetched for a key is parsed into the kind its
// default already has.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/color.h"
#include "engine/base/date_time.h"
#include "engine/base/math.h"
#include "engine/base/time_span.h"
#include "util/ext/string_extension.h"

namespace tarnbury {

class ZorVariant {
 public:
  enum class Type : std::int32_t {
    Unknown = 0,
    Bool = 1,
    Int = 2,
    Float = 3,
    Long = 4,
    Double = 5,
    String = 6,
    LocalizedKey = 7,
    DateTime = 8,
    TimeSpan = 9,
    Color = 10,
    Vector2 = 11,
    Vector3 = 12,
    SceneObject = 13,
    DataAsset = 14,
    Sprite = 15,
    Material = 16,
    Texture = 17,
  };
  // A resource by its path among the game's resources: a template for scene objects, a file under the assets
  // for the other kinds. Its name is the path's last part.
  struct Resource {
    std::string path;
    std::string name() const;
    bool operator==(const Resource&) const = default;
  };
  using OptionalResource = std::optional<Resource>;

  // The text of a localized key in the current language; the game installs its localization here.
  static void SetLocalizer(std::function<std::string(std::string_view)> localizer);
  // The resource of that kind at `path`; nothing when there is none or the path leads outside the resources.
  static OptionalResource FindResource(Type type, std::string_view path);

  ZorVariant() = default;
  explicit ZorVariant(bool value) { boolValue(value); }
  explicit ZorVariant(int value) { intValue(value); }
  explicit ZorVariant(float value) { floatValue(value); }
  explicit ZorVariant(std::int64_t value) { longValue(value); }
  explicit ZorVariant(double value) { doubleValue(value); }
  ZorVariant(std::string value, bool localized);
  explicit ZorVariant(const tarnbury::DateTime& value) { dateTime(value); }
  explicit ZorVariant(const tarnbury::TimeSpan& value) { timeSpan(value); }
  explicit ZorVariant(const tarnbury::Color& value) { color(value); }
  explicit ZorVariant(const Vec2& value) { vector2(value); }
  explicit ZorVariant(const Vec3& value) { vector3(value); }
  // An asset kind holding `resource`.
  ZorVariant(Type assetType, OptionalResource resource);

  Type type = Type::Unknown;

  // Every getter returns its field whatever the kind; every setter also sets the kind.
  bool boolValue() const { return bool_; }
  void boolValue(bool v) { Set(Type::Bool, bool_, v); }
  int intValue() const { return int_; }
  void intValue(int v) { Set(Type::Int, int_, v); }
  float floatValue() const { return float_; }
  void floatValue(float v) { Set(Type::Float, float_, v); }
  std::int64_t longValue() const { return long_; }
  void longValue(std::int64_t v) { Set(Type::Long, long_, v); }
  double doubleValue() const { return double_; }
  void doubleValue(double v) { Set(Type::Double, double_, v); }
  const std::string& stringValue() const { return string_; }
  void stringValue(std::string v) { Set(Type::String, string_, std::move(v)); }
  const std::string& localizedKey() const { return localizedKey_; }
  void localizedKey(std::string v) { Set(Type::LocalizedKey, localizedKey_, std::move(v)); }
  // Held as text and read on every get; the zero value when the text does not read.
  tarnbury::DateTime dateTime() const;
  void dateTime(const tarnbury::DateTime& v);
  tarnbury::TimeSpan timeSpan() const;
  void timeSpan(const tarnbury::TimeSpan& v);
  const tarnbury::Color& color() const { return color_; }
  void color(const tarnbury::Color& v) { Set(Type::Color, color_, v); }
  const Vec2& vector2() const { return vector2_; }
  void vector2(const Vec2& v) { Set(Type::Vector2, vector2_, v); }
  const Vec3& vector3() const { return vector3_; }
  void vector3(const Vec3& v) { Set(Type::Vector3, vector3_, v); }
  // The asset field of `kind` (SceneObject to Texture).
  const OptionalResource& asset(Type kind) const;
  void asset(Type kind, OptionalResource v);

  std::string localizedText() const;

  // Sets the field of the current kind from text, keeping the kind; false when the text does not convert
  // (the field then keeps its value) or names no resource.
  bool SetValue(std::string_view value);
  // A localized key becomes a text holding the key's text in the current language.
  void Localize();
  // "<Int>:3".
  std::string ToString() const;
  static bool TryParse(std::string_view value, ZorVariant& variant);
  // Throws std::invalid_argument for empty or unreadable text.
  static ZorVariant Parse(std::string_view value);

  bool Equals(const ZorVariant& other) const;
  bool operator==(const ZorVariant& other) const { return Equals(other); }
  std::int32_t GetHashCode() const;

  static std::string_view TypeName(Type type);

 private:
  template <class F, class V>
  void Set(Type kind, F& field, V&& value) {
    field = std::forward<V>(value);
    type = kind;
  }
  bool SetFromText(Type kind, std::string_view text);

  bool bool_ = false;
  int int_ = 0;
  float float_ = 0;
  std::int64_t long_ = 0;
  double double_ = 0;
  std::string string_;
  std::string localizedKey_;
  std::string dateTime_;
  std::string timeSpan_;
  tarnbury::Color color_{};
  Vec2 vector2_{0};
  Vec3 vector3_{0};
  OptionalResource assets_[5];
};

// The kinds by name, as the text form writes them.
template <>
struct EnumMembers<ZorVariant::Type> {
  static constexpr std::string_view names[] = {
      "Unknown", "Bool",         "Int",       "Float",    "Long",     "Double",
      "String",  "LocalizedKey", "DateTime",  "TimeSpan", "Color",    "Vector2",
      "Vector3", "SceneObject",  "DataAsset", "Sprite",   "Material", "Texture"};
};

}  // namespace tarnbury
