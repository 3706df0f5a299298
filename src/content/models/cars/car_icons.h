// The catalog's car icons, drawn from the car models in a three-quarter view on a clear background.
#pragma once

#include <string_view>

#include "engine/base/math.h"
#include "engine/render/bitmap.h"
#include "engine/render/mesh.h"

namespace tarnbury {

inline constexpr int kCarIconPixels = 160;

// The mesh seen from ahead, to its left and above, filling the square.
Bitmap DrawCarIcon(const Mesh& mesh, int pixels = kCarIconPixels);
// The mesh turned by `turn` and seen along +z, fitted into a picture of `pixels`, on a clear background.
Bitmap DrawMeshView(const Mesh& mesh, Quat turn, Vec2i pixels);
// The icon of a catalog template name ("Truck07").
Bitmap DrawCatalogCarIcon(std::string_view prefab, int pixels = kCarIconPixels);

}  // namespace tarnbury
