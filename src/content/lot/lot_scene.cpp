#include "content/lot/lot_scene.h"

#include <fmt/format.h>

#include <memory>

#include "content/kit/palette.h"
#include "content/lot/area_looks.h"
#include "content/lot/lot_models.h"
#include "content/lot/lot_plan.h"
#include "content/lot/lot_show.h"
#include "content/models/car_model.h"
#include "engine/base/log.h"
#include "engine/motion/animation_clip.h"
#include "engine/motion/animator.h"
#include "engine/motion/path_follower.h"
#include "engine/motion/paths.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text_mesh.h"
#include "shell/game_manager.h"
#include "shell/localized_text.h"
#include "sim/cars/locked_car_stream.h"
#include "sim/scene/camera_mover_and_zoomer.h"
#include "sim/scene/yard_scenery.h"
#include "ui/indicators/money_effect.h"
#include "util/ext/disposable_particle_system.h"

namespace tarnbury::lot {
namespace {

using namespace palette;

// The lot's layers: 1 untappable, 8 the waiting car, 12 a car shown in a panel, 17 the special car; the
// others name what a tap on them opens.
struct LayerName {
  int layer;
  const char* name;
};
constexpr LayerName kLayers[] = {
    {8, "EntranceCar"},  {9, "TollStation"}, {10, "Quad"},        {11, "acquisition"}, {12, "PanelCar"},
    {13, "advertising"}, {14, "CarAndFix"},  {15, "GoldCar"},     {16, "UFO"},         {17, "SpecialCar"},
    {18, "WASHGC"},      {19, "REPAIRGC"},   {20, "GASGC"},       {21, "CafeGC"},      {22, "HanbaoGC"},
    {23, "Wharf"},       {24, "Person"},     {25, "DragCatcher"},
};
// Tags of the untappable layer and of the camera the player looks through.
constexpr int kUntappableLayer = 1;
constexpr std::string_view kMainCameraTag = "MainCamera";
// What the lower canvases' sort orders start from, so the drag catcher lies under every interface.
constexpr int kDragCatcherSortOrder = -1000;
// The building-site placeholders' keys, one per area, in unlock order.
std::string AreaUnlockKey(int area) { return fmt::format("UnlockMoneyRequiredArea{}", area + 1); }

std::shared_ptr<const Material> Lit() { return LotMaterial(); }

Object& Place(Object& parent, std::string name, Mesh mesh, Vec3 at = Vec3{0}, float turn = 0,
              bool isStatic = true) {
  Object& piece = parent.AddChild(std::move(name));
  piece.transform().SetLocal(at, Euler(0, turn, 0));
  auto& renderer = piece.Add<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), Lit());
  renderer.isStatic = isStatic;
  return piece;
}

// A tap target: a box collider on its own child, on the named layer.
Object& Target(Object& parent, std::string name, std::string_view layer, Vec3 center, Vec3 size,
               std::string tag = {}) {
  Object& target = parent.AddChild(std::move(name));
  const int number = NameToLayer(layer);
  target.SetLayer(number >= 0 ? number : kUntappableLayer);
  if (!tag.empty()) target.SetTag(std::move(tag));
  auto& box = target.Add<BoxCollider>();
  box.SetCenter(center);
  box.SetSize(size);
  return target;
}

void AddPath(Object& parent, const NamedPath& path) {
  Object& holder = parent.AddChild(path.name);
  auto& waypoints = holder.Add<WaypointPath>();
  waypoints.pathName = path.name;
  waypoints.shape = path.shape;
  for (std::size_t i = 0; i < path.points.size(); ++i) {
    holder.AddChild(fmt::format("Waypoint {}", i)).transform().SetPosition(path.points[i]);
  }
}

// The walkable ground, built once the lot wakes.
class LotGround : public Component {
 protected:
  void Awake() override {
    if (!engine().Service<Navigation>().Build(WalkableSource(), WalkableSettings()))
      LogWarning("The lot's walkable ground did not build");
  }
};

// World units to the em of the lettering on a building site's sign.
constexpr float kSiteSignLetterHeight = 1.15f;

