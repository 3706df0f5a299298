// The street corner: the first scene, where the lot will stand. A road with its kerbs, crossing and
// pavements runs past an empty lot, a neighbour's house and a little square; a car drives round and a
// passer-by strolls about the flower bed.
#include <vector>

#include "content/kit/palette.h"
#include "content/models/car_model.h"
#include "content/models/figure_model.h"
#include "content/scenes/street_life.h"
#include "engine/motion/animator.h"
#include "engine/motion/path_follower.h"
#include "engine/navigation/nav_agent.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"

namespace tarnbury {
namespace {

using namespace palette;

// The road runs along x; its near lane carries traffic east, the far lane west.
constexpr float kRoadHalfWidth = 6;
constexpr float kRoadTop = 0.05f;
constexpr float kPavementWidth = 4;
constexpr float kPavementTop = 0.3f;
constexpr float kLane = 3;
constexpr float kRoadEnd = 90;
// Ground and Greenery test their lane dashes, trees and lamps against this x, so moving the
// crossing moves the gaps left for it too.
constexpr float kCrossingX = -3;
// The empty lot across the road, where the showroom will go.
constexpr Vec2 kLotMin{-20, 11};
constexpr Vec2 kLotMax{0, 28};
// The little square on the near side, where people stroll round the flower bed.
constexpr Vec3 kSquare{9, 0.1f, -16};
// Sizes both the drawn paving and the walkable ground in BuildStreetCorner, which keeps the two in
// step.
constexpr Vec2 kSquareSize{24, 10};
constexpr Vec3 kFlowerBed{8.5f, 0, -15.5f};
constexpr Vec3 kFlowerBedSize{5, 0.7f, 3};
constexpr float kCameraSize = 21;
constexpr Vec3 kCameraTarget{0, 0, 0};

// The point given is the foot of the trunk: the cylinder's centre is raised by half its height.
void Tree(MeshBuilder& m, Vec3 at, float size = 1) {
  m.SetColor(kBark).Cylinder(at + Vec3{0, 1.1f * size, 0}, 0.35f * size, 2.2f * size, {.segments = 6});
  m.SetColor(kLeaves).Ball(at + Vec3{0, 3.4f * size, 0}, 1.9f * size, 4, 7);
  // The height already carries the size, so the last factor scales x and z alone: at size 1.1 the
  // offset is 0.55, 5.06, -0.33.
  m.SetColor(kLeavesLight).Ball(at + Vec3{0.5f, 4.6f * size, -0.3f} * Vec3{size, 1, size}, 1.2f * size, 3, 6);
}

// The last argument is a sign along z: -1 on the far pavement, 1 on the near one. From a post at z
// 6.9 the arm brings the head to 5.6, over the road.
void Lamp(MeshBuilder& m, Vec3 at, float towardsRoad) {
  m.SetColor(kInk).Cylinder(at + Vec3{0, 2.6f, 0}, 0.14f, 5.2f, {.segments = 6});
  m.Box(at + Vec3{0, 5.1f, towardsRoad * 0.7f}, {0.18f, 0.18f, 1.5f});
  m.SetColor(kHeadlight).Box(at + Vec3{0, 4.9f, towardsRoad * 1.3f}, {0.6f, 0.3f, 0.6f}, 0.08f);
  m.SetColor(kInk).Cylinder(at + Vec3{0, 0.2f, 0}, 0.3f, 0.4f, {.segments = 6});
}

void FenceRun(MeshBuilder& m, Vec3 from, Vec3 to) {
  const Vec3 along = to - from;
  const float length = glm::length(along);
  // Rounding down keeps the posts at least 2.5 apart: a run of 15.8 gives 6 gaps and 7 posts. The
  // division below needs a run of 2.5 or longer.
  const int posts = static_cast<int>(length / 2.5f);
  m.SetColor(Color::Hex(0xFFFFFF));
  for (int i = 0; i <= posts; ++i)
    m.Box(from + along * (float(i) / posts) + Vec3{0, 0.75f, 0}, {0.3f, 1.5f, 0.3f});
  const Vec3 middle = (from + to) / 2.f;
  // The rails are boxes that are not turned, so a run has to lie along x or z; the longer
  // component tells which.
  const bool alongX = std::abs(along.x) > std::abs(along.z);
  const Vec3 rail = alongX ? Vec3{length, 0.16f, 0.12f} : Vec3{0.12f, 0.16f, length};
  m.Box(middle + Vec3{0, 1.2f, 0}, rail);
  m.Box(middle + Vec3{0, 0.6f, 0}, rail);
}

Mesh Ground() {
  MeshBuilder m;
  // Centred half its thickness down, so the grass's upper face is at 0, the level the other
  // heights start from.
  m.SetColor(kGrass).Box({0, -0.5f, 0}, {260, 1, 260});
  // The road with its lane dashes and a zebra crossing.
  m.SetColor(kAsphalt).Box({0, kRoadTop - 0.1f, 0}, {2 * kRoadEnd, 0.2f, 2 * kRoadHalfWidth});
  m.SetColor(kMarking);
  for (float x = -kRoadEnd + 2; x < kRoadEnd; x += 6) {
    // Near the crossing at -3 the dashes fall at -10, -4 and 2; just the one at -4 is closer than
    // 5 and gives way to the stripes.
    if (std::abs(x - kCrossingX) < 5) continue;
    m.Box({x, kRoadTop + 0.01f, 0}, {3, 0.04f, 0.3f});
  }
  for (float z = -kRoadHalfWidth + 0.9f; z < kRoadHalfWidth; z += 1.3f) {
    m.Box({kCrossingX, kRoadTop + 0.01f, z}, {3.2f, 0.04f, 0.7f});
  }
  // Pavements on both sides, with a kerb along the road.
  for (float side : {-1.f, 1.f}) {
    const float z = side * (kRoadHalfWidth + kPavementWidth / 2);
    m.SetColor(kPavement).Box({0, kPavementTop / 2, z}, {2 * kRoadEnd, kPavementTop, kPavementWidth}, 0.05f);
    // The kerb's top is at 0.34, 0.04 above the pavement's, so the kerb is what shows where the
    // two boxes overlap.
    m.SetColor(kKerb).Box({0, kPavementTop / 2 + 0.02f, side * (kRoadHalfWidth + 0.2f)},
                          {2 * kRoadEnd, kPavementTop + 0.04f, 0.4f});
  }
  // The lot: asphalt with bay lines, behind a kerb.
  const Vec2 lotSize = kLotMax - kLotMin;
  const Vec2 lotMid = (kLotMin + kLotMax) / 2.f;
  // A wider slab under the asphalt: its top at 0.16 lies below the asphalt's 0.2, and it shows as
  // a rim 0.4 wide.
  m.SetColor(kKerb).Box({lotMid.x, 0.08f, lotMid.y}, {lotSize.x + 0.8f, 0.16f, lotSize.y + 0.8f}, 0.05f);
  m.SetColor(kAsphalt).Box({lotMid.x, 0.1f, lotMid.y}, {lotSize.x, 0.2f, lotSize.y});
  // The bay lines fall at x -18, -12.5 and -7, which makes two bays 5.5 wide; the next step, -1.5,
  // is past the limit of -2.
  m.SetColor(kMarking);
  for (float x = kLotMin.x + 2; x <= kLotMax.x - 2; x += 5.5f)
    m.Box({x, 0.21f, kLotMax.y - 5.5f}, {0.25f, 0.04f, 9});
  m.Box({lotMid.x, 0.21f, kLotMax.y - 10}, {lotSize.x - 3, 0.04f, 0.25f});
  // A drive from the road into the lot.
  m.SetColor(kAsphalt).Box({lotMid.x, kPavementTop / 2 + 0.01f, kRoadHalfWidth + kPavementWidth / 2},
                           {8, kPavementTop + 0.02f, kPavementWidth + 0.2f});
  // The little square and its flower bed.
  m.SetColor(kPavement).Box(kSquare - Vec3{0, 0.05f, 0}, {kSquareSize.x, 0.1f, kSquareSize.y});
  // Bridges the strip between the pavement, which ends at z -10, and the square, which begins at
  // -11; it runs from -9.9 to -12.1 to overlap both.
  m.Box({kSquare.x, 0.05f, -(kRoadHalfWidth + kPavementWidth) - 1}, {4, 0.1f, 2.2f});
  m.SetColor(kKerb).Box(kFlowerBed + Vec3{0, 0.3f, 0}, kFlowerBedSize - Vec3{0, 0.1f, 0}, 0.1f);
  m.SetColor(Color::Hex(0x7A5A3A))
      .Box(kFlowerBed + Vec3{0, 0.62f, 0}, kFlowerBedSize - Vec3{0.5f, 0.6f, 0.5f});
  const Color flowers[] = {kRed, kYellow, Color::Hex(0xF26D9A), kPurple, Color::Hex(0xFFFFFF)};
  int n = 0;
  // Five columns of three plants. The colour index moves on by 3 from one column to the next, so a
  // row of five shows the five colours once.
  for (float x = -1.8f; x <= 1.8f; x += 0.9f) {
    for (float z = -0.9f; z <= 0.9f; z += 0.9f) {
      m.SetColor(kLeaves).Ball(kFlowerBed + Vec3{x, 0.85f, z}, 0.42f, 2, 5);
      m.SetColor(flowers[n++ % 5]).Ball(kFlowerBed + Vec3{x + 0.15f, 1.2f, z + 0.1f}, 0.22f, 2, 5);
    }
  }
  return m.Build();
}

Mesh Greenery() {
  MeshBuilder m;
  for (float x = -40; x <= 44; x += 12) {
    // Drops the tree at x -4, which would stand at the end of the crossing; its neighbours at -16
    // and 8 stay.
    if (std::abs(x - kCrossingX) < 3) continue;
    Tree(m, {x, kPavementTop, -(kRoadHalfWidth + kPavementWidth - 0.9f)}, 0.85f);
  }
  for (Vec3 at : {Vec3{-2, 0, -24}, Vec3{14, 0, -25}, Vec3{22, 0, -18}, Vec3{-6, 0, -16}, Vec3{4, 0, 20},
                  Vec3{6, 0, 28}, Vec3{-24, 0, 32}, Vec3{12, 0, 36}, Vec3{-30, 0, -12}})
    Tree(m, at, 1.1f);
  // Hedges along the square.
  m.SetColor(kLeaves);
  for (float x = kSquare.x - kSquareSize.x / 2 + 1; x < kSquare.x + kSquareSize.x / 2; x += 2.2f) {
    m.Ball({x, 0.7f, kSquare.z - kSquareSize.y / 2 - 0.8f}, 1, 3, 6);
  }
  // The far lamps stand 5 further along than the near ones, so the two rows are staggered. At x 0
  // both are dropped for the crossing; at -11 the near lamp stays, but the far one would be at -6,
  // on the drive's edge.
  for (float x = -44; x <= 44; x += 11) {
    if (std::abs(x - kCrossingX) < 4) continue;
    // None stands in the lot's drive.
    if (std::abs(x + 5 - (kLotMin.x + kLotMax.x) / 2) > 5)
      Lamp(m, {x + 5, kPavementTop, kRoadHalfWidth + 0.9f}, -1);
    Lamp(m, {x, kPavementTop, -(kRoadHalfWidth + 0.9f)}, 1);
  }
  // The lot's fence, open towards the road.
  const float y = 0.2f;
  // The back run, then the two sides, which start at z 13, 2 behind the lot's front edge.
  FenceRun(m, {kLotMin.x, y, kLotMax.y + 0.8f}, {kLotMax.x, y, kLotMax.y + 0.8f});
  FenceRun(m, {kLotMin.x - 0.8f, y, kLotMin.y + 2}, {kLotMin.x - 0.8f, y, kLotMax.y + 0.8f});
  FenceRun(m, {kLotMax.x + 0.8f, y, kLotMin.y + 2}, {kLotMax.x + 0.8f, y, kLotMax.y + 0.8f});
  // Flags along the lot's front, in the area's colour.
  for (float x = kLotMin.x + 1; x <= kLotMax.x - 1; x += 4.5f) {
    // Of the places at -19, -14.5, -10, -5.5 and -1 this drops -10, the middle of the drive, which
    // spans -14 to -6.
    if (std::abs(x - (kLotMin.x + kLotMax.x) / 2) < 4) continue;
    m.SetColor(kMarking).Cylinder({x, 2.6f, kLotMin.y - 0.2f}, 0.1f, 5.2f, {.segments = 6});
    // Measured from the foot of the pole: the two points at 0 lie on it, and the tip reaches out
    // 1.8.
    const std::vector<Vec2> pennant{{0, 5.1f}, {0, 3.9f}, {1.8f, 4.5f}};
    m.SetColor(kOrange).Place({x, 0, kLotMin.y - 0.2f}, Euler(0, 90, 0)).Extrude(pennant, 0.08f);
    // The placement stays on the builder, so without this the next pole and the bench would be
    // moved and turned along with the pennant.
    m.ResetTransform();
  }
  // A bench on the square.
  m.SetColor(kBark).Box({kSquare.x + 7, 0.7f, kSquare.z - 3}, {3, 0.2f, 0.9f}, 0.05f);
  m.Box({kSquare.x + 7, 1.2f, kSquare.z - 3.4f}, {3, 0.7f, 0.15f}, 0.05f);
  m.SetColor(kInk);
  for (float x : {-1.2f, 1.2f}) m.Box({kSquare.x + 7 + x, 0.35f, kSquare.z - 3}, {0.15f, 0.6f, 0.8f});
  return m.Build();
}

// The neighbour's house: two storeys, a pitched roof, windows, a door and a chimney, front towards -z.
Mesh House(Color walls, Color roof) {
  MeshBuilder m;
  const Vec3 size{11, 6, 9};
  m.SetColor(walls).Box({0, size.y / 2, 0}, size, 0.1f);
  const float overhang = 0.6f;
  // The outline's first coordinate runs along the house's z, and the extrusion spans its x. The
  // eaves at 5.8 sink 0.2 into walls 6 high, so no gap shows; the ridge is at 9.6.
  const std::vector<Vec2> gable{
      {-size.z / 2 - overhang, size.y - 0.2f}, {size.z / 2 + overhang, size.y - 0.2f}, {0, size.y + 3.6f}};
  m.SetColor(roof).Extrude(gable, size.x + 2 * overhang, {.bevel = 0.1f});
  // Reaches from 7.3 to 9.9: the foot is hidden inside the roof and the top clears the ridge.
  m.SetColor(Color::Hex(0xA0522D)).Box({3, size.y + 2.6f, 1.5f}, {1.1f, 2.6f, 1.1f});
  // The panes stand 0.07 proud of the wall; flush with it, the two faces would flicker.
  m.SetColor(kGlass);
  for (float x : {-3.2f, 3.2f}) {
    for (float y : {1.9f, 4.4f}) {
      m.Box({x, y, -size.z / 2 - 0.02f}, {1.8f, 1.4f, 0.1f});
    }
  }
  m.Box({-size.x / 2 - 0.02f, 4.4f, 0}, {0.1f, 1.4f, 1.8f});
  m.SetColor(kMarking);
  for (float x : {-3.2f, 3.2f}) {
    // The sill's top is at y - 0.7, just where the pane ends.
    for (float y : {1.9f, 4.4f}) m.Box({x, y - 0.8f, -size.z / 2 - 0.1f}, {2.1f, 0.2f, 0.25f});
  }
  m.SetColor(kBlue).Box({0, 1.3f, -size.z / 2 - 0.05f}, {1.5f, 2.6f, 0.12f});
  m.SetColor(kYellow).Box({0.5f, 1.3f, -size.z / 2 - 0.12f}, {0.18f, 0.18f, 0.06f});
  m.SetColor(kPavement).Box({0, 0.1f, -size.z / 2 - 2}, {2, 0.2f, 4});
  return m.Build();
}

// Takes the mesh over and marks the piece static, so it suits scenery that stays put; the moving
// car and the figures come from templates instead.
void Place(Object& parent, const char* name, Mesh mesh, Vec3 at = Vec3{0}, float turn = 0) {
  Object& piece = parent.AddChild(name);
  piece.transform().SetLocal(at, Euler(0, turn, 0));
  auto& renderer = piece.Add<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), Material::Lit());
  renderer.isStatic = true;
}

