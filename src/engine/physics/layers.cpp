/*
 * Keeps one table of layer names, shared by the lookups in both directions and by the building of
 * masks from names. SetLayerName is the only function here that changes it, and it keeps non-empty
 * names unique so that a name leads to one layer.
 */
#include "engine/physics/layers.h"

#include <array>

#include "engine/base/log.h"

namespace tarnbury {
namespace {

constexpr int kBuiltInLayers[] = {0, 1, 2, 4, 5};

std::array<std::string, kLayerCount>& Names() {
  // Built on the first call, so it is ready even for code that runs during static initialization.
  static std::array<std::string, kLayerCount> names = [] {
    std::array<std::string, kLayerCount> built;
    built[0] = "Default";
    built[1] = "TransparentFX";
    built[2] = "Ignore Raycast";
    built[4] = "Water";
    built[5] = "UI";
    return built;
  }();
  return names;
}

}  // namespace

LayerMask LayerMask::Get(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  // An unknown name becomes -1, which Of turns into an empty mask. "Water" and "UI" together give
  // 16 | 32 = 48.
  for (std::string_view name : names) mask = mask | Of(NameToLayer(name));
  return mask;
}

bool SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount ||
      std::ranges::find(kBuiltInLayers, layer) != std::end(kBuiltInLayers)) {
    LogWarning("Layer {} cannot be named \"{}\"", layer, name);
    return false;
  }
  const int existing = NameToLayer(name);
  // Giving a layer the name it already has is allowed.
  if (existing >= 0 && existing != layer) {
    LogWarning("Layer name \"{}\" already belongs to layer {}", name, existing);
    return false;
  }
  Names()[layer] = std::move(name);
  return true;
}

const std::string& LayerToName(int layer) {
  static const std::string kNone;
  return layer >= 0 && layer < kLayerCount ? Names()[layer] : kNone;
}

int NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this check an empty name would find the first of
  // them.
  if (name.empty()) return -1;
  const auto& names = Names();
  const auto found = std::find(names.begin(), names.end(), name);
  return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

}  // namespace tarnbury