void BuildArea(Object& areas, Object& sites, Object& showrooms, int area) {
  const AreaPlan& plan = Area(area);
  Object& root = areas.AddChild(fmt::format("Area{}", area + 1));
  Place(root, "Floor", AreaFloorMesh(area));
  const Box2 ground = Ground(area);
  Target(root, "Ground", "Quad", ground.center() + Vec3{0, 0.1f, 0}, {ground.size().x, 0.2f, ground.size().z},
         std::string(plan.groundTag));
  // Anchors for the parts of the simulation that stand in the area.
  Object& anchors = root.AddChild("Anchors");
  const Segment street = SalesmanStreet(area);
  anchors.AddChild("StreetStart").transform().SetPosition(street.start);
  anchors.AddChild("StreetEnd").transform().SetPosition(street.end);
  Object& patrol = anchors.AddChild("PatrolPoints");
  int n = 0;
  for (Vec3 point : PatrolPoints(area))
    patrol.AddChild(fmt::format("Point{}", n++)).transform().SetPosition(point);

  // The showroom stands once the area is open; the building site stands here while it is locked.
  Place(showrooms, fmt::format("Showroom{}", area + 1), ShowroomMesh(area), Vec3{0}, 0, false);
  // The building site that stands here while the area is locked.
  Object& site = sites.AddChild(fmt::format("Site{}", area + 1));
  Place(site, "Model", SiteMesh(area), Vec3{0}, 0, false);
  Object& barrier = Place(site, "Obstacle", SiteBarrierMesh(area), Vec3{0}, 0, false);
  Object& sign = site.AddChild("Sign");
  sign.transform().SetPosition(SiteSignLettering(area));
  auto& lettering = sign.Add<TextMesh>();
  lettering.SetCharacterSize(kSiteSignLetterHeight);
  lettering.SetBox(kSiteSignLetteringSize);
  lettering.SetBestFit(true, kSiteSignLetterHeight / 2);
  lettering.SetColor(kInk);
  sign.Add<Localized3dText>().key = "SiteSign";
  site.Add<UnbuiltArea>().obstacle = barrier;
}

// The parking board stands big enough for its count to be read at the nearest zoom.
constexpr float kSpaceBoardScale = 1.5f;

// Where the toll station's red point floats: beside the booth, clear of the canopy of the bigger looks.
constexpr Vec3 kTollRedPoint{-3.2f, 5.2f, -1.6f};

// The burst of the area's colour that greets the toll station's next look; it plays when it is switched on
// and switches itself off when it is over.
void UnlockBurst(Object& parent, std::string name, Color colour) {
  Object& burst = parent.AddChild(std::move(name));
  // Above the tallest canopy, so that the sparks show against the sky of the lot rather than the roof.
  burst.transform().SetLocalPosition({3, 8, 0});
  burst.SetActive(false);
  auto& ps = burst.Add<ParticleSystem>();
  ps.looping = false;
  ps.duration = 1.5f;
  ps.rate = 0;
  ps.bursts = {{0, 60}};
  ps.lifetime = {0.9f, 1.6f};
  ps.speed = {7, 12};
  ps.spread = 80;
  ps.size = {1.5f, 0.3f};
  ps.startColor = palette::kCream;
  ps.endColor = colour.WithAlpha(0);
  ps.gravity = {0, -8, 0};
  // Put away once its sparks have gone, so that the next unlock switches it on and plays it afresh.
  burst.Add<DisposableParticleSystem>();
}