Object& BuildStreetCar(Builder& b) {
  Object& root = b.Root("StreetCar");
  root.Add<PathFollower>();
  // East on z -3, round the end at x 88, back west on z 3 and round again at -88; StreetCar::Start
  // joins the last point to the first.
  root.Add<StreetCar>().route = {
      {-kRoadEnd + 6, 0, -kLane}, {0, 0, -kLane}, {kRoadEnd - 6, 0, -kLane}, {kRoadEnd - 2, 0, 0},
      {kRoadEnd - 6, 0, kLane},   {0, 0, kLane},  {-kRoadEnd + 6, 0, kLane}, {-kRoadEnd + 2, 0, 0}};
  // The follower moves the root along points at height 0, so the mesh sits in a child raised to
  // the road's surface. BuildStreetCorner looks this child up by name.
  Object& body = root.AddChild("Body");
  body.transform().SetLocalPosition({0, kRoadTop, 0});
  body.Add<MeshRenderer>(std::make_shared<Mesh>(BuildCarMesh({.paint = kRed, .stripe = true})),
                         Material::Lit());
  return root;
}

Object& BuildStroller(Builder& b) {
  Object& root = b.Root("Stroller");
  BuildFigure(root,
              {.skin = Color::Hex(0xF1C9A5),
               .top = kBlue,
               .legs = Color::Hex(0x3B4A6B),
               .hair = Color::Hex(0x6B3E26)},
              Material::Lit());
  root.transform().SetLocalScale(Vec3{0.85f});
  auto& animator = root.Add<Animator>();
  animator.SetController(FigureAnimations());
  // The limbs' poses are read by nothing but the renderer, which does not pose animators itself.
  animator.alwaysAnimate = true;
  auto& agent = root.Add<NavAgent>();
  agent.speed = 2.6f;
  agent.angularSpeed = 540;
  auto& stroller = root.Add<Stroller>();
  // The straight line between these two points crosses the flower bed, which spans x 6 to 11 and z
  // -17 to -14, so the walk has to bend round it.
  stroller.from = {0.5f, 0, -17.5f};
  stroller.to = {12, 0, -12.5f};
  return root;
}

