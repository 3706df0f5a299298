// The lot's timed events: the buffs with their keys, icons, groups and times, the customers' bus at its
// depot, the cargo plane with its drop containers, and the offer bubbles mounted on the interface.
#include <memory>
#include <string>

#include "boosts/advertising_buff.h"
#include "boosts/express_buffs.h"
#include "content/kit/sprites.h"
#include "content/lot/lot_plan.h"
#include "content/models/car_model.h"
#include "content/models/special_car_marker.h"
#include "content/visitors/visitor_models.h"
#include "engine/motion/path_follower.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "sim/people/person.h"
#include "sim/visitors/extra_visitors.h"
#include "sim/visitors/gold_car.h"
#include "sim/visitors/ufo.h"

namespace tarnbury {
namespace {

// How long a bottleneck must hold before its offer is counted towards.
constexpr float kProblemSeconds = 8;
constexpr float kBusSpeed = 14;
constexpr int kContainerPool = 12;
// The buffs that exclude each other share a group; the buy-out has a group of its own, since it is never
// offered and would otherwise keep its partner from ever being live.
constexpr int kCustomersGroup = 0;
constexpr int kCarsGroup = 1;
constexpr int kExpressGroup = 2;
constexpr int kBuyoutGroup = 3;

std::shared_ptr<const Material> Lit() {
  static const std::shared_ptr<const Material> material = Material::Lit();
  return material;
}

Object& Model(Object& parent, std::string name, Mesh mesh, Vec3 at = Vec3{0}) {
  Object& piece = parent.AddChild(std::move(name));
  piece.transform().SetLocalPosition(at);
  piece.Add<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), Lit());
  return piece;
}

template <class B>
B& Buff(Object& manager, std::string name, std::string_view key, std::string_view icon, int group) {
  Object& object = manager.AddChild(std::move(name));
  auto& buff = object.Add<B>();
  buff.nameKey = "Buff" + std::string(key) + "Name";
  buff.descriptionKey = "Buff" + std::string(key) + "Desc";
  buff.rewardDescriptionKey = "Buff" + std::string(key) + "Reward";
  buff.icon = kit::Icon(icon);
  buff.siblingTag = group;
  return buff;
}

void AddBuffs(Object& root) {
  Object& object = root.AddChild("AdvertisingBuffMgr");
  auto& manager = object.Add<AdvertisingBuffMgr>();
  manager.problemTime = kProblemSeconds;
  // At the index of their type.
  manager.buffs.emplace_back(
      Buff<ExtraCustomerBuff>(object, "ExtraCustomer", "ExtraCustomer", "customer_come", kCustomersGroup));
  manager.buffs.emplace_back(Buff<ExtraCarBuff>(object, "ExtraCar", "ExtraCar", "car_come", kCarsGroup));
  auto& checkout =
      Buff<ExpressCheckoutBuff>(object, "ExpressCheckout", "ExpressCheckout", "seller", kExpressGroup);
  checkout.duration = 60;
  manager.buffs.emplace_back(checkout);
  auto& buyout = Buff<ExpressBuyoutBuff>(object, "ExpressBuyout", "ExpressBuyout", "buyer", kBuyoutGroup);
  buyout.duration = 60;
  manager.buffs.emplace_back(buyout);
  auto& ninja =
      Buff<ExpressCheckoutNinjaBuff>(object, "ExpressCheckoutNinja", "Ninja", "ninja", kExpressGroup);
  ninja.duration = 45;
  manager.buffs.emplace_back(ninja);
}

void AddBus(Object& root) {
  Object& depot = root.AddChild("BusSpawner");
  depot.transform().SetPosition(
      lot::FindPath(lot::kBusEnterPath) ? lot::FindPath(lot::kBusEnterPath)->points.front() : lot::kBusStop);
  auto& pool = depot.Add<BusPool>();
  pool.maxSize = 2;
  auto& spawner = depot.Add<BusSpawner>();
  for (int area = 2; area <= lot::kAreaCount; ++area)
    spawner.psUnlockObserverKeys.push_back("UnlockMoneyRequiredArea" + std::to_string(area));
  spawner.m_BusPool = pool;

  Object& bus = depot.AddChild("Bus");
  pool.prefab = bus;
  pool.rootTransform = depot.AddChild("Buses");
  bus.SetActive(false);
  bus.Add<PathFollower>().speed = kBusSpeed;
  Model(bus, "Model", visitors::BusMesh());
  auto& look = bus.Add<Bus>();
  look.enterPathName = std::string(lot::kBusEnterPath);
  look.leavePathName = std::string(lot::kBusLeavePath);
  // The customers step out at the door, on the pavement side.
  Object& door = bus.AddChild("Door");
  door.transform().SetLocalPosition({3.5f, 0, 2});
  door.Add<ExtraPersonSpawner>();
}

