/*
 * Builds the gem and the light disc from stacked cylinders, and turns and bobs whatever object
 * MarkerSpin is added to.
 */
#include "content/models/special_car_marker.h"

#include <cmath>
#include <numbers>

#include "engine/render/mesh_builder.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"

namespace tarnbury {
namespace {

constexpr Color kGemTop = Color::Hex(0xC8FFF8);
constexpr Color kGemBottom = Color::Hex(0x5FF0DF);
constexpr Color kGemBand = Color::Hex(0xFF7AC4);
constexpr Color kLight = Color::Hex(0xFFF3B0);
constexpr Color kLightRim = Color::Hex(0xF2C94C);

}  // namespace

Mesh SpecialGemMesh() {
  MeshBuilder m;
  // A brilliant cut: a deep pointed pavilion under a short crown with a flat table.
  m.SetColor(kGemBottom).Cylinder({0, 0.95f, 0}, 0.05f, 1.9f, {.segments = 8, .endRadius = 1.5f});
  // Cylinders are placed by their middles. The pavilion ends at 1.9, the band fills 1.9 to 2.1 and
  // the crown goes on to 2.8, so no gap shows.
  m.SetColor(kGemBand).Cylinder({0, 2.0f, 0}, 1.5f, 0.2f, {.segments = 8});
  m.SetColor(kGemTop).Cylinder({0, 2.45f, 0}, 1.5f, 0.7f, {.segments = 8, .endRadius = 0.9f});
  return m.Build();
}

Mesh SpotlightMesh() {
  MeshBuilder m;
  m.SetColor(kLightRim).Cylinder({0, 0.04f, 0}, 5.0f, 0.08f, {.segments = 20});
  // Its top at 0.14 lies above the rim's at 0.08, so the two never flicker together; 0.6 of rim
  // stays visible around it.
  m.SetColor(kLight).Cylinder({0, 0.1f, 0}, 4.4f, 0.08f, {.segments = 20});
  return m.Build();
}

void MarkerSpin::Start() { baseY_ = object().transform().localPosition().y; }

void MarkerSpin::Update() {
  const double dt = engine().time().deltaTime;
  age_ += dt;
  Vec3 angles = object().transform().localEulerAngles();
  angles.y = std::fmod(angles.y + degreesPerSecond * static_cast<float>(dt), 360.f);
  object().transform().SetLocalEulerAngles(angles);
  Vec3 at = object().transform().localPosition();
  // Measured from the starting height, so errors do not add up. By default it peaks 0.6 up at 0.4
  // s and is lowest at 1.2 s.
  at.y = baseY_ + bobHeight * static_cast<float>(std::sin(age_ * 2 * std::numbers::pi / bobSeconds));
  object().transform().SetLocalPosition(at);
}

}  // namespace tarnbury
