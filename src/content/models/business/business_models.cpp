/*
 * Builds the low-poly meshes of the five businesses, the building site, the drone and its rotor
 * from coloured boxes, cylinders and balls, and makes the drone's animation controller.
 * BuildBusinessMesh passes one MeshBuilder to the function for the kind, which lays the pad,
 * raises the building and, if deluxe, adds the gilded trim last. The builder keeps its colour and
 * transform between calls, so a part takes whatever was set last, and ResetTransform must come
 * before parts given in plain coordinates again. Fronts face +z and the ground is y = 0. The
 * drone's body and its clips both count rotors by kDroneRotors.
 */
#include "content/models/business/business_models.h"

#include <array>
#include <cmath>
#include <vector>

#include "content/kit/palette.h"
#include "engine/render/mesh_builder.h"

namespace tarnbury {
namespace {

using namespace palette;

constexpr Color kGold = Color::Hex(0xF6C445);
constexpr Color kFoam = Color::Hex(0xF3FBFF);
constexpr Color kWall = Color::Hex(0xF4EBDD);
constexpr Color kBun = Color::Hex(0xE3A052);
constexpr Color kBunDark = Color::Hex(0xC98535);
constexpr Color kPatty = Color::Hex(0x7A4A2A);
constexpr Color kCheese = Color::Hex(0xFFD23F);
constexpr Color kLettuce = Color::Hex(0x6BCB4B);
constexpr Color kCoffee = Color::Hex(0x8B5A3C);
constexpr Color kConcrete = Color::Hex(0xCFCAC0);
constexpr Color kDirt = Color::Hex(0xC9A36B);
constexpr Color kSteel = Color::Hex(0x9AA3AE);
constexpr Color kBristleBlue = Color::Hex(0x3D9BF0);
constexpr Color kBristleRed = Color::Hex(0xEB5757);

// The paved pad every business stands on, with a kerb.
void Pad(MeshBuilder& m, float width, float depth) {
  // The kerb fills y 0 to 0.24 and the paving 0.1 to 0.3, so the paving ends 0.06 above the kerb
  // and leaves 0.3 of it showing on every side. Walls start at y 0.2 or 0.3 to meet it without a
  // gap.
  m.SetColor(kKerb).Box({0, 0.12f, 0}, {width + 0.6f, 0.24f, depth + 0.6f}, 0.08f);
  m.SetColor(kPavement).Box({0, 0.2f, 0}, {width, 0.2f, depth});
}

// A striped awning over a front, from x0 to x1 at height y, sloping out towards +z.
void Awning(MeshBuilder& m, float x0, float x1, float y, float z, Color stripe) {
  // The count is cut to a whole number and the width then stretched to fill the front: from -3 to
  // 3, 6 / 0.9 gives 6 stripes, each 1.0 wide. A front narrower than 0.9 gets no stripes at all.
  const int stripes = static_cast<int>((x1 - x0) / 0.9f);
  const float w = (x1 - x0) / stripes;
  for (int i = 0; i < stripes; ++i) {
    m.SetColor(i % 2 ? kWhite : stripe);
    // Shifted 0.8 along its own z, the 1.8 long slat reaches from -0.1 to 1.7, so it tilts about
    // its edge at the wall and not about its middle.
    m.Place({x0 + w * (i + 0.5f), y, z}, Euler(-25, 0, 0)).Box({0, 0, 0.8f}, {w, 0.12f, 1.8f});
  }
  m.ResetTransform();
}

// The diamond upgrade's look: a gilded rim round the roof and a star over it.
void GoldTrim(MeshBuilder& m, Vec3 top, float width, float depth) {
  m.SetColor(kGold);
  // `top` is the centre of the rim, not a corner. The bars lie on the edges of width by depth and
  // run 0.3 longer, so that they meet at the corners. Callers pass the size of their roof, and
  // must change it here when the roof changes.
  for (float z : {-depth / 2, depth / 2}) m.Box(top + Vec3{0, 0, z}, {width + 0.3f, 0.35f, 0.35f}, 0.06f);
  for (float x : {-width / 2, width / 2}) m.Box(top + Vec3{x, 0, 0}, {0.35f, 0.35f, depth + 0.3f}, 0.06f);
  m.Place(top + Vec3{0, 1.3f, 0}, Euler(0, 45, 0)).Box({0, 0, 0}, {1.2f, 1.2f, 0.3f}, 0.1f);
  m.ResetTransform();
}

void CarWash(MeshBuilder& m, bool deluxe) {
  Pad(m, 11, 10);
  // The wash tunnel runs across x, open at both ends; a car drives through it.
  const float height = 5.2f;
  m.SetColor(kBlue);
  // With height 5.2 the walls fill y 0.3 to 5.5, where the white roof slab begins; the blue cap
  // above it ends at 6.3. Roof and trim are derived from height, but the brushes and the foam have
  // fixed heights.
  for (float z : {-3.4f, 3.4f}) m.Box({0, height / 2 + 0.3f, z}, {8, height, 0.6f}, 0.12f);
  m.SetColor(kWhite).Box({0, height + 0.55f, 0}, {8.6f, 0.5f, 7.6f}, 0.15f);
  m.SetColor(kBlue).Box({0, height + 0.95f, 0}, {8, 0.3f, 7}, 0.1f);
  // Upright brushes at the tunnel's mouth, and one lying across the roof line.
  for (float x : {-3.4f, 3.4f}) {
    // Bristles of radius 0.85 at z 2.2 end at 3.05, just short of the wall's inner face at 3.1,
    // and leave a lane 2.7 wide between the two sides.
    for (float z : {-2.2f, 2.2f}) {
      m.SetColor(kSteel).Cylinder({x, 2.8f, z}, 0.12f, 4.6f, {.segments = 6});
      // The rings are 0.95 tall and 1.05 apart, which leaves a gap of 0.1 where the steel core
      // shows.
      for (int ring = 0; ring < 4; ++ring) {
        m.SetColor(ring % 2 ? kBristleRed : kBristleBlue)
            .Cylinder({x, 1.1f + ring * 1.05f, z}, 0.85f, 0.95f, {.segments = 8});
      }
    }
  }
  // A cylinder stands along y; the quarter turn about x lays it along z. At 6.4 long, its ends
  // sink 0.1 into both walls.
  m.SetColor(kSteel).Place({0, 4.6f, 0}, Euler(90, 0, 0)).Cylinder({0, 0, 0}, 0.1f, 6.4f, {.segments = 6});
  // Each Place sets the transform afresh instead of adding to the last one, so the rings need no
  // reset between them; the one after the loop is for the foam.
  for (int ring = 0; ring < 5; ++ring) {
    m.SetColor(ring % 2 ? kBristleBlue : kBristleRed)
        .Place({0, 4.6f, -2.6f + ring * 1.3f}, Euler(90, 0, 0))
        .Cylinder({0, 0, 0}, 0.6f, 1.2f, {.segments = 8});
  }
  m.ResetTransform();
  // Foam on the roof and a bubble sign.
  m.SetColor(kFoam);
  for (Vec3 at :
       {Vec3{-2.5f, 7.3f, 0.5f}, Vec3{-1.2f, 7.7f, -0.6f}, Vec3{0.4f, 7.4f, 0.8f}, Vec3{1.9f, 7.8f, 0}})
    m.Ball(at, 0.9f, 3, 6);
  m.SetColor(kBristleBlue).Ball({2.9f, 7.2f, 1.2f}, 0.5f, 3, 6);
  if (deluxe) GoldTrim(m, {0, height + 1.15f, 0}, 8, 7);
}

void Repair(MeshBuilder& m, bool deluxe) {
  Pad(m, 11, 10);
  // The workshop at the back, its roll-up door towards +z.
  m.SetColor(kWall).Box({-1.5f, 2.8f, -2}, {7.5f, 5.2f, 5.6f}, 0.12f);
  m.SetColor(kOrange).Box({-1.5f, 5.65f, -2}, {8, 0.5f, 6.1f}, 0.12f);
  // The wall's front face is at z 0.8 and the slats reach 0.87, so the door stands out from it. A
  // step of 0.55 for slats 0.5 tall leaves dark lines between them.
  for (int slat = 0; slat < 6; ++slat) {
    m.SetColor(slat % 2 ? kSteel : kConcrete).Box({-1.5f, 0.7f + slat * 0.55f, 0.82f}, {4.6f, 0.5f, 0.1f});
  }
  m.SetColor(kGlass).Box({2.9f, 3, -2}, {0.1f, 1.4f, 2.6f});
  // The lift in the forecourt: two yellow posts, arms and a raised platform.
  for (float x : {2.2f, 5.0f}) {
    m.SetColor(kYellow).Box({x, 2.2f, 2.8f}, {0.6f, 4.4f, 0.6f}, 0.08f);
    m.SetColor(kInk).Box({x, 4.5f, 2.8f}, {0.8f, 0.3f, 0.8f});
  }
  m.SetColor(kRed).Box({3.6f, 2.6f, 2.8f}, {3.4f, 0.25f, 4}, 0.06f);
  m.SetColor(kSteel).Box({3.6f, 2.4f, 2.8f}, {2.2f, 0.2f, 0.4f});
  // Tyres stacked by the door.
  m.SetColor(kTyre);
  for (int tyre = 0; tyre < 3; ++tyre)
    m.Cylinder({-4.7f, 0.45f + tyre * 0.5f, 2.2f}, 0.65f, 0.45f, {.segments = 8});
  // A giant spanner over the roof.
  m.SetColor(kSteel).Place({-1.5f, 7.2f, -2}, Euler(0, 0, 30));
  // The handle, both heads and the orange piece share the tilted transform, so they are placed
  // along the spanner's own x and turn as one.
  m.Box({0, 0, 0}, {5, 0.7f, 0.5f}, 0.1f);
  m.Box({2.6f, 0, 0}, {1.2f, 1.6f, 0.5f}, 0.1f);
  m.Box({-2.6f, 0, 0}, {1.2f, 1.6f, 0.5f}, 0.1f);
  // At 0.6 it is thicker than the 0.5 head, so its colour shows on both faces instead of being
  // buried inside.
  m.SetColor(kOrange).Box({2.9f, 0, 0}, {0.7f, 0.6f, 0.6f});
  m.ResetTransform();
  if (deluxe) GoldTrim(m, {-1.5f, 6.05f, -2}, 8, 6.1f);
}

void Gas(MeshBuilder& m, bool deluxe) {
  Pad(m, 11, 10);
  // The canopy on four pillars.
  for (float x : {-3.6f, 3.6f}) {
    // The pillars stand 2.2 before and behind z 0.8, the centre of the canopy, the pumps and the
    // trim; these have to move together.
    for (float z : {-1.4f, 3.0f}) m.SetColor(kWhite).Box({x, 2.8f, z}, {0.5f, 5.2f, 0.5f}, 0.06f);
  }
  m.SetColor(kWhite).Box({0, 5.3f, 0.8f}, {9.6f, 0.3f, 6.6f}, 0.08f);
  m.SetColor(kRed).Box({0, 5.85f, 0.8f}, {9.4f, 0.8f, 6.4f}, 0.15f);
  m.SetColor(kYellow).Box({0, 5.85f, 4.02f}, {3, 0.5f, 0.1f});
  // Two pumps on their islands, each with a screen and a hose.
  for (float x : {-1.8f, 1.8f}) {
    m.SetColor(kConcrete).Box({x, 0.45f, 0.8f}, {1.4f, 0.3f, 2.6f}, 0.05f);
    m.SetColor(x < 0 ? kYellow : kGreen).Box({x, 1.6f, 0.8f}, {1, 2.1f, 0.8f}, 0.1f);
    // The pump's face is at z 1.2 and the screen's centre at 1.22. Glass is set slightly forward
    // like this on the shop and the kiosk too, as a pane level with its wall would flicker or
    // vanish.
    m.SetColor(kGlass).Box({x, 2.1f, 1.22f}, {0.7f, 0.5f, 0.05f});
    m.SetColor(kInk).Box({x + 0.55f, 1.4f, 0.8f}, {0.12f, 1.2f, 0.12f});
    m.Box({x + 0.55f, 0.85f, 1.05f}, {0.15f, 0.15f, 0.5f});
  }
  // The shop behind and the price sign.
  m.SetColor(kWall).Box({0, 1.7f, -3.7f}, {6, 3, 2.2f}, 0.1f);
  m.SetColor(kGlass).Box({0, 1.8f, -2.58f}, {3.6f, 1.6f, 0.05f});
  m.SetColor(kInk).Cylinder({4.6f, 3, -3.8f}, 0.18f, 6, {.segments = 6});
  m.SetColor(kRed).Box({4.6f, 6.6f, -3.8f}, {1.8f, 1.6f, 0.4f}, 0.1f);
  m.SetColor(kYellow).Ball({4.6f, 6.6f, -3.55f}, 0.45f, 2, 6);
  if (deluxe) GoldTrim(m, {0, 6.35f, 0.8f}, 9.6f, 6.6f);
}

// A kiosk with its counter towards +z and a striped awning.
void Kiosk(MeshBuilder& m, Color walls, Color stripe) {
  Pad(m, 10, 9);
  // The walls end at y 3.6 and the roof slab at 4.0, which is why the cup and the burger take y =
  // 4 as their base.
  m.SetColor(walls).Box({0, 1.9f, -1.2f}, {6, 3.4f, 4.4f}, 0.15f);
  m.SetColor(kWhite).Box({0, 3.8f, -1.2f}, {6.4f, 0.4f, 4.8f}, 0.1f);
  m.SetColor(kGlass).Box({0, 2.3f, 1.02f}, {4.4f, 1.2f, 0.05f});
  m.SetColor(kCream).Box({0, 1.25f, 1.25f}, {5, 0.2f, 0.6f});
  Awning(m, -3, 3, 3.2f, 1.1f, stripe);
  // Two café tables in front.
  for (float x : {-2.6f, 2.6f}) {
    m.SetColor(kWhite).Cylinder({x, 1.0f, 3.3f}, 0.7f, 0.1f, {.segments = 8});
    m.SetColor(kInk).Cylinder({x, 0.6f, 3.3f}, 0.08f, 0.8f, {.segments = 5});
    m.SetColor(stripe).Cylinder({x, 2.4f, 3.3f}, 0.05f, 2.8f, {.segments = 4});
    // The parasol keeps the stripe colour of its pole. The reset belongs inside the loop, since
    // the second table is given in plain coordinates.
    m.Place({x, 3.7f, 3.3f}).Cylinder({0, 0, 0}, 1.1f, 0.15f, {.segments = 8});
    m.ResetTransform();
  }
}

void Coffee(MeshBuilder& m, bool deluxe) {
  Kiosk(m, Color::Hex(0xF7E1C6), kCoffee);
  // The giant cup on the roof: a white cup with a sleeve, a lid and steam.
  const Vec3 base{0, 4, -1.2f};
  // The cup widens from 1.35 at the foot to 1.8 at the rim. The sleeve has to widen with it to
  // stay outside: at its lower edge, 0.9 up, the cup is about 1.48 wide in radius and the sleeve
  // 1.6.
  m.SetColor(kWhite).Cylinder(base + Vec3{0, 1.6f, 0}, 1.35f, 3.2f, {.segments = 10, .endRadius = 1.8f});
  m.SetColor(Color::Hex(0xD9A066))
      .Cylinder(base + Vec3{0, 1.5f, 0}, 1.6f, 1.2f, {.segments = 10, .endRadius = 1.72f});
  m.SetColor(kCoffee).Box(base + Vec3{0, 1.5f, 1.68f}, {0.9f, 0.6f, 0.12f});
  m.SetColor(kCream).Cylinder(base + Vec3{0, 3.35f, 0}, 1.9f, 0.3f, {.segments = 10});
  m.SetColor(kCoffee).Cylinder(base + Vec3{0, 3.6f, 0}, 1.3f, 0.25f, {.segments = 10});
  m.SetColor(kFoam);
  for (Vec3 at : {Vec3{0.3f, 4.5f, 0}, Vec3{-0.3f, 5.3f, 0.2f}, Vec3{0.2f, 6.0f, -0.1f}})
    m.Ball(base + at, 0.45f, 2, 6);
  if (deluxe) GoldTrim(m, {0, 4.05f, -1.2f}, 6.4f, 4.8f);
}

void Burger(MeshBuilder& m, bool deluxe) {
  Kiosk(m, Color::Hex(0xFDE3A7), kRed);
  // The giant burger: bun, lettuce, cheese, patty and a domed top with seeds.
  const Vec3 base{0, 4, -1.2f};
  m.SetColor(kBunDark).Cylinder(base + Vec3{0, 0.45f, 0}, 2.1f, 0.8f, {.segments = 10});
  m.SetColor(kPatty).Cylinder(base + Vec3{0, 1.1f, 0}, 2.25f, 0.6f, {.segments = 10});
  // The slice is square and turned by 20 degrees: its sides, 2.0 from the centre, stay within the
  // patty's 2.25, while its corners, about 2.8 out, hang over the edge.
  m.SetColor(kCheese).Place(base + Vec3{0, 1.5f, 0}, Euler(0, 20, 0)).Box({0, 0, 0}, {4, 0.15f, 4});
  m.ResetTransform();
  m.SetColor(kLettuce).Cylinder(base + Vec3{0, 1.7f, 0}, 2.4f, 0.25f, {.segments = 10});
  // A whole ball flattened to 0.6 makes the dome, about 1.3 high; its lower half is hidden in the
  // layers beneath. The seeds have fixed heights and do not follow a change of radius or scale.
  m.SetColor(kBun)
      .Place(base + Vec3{0, 1.85f, 0}, kNoRotation, Vec3{1, 0.6f, 1})
      .Ball({0, 0, 0}, 2.2f, 4, 10);
  m.ResetTransform();
  m.SetColor(kCream);
  for (Vec3 at : {Vec3{0.6f, 3.1f, 0.8f}, Vec3{-0.8f, 3.05f, 0.4f}, Vec3{0.1f, 3.2f, -0.6f},
                  Vec3{-0.2f, 2.9f, 1.4f}, Vec3{1.2f, 2.8f, -0.4f}})
    m.Box(base + at, {0.3f, 0.12f, 0.16f});
  if (deluxe) GoldTrim(m, {0, 4.05f, -1.2f}, 6.4f, 4.8f);
}

}  // namespace

// A kind without a case adds no parts, so a new one needs its case here as well as a parcel colour
// in BuildDroneMesh.
Mesh BuildBusinessMesh(BusinessKind kind, bool deluxe) {
  MeshBuilder m;
  switch (kind) {
    case BusinessKind::CarWash:
      CarWash(m, deluxe);
      break;
    case BusinessKind::Repair:
      Repair(m, deluxe);
      break;
    case BusinessKind::Gas:
      Gas(m, deluxe);
      break;
    case BusinessKind::Coffee:
      Coffee(m, deluxe);
      break;
    case BusinessKind::Burger:
      Burger(m, deluxe);
      break;
  }
  return m.Build();
}

Mesh BuildBusinessSiteMesh() {
  MeshBuilder m;
  m.SetColor(kDirt).Box({0, 0.1f, 0}, {10.5f, 0.2f, 9.5f});
  // A plank hoarding with a gap at the front.
  const float half = 5.2f, halfDepth = 4.7f;
  // Nine planks run from -5.2 to 5.2. The extra 0.01 keeps the last one, which rounding in the
  // repeated addition of 1.3 could otherwise push past the limit.
  for (float x = -half; x <= half + 0.01f; x += 1.3f) {
    for (float z : {-halfDepth, halfDepth}) {
      // This drops the front planks at -1.3, 0 and 1.3. The next ones, at 2.6 either way, are 1.2
      // wide, so the opening is 4 wide, from -2 to 2.
      if (z > 0 && std::abs(x) < 1.5f) continue;
      m.SetColor(static_cast<int>((x + half) / 1.3f) % 2 ? kOrange : kWhite)
          .Box({x, 0.9f, z}, {1.2f, 1.6f, 0.15f});
    }
  }
  // Starting half a step in clears the corner, and the division below then gives 0.5, 1.5 and so
  // on, well away from whole numbers, so rounding cannot upset the alternation of colours.
  for (float z = -halfDepth + 0.65f; z < halfDepth; z += 1.3f) {
    for (float x : {-half, half}) {
      m.SetColor(static_cast<int>((z + halfDepth) / 1.3f) % 2 ? kOrange : kWhite)
          .Box({x, 0.9f, z}, {0.15f, 1.6f, 1.2f});
    }
  }
  // Sand, bricks, cones and a little mixer.
  m.SetColor(Color::Hex(0xE6C27A))
      .Place({-2, 0.2f, -1.5f}, kNoRotation, Vec3{1, 0.55f, 1})
      .Ball({0, 0, 0}, 2, 3, 7);
  m.ResetTransform();
  m.SetColor(Color::Hex(0xC0504D));
  for (int row = 0; row < 3; ++row)
    m.Box({2.4f, 0.45f + row * 0.5f, -2}, {2.2f - row * 0.4f, 0.45f, 1.2f}, 0.04f);
  for (Vec3 at : {Vec3{-1.2f, 0.2f, 3.6f}, Vec3{1.2f, 0.2f, 3.6f}, Vec3{3.5f, 0.2f, 1.5f}}) {
    m.SetColor(kOrange).Cylinder(at + Vec3{0, 0.55f, 0}, 0.35f, 1.1f, {.segments = 6});
    m.SetColor(kWhite).Cylinder(at + Vec3{0, 0.65f, 0}, 0.38f, 0.2f, {.segments = 6});
  }
  m.SetColor(kYellow)
      .Place({0.5f, 1.4f, 1}, Euler(0, 0, 20))
      .Cylinder({0, 0, 0}, 0.8f, 1.6f, {.segments = 8});
  m.ResetTransform();
  m.SetColor(kInk).Box({0.3f, 0.5f, 1}, {1.8f, 0.5f, 1.2f}, 0.05f);
  return m.Build();
}

Mesh BuildDroneMesh(BusinessKind kind) {
  // Looked up by the kind's number without a range check: there must be one entry for each
  // BusinessKind, in the order of their values. The fourth is the same brown as kCoffee.
  static constexpr Color kParcel[] = {kBlue, kOrange, kRed, Color::Hex(0x8B5A3C), kYellow};
  MeshBuilder m;
  m.SetColor(kWhite).Box({0, 0, 0}, {1.4f, 0.5f, 1.4f}, 0.15f);
  m.SetColor(kGlass).Box({0, 0.05f, 0.72f}, {0.6f, 0.25f, 0.05f});
  m.SetColor(kInk);
  for (int rotor = 0; rotor < kDroneRotors; ++rotor) {
    const Vec3 at = DroneRotorPosition(rotor);
    m.Box(at * 0.5f, {std::abs(at.x) + 0.15f, 0.15f, 0.15f});
    // Only the hubs belong to the body. The blades are a mesh of their own, since they have to
    // spin separately.
    m.Cylinder(at - Vec3{0, 0.1f, 0}, 0.15f, 0.3f, {.segments = 5});
  }
  m.SetColor(kParcel[static_cast<int>(kind)]).Box({0, -0.6f, 0}, {0.9f, 0.7f, 0.9f}, 0.05f);
  m.SetColor(kCream).Box({0, -0.6f, 0}, {0.95f, 0.12f, 0.95f});
  return m.Build();
}

// The two crossed blades are centred on the origin, so a rotation about y spins them in place.
Mesh BuildRotorMesh() {
  MeshBuilder m;
  m.SetColor(kSteel).Box({0, 0, 0}, {1.3f, 0.05f, 0.18f});
  m.Box({0, 0, 0}, {0.18f, 0.05f, 1.3f});
  return m.Build();
}

// The lowest bit picks the side in x and the rest the side in z: 0 is (-, -), 1 is (+, -), 2 is
// (-, +) and 3 is (+, +). Only these four differ; 4 would land on 2.
Vec3 DroneRotorPosition(int rotor) {
  const float x = rotor % 2 ? 0.95f : -0.95f;
  const float z = rotor / 2 ? 0.95f : -0.95f;
  return {x, 0.2f, z};
}

// Made on the first call and then shared by all callers, which is why it is handed out as const.
std::shared_ptr<const AnimatorController> DroneAnimations() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    using Key = AnimationClip::Key<Vec3>;
    std::vector<AnimationClip::TransformTrack> spin;
    for (int rotor = 0; rotor < kDroneRotors; ++rotor) {
      // The path has to match the names of the animated object's children, Body and below it
      // Rotor0, Rotor1 and so on. A turn takes a quarter of a second, odd rotors one way and even
      // ones the other, and 360 degrees is the same pose as 0, so the Hover loop has no visible
      // seam.
      spin.push_back({.path = "Body/Rotor" + std::to_string(rotor),
                      .channel = AnimationClip::Channel::Rotation,
                      .keys = {Key{0, Vec3{0}}, Key{0.25f, Vec3{0, rotor % 2 ? 360.f : -360.f, 0}}}});
    }
    auto hover = std::make_shared<AnimationClip>();
    hover->name = "Hover";
    hover->loop = true;
    hover->length = 0.25f;
    hover->transforms = spin;
    // Out over the lot and back, in a wide loop, taking the full five seconds.
    auto fly = std::make_shared<AnimationClip>();
    fly->name = "Fly";
    fly->loop = false;
    fly->length = 5;
    fly->transforms = spin;
    for (auto& track : fly->transforms) {
      // The turn must be copied out before the keys are cleared. The 21 new keys, a quarter of a
      // second apart, cover the clip's five seconds.
      const Vec3 turn = track.keys[1].value;
      track.keys.clear();
      for (int i = 0; i <= 20; ++i) track.keys.push_back(Key{i * 0.25f, turn * static_cast<float>(i % 2)});
    }
    // The body's tracks are added only after the loop above, which would overwrite their keys. The
    // flight starts and ends at zero, where Hover, which has no track for the body, leaves it.
    fly->transforms.push_back(
        {.path = "Body",
         .channel = AnimationClip::Channel::Position,
         .keys = {Key{0, Vec3{0}, Ease::SineIn}, Key{0.8f, Vec3{0, 9, 0}, Ease::SineInOut},
                  Key{2.0f, Vec3{-12, 12, -14}, Ease::SineInOut},
                  Key{3.2f, Vec3{6, 12, -20}, Ease::SineInOut}, Key{4.3f, Vec3{2, 8, -4}, Ease::SineOut},
                  Key{5.0f, Vec3{0}}}});
    // The heading ends at 360 degrees, a full circle, so the drone comes home facing as it left.
    fly->transforms.push_back({.path = "Body",
                               .channel = AnimationClip::Channel::Rotation,
                               .keys = {Key{0, Vec3{0}}, Key{2.0f, Vec3{10, 140, 0}},
                                        Key{3.2f, Vec3{10, 250, 0}}, Key{5.0f, Vec3{0, 360, 0}}}});
    auto made = std::make_shared<AnimatorController>();
    made->parameters = {{.name = "over", .type = AnimatorParameter::Bool}};
    // These names must be the same in both lists, and the code that sets the parameters has to use
    // them too. Every kind leads to the same Fly clip.
    for (const char* kind : {"hanbao", "coffee", "wash", "repair", "gas"}) {
      made->parameters.push_back({.name = kind, .type = AnimatorParameter::Bool});
    }
    made->states = {{.name = "Hover", .clip = hover}, {.name = "Fly", .clip = fly}};
    for (const char* kind : {"hanbao", "coffee", "wash", "repair", "gas"}) {
      made->transitions.push_back({.from = "Hover", .to = "Fly", .conditions = {{.parameter = kind}}});
    }
    // Fly does not loop and its only way out is `over`, so the end of the clip alone does not
    // bring the drone back to Hover.
    made->transitions.push_back(
        {.from = "Fly", .to = "Hover", .conditions = {{.parameter = "over"}}, .duration = 0.2f});
    made->defaultState = "Hover";
    return made;
  }();
  return controller;
}

}  // namespace tarnbury
