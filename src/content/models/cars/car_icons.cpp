#include "content/models/cars/car_icons.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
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

  // Each sample keeps its nearest triangle, whose colour is looked up once the mesh is drawn.
  constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
  std::vector<float> depth(static_cast<std::size_t>(bigX) * bigY, std::numeric_limits<float>::max());
  std::vector<std::uint32_t> nearest(depth.size(), kNone);
  std::vector<glm::vec4> lit;
  lit.reserve(mesh.indices.size() / 3);
  const Vec3 light = turn * kLight;
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const std::uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
    const Vec3 n = Normalized(turn * mesh.vertices[i0].normal);
    const float shade = kAmbient + kDiffuse * std::max(0.f, glm::dot(n, light));
    const glm::vec4 base = glm::vec4(mesh.vertices[i0].color) / 255.f;
    const auto triangle = static_cast<std::uint32_t>(lit.size());
    lit.push_back({glm::min(glm::vec3(base) * shade, glm::vec3{1}), 1});
    const Vec2 a = screen[i0], b = screen[i1], c = screen[i2];
    const float area = Edge(a, b, c);
    if (std::abs(area) < 1e-6f) continue;
    // Inside where every edge has the sign of the whole triangle's area; the weights divide only there.
    const float side = area > 0 ? 1.f : -1.f;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(bigX - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(bigY - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y) {
      // Each edge keeps a half of the row; the pixels tested are those the three halves share, with one
      // to spare on each side for rounding, so that the test below alone decides.
      const float py = static_cast<float>(y) + 0.5f;
      float from = static_cast<float>(x0), to = static_cast<float>(x1);
      for (const auto& [u, v] : {std::pair{b, c}, std::pair{c, a}, std::pair{a, b}}) {
        // Edge(u, v, p) * side = (k - d * (p.x - u.x)) * side, with p.x = x + 0.5.
        const float d = (v.y - u.y) * side, k = (v.x - u.x) * (py - u.y) * side;
        if (d == 0) {
          if (k < 0) from = to + 1;
        } else if (d > 0) {
          to = std::min(to, u.x + k / d - 0.5f + 1);
        } else {
          from = std::max(from, u.x + k / d - 0.5f - 1);
        }
      }
      const int first = static_cast<int>(std::floor(std::min(from, static_cast<float>(x1 + 1))));
      const int last = static_cast<int>(std::ceil(std::max(to, static_cast<float>(x0 - 1))));
      for (int x = first; x <= last; ++x) {
        const Vec2 p{static_cast<float>(x) + 0.5f, py};
        const float e0 = Edge(b, c, p), e1 = Edge(c, a, p), e2 = Edge(a, b, p);
        if (e0 * side < 0 || e1 * side < 0 || e2 * side < 0) continue;
        const float w0 = e0 / area, w1 = e1 / area, w2 = e2 / area;
        // Nearer the viewer is smaller z after the turn.
        const float z = w0 * placed[i0].z + w1 * placed[i1].z + w2 * placed[i2].z;
        const std::size_t at = static_cast<std::size_t>(y) * bigX + x;
        if (z >= depth[at]) continue;
        depth[at] = z;
        nearest[at] = triangle;
      }
    }
  }
  const auto colour = [&](std::size_t at) { return nearest[at] == kNone ? glm::vec4{0} : lit[nearest[at]]; };

  Bitmap icon(pixels.x, pixels.y);
  constexpr float kSamples = kSupersample * kSupersample;
  for (int y = 0; y < pixels.y; ++y) {
    std::uint8_t* row = icon.Row(y);
    for (int x = 0; x < pixels.x; ++x) {
      glm::vec4 sum{0};
      for (int sy = 0; sy < kSupersample; ++sy) {
        for (int sx = 0; sx < kSupersample; ++sx) {
          const glm::vec4 c =
              colour(static_cast<std::size_t>(y * kSupersample + sy) * bigX + x * kSupersample + sx);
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
