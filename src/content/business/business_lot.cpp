/*
 * Builds the five side businesses as one object tree: a service road holding the car services, a
 * group for the shops and a group for the drones. Building makes what both sorts share, and
 * BuildBusinesses then adds the parts that differ by id and hands each manager what it needs. The
 * parts are looked up by child names such as Model, Default, Diamond and Gauge, so a renamed child
 * must be renamed at its lookups too. The road and the shops are switched on last, once their
 * managers are attached.
 */
#include "content/business/business_lot.h"

#include <memory>

#include <fmt/format.h>

#include "content/kit/palette.h"
#include "content/kit/sprites.h"
#include "content/models/business/business_models.h"
#include "engine/motion/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "sim/business/business_gauge.h"
#include "sim/business/car_and_fix.h"
#include "sim/business/car_service_manager.h"
#include "sim/business/shop_manager.h"
#include "sim/business/wrj_manager.h"
#include "sim/cars/car.h"
#include "sim/cars/car_spawners.h"

namespace tarnbury {
namespace {

using namespace palette;

struct BusinessLook {
  BusinessKind kind;
  // The layer the tap router reads on the building site before it is bought.
  const char* siteLayer;
};
// Indexed by id - 1, so the order of the rows is the order of the ids: id 3 reads row 2, the gas
// station. The rows must stay in step with the spots of the layout.
constexpr BusinessLook kLooks[] = {{BusinessKind::CarWash, "WASHGC"},
                                   {BusinessKind::Repair, "REPAIRGC"},
                                   {BusinessKind::Gas, "GASGC"},
                                   {BusinessKind::Coffee, "CafeGC"},
                                   {BusinessKind::Burger, "HanbaoGC"}};
// Ids up to this one are car services and go under the road; the ids above it are shops.
constexpr int kCarServices = 3;
constexpr Vec3 kFootprint{10.5f, 7, 9.5f};
// The gauge floats over the roof; the drone rests on the pad's corner.
constexpr Vec3 kGaugeOffset{0, 10, 0};
constexpr Vec2 kGaugeSize{150, 34};
// Measured from the building's centre before its turn, so it has to be rotated with the building
// before use.
constexpr Vec3 kDronePad{3.8f, 0.9f, 3.6f};
constexpr Color kGaugeBack = Color::Hex(0x2D3142);
constexpr Color kGaugeFill = Color::Hex(0xFFC933);

void Show(Object& parent, const char* name, Mesh mesh) {
  Object& piece = parent.AddChild(name);
  piece.Add<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), Material::Lit());
}

// Taps reach the building on its layer; an unnamed layer leaves it on the default one.
void Tappable(Object& object, std::string_view layer) {
  const int number = NameToLayer(layer);
  if (number >= 0) object.SetLayer(number);
  auto& box = object.Add<BoxCollider>();
  // The box is placed by its middle, so it is raised by half its height, 3.5 of 7, to stand on the
  // ground.
  box.SetCenter({0, kFootprint.y / 2, 0});
  box.SetSize(kFootprint);
}

// The sparkle of a purchase and of the first diamond.
void Sparkle(Object& parent) {
  Object& ps = parent.AddChild("Ps");
  ps.transform().SetLocalPosition({0, 4, 0});
  auto& sparkle = ps.Add<ParticleSystem>();
  // Nothing plays by itself here. With a rate of 0 the burst at time 0 is the only source, so one
  // play throws 40 particles, which shrink, fade out and are pulled down.
  sparkle.playOnEnable = false;
  sparkle.looping = false;
  sparkle.duration = 1.2f;
  sparkle.rate = 0;
  sparkle.bursts = {{0, 40}};
  sparkle.lifetime = {0.8f, 1.4f};
  sparkle.speed = {6, 10};
  sparkle.spread = 70;
  sparkle.size = {0.9f, 0.2f};
  sparkle.startColor = kYellow;
  sparkle.endColor = kCream.WithAlpha(0);
  sparkle.gravity = {0, -6, 0};
}