// The buyer's booth bobs on its base while the buyer counts down to a purchase, and stands still otherwise.
std::shared_ptr<const AnimatorController> BoothAnimations() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    using Key = AnimationClip::Key<Vec3>;
    auto idle = std::make_shared<AnimationClip>();
    idle->name = "Idle";
    idle->loop = true;
    idle->length = 1;
    idle->transforms = {
        {.path = "Model", .channel = AnimationClip::Channel::Scale, .keys = {Key{0, Vec3{1}}}}};
    auto buy = std::make_shared<AnimationClip>();
    buy->name = "Buy";
    buy->loop = true;
    buy->length = 0.5f;
    buy->transforms = {
        {.path = "Model",
         .channel = AnimationClip::Channel::Scale,
         .keys = {Key{0, Vec3{1}, Ease::SineInOut}, Key{0.25f, Vec3{1.04f, 0.94f, 1.04f}, Ease::SineInOut},
                  Key{0.5f, Vec3{1}}}}};
    auto made = std::make_shared<AnimatorController>();
    made->parameters = {{.name = "Buy"}, {.name = "Idle", .defaultValue = 1}};
    made->states = {{.name = "Idle", .clip = idle}, {.name = "Buy", .clip = buy}};
    made->transitions = {
        {.from = "Idle", .to = "Buy", .conditions = {{.parameter = "Buy"}}, .duration = 0.1f},
        {.from = "Buy", .to = "Idle", .conditions = {{.parameter = "Idle"}}, .duration = 0.2f}};
    made->defaultState = "Idle";
    return made;
  }();
  return controller;
}

void BuildProps(Object& lotRoot) {
  Object& props = lotRoot.AddChild("Props");
  // The toll station in its six looks; the station shows the one of the highest unlocked area.
  Object& toll = props.AddChild("TollStation");
  toll.transform().SetPosition(kTollStation);
  for (int level = 1; level <= kAreaCount; ++level) {
    Object& look = Place(toll, fmt::format("Level{}", level), TollStationMesh(level), Vec3{0}, 0, false);
    look.SetActive(level == 1);
  }
  for (int level = 2; level <= kAreaCount; ++level)
    UnlockBurst(toll, fmt::format("Effect{}", level), Area(level - 1).accent);
  Place(toll, "RedPoint", RedPointMesh(), kTollRedPoint, 0, false).SetActive(false);
  Target(toll, "Tap", "TollStation", {0, 1.7f, 0}, {4, 3.4f, 4});

  Object& booth = props.AddChild("BuyerBooth");
  booth.transform().SetPosition(kBuyerBooth);
  Place(booth, "Model", BuyerBoothMesh(), Vec3{0}, 0, false);
  booth.Add<Animator>().SetController(BoothAnimations());
  Target(booth, "Tap", "acquisition", {0, 2.4f, 0}, {7, 4.8f, 5});

  Object& tablet = props.AddChild("AdvertTablet");
  tablet.transform().SetPosition(kAdvertTablet);
  Place(tablet, "Model", AdvertTabletMesh(), Vec3{0}, 0, false);
  Target(tablet, "Tap", "advertising", {0, 4, 0}, {5.4f, 3.6f, 1});

  Object& marker = Place(props, "BuyPointParticle", BuyPointMarkerMesh(), kBuyPoint, 0, false);
  AddBuyPointSparkle(marker);
  marker.SetActive(false);
  Place(props, "SpaceBoard", SpaceBoardMesh(), kSpaceBoard, 0)
      .transform()
      .SetLocalScale(Vec3{kSpaceBoardScale});

  auto& buildings = props.Add<BuildManager>();
  buildings.hireBuilding = booth;
  buildings.adTablet = tablet;
  AddBoothShow(booth, buildings);
  auto& particles = props.Add<ParticleManager>();
  particles.buyCarParticle = marker;

  // The side businesses' plots; the businesses stand their buildings on them. A plot takes no tap of its
  // own: the business's site does while it is for sale, and its building once it is bought.
  Object& plots = lotRoot.AddChild("BusinessSites");
  for (int id = 1; id <= 5; ++id) {
    Object& plot = plots.AddChild(fmt::format("Site{}", id));
    plot.transform().SetPosition(kBusinessSites[id - 1]);
    Place(plot, "Plot", BusinessPlotMesh(id), Vec3{0}, id >= 4 ? 180.f : 0.f, false);
  }

  Object& wharf = lotRoot.AddChild("Waterfront");
  Place(wharf, "Pier", WaterfrontMesh());
  Target(wharf, "Tap", "Wharf", kWharfSite.center() + Vec3{0, 1, 6}, {kWharfSite.size().x, 2, 10});
}

