#include "content/models/cars/car_icons.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "content/models/cars/catalog_cars.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"

namespace tarnbury {
namespace {

// Drawn this many times larger and averaged down, for smooth edges.
constexpr int kSupersample = 3;
constexpr float kMargin = 0.06f;
constexpr float kYawDegrees = 145;
constexpr float kPitchDegrees = -30;
const Vec3 kLight = Normalized(Vec3{-0.4f, 0.8f, -0.45f});
constexpr float kAmbient = 0.55f;
constexpr float kDiffuse = 0.55f;

float Edge(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

}  // namespace

Bitmap DrawCarIcon(const Mesh& mesh, int pixels) {
  return DrawMeshView(mesh, Euler(kPitchDegrees, 0, 0) * Euler(0, kYawDegrees, 0), {pixels, pixels});
}

Bitmap DrawMeshView(const Mesh& mesh, Quat turn, Vec2i pixels) {
  const int bigX = pixels.x * kSupersample;
  const int bigY = pixels.y * kSupersample;
  std::vector<Vec3> placed;
  placed.reserve(mesh.vertices.size());
  Vec2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
  for (const Vertex& v : mesh.vertices) {
    const Vec3 p = turn * v.position;
    placed.push_back(p);
    low = glm::min(low, Vec2{p.x, p.y});
    high = glm::max(high, Vec2{p.x, p.y});
  }
  const Vec2 extent = high - low;
  const float scale = (1 - 2 * kMargin) * std::min(static_cast<float>(bigX) / std::max(extent.x, 1e-3f),
                                                   static_cast<float>(bigY) / std::max(extent.y, 1e-3f));
  const Vec2 offset = (Vec2{static_cast<float>(bigX), static_cast<float>(bigY)} - extent * scale) / 2.f;
  std::vector<Vec2> screen;
  screen.reserve(placed.size());
  for (const Vec3& p : placed) {
    // Rows from the top: y up in the world is down the picture.
    screen.push_back(
        {offset.x + (p.x - low.x) * scale, static_cast<float>(bigY) - offset.y - (p.y - low.y) * scale});
  }

  std::vector<float> depth(static_cast<std::size_t>(bigX) * bigY, std::numeric_limits<float>::max());
  std::vector<glm::vec4> colour(static_cast<std::size_t>(bigX) * bigY, glm::vec4{0});
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const std::uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
    const Vec2 a = screen[i0], b = screen[i1], c = screen[i2];
    const float area = Edge(a, b, c);
    if (std::abs(area) < 1e-6f) continue;
    const Vec3 n = Normalized(turn * mesh.vertices[i0].normal);
    const Vec3 light = turn * kLight;
    const float shade = kAmbient + kDiffuse * std::max(0.f, glm::dot(n, light));
    const glm::vec4 base = glm::vec4(mesh.vertices[i0].color) / 255.f;
    const glm::vec4 lit{glm::min(glm::vec3(base) * shade, glm::vec3{1}), 1};
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(bigX - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(bigY - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        const float w0 = Edge(b, c, p) / area, w1 = Edge(c, a, p) / area, w2 = Edge(a, b, p) / area;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        // Nearer the viewer is smaller z after the turn.
        const float z = w0 * placed[i0].z + w1 * placed[i1].z + w2 * placed[i2].z;
        const std::size_t at = static_cast<std::size_t>(y) * bigX + x;
        if (z >= depth[at]) continue;
        depth[at] = z;
        colour[at] = lit;
      }
    }
  }

  Bitmap icon(pixels.x, pixels.y);
  constexpr float kSamples = kSupersample * kSupersample;
  for (int y = 0; y < pixels.y; ++y) {
    std::uint8_t* row = icon.Row(y);
    for (int x = 0; x < pixels.x; ++x) {
      glm::vec4 sum{0};
      for (int sy = 0; sy < kSupersample; ++sy) {
        for (int sx = 0; sx < kSupersample; ++sx) {
          const glm::vec4 c =
              colour[static_cast<std::size_t>(y * kSupersample + sy) * bigX + x * kSupersample + sx];
          sum += glm::vec4(glm::vec3(c) * c.a, c.a);
        }
      }
      const float alpha = sum.a / kSamples;
      const glm::vec3 rgb = alpha > 0 ? glm::vec3(sum) / sum.a : glm::vec3{0};
      for (int k = 0; k < 3; ++k) row[x * 4 + k] = static_cast<std::uint8_t>(std::lround(rgb[k] * 255));
      row[x * 4 + 3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
    }
  }
  return icon;
}

Bitmap DrawCatalogCarIcon(std::string_view prefab, int pixels) {
  return DrawCarIcon(BuildCatalogCarMesh(LookOfCatalogCar(prefab)), pixels);
}

namespace {

Object& BuildCarIcon(Builder& b, const std::string& prefab) {
  Object& root = b.Root(prefab);
  auto& sprite = root.Add<SpriteRenderer>();
  // Without a graphics context (tests, runs without drawing) the icon has no picture.
  if (SDL_GL_GetCurrentContext() != nullptr) sprite.texture = Texture::FromImage(DrawCatalogCarIcon(prefab));
  return root;
}

const bool kIconsRegistered = [] {
  for (const std::string& prefab : CatalogCarPrefabs()) {
    RegisterTemplate("CarIcons/" + prefab,
                     [prefab](Builder& b) -> Object& { return BuildCarIcon(b, prefab); });
  }
  return true;
}();

}  // namespace
}  // namespace tarnbury