// The gauge pops up when its cooldown ends.
std::shared_ptr<const AnimatorController> GaugeAnimations() {
  // Built on the first call and shared by the gauges after that, which is why it is handed out as
  // const.
  static const std::shared_ptr<const AnimatorController> controller = [] {
    using Key = AnimationClip::Key<Vec3>;
    auto rest = std::make_shared<AnimationClip>();
    rest->name = "Rest";
    rest->loop = true;
    rest->length = 1;
    auto pop = std::make_shared<AnimationClip>();
    pop->name = "Pop";
    pop->length = 0.35f;
    // The path is a child name below the object with the animator, so it must match the "Frame"
    // that Gauge creates. The scale starts at 0.4, overshoots to 1.15 at 0.2 s and settles at 1.
    pop->transforms = {{.path = "Frame",
                        .channel = AnimationClip::Channel::Scale,
                        .keys = {Key{0, Vec3{0.4f}, Ease::SineOut}, Key{0.2f, Vec3{1.15f}, Ease::SineInOut},
                                 Key{0.35f, Vec3{1}}}}};
    auto made = std::make_shared<AnimatorController>();
    made->parameters = {{.name = "Open", .type = AnimatorParameter::Trigger}};
    made->states = {{.name = "Rest", .clip = rest}, {.name = "Pop", .clip = pop}};
    // No source state is named and Pop may follow itself, so an Open during a pop starts it again.
    // The way back to Rest waits for exit time 1, the end of the 0.35 s clip.
    made->transitions = {{.to = "Pop", .conditions = {{.parameter = "Open"}}, .canTransitionToSelf = true},
                         {.from = "Pop", .to = "Rest", .exitTime = 1.0f}};
    made->defaultState = "Rest";
    return made;
  }();
  return controller;
}

// The gauge over the building: a dark rounded frame with a golden fill and a coin.
Image& Gauge(Object& model) {
  Object& root = AddUiChild(model, "Gauge");
  RectOf(root).SetSizeDelta(kGaugeSize);
  auto& follow = root.Add<BusinessGauge>();
  follow.building = model;
  follow.offset = kGaugeOffset;
  Object& frame = AddUiChild(root, "Frame");
  RectOf(frame).Stretch();
  auto& back = frame.Add<Image>();
  back.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  back.SetType(Image::Type::Sliced);
  back.SetColor(kGaugeBack);
  Object& fillObject = AddUiChild(frame, "Fill");
  // An inset of 6 on each side leaves the fill 138 by 22 of the frame's 150 by 34.
  RectOf(fillObject).Stretch({6, 6}, {-6, -6});
  auto& fill = fillObject.Add<Image>();
  fill.SetType(Image::Type::Filled);
  fill.SetFillMethod(Image::FillMethod::Horizontal);
  fill.SetColor(kGaugeFill);
  fill.SetFillAmount(0.2f);
  Object& coin = AddUiChild(frame, "Coin");
  RectOf(coin).Place({0, 0.5f}, {0, 0}, {56, 56});
  coin.Add<Image>().SetSprite(kit::Icon("coin", 64));
  auto& pop = root.Add<Animator>();
  pop.SetController(GaugeAnimations());
  pop.alwaysAnimate = true;
  return fill;
}

// The number in the name is the enum value of the kind plus one, not a business id passed in. The
// rotors are children of the body, so they move with it.
Object& Drone(Object& parent, BusinessKind kind, Vec3 at) {
  Object& drone = parent.AddChild(fmt::format("Drone{}", static_cast<int>(kind) + 1));
  drone.transform().SetLocalPosition(at);
  Object& body = drone.AddChild("Body");
  body.Add<MeshRenderer>(std::make_shared<Mesh>(BuildDroneMesh(kind)), Material::Lit());
  for (int rotor = 0; rotor < kDroneRotors; ++rotor) {
    Object& blade = body.AddChild(fmt::format("Rotor{}", rotor));
    blade.transform().SetLocalPosition(DroneRotorPosition(rotor) + Vec3{0, 0.1f, 0});
    blade.Add<MeshRenderer>(std::make_shared<Mesh>(BuildRotorMesh()), Material::Lit());
  }
  auto& animator = drone.Add<Animator>();
  animator.SetController(DroneAnimations());
  // The renderer does not pose animators: the rotors and the flight are posed here.
  animator.alwaysAnimate = true;
  return drone;
}