void BuildNeighbours(Object& lotRoot) {
  Object& houses = lotRoot.AddChild("Neighbours");
  struct House {
    Vec3 at;
    float turn;
    Color walls, roof;
  };
  const House list[] = {
      {{-60, 0, -112}, 180, Color::Hex(0xF6E3C6), Color::Hex(0xC0504D)},
      {{-36, 0, -114}, 180, Color::Hex(0xD6E8F5), Color::Hex(0x4A6FA5)},
      {{-84, 0, -114}, 180, Color::Hex(0xE8F1D8), Color::Hex(0x9B6BDF)},
      {{120, 0, -112}, 180, Color::Hex(0xFCE1E4), Color::Hex(0x3F8F6B)},
      {{-126, 0, -30}, 90, Color::Hex(0xF6E3C6), Color::Hex(0x4A6FA5)},
      {{-126, 0, 2}, 90, Color::Hex(0xE8F1D8), Color::Hex(0xC0504D)},
      {{-128, 0, -62}, 90, Color::Hex(0xD6E8F5), Color::Hex(0xF2994A)},
      {{134, 0, -20}, -90, Color::Hex(0xFCE1E4), Color::Hex(0x4A6FA5)},
      {{134, 0, 10}, -90, Color::Hex(0xF6E3C6), Color::Hex(0x9B6BDF)},
  };
  int n = 0;
  for (const House& house : list)
    Place(houses, fmt::format("House{}", n++), HouseMesh(house.walls, house.roof), house.at, house.turn);
}

// The smoke puffs where people appear, the coins over money pop-ups, the stream of locked models and the
// golden bonus car that the debug key sends down the street.
void BuildEffects(Object& lotRoot) {
  Object& smoke = lotRoot.AddChild("SmokePool");
  auto& pool = smoke.Add<SpawnSomkeEffectPool>();
  MeshBuilder puff;
  puff.SetColor(Color::Hex(0xF4F1E8)).Ball({0, 0.9f, 0}, 0.9f, 3, 6);
  puff.SetColor(Color::Hex(0xE4E1DA)).Ball({0.7f, 1.5f, 0.3f}, 0.6f, 3, 5);
  puff.Ball({-0.6f, 1.4f, -0.2f}, 0.55f, 3, 5);
  Object& prefab = Place(smoke, "Puff", puff.Build(), Vec3{0}, 0, false);
  prefab.SetActive(false);
  prefab.Add<SmokePuff>();
  pool.prefab = prefab;

  // Gold coins that burst over every money pop-up and fall back, faded, within a second.
  Object& coins = lotRoot.AddChild("MoneyEffectSpawner");
  auto& coinPool = coins.Add<MoneyEffectSpawner>();
  coinPool.maxSize = 24;
  Object& coinBurst = coins.AddChild("MoneyEffect");
  coinBurst.SetActive(false);
  coinBurst.Add<MoneyEffect>();
  auto& sparks = coinBurst.Add<ParticleSystem>();
  sparks.looping = false;
  sparks.duration = 1;
  sparks.rate = 0;
  sparks.bursts = {{0, 18}};
  sparks.lifetime = {0.6f, 0.9f};
  sparks.speed = {14, 20};
  sparks.spread = 55;
  sparks.size = {1.3f, 0.7f};
  sparks.startColor = palette::kYellow;
  sparks.endColor = Color::Hex(0xE0A526).WithAlpha(0);
  sparks.gravity = {0, -40, 0};
  coinPool.prefab = coinBurst;

  // Models not yet for sale drive past on the far lane while the stream runs.
  auto& lockedCars = lotRoot.AddChild("RandomLockedCarRunOnTheRoad").Add<RandomLockedCarRunOnTheRoad>();
  lockedCars.timeMin = 240;
  lockedCars.timeMax = 600;
  lockedCars.speedMin = 10;
  lockedCars.speedMax = 16;

  Object& eggs = lotRoot.AddChild("TheEggs001");
  auto& bonus = eggs.Add<TheEggs001>();
  bonus.randomRange = 2;
  bonus.keyEnabled = GameManager::launch().debug;
  Object& car = eggs.AddChild("TheEggs001_Car");
  car.Add<PathFollower>().speed = 14;
  Place(car, "Body", BuildCarMesh({.paint = kYellow, .stripe = true, .spoiler = true}), Vec3{0}, 0, false);
  auto& box = car.Add<BoxCollider>();
  box.SetCenter({0, 1.2f, 0});
  box.SetSize({4, 2.4f, 8.6f});
  car.transform().SetPosition(kCarSpawnPoint);
}

