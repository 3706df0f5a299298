// Materials: which shading a surface gets, how it blends, and its named properties (colours, textures,
// floats), which a renderer may override for itself.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/base/color.h"
#include "engine/base/math.h"

namespace tarnbury {

class Shader;
class Texture;

enum class Shading {
  Lit,     // vertex colours under the sun, the sky fill and shadows
  Unlit,   // vertex colours as they are: markings that glow, skies, icons' backdrops
  Sprite,  // a texture with alpha, unlit
};

// Premultiplied: the colour already carries its alpha, so glass keeps its highlights.
enum class Blend { Opaque, Alpha, Additive, Premultiplied };

// Property names that the shaders read. Any other name reaches a shader uniform `u_<name>` if one exists;
// a name that starts with an underscore keeps only that one ("_Outline" reaches `u_Outline`). A texture's
// size in texels reaches the same uniform name followed by "Size".
namespace property {
inline constexpr std::string_view kColor = "color";              // Color, multiplies the vertex colour
inline constexpr std::string_view kMainTexture = "mainTexture";  // texture, multiplies too
inline constexpr std::string_view kEmission = "emission";        // Color, added after lighting
inline constexpr std::string_view kAlphaCutoff = "alphaCutoff";  // float, fragments less opaque are cut out
}  // namespace property

using PropertyValue = std::variant<float, Vec4, Color, std::shared_ptr<const Texture>>;

// Named values; later sets replace earlier ones.
class MaterialProperties {
 public:
  MaterialProperties& Set(std::string_view name, PropertyValue value) {
    values_.insert_or_assign(std::string(name), std::move(value));
    return *this;
  }
  MaterialProperties& SetFloat(std::string_view name, float value) { return Set(name, value); }
  MaterialProperties& SetColor(std::string_view name, Color value) { return Set(name, value); }
  MaterialProperties& SetTexture(std::string_view name, std::shared_ptr<const Texture> texture) {
    return Set(name, std::move(texture));
  }
  void Remove(std::string_view name) {
    if (auto found = values_.find(name); found != values_.end()) values_.erase(found);
  }
  void Clear() { values_.clear(); }

  const PropertyValue* Find(std::string_view name) const {
    auto found = values_.find(name);
    return found == values_.end() ? nullptr : &found->second;
  }
  template <class T>
  std::optional<T> Get(std::string_view name) const {
    const PropertyValue* value = Find(name);
    if (!value || !std::holds_alternative<T>(*value)) return std::nullopt;
    return std::get<T>(*value);
  }
  bool empty() const { return values_.empty(); }
  bool operator==(const MaterialProperties&) const = default;
  const std::map<std::string, PropertyValue, std::less<>>& values() const { return values_; }

 private:
  std::map<std::string, PropertyValue, std::less<>> values_;
};

struct Material {
  std::string name;
  Shading shading = Shading::Lit;
  Blend blend = Blend::Opaque;
  bool doubleSided = false;
  bool receivesShadows = true;
  // Lower draws first within its kind (opaque before blended); blended surfaces also sort back to front.
  int queue = 0;
  MaterialProperties properties;
  // Draws with this registered shader instead of the one of `shading` (see shader_library.h).
  std::shared_ptr<const Shader> shader;

  static std::shared_ptr<Material> Lit(Color color = kWhite, std::string name = "Lit");
  static std::shared_ptr<Material> Unlit(Color color = kWhite, std::string name = "Unlit");
  static std::shared_ptr<Material> Sprite(std::shared_ptr<const Texture> texture, Color color = kWhite,
                                          std::string name = "Sprite");
  bool blended() const { return blend != Blend::Opaque; }
  bool operator==(const Material&) const = default;
};

}  // namespace tarnbury
