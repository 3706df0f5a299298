/*
 * Implements a value that carries its kind with it, from plain numbers and text to colours,
 * vectors and asset references, and turns it into text and back. The type field decides which
 * member counts, so ToString, Equals and GetHashCode switch over it, with asset kinds falling to
 * the default branch. TryParse sets the kind first and then lets SetFromText fill the member,
 * while FindResource resolves asset paths to files or templates that exist. One process-wide
 * localizer, shared by the variants, supplies the text for localized keys.
 */
#include "util/zor_variant.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "util/ext/string_extension.h"

namespace tarnbury {
namespace {

using Type = ZorVariant::Type;

// A function-local static is built on first use, so setting the localizer during another file's
// static initialisation works too.
std::function<std::string(std::string_view)>& Localizer() {
  static std::function<std::string(std::string_view)> localizer;
  return localizer;
}

bool IsAsset(Type type) { return type >= Type::SceneObject && type <= Type::Texture; }
// The argument must be an asset kind, as a smaller one would wrap round to a huge index. Slots
// count from SceneObject as 0, which needs the asset kinds to stay consecutive up to Texture.
std::size_t AssetSlot(Type type) {
  return static_cast<std::size_t>(type) - static_cast<std::size_t>(Type::SceneObject);
}

// Returns a view into the caller's text, so it is valid no longer than that text.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// The files a kind may be kept in, tried in turn after the path as it stands.
std::vector<std::string> Candidates(Type type, const std::string& path) {
  switch (type) {
    case Type::Sprite:
    case Type::Texture:
      // For "hat" these are "hat", "sprites/hat.svg", "hat.svg" and "hat.png"; the first that
      // exists wins.
      return {path, "sprites/" + path + ".svg", path + ".svg", path + ".png"};
    case Type::DataAsset:
      return {path, path + ".json"};
    default:
      return {path};
  }
}

// Same-kind number equality in which NaN equals NaN.
template <class T>
bool SameNumber(T a, T b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

std::int32_t HashOf(std::string_view text) {
  // std::hash is only promised to repeat within one run, so the result must not be saved.
  return static_cast<std::int32_t>(std::hash<std::string_view>{}(text));
}

}  // namespace

std::string ZorVariant::Resource::name() const { return std::filesystem::path(path).filename().string(); }

void ZorVariant::SetLocalizer(std::function<std::string(std::string_view)> localizer) {
  Localizer() = std::move(localizer);
}

ZorVariant::OptionalResource ZorVariant::FindResource(Type type, std::string_view path) {
  // A resource path names something inside the resources: never an absolute path, nor one that climbs out.
  const std::filesystem::path asked = std::filesystem::path(path).lexically_normal();
  // Checked after normalising, which is purely textual: "a/../../b" has become "../b" and is
  // refused, while "a/../b" has become "b".
  if (path.empty() || asked.is_absolute() || asked.has_root_name() ||
      (!asked.empty() && *asked.begin() == "..")) {
    return std::nullopt;
  }
  const std::string normal = asked.generic_string();
  if (type == Type::SceneObject) {
    Engine* engine = Engine::CurrentOrNull();
    // Templates are looked up through the running engine, so without one no scene object is found.
    if (engine && engine->LoadTemplate(normal)) return Resource{normal};
    return std::nullopt;
  }
  for (const std::string& candidate : Candidates(type, normal)) {
    // The path that matched is kept, not the one asked for: "hat" may come back as
    // "sprites/hat.svg".
    if (FindAsset(candidate)) return Resource{candidate};
  }
  return std::nullopt;
}

ZorVariant::ZorVariant(std::string value, bool localized) {
  if (localized) {
    localizedKey(std::move(value));
  } else {
    stringValue(std::move(value));
  }
}

ZorVariant::ZorVariant(Type assetType, OptionalResource resource) { asset(assetType, std::move(resource)); }

// Dates and time spans are kept as text and converted at each read.
tarnbury::DateTime ZorVariant::dateTime() const { return StringExtension::ToDateTime(dateTime_); }
void ZorVariant::dateTime(const tarnbury::DateTime& v) { Set(Type::DateTime, dateTime_, v.ToString()); }
tarnbury::TimeSpan ZorVariant::timeSpan() const { return StringExtension::ToTimeSpan(timeSpan_); }
void ZorVariant::timeSpan(const tarnbury::TimeSpan& v) { Set(Type::TimeSpan, timeSpan_, v.ToString()); }

const ZorVariant::OptionalResource& ZorVariant::asset(Type kind) const {
  if (!IsAsset(kind)) throw std::invalid_argument("not an asset kind");
  return assets_[AssetSlot(kind)];
}

void ZorVariant::asset(Type kind, OptionalResource v) {
  if (!IsAsset(kind)) throw std::invalid_argument("not an asset kind");
  Set(kind, assets_[AssetSlot(kind)], std::move(v));
}

std::string ZorVariant::localizedText() const {
  // Without a localizer the key "shop.title" gives "[NoDefine]shop.title".
  return Localizer() ? Localizer()(localizedKey_) : "[NoDefine]" + localizedKey_;
}

// Fills the member of the given kind but leaves type alone, so the caller passes the current type
// or sets it beforehand. Returns false when the text does not convert or an asset is not found;
// Unknown accepts any text and stores nothing.
bool ZorVariant::SetFromText(Type kind, std::string_view text) {
  switch (kind) {
    case Type::Unknown:
      return true;
    case Type::Bool:
      return StringExtension::ConvertTo(text, bool_);
    case Type::Int:
      return StringExtension::ConvertTo(text, int_);
    case Type::Float:
      return StringExtension::ConvertTo(text, float_);
    case Type::Long:
      return StringExtension::ConvertTo(text, long_);
    case Type::Double:
      return StringExtension::ConvertTo(text, double_);
    case Type::String:
      string_ = text;
      return true;
    case Type::LocalizedKey:
      localizedKey_ = text;
      return true;
    case Type::DateTime:
      // Stored unparsed, so a malformed date is accepted here and reaches ToDateTime only when it
      // is read.
      dateTime_ = text;
      return true;
    case Type::TimeSpan:
      timeSpan_ = text;
      return true;
    case Type::Color:
      return StringExtension::ConvertTo(text, color_);
    case Type::Vector2:
      return StringExtension::ConvertTo(text, vector2_);
    case Type::Vector3:
      return StringExtension::ConvertTo(text, vector3_);
    default:
      // A failed lookup clears the slot, so the earlier resource is not kept.
      assets_[AssetSlot(kind)] = FindResource(kind, text);
      return assets_[AssetSlot(kind)].has_value();
  }
}

bool ZorVariant::SetValue(std::string_view value) { return SetFromText(type, value); }

void ZorVariant::Localize() {
  if (type != Type::LocalizedKey) return;
  stringValue(localizedText());
}

std::string ZorVariant::ToString() const {
  std::string value;
  switch (type) {
    case Type::Unknown:
      value = "Unknown";
      break;
    case Type::Bool:
      value = bool_ ? "True" : "False";
      break;
    case Type::Int:
      value = std::to_string(int_);
      break;
    case Type::Long:
      value = std::to_string(long_);
      break;
    case Type::Float:
      value = fmt::format("{}", float_);
      break;
    case Type::Double:
      value = fmt::format("{}", double_);
      break;
    case Type::String:
      value = string_;
      break;
    case Type::LocalizedKey:
      value = localizedKey_;
      break;
    case Type::DateTime:
      value = dateTime_;
      break;
    case Type::TimeSpan:
      value = timeSpan_;
      break;
    case Type::Color:
      value = fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", color_.r, color_.g, color_.b, color_.a);
      break;
    case Type::Vector2:
      value = fmt::format("({:.2f}, {:.2f})", vector2_.x, vector2_.y);
      break;
    case Type::Vector3:
      value = fmt::format("({:.2f}, {:.2f}, {:.2f})", vector3_.x, vector3_.y, vector3_.z);
      break;
    default:
      value = assets_[AssetSlot(type)] ? assets_[AssetSlot(type)]->name() : "null";
      break;
  }
  return fmt::format("<{}>:{}", TypeName(type), value);
}

bool ZorVariant::TryParse(std::string_view value, ZorVariant& variant) {
  // Reset first, so a failed parse leaves no earlier content; when only the value fails to
  // convert, the kind already read stays set.
  variant = ZorVariant();
  // Exactly one colon is accepted: "<int>: 42" splits into int and 42, while a value holding a
  // colon of its own is refused.
  if (std::ranges::count(value, ':') != 1) return false;
  const auto colon = value.find(':');
  std::string_view typePart = Trim(value.substr(0, colon));
  while (!typePart.empty() && (typePart.front() == '<' || typePart.front() == '>')) typePart.remove_prefix(1);
  while (!typePart.empty() && (typePart.back() == '<' || typePart.back() == '>')) typePart.remove_suffix(1);
  // A kind by its name in any letter case, or by its number; a text that names none is logged as an error.
  Type kind = Type::Unknown;
  if (!StringExtension::ConvertToEnum(typePart, kind, true)) return false;
  variant.type = kind;
  return variant.SetFromText(kind, Trim(value.substr(colon + 1)));
}

ZorVariant ZorVariant::Parse(std::string_view value) {
  if (value.empty()) throw std::invalid_argument("a variant's text is missing");
  ZorVariant variant;
  if (!TryParse(value, variant))
    throw std::invalid_argument(fmt::format("cannot read a variant from \"{}\"", value));
  return variant;
}

bool ZorVariant::Equals(const ZorVariant& other) const {
  if (type != other.type) return false;
  switch (type) {
    case Type::Unknown:
      return true;
    case Type::Bool:
      return bool_ == other.bool_;
    case Type::Int:
      return int_ == other.int_;
    case Type::Long:
      return long_ == other.long_;
    case Type::Float:
      return SameNumber(float_, other.float_);
    case Type::Double:
      return SameNumber(double_, other.double_);
    case Type::String:
      return string_ == other.string_;
    case Type::LocalizedKey:
      return localizedKey_ == other.localizedKey_;
    case Type::DateTime:
      // The stored text is compared, so the same moment written in two ways counts as different.
      return dateTime_ == other.dateTime_;
    case Type::TimeSpan:
      return timeSpan_ == other.timeSpan_;
    case Type::Color:
      return SameNumber(color_.r, other.color_.r) && SameNumber(color_.g, other.color_.g) &&
             SameNumber(color_.b, other.color_.b) && SameNumber(color_.a, other.color_.a);
    case Type::Vector2:
      return vector2_.x == other.vector2_.x && vector2_.y == other.vector2_.y;
    case Type::Vector3:
      return vector3_.x == other.vector3_.x && vector3_.y == other.vector3_.y &&
             vector3_.z == other.vector3_.z;
    default:
      return assets_[AssetSlot(type)] == other.assets_[AssetSlot(type)];
  }
}

std::int32_t ZorVariant::GetHashCode() const {
  std::int32_t value = 0;
  switch (type) {
    case Type::Unknown:
      break;
    case Type::Bool:
      value = bool_ ? 1 : 0;
      break;
    case Type::Int:
      value = int_;
      break;
    case Type::Long:
      // Folds the high half into the low one: 4294967296 gives 1, as the long 1 does.
      value = static_cast<std::int32_t>(long_ ^ (long_ >> 32));
      break;
    case Type::Float:
      value = HashOf(fmt::format("{}", float_));
      break;
    case Type::Double:
      value = HashOf(fmt::format("{}", double_));
      break;
    case Type::String:
      value = HashOf(string_);
      break;
    case Type::LocalizedKey:
      value = HashOf(localizedKey_);
      break;
    case Type::DateTime:
      value = static_cast<std::int32_t>(dateTime().ticks());
      break;
    case Type::TimeSpan:
      value = static_cast<std::int32_t>(timeSpan().ticks());
      break;
    default:
      // Colours and vectors hash their rounded text, so vectors that differ only as 1.001 and
      // 1.002 share a hash while Equals tells them apart; assets hash by file name rather than
      // path.
      value = HashOf(ToString());
      break;
  }
  // OR only sets bits, so unequal values can collide and a matching hash still needs Equals.
  return static_cast<std::int32_t>(type) | value;
}

std::string_view ZorVariant::TypeName(Type type) {
  // A kind cast from an unchecked number has no name of its own.
  const auto& names = EnumMembers<Type>::names;
  const auto index = static_cast<std::size_t>(type);
  return index < std::size(names) ? names[index] : names[0];
}

}  // namespace tarnbury
