// The coin-boost panel's template and the scene that opens it, with its stored state on show.
#include <fmt/format.h>

#include <string>

#include "content/kit/kit.h"
#include "core/properties/typed_properties.h"
#include "devtools/coin_increase/coin_increase.h"
#include "devtools/demos/demo_registry.h"
#include "devtools/imgui/dev_gui.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "services/ads/zor_ads.h"
#include "ui/panels/panel_controller.h"
#include "ui/widgets/countdown.h"

namespace tarnbury::CustomUI::CoinIncrease {
namespace {

// The template, the dialog's root and the OpenPanel call share this name; with a different one the
// scene's button would not find the panel.
constexpr const char* kPanelName = "CoinIncreaseUIPanel";

Object& Placed(Object& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
  Object& child = AddUiChild(parent, std::move(name));
  RectOf(child).Place(anchor, position, size);
  return child;
}

// The label starts blank; CoinIncreaseButton::Setup fills it once a tier is on offer.
Text& Line(Object& parent, std::string name, Vec2 position, Vec2 size, float fontSize) {
  kit::LabelStyle style;
  style.size = fontSize;
  return kit::Label(Placed(parent, std::move(name), {0.5f, 0.5f}, position, size), "Text", "", style);
}

// Wires the inner widgets by hand but leaves m_IncreaseBtn and m_Countdown unset: the panel's
// Awake finds those two among its children. CoinIncreaseButton has no such search, so without
// m_clickBtn taps would go unheard.
Object& BuildCoinIncreasePanel(Builder& b) {
  auto [root, body, close] = kit::Dialog(b, kPanelName, "Coin boost", {860, 820}, kit::kGold);
  auto& panel = root.Add<CoinIncreaseUIPanel>();
  // Duration in seconds, rate, seconds until the next offer. The first reads X2 for 10 min and
  // brings up the second after 300 seconds, halfway through; the last offers itself again after
  // 900.
  panel.infoList = {{600, 2, 300}, {1200, 3, 600}, {1800, 4, 900}};
  close.onClick.Subscribe(&panel, [&panel] { panel.Close(); });

  // The offer: the rate and minutes of the tier over a button that plays a video.
  Object& offer = Placed(body, "IncreaseButton", {0.5f, 0.5f}, {0, 90}, {760, 440});
  auto& button = offer.Add<CoinIncreaseButton>();
  button.m_RateText = Line(offer, "Rate", {0, 150}, {700, 110}, 96);
  button.m_Description = Line(offer, "Description", {0, 50}, {700, 70}, 44);
  Button& watch = kit::TextButton(offer, "Watch", {420, 140}, "Watch", {.face = kit::kBuy});
  RectOf(watch.object()).Place({0.5f, 0.5f}, {0, -120}, {420, 140});
  button.m_clickBtn = watch;
  Object& adIcon = Placed(kit::FaceOf(watch), "AdIcon", {0, 0.5f}, {60, 0}, {80, 80});
  button.m_AdIconImg = kit::Picture(adIcon, "Icon", "advert");
  Object& freeIcon = Placed(offer, "FreeIcon", {0.5f, 0.5f}, {-300, 150}, {110, 110});
  button.m_FreeImg = kit::Picture(freeIcon, "Icon", "coin");

  // The running boost's seconds.
  Object& running = Placed(body, "Countdown", {0.5f, 0}, {0, 80}, {760, 110});
  auto& countdown = running.Add<CoinIncreaseCountdown>();
  Object& clock = Placed(running, "Time", {0.5f, 0.5f}, {0, 0}, {760, 110});
  kit::LabelStyle style;
  style.size = 64;
  style.color = kit::kInk;
  Text& seconds = kit::Label(clock, "Text", "", style);
  auto& timer = seconds.object().Add<CountdownTime>();
  // The clock waits for CoinIncreaseCountdown::Setup, which sets the tier's length and launches
  // it.
  timer.launchOnAwake = false;
  // The longest tier is 1800 seconds, or 30 minutes, so hours are not needed.
  timer.showHours = false;
  countdown.m_CountdownTime = timer;
  return root;
}

// Reads the properties by key, so it needs no open panel; the first key must equal the panel's
// observeKey. Only Save writes the tier and the seconds, so they stand still while the clock runs.
// Tiers count from 0.
std::string StoredState() {
  return fmt::format("Boost running: {}; stored tier {}, {} s left",
                     BoolObservableProperty::GetValue("CoinIncreaseActive") ? "yes" : "no",
                     IntObservableProperty::GetValue("CoinIncreaseIndex"),
                     IntObservableProperty::GetValue("CoinIncreaseTimeRemaining"));
}

void BuildCoinIncreaseScene(Scene& scene, Builder&) {
  // Ads may already be set up when the scene is built, so this is done only if needed.
  if (!ZorAds::initialized()) ZorAds::Initialize();
  DevGui& gui = MakeDevGuiCanvas(scene, Color::Hex(0xBFE9F7));
  // The panels hang from the canvas that holds the developer window, beside it rather than inside
  // it.
  Object& canvas = *gui.object().parent();
  Object& adapter = AddUiChild(canvas, "UIAdapter");
  RectOf(adapter).Stretch();
  Object& safeArea = AddUiChild(adapter, "SafeArea");
  RectOf(safeArea).Stretch();
  safeArea.Add<PanelController>();
  gui.AddWindow([](DevGui& ui) {
    ui.Label("Coin boost by rewarded videos");
    ui.Label(StoredState());
    if (ui.Button("Open the coin boost panel")) {
      if (PanelController* panels = PanelController::instance()) panels->OpenPanel(kPanelName);
    }
  });
}

}  // namespace

TARNBURY_TEMPLATE(kPanelName, BuildCoinIncreasePanel);
TARNBURY_DEMO_SCENE("CoinIncreaseDemo", "The early coin boost panel: tiers offered by rewarded videos",
                    BuildCoinIncreaseScene);

}  // namespace tarnbury::CustomUI::CoinIncrease
