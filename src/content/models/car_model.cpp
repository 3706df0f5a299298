#include "content/models/car_model.h"

#include <vector>

#include "content/kit/palette.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/projection.h"

namespace tarnbury {
namespace {

constexpr float kWheelRadius = 0.78f;
constexpr float kWheelWidth = 0.55f;
constexpr float kArchRadius = 1.02f;
constexpr float kSill = 0.55f;
constexpr float kBeltLine = 1.75f;
// Where the axles stand, as a share of half the length.
constexpr float kAxleShare = 0.64f;
constexpr float kBumperReach = 0.29f;

// The body's side, nose at +z: a sill with two arches cut round the wheels, a bonnet, a boot.
std::vector<Vec2> SideProfile(float half, float axle) {
  std::vector<Vec2> side;
  side.push_back({-half, kSill + 0.05f});
  // Each arch is a half octagon over its axle, from the back of the car forwards.
  for (float centre : {-axle, axle}) {
    for (int step = 0; step <= 4; ++step) {
      const float angle = glm::pi<float>() * (1 - step / 4.f);
      side.push_back({centre + kArchRadius * std::cos(angle), kSill + kArchRadius * std::sin(angle)});
    }
  }
  side.push_back({half, kSill + 0.05f});
  side.push_back({half + 0.1f, 1.25f});
  side.push_back({half - 0.3f, kBeltLine - 0.1f});
  side.push_back({axle * 0.35f, kBeltLine + 0.05f});
  side.push_back({-half + 0.5f, kBeltLine + 0.1f});
  side.push_back({-half - 0.05f, kBeltLine - 0.2f});
  return side;
}

// A flat ring of `corners` points across x at `x`, round the axle at `z`, turned as the kit turns a wheel's
// sides, so that it closes a wheel of as many sides.
std::vector<Vec3> Disc(float x, float z, float radius, int corners) {
  const float step = glm::two_pi<float>() / static_cast<float>(corners);
  std::vector<Vec3> disc;
  for (int k = 0; k < corners; ++k) {
    const float angle = step / 2 + step * static_cast<float>(k);
    disc.push_back({x, kWheelRadius + radius * std::sin(angle), z + radius * std::cos(angle)});
  }
  return disc;
}

}  // namespace

Mesh BuildCarMesh(const CarLook& look, ModelDetail detail) {
  const bool far = detail == ModelDetail::Far;
  // The bumpers stand out beyond the body at both ends.
  const float half = look.length / 2 - kBumperReach;
  const float axle = half * kAxleShare;
  const float w = look.width;
  MeshBuilder car;

  car.SetColor(look.paint).Extrude(SideProfile(half, axle), w, {.bevel = 0.18f});

  // The cabin leans in at the top; its roof is painted, its sides are glass.
  const float top = kBeltLine + look.cabinHeight;
  const float roofRear = -half + look.roofRear;
  const std::vector<Vec2> cabin{
      {-half + look.cabinRear, kBeltLine}, {axle * 0.45f, kBeltLine}, {look.roofFront, top}, {roofRear, top}};
  car.SetColor(palette::kGlass).Extrude(cabin, w - 0.4f, {.bevel = 0.12f, .topInset = 0.3f});
  car.SetColor(look.paint)
      .Box({0, top + 0.04f, (roofRear + look.roofFront) / 2},
           {w - 1.0f, 0.12f, look.roofFront - roofRear + 0.15f});

  if (look.stripe) {
    car.SetColor(palette::kMarking);
    car.Box({0, kBeltLine + 0.06f, half * 0.45f}, {0.7f, 0.06f, half * 0.9f});
  }
  if (look.spoiler) {
    car.SetColor(palette::kInk);
    car.Box({0, kBeltLine + 0.45f, -half + 0.3f}, {w - 0.3f, 0.1f, 0.55f});
    for (float x : {-w / 3, w / 3}) car.Box({x, kBeltLine + 0.2f, -half + 0.3f}, {0.15f, 0.4f, 0.2f});
  }

  for (float z : {-axle, axle}) {
    for (float side : {-1.f, 1.f}) {
      const float x = side * (w / 2 - kWheelWidth / 2 + 0.08f);
      const float hubX = x + side * (kWheelWidth / 2 + 0.02f);
      if (!far) {
        car.SetColor(palette::kTyre)
            .Cylinder({x, kWheelRadius, z}, kWheelRadius, kWheelWidth, {.segments = 10, .axis = Axis::X});
        car.SetColor(palette::kChrome)
            .Cylinder({hubX, kWheelRadius, z}, 0.38f, 0.06f, {.segments = 6, .axis = Axis::X});
        continue;
      }
      // From afar a wheel is its tread, its outer face and the hub's face: the inner face is behind the body.
      car.SetColor(palette::kTyre)
          .Cylinder({x, kWheelRadius, z}, kWheelRadius, kWheelWidth,
                    {.segments = 8, .axis = Axis::X, .caps = false});
      car.Polygon(Disc(x + side * kWheelWidth / 2, z, kWheelRadius, 8), {side, 0, 0});
      car.SetColor(palette::kChrome).Polygon(Disc(hubX + side * 0.03f, z, 0.38f, 6), {side, 0, 0});
    }
  }

  // Lights sit in the nose and the tail; bumpers wrap both ends.
  car.SetColor(palette::kHeadlight);
  for (float x : {-w / 2 + 0.6f, w / 2 - 0.6f}) car.Box({x, 1.3f, half + 0.08f}, {0.7f, 0.28f, 0.12f});
  car.SetColor(palette::kTailLight);
  for (float x : {-w / 2 + 0.55f, w / 2 - 0.55f}) car.Box({x, 1.4f, -half - 0.04f}, {0.6f, 0.26f, 0.12f});
  car.SetColor(palette::kChrome);
  const float bumperBevel = far ? 0 : 0.1f;
  car.Box({0, 0.72f, half + 0.12f}, {w + 0.1f, 0.34f, 0.34f}, bumperBevel);
  car.Box({0, 0.72f, -half - 0.1f}, {w + 0.1f, 0.34f, 0.34f}, bumperBevel);
  car.SetColor(palette::kInk).Box({0, 1.05f, half + 0.1f}, {w * 0.4f, 0.22f, 0.1f});
  return far ? WithoutUndersides(car.Build(), kLotCameraUnseenNormalY) : car.Build();
}

}  // namespace tarnbury