// Expects an id from 1 to 5, since id - 1 indexes the look table unchecked. The returned root
// carries the place and the turn, and its children are set relative to it.
Object& Building(Object& parent, int id, const BusinessSpot& spot) {
  const BusinessLook& look = kLooks[id - 1];
  Object& root = parent.AddChild(fmt::format("Business{}", id));
  root.transform().SetLocal(spot.site, Euler(0, spot.turn, 0));
  Object& site = root.AddChild("GC");
  site.Add<MeshRenderer>(std::make_shared<Mesh>(BuildBusinessSiteMesh()), Material::Lit());
  Tappable(site, look.siteLayer);
  // The business pays only while its model stands: a locked one keeps "Model" switched off.
  Object& model = root.AddChild("Model");
  model.SetActive(false);
  Tappable(model, "CarAndFix");
  Show(model, "Default", BuildBusinessMesh(look.kind, false));
  root.AddChild("Focus").transform().SetLocalPosition({0, 0, 0});
  // Hung on the root and not on the model, so it does not depend on the model being switched on.
  Sparkle(root);
  auto& business = model.Add<CarAndFix>();
  business.id = id;
  business.fill = Gauge(model);
  // The lookup is not checked, so Gauge must already have added its child to the model, as the
  // line above does.
  business.anima = *model.Find("Gauge")->Get<Animator>();
  return root;
}

}  // namespace

Object& BuildBusinesses(Builder& /*b*/, Object& parent, const BusinessLayout& layout) {
  Object& root = parent.AddChild("Business");
  Object& road = root.AddChild("ServiceRoad");
  // Off until the end of the function, so that nothing under the road runs while its buildings and
  // manager are still being wired.
  road.SetActive(false);
  Object& shops = root.AddChild("Shops");
  shops.SetActive(false);
  Object& drones = root.AddChild("Drones");
  auto& flights = drones.Add<WrjManager>();

  for (int id = 1; id <= CarAndFix::kBusinessCount; ++id) {
    const BusinessSpot& spot = layout.spots[id - 1];
    const bool service = id <= kCarServices;
    Object& building = Building(service ? road : shops, id, spot);
    // Id 2 gives "BuildStore2", and its diamond step uses "BuildStore2Diamond".
    const std::string key = fmt::format("BuildStore{}", id);
    if (service) {
      Object& model = *building.Find("Model");
      Show(model, "Diamond", BuildBusinessMesh(kLooks[id - 1].kind, true));
      // Starts hidden, because it stands in the same place as the default model.
      model.Find("Diamond")->SetActive(false);
      auto& cs = building.Add<CarService>();
      cs.observerKey = key;
      cs.diamondLevelUpObserverKey = key + "Diamond";
      cs.entranceName = layout.entrances[id - 1];
      cs.exitName = layout.exits[id - 1];
      cs.defaultModel = *model.Find("Default");
      cs.diamondModel = *model.Find("Diamond");
    } else {
      // The door is set as a world position, while the site is set relative to the parent.
      building.AddChild("Point").transform().SetPosition(spot.door);
      auto& shop = building.Add<ShopSite>();
      shop.observerKey = key;
      shop.diamondLevelUpObserverKey = key + "Diamond";
    }
    // Drones do not hang under their buildings, so the turn is applied by hand. With a turn of 180
    // the pad's (3.8, 0.9, 3.6) becomes (-3.8, 0.9, -3.6) from the site. The 0 as fourth component
    // keeps it a pure rotation.
    const Vec3 pad = spot.site + Vec3(glm::mat4_cast(Euler(0, spot.turn, 0)) * glm::vec4(kDronePad, 0));
    flights.Wrj[id - 1] = Drone(drones, kLooks[id - 1].kind, pad);
  }
  auto& manager = road.Add<CarServiceManager>();
  manager.entranceName = layout.roadEntrance;
  manager.exitName = layout.roadExit;
  // The road's traffic comes from the arrival pools and goes back to them.
  manager.takeCar = []() -> Object* {
    // Gives null when there are no spawners or they yield no car, so the manager must expect to
    // get none.
    CarSpawners* spawners = CarSpawners::instance();
    Car* car = spawners ? spawners->CreateRandomTypeCar() : nullptr;
    return car ? &car->object() : nullptr;
  };
  manager.returnCar = [](Object& car) {
    if (Car* pooled = car.Get<Car>()) {
      pooled->Recycle();
    } else {
      car.SetActive(false);
    }
  };
  shops.Add<ShopManager>();
  road.SetActive(true);
  shops.SetActive(true);
  return root;
}

}  // namespace tarnbury
