// The 32 object layers by name, and masks of them for ray and overlap queries.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tarnbury {

inline constexpr int kLayerCount = 32;
inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kUiLayer = 5;

struct LayerMask {
  std::uint32_t value = 0;

  static constexpr LayerMask Of(int layer) {
    return {layer >= 0 && layer < kLayerCount ? std::uint32_t{1} << layer : 0};
  }
  // The layers of these names; unknown names add nothing.
  static LayerMask Get(std::initializer_list<std::string_view> names);
  template <class... Names>
  static LayerMask Get(Names... names) {
    return Get({std::string_view(names)...});
  }

  constexpr bool Contains(int layer) const { return (value & Of(layer).value) != 0; }
  constexpr LayerMask operator|(LayerMask other) const { return {value | other.value}; }
  constexpr LayerMask operator~() const { return {~value}; }
  constexpr bool operator==(const LayerMask&) const = default;
};

inline constexpr LayerMask kEverything{0xffffffffu};
// What a ray tests unless told otherwise: every layer but "Ignore Raycast".
inline constexpr LayerMask kDefaultRaycastLayers = ~LayerMask::Of(kIgnoreRaycastLayer);

// Names the game's own layers at start. Layers 0, 1, 2, 4 and 5 are named by the engine and keep their
// names; a name already given to another layer is refused. Returns whether the name was taken.
bool SetLayerName(int layer, std::string name);
// "" for a layer without a name or out of range.
const std::string& LayerToName(int layer);
// -1 for an unknown name.
int NameToLayer(std::string_view name);

}  // namespace tarnbury