// A salesman in his suit, waiting on the lot for someone to sell to.
Object& BuildSalesman(Builder& b) {
  // Gets no agent and no behaviour, so it stays where the scene puts it.
  Object& root = b.Root("Salesman");
  BuildFigure(root,
              {.skin = Color::Hex(0xC68B59),
               .top = Color::Hex(0x34495E),
               .legs = Color::Hex(0x2C3E50),
               .hair = Color::Hex(0x2D2A26),
               .suit = true},
              Material::Lit());
  root.transform().SetLocalScale(Vec3{0.85f});
  root.Add<Animator>().SetController(FigureAnimations());
  root.Get<Animator>()->alwaysAnimate = true;
  return root;
}

void BuildStreetCorner(Scene& scene, Builder& b) {
  Object& world = scene.CreateObject("World");
  Place(world, "Ground", Ground());
  Place(world, "Greenery", Greenery());
  // House fronts look towards -z: unturned, this one faces the road from the far side, while the
  // near house needs 180 to face it.
  Place(world, "House", House(Color::Hex(0xF6E3C6), Color::Hex(0xC0504D)), {-4, 0, 36}, 0);
  Place(world, "SideHouse", House(Color::Hex(0xD6E8F5), Color::Hex(0x4A6FA5)), {-28, 0, 18}, 90);
  Place(world, "NearHouse", House(Color::Hex(0xE8F1D8), Color::Hex(0x9B6BDF)), {4, 0, -29}, 180);

  // Two cars waiting on the lot, nose out.
  Place(world, "WaitingCar", BuildCarMesh({.paint = kYellow, .length = 8.2f}),
        {kLotMin.x + 4.75f, 0.2f, kLotMax.y - 5.5f}, 180);
  // With lines at -18, -12.5 and -7, the offsets 4.75 and 10.25 put the two at -15.25 and -9.75,
  // the middles of the bays; 0.2 is the top of the lot's asphalt.
  Place(world, "WaitingVan",
        BuildCarMesh({.paint = kBlue, .length = 9, .cabinHeight = 1.4f, .spoiler = true}),
        {kLotMin.x + 10.25f, 0.2f, kLotMax.y - 5.5f}, 180);

  // StreetGround::Awake reads both lists, so they have to be filled before it runs. The obstacle's
  // centre is raised by half the bed's height because kFlowerBed is at its foot.
  auto& ground = world.Add<StreetGround>();
  ground.ground = {{kSquare, kSquareSize}};
  ground.obstacles = {
      {.center = kFlowerBed + Vec3{0, kFlowerBedSize.y / 2, 0}, .halfExtents = kFlowerBedSize / 2.f}};

  b.Include("Street/Car", world);
  // A second car, in other paint, half way round the route.
  Object& other = b.Include("Street/Car", world);
  // Point 4 of the eight is the start of the westward lane, opposite the first car's start.
  // StreetCar::Start reads this, so it must be set before then.
  other.Get<StreetCar>()->firstPoint = 4;
  // Swaps in a new mesh instead of changing the old one, so the first car keeps its red paint.
  other.Find("Body")->Get<MeshRenderer>()->mesh =
      std::make_shared<Mesh>(BuildCarMesh({.paint = kGreen, .length = 8.2f, .cabinHeight = 1.2f}));
  b.Include("Street/Stroller", world);
  Object& salesman = b.Include("Street/Salesman", world);
  // This call sets the scale as well, so the template's 0.85 is given again to keep the figure's
  // size.
  salesman.transform().SetLocal({-9, 0.2f, 15}, Euler(0, 200, 0), Vec3{0.85f});

  Object& rig = scene.CreateObject("CameraRig");
  rig.transform().SetPosition(kCameraTarget);
  AddLotCamera(rig, kCameraSize);

  b.Include("Ui/StreetHud", scene.CreateObject("Interface"));
}

}  // namespace

// These names are what the Include calls above ask for, so a change has to be made in both places.
TARNBURY_TEMPLATE("Street/Car", BuildStreetCar);
TARNBURY_TEMPLATE("Street/Stroller", BuildStroller);
TARNBURY_TEMPLATE("Street/Salesman", BuildSalesman);
TARNBURY_SCENE("StreetCorner", BuildStreetCorner);

}  // namespace tarnbury