void AddAircraft(Object& root) {
  Object& object = root.AddChild("Aircraft");
  auto& aircraft = object.Add<Aircraft>();
  object.transform().SetPosition(aircraft.originPos);
  Object& model = Model(object, "Model", visitors::AircraftMesh(), lot::kAircraftModelOffset);
  (void)model;

  Object& containers = root.AddChild("ContainerSpawner");
  auto& pool = containers.Add<ContainerSpawner>();
  pool.maxSize = kContainerPool;
  // The template stands beside the pool's items, so that it is never handed out itself.
  Object& box = containers.AddChild("Container");
  box.SetActive(false);
  Model(box, "Model", visitors::ContainerMesh());
  box.Add<Container>();
  pool.prefab = box;
  pool.rootTransform = containers.AddChild("Items");
}

constexpr Color kGoldPaint = Color::Hex(0xF2C230);
constexpr int kGoldCarLayer = 15;
// Over the roof of the tallest car.
constexpr float kSpecialGemHeight = 6.5f;

void AddGoldCar(Object& root) {
  Object& object = root.AddChild("GoldCarController");
  auto& controller = object.Add<GoldCarController>();
  Object& car = object.AddChild("GoldCar");
  car.Add<PathFollower>().speed = 16;
  Model(car, "Model", BuildCarMesh({.paint = kGoldPaint, .stripe = true, .spoiler = true}));
  Object& target = car.AddChild("Target");
  target.SetLayer(kGoldCarLayer);
  auto& box = target.Add<BoxCollider>();
  box.SetCenter({0, 1.5f, 0});
  box.SetSize({4.5f, 3, 9});
  controller.goldCar = car;
  // The special car's marker: light on the verge and a gem over the roof, shown while it waits.
  Object& marker = object.AddChild("SpecialMarker");
  Model(marker, "Spotlight", SpotlightMesh());
  Object& gem = Model(marker, "Gem", SpecialGemMesh(), {0, kSpecialGemHeight, 0});
  gem.Add<MarkerSpin>();
  marker.SetActive(false);
  controller.speEffect = marker;
  if (const lot::NamedPath* path = lot::FindPath(lot::kGoldCarPath))
    controller.startPos = path->points.front();
  controller.inPathName = std::string(lot::kGoldCarPath);
  controller.leavePathName = std::string(lot::kGoldCarLeavePath);
}

constexpr int kUfoLayer = 16;
// It hovers over the front road, clear of the areas' ground.
constexpr Vec3 kUfoHover{35, 15, -114};

void AddUfo(Object& root) {
  Object& controllerObject = root.AddChild("UFOController");
  auto& controller = controllerObject.Add<UFOController>();
  Object& object = root.AddChild("UFO");
  object.transform().SetPosition(kUfoHover);
  auto& ufo = object.Add<Ufo>();
  Object& saucer = Model(object, "Model", visitors::UfoMesh());
  ufo.model = saucer;
  Object& beam = Model(saucer, "Beam", visitors::BeamMesh());
  beam.SetActive(false);
  ufo.effect = beam;
  Object& target = saucer.AddChild("Target");
  target.SetLayer(kUfoLayer);
  auto& box = target.Add<BoxCollider>();
  box.SetSize({11, 4, 11});
  ufo.col = box;
  controller.goldCar = object;
}

// Puts the offer bubbles on the interface once the scene is built.
class BuffPopupsMount : public Component {
 protected:
  void Start() override {
    Object* safeArea = nullptr;
    for (Object* root : object().scene()->roots())
      if (root->name() == "Canvas") safeArea = root->Find("UIAdapter/SafeArea");
    if (!safeArea || safeArea->Find("BuffPopups")) return;
    Object* popups = engine().Instantiate("BuffPopups", safeArea);
    // Over the main page, under every panel.
    if (Object* page = safeArea->Find("MainPage"); popups && page)
      popups->SetSiblingIndex(page->siblingIndex() + 1);
  }
};

Object& BuildLotEvents(Builder& b) {
  Object& root = b.Root("LotEvents");
  AddBuffs(root);
  AddBus(root);
  AddAircraft(root);
  AddGoldCar(root);
  AddUfo(root);
  root.Add<BuffPopupsMount>();
  return root;
}

}  // namespace

TARNBURY_TEMPLATE("Lot/Events", BuildLotEvents);

}  // namespace tarnbury