void BuildCamera(Scene& scene) {
  Object& rig = scene.CreateObject(std::string(kCameraRigPath));
  rig.transform().SetPosition(kRigPosition);
  Camera& camera = AddLotCamera(rig, kCameraStartSize);
  camera.object().SetTag(std::string(kMainCameraTag));
  camera.object().transform().SetLocalPosition(kCameraStart);
  camera.projection.far = 400;

  // The drag catcher: a clear image under every interface, on a layer of its own so it blocks no tap on the
  // lot.
  Object& catcherCanvas = scene.CreateObject("DragCatcherCanvas");
  MakeCanvas(catcherCanvas).SetSortOrder(kDragCatcherSortOrder);
  Object& catcher = AddUiChild(catcherCanvas, "DragCatcher");
  RectOf(catcher).Stretch();
  catcher.Add<Image>().SetColor(Color{1, 1, 1, 0});
  catcher.SetLayer(NameToLayer("DragCatcher"));
  auto& mover = catcher.Add<CameraMoverAndZoomer>();
  mover.cam = camera;
  // The opening view is the nearest: a pinch closer springs back to it.
  mover.cameraSizeMin = kCameraStartSize;
  mover.cameraSizeMax = kCameraFarthestSize;
  mover.minPos = kCameraBoxMin;
  mover.maxPos = kCameraBoxMax;
  Object& glide = rig.AddChild("MoveToUnlockArea");
  auto& move = glide.Add<MoveToUnlockArea>();
  for (int area = 0; area < kAreaCount; ++area) {
    // The camera's local position that frames the area's middle, as the opening one frames the buy point.
    const Vec3 middle = (SlotPosition(area, 0) + SlotPosition(area, kSlotsPerArea - 1)) / 2.f;
    move.points.push_back(kCameraStart +
                          glm::inverse(rig.transform().rotation()) * (middle - kBuyPoint) * Vec3{1, 0, 1});
  }
}

}  // namespace

void NameLayers() {
  for (const LayerName& layer : kLayers) {
    if (LayerToName(layer.layer) != layer.name) SetLayerName(layer.layer, layer.name);
  }
}

void BuildLot(Scene& scene, Builder& builder) {
  NameLayers();
  Object& root = scene.CreateObject(std::string(kLotRoot));
  root.Add<LotGround>();
  Place(root, "Ground", GroundMesh());
  Place(root, "Greenery", GreeneryMesh());

  Object& areas = root.AddChild("Areas");
  Object& sites = root.AddChild("Sites");
  Object& showrooms = sites.AddChild("Showrooms");
  showrooms.Add<Parterre>();
  for (int area = 0; area < kAreaCount; ++area) BuildArea(areas, sites, showrooms, area);
  auto& unlock = sites.Add<ApperanceUnlock>();
  for (int area = 0; area < kAreaCount; ++area) unlock.observerKeys.push_back(AreaUnlockKey(area));
  sites.Add<UnbuiltAreaManager>();
  AddLotFence(sites);

  BuildProps(root);
  if (Object* board = root.Find("Props/SpaceBoard")) BuildSpaceBoard(scene, *board);
  BuildEffects(root);
  BuildNeighbours(root);

  Object& paths = root.AddChild("Paths");
  for (const NamedPath& path : AllPaths()) AddPath(paths, path);

  // The leaving customers' collector and point.
  Object& leave = root.AddChild("LeavePoint");
  leave.transform().SetPosition(kLeavePoint);
  Object& spawn = root.AddChild("PersonSpawnPoint");
  spawn.transform().SetPosition(kPersonSpawnPoint);
  Object& cars = root.AddChild("CarSpawnPoint");
  cars.transform().SetPosition(kCarSpawnPoint);

  BuildCamera(scene);

  for (std::string_view part : kSimulationTemplates) {
    if (FindTemplateFunction(part)) builder.Include(part, root);
  }
}

}  // namespace tarnbury::lot
