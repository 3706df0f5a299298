/*
 * Follows one press on the yard from touch to release and, if it was short and still enough, opens
 * what lies under it. `Update` records where and for how long the finger was down and hands the
 * release to `Release`, which casts one ray per tappable layer. Each of those tests has a gate
 * built from the tutorial's progress, so the yard becomes tappable step by step. Work that belongs
 * to other screens goes through the shared hooks of `YardTapActions`, each checked before use
 * because calling an empty `std::function` throws.
 */
#include "sim/cars/scene_upgrade_button_manager.h"

#include <functional>
#include <string_view>

#include "core/properties/typed_properties.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/widgets/ui_events.h"
#include "services/analytics/zor_analytics.h"
#include "sim/cars/buy_car_panel.h"
#include "sim/cars/car.h"
#include "sim/cars/car_links.h"
#include "tutorial/guide_state_manager.h"
#include "ui/panels/panel_controller.h"
#include "util/ext/event_system_extension.h"
#include "util/timing/zor_timing.h"

namespace tarnbury {
namespace {

constexpr float kRayLength = 2147483648.f;
constexpr std::string_view kMainCameraTag = "MainCamera";

// Cameras with a `target` are passed over. Among the rest the tagged one wins, then the first in
// the list; the result is null when none is left.
Camera* MainCamera(Engine& engine) {
  Camera* first = nullptr;
  for (Camera* camera : engine.Service<Renderer>().cameras()) {
    if (camera->target) continue;
    if (camera->object().CompareTag(kMainCameraTag)) return camera;
    if (!first) first = camera;
  }
  return first;
}

Panel* Open(std::string_view name) {
  PanelController* panels = PanelController::instance();
  return panels ? panels->OpenPanel(name) : nullptr;
}

double GlobalLevel(const char* name) { return DoubleObservableProperty::GetValue(name); }

// The click is logged even when the panel does not open.
void BuildOffer(const char* key) {
  ZorAnalytics::LogEvent("BuildStore_Click", "Click", key);
  if (Panel* expand = Open("ExpandPanel")) {
    if (auto& page = YardTapActions::Get().switchExpandPage) page(*expand, 1);
  }
}

}  // namespace

// The set is built once, on the first call, and everyone shares it by reference. Just the
// buy-panel hook is filled here; the others stay empty until they are assigned.
YardTapActions& YardTapActions::Get() {
  static YardTapActions actions = [] {
    YardTapActions made;
    made.giveCarToBuyPanel = [](Panel& panel, Car& car) {
      auto* dialog = dynamic_cast<BuyCarPanel*>(&panel);
      if (!dialog) return;
      // The dialog keeps these callbacks and may run them after the car is gone, so they hold a
      // `Ref` and look the car up again instead of capturing the reference.
      Ref<Car> held(&car);
      dialog->SetDeal({.carId = car.carId,
                       .buyPrice = car.GetPrice(),
                       .moveIn =
                           [held] {
                             Car* bought = held.TryGet();
                             if (!bought) return false;
                             bought->In();
                             // Success is judged by the result of `In`: without a parking space
                             // assigned, the dialog is told the move failed.
                             return bought->parkingSpace != nullptr;
                           },
                       .moveOut =
                           [held] {
                             if (Car* refused = held.TryGet()) refused->Out();
                           },
                       .follow = &car.object(),
                       .car = held});
    };
    return made;
  }();
  return actions;
}

namespace {
// Where the first finger, or the mouse, points.
Vec2 PointerPosition(const Input& input) {
  const Touch* touch = input.FindTouch(0);
  return touch ? touch->position : input.mousePosition();
}
}  // namespace

// Both limits are inclusive. With the defaults, a finger that moved 3 pixels right still taps,
// while 3 right and 4 down is 5 pixels and does not. The pointer is read from `Input`, not from
// the argument of `Release`, so a direct caller of `Release` has to set up the input as well.
bool SceneUpgradeButtonManager::IsAvaliable() const {
  const Vec2 now = PointerPosition(engine().Service<Input>());
  const Vec2 down{m_MouseDownPos.x, m_MouseDownPos.y};
  return m_AccTime <= triggerTime && glm::length(now - down) <= triggerDistance;
}

// `Release` finds layers by name, so the car layers must have their names before the first tap.
void SceneUpgradeButtonManager::Awake() { NameCarLayers(); }

void SceneUpgradeButtonManager::Update() {
  Input& input = engine().Service<Input>();
  // The mouse's left button is touch 0, so the first finger serves both.
  const Touch* touch = input.FindTouch(0);
  if (!touch) return;
  const Vec2 pointer = touch->position;
  // Frames with the pointer over the interface are skipped, so a tap that ends on a button does
  // not also reach the yard behind it.
  if (EventSystemExtension::IsPointerOverUIObject(engine(), pointer)) return;
  if (touch->phase == TouchPhase::Began) {
    m_MouseDownPos = Vec3{pointer.x, pointer.y, 0};
    m_AccTime = 0;
  }
  // Time is added before the release is handled, so the last frame counts towards the press.
  m_AccTime += static_cast<float>(ZorTiming::DeltaTime());
  if (touch->phase == TouchPhase::Ended) Release(pointer);
}

void SceneUpgradeButtonManager::Release(Vec2 pointer) {
  Camera* camera = MainCamera(engine());
  if (!camera) return;
  const Ray ray = camera->ScreenToWorldRay(pointer);
  Physics& physics = engine().Service<Physics>();
  const GuideStateManager* guide = GuideStateManager::instance();
  if (!guide) return;
  // These flags are read once, before any action runs, so a panel opened by an early test does not
  // change them for the later ones.
  const bool bought = guide->guideHavePassCarBoughtDialog().Value();
  const bool saled = guide->guideHavePassCarSaledDialog().Value();
  const bool hired = guide->guideHavePassHiredAgentDialog().Value();
  const bool tablet = guide->guideHavePassAdTabletFinishDialog().Value();
  const bool final = guide->guideHavePassFinalGuideFinishDialog().Value();
  const bool onHire = guide->OnHireAgentGuide();
  const bool onTablet = guide->OnAdTabletGuide();
  // `g0` opens the basic taps after the first purchase and sale, but shuts them while the hiring
  // or tablet guide runs; `ga` needs all five dialogs passed.
  const bool g0 = bought && saled && !onHire && !onTablet;
  const bool ga = bought && saled && hired && tablet && final;

  // Each test casts its own ray against its one layer; one release may open several things.
  const auto test = [&](bool gate, std::string_view layer, bool needsExpand,
                        const std::function<void(Object&)>& action) {
    if (!gate) return;
    const int number = NameToLayer(layer);
    // A name that no layer carries gives a negative number, which must not reach the mask.
    if (number < 0) return;
    // With a single layer in the mask, an object on another layer never blocks the tap, even when
    // it stands in front.
    const auto hit = physics.Raycast(ray, kRayLength, LayerMask::Of(number));
    if (!hit || !hit->collider) return;
    if (!IsAvaliable()) return;
    if (needsExpand && !canClickExpand) return;
    action(hit->collider->object());
  };
  YardTapActions& actions = YardTapActions::Get();

  test(g0, "TollStation", true, [](Object&) { Open("ExpandPanel"); });
  // `!bought` keeps the entrance car tappable for the very first purchase, before `g0` can hold.
  test(g0 || !bought, "EntranceCar", true, [&actions](Object& hit) {
    Car* car = hit.Get<Car>();
    // The collider may sit on a child object of the car, hence the second search among the
    // parents.
    if (!car) car = hit.GetInParent<Car>();
    if (!car || car->isNotClick) return;
    // When the yard has no space for this class the tap ends here, before the car is taken over.
    if (!CarYard::current || !CarYard::current->HasParkingSpace(car->carType)) return;
    car->TakeOverBuyCar();
    Panel* panel = Open("BuyCarPanel");
    if (panel && actions.giveCarToBuyPanel) actions.giveCarToBuyPanel(*panel, *car);
  });
  test(ga, "GoldCar", true, [&actions](Object&) {
    Open("GoldCarConfirmPanel");
    ZorAnalytics::SendAnalyticsEvent("Ads", "VipCar", "Ask");
    if (actions.stopGoldCarOutTimer) actions.stopGoldCarOutTimer();
  });
  test(ga, "SpecialCar", true, [&actions](Object& hit) {
    Car* car = hit.Get<Car>();
    if (!car) car = hit.GetInParent<Car>();
    Panel* panel = Open("TapToBargainPanel");
    if (panel && car && actions.setupTapToBargain) actions.setupTapToBargain(*panel, car->carId, 5);
    ZorAnalytics::LogEvent("SpecialCarClick", "Click", std::int32_t{1});
    if (actions.stopGoldCarOutTimer) actions.stopGoldCarOutTimer();
  });
  test(ga, "UFO", true, [](Object&) {
    Open("UFOConfirmPanel");
    ZorAnalytics::SendAnalyticsEvent("Ads", "UFO", "Ask");
  });
  test(g0 || (guide->guideHavePassCarSaleStartDialog && !guide->guideHaveGenerateFirstGuest), "Quad", true,
       [&actions](Object& hit) {
         // The panel opens for any tag, but it switches to an area just when the tag is known:
         // "coupe" passes 3.
         Panel* panel = Open("ZonePanel");
         const auto type = CarTypeFromGroundTag(hit.tag());
         if (panel && type && actions.switchZonePanel)
           actions.switchZonePanel(*panel, static_cast<int>(*type));
       });
  // During the hiring guide this is open whatever the other flags say; during the tablet guide it
  // is shut unless the hiring guide runs too.
  test((bought && saled && hired && !onTablet) || onHire, "acquisition", true,
       [](Object&) { Open("AcquisitionPanel"); });
  // The one test that ignores `canClickExpand`, so it still answers while the camera glides.
  test(g0 || final, "CarAndFix", false, [&actions](Object& hit) {
    if (actions.collectBusiness) actions.collectBusiness(hit);
  });
  test((bought && saled && tablet && !onHire) || onTablet || final, "advertising", true,
       [](Object&) { Open("AdvertisingPanel"); });
  // The five building sites form a chain in which each offer needs level 1 of the store before it:
  // wash 1, repair 2, gas 3, cafe 4, hanbao 5. The first has no such condition.
  test(ga, "CafeGC", true, [](Object&) {
    if (GlobalLevel("BuildStore3") >= 1) BuildOffer("BuildStore4");
  });
  test(ga, "HanbaoGC", true, [](Object&) {
    if (GlobalLevel("BuildStore4") >= 1) BuildOffer("BuildStore5");
  });
  test(ga, "REPAIRGC", true, [](Object&) {
    if (GlobalLevel("BuildStore1") >= 1) BuildOffer("BuildStore2");
  });
  test(ga, "WASHGC", true, [](Object&) { BuildOffer("BuildStore1"); });
  test(ga, "GASGC", true, [](Object&) {
    if (GlobalLevel("BuildStore2") >= 1) BuildOffer("BuildStore3");
  });
  test(hired, wharfLayer, true, [](Object&) { Open("WharfPanel"); });
}

}  // namespace tarnbury
