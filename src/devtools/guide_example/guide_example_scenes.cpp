// The example tutorial's two scenes, its panel and its template: the first scene holds the panel's opener,
// the way to the second scene and the sprite to tint; the second holds the way back.
#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "content/kit/kit.h"
#include "content/managers/shell_managers.h"
#include "content/tutorial/guide_hint_templates.h"
#include "core/store/zor_prefs.h"
#include "devtools/demos/demo_registry.h"
#include "devtools/guide_example/test_guide.h"
#include "devtools/imgui/dev_gui.h"
#include "engine/physics/collider.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "shell/data/data_manager.h"
#include "shell/game_manager.h"
#include "shell/scene_manager.h"
#include "shell/start_up_links.h"
#include "sim/scene/camera_mover_and_zoomer.h"
#include "tutorial/guide_hints.h"
#include "ui/panels/panel_controller.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

constexpr const char* kGuideManagerTemplate = "TestGuideManager";

const char* const kStepHints[] = {
    "Step 1 of 5: open the test panel",
    "Step 2 of 5: press Yes on the panel",
    "Step 3 of 5: go to the second scene",
    "Step 4 of 5: come back to the first scene",
    "Step 5 of 5: tap the blue square to tint it white",
};

// What each step lights up.
constexpr const char* kOpenButton = "Canvas/DevGui/Controls/Open the test panel";
constexpr const char* kYesButton = "Canvas/UIAdapter/SafeArea/TestGuidePanel/Window/Body/Yes";
constexpr const char* kAwayButton = "Canvas/DevGui/Controls/Go to the second scene";
constexpr const char* kBackButton = "Canvas/DevGui/Controls/Back to the first scene";
constexpr const char* kSquare = "TintSquare";

// The hint of step `index`: the guide's pointing hand on the step's target, under a card that says what to
// do. The example speaks plain English, as the rest of the developer scenes do.
std::string HintName(int index) { return fmt::format("TestGuideStep{}Hint", index + 1); }

Object& BuildHint(Builder& b, int index) {
  GuideUiTargetHint& pointer = guide_content::Pointer(b, HintName(index), "");
  Object& root = pointer.object();
  Object& caption = AddUiChild(root, "Caption");
  RectOf(caption).Place({0.5f, 1}, {0, -1450}, {880, 130});
  Image& card = caption.Add<Image>();
  card.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  card.SetType(Image::Type::Sliced);
  card.SetColor(kit::kWhite);
  card.raycastTarget = false;
  Object& host = AddUiChild(caption, "Host");
  RectOf(host).Place({0, 0.5f}, {75, 8}, {120, 150});
  kit::Picture(host, "Face", "guide_host").raycastTarget = false;
  Object& words = AddUiChild(caption, "Words");
  RectOf(words).Stretch({150, 10}, {30, 10});
  kit::LabelStyle style;
  style.size = 38;
  style.alignment = Alignment::MiddleLeft;
  Text& text = kit::Label(words, "Text", kStepHints[index], style);
  text.SetWrap(true);
  text.raycastTarget = false;
  pointer.caption = caption;
  return root;
}

template <class S>
void Step(Object& guide, int index, std::string target) {
  S& step = guide.AddChild(fmt::format("TestGuideStep{}", index + 1)).Add<S>();
  step.targetPaths = {std::move(target)};
  step.hintPrefabPath = HintName(index);
}

Object& BuildTestGuide(Builder& b) {
  Object& root = b.Root(kTestGuideSceneName);
  root.Add<TestGuide>();
  Step<TestGuideStep1>(root, 0, kOpenButton);
  Step<TestGuideStep2>(root, 1, kYesButton);
  Step<TestGuideStep3>(root, 2, kAwayButton);
  Step<TestGuideStep4>(root, 3, kBackButton);
  Step<TestGuideStep5>(root, 4, kSquare);
  return root;
}

// The game's guide manager with the example as its only tutorial.
Object& BuildTestGuideManager(Builder& b) {
  Object& root = b.Root("GuideManager");
  root.Add<GuideManager>().guidePaths = {kTestGuideSceneName};
  return root;
}

Object& BuildTestGuidePanel(Builder& b) {
  auto [root, body, close] = kit::Dialog(b, kTestGuidePanelName, "Test guide", {820, 520});
  auto& panel = root.Add<TestGuidePanel>();
  close.onClick.Subscribe(&panel, [&panel] { panel.Close(); });
  kit::LabelStyle style;
  style.size = 42;
  Object& line = AddUiChild(body, "Text");
  RectOf(line).Place({0.5f, 1}, {0, -110}, {720, 120});
  kit::Label(line, "Label", "Press Yes for 100 coins", style);
  Button& yes = kit::TextButton(body, "Yes", {320, 140}, "Yes");
  RectOf(yes.object()).Place({0.5f, 0}, {0, 90}, {320, 140});
  panel.yesButton = yes;
  return root;
}

// The game's managers, with the example's guide manager in place of the game's own.
void AddManagers(Scene& scene) {
  GameManager& manager = AddGameManager(scene.CreateObject("GameManager"));
  std::replace(manager.managers.begin(), manager.managers.end(), std::string("GuideManager"),
               std::string(kGuideManagerTemplate));
}

// Canvas/UIAdapter/SafeArea holds the panels above the controls, as on the game's pages.
DevGui& Stage(Scene& scene) {
  ConnectStartUpLinks(GameManager::launch().debug);
  DevGui& gui = MakeDevGuiCanvas(scene, Color::Hex(0xBFE9F7, 0));
  Object& canvas = *gui.object().parent();
  Object& adapter = AddUiChild(canvas, "UIAdapter");
  RectOf(adapter).Stretch();
  Object& safeArea = AddUiChild(adapter, "SafeArea");
  RectOf(safeArea).Stretch();
  safeArea.Add<PanelController>();
  return gui;
}

std::string Progress() {
  GuideManager* guides = GuideManager::instance();
  Guide* running = guides ? guides->runningGuide() : nullptr;
  if (running) {
    const int index = std::clamp(running->stepIndex, 0, 4);
    return kStepHints[index];
  }
  if (ZorPrefs::GetBool(kTestGuideSceneName, false, true)) return "The example guide is finished";
  return "The example guide waits for its scene";
}

std::string Coins() {
  DataManager* wallet = DataManager::instance();
  return wallet && wallet->iCoins ? fmt::format("Coins: {}", wallet->iCoins->Value()) : "Coins: -";
}

// A flat square the example's last step tints: a white picture under a coloured tint.
std::shared_ptr<Texture> SquarePicture() {
  constexpr int kSide = 16;
  Bitmap square(kSide, kSide);
  std::fill(square.rgba.begin(), square.rgba.end(), std::uint8_t{255});
  return Texture::FromImage(square);
}

void BuildFirstScene(Scene& scene, Builder&) {
  DevGui& gui = Stage(scene);
  gui.AddWindow([](DevGui& ui) {
    ui.Label("Guide framework example");
    ui.Label(Progress());
    ui.Label(Coins());
    ui.BeginRow(2);
    if (ui.Button("Open the test panel")) {
      if (PanelController* panels = PanelController::instance()) panels->OpenPanel(kTestGuidePanelName);
    }
    if (ui.Button("Go to the second scene")) {
      if (SceneManager* scenes = SceneManager::instance()) scenes->LoadScene(kTestGuideSecondSceneName);
    }
    ui.EndRow();
  });

  Object& rig = scene.CreateObject("CameraRig");
  Camera& camera = AddLotCamera(rig, 6);
  camera.object().SetTag("MainCamera");
  // The tutorial canvas frames what it lights up in the world through the lot's camera mover. This one takes
  // no drags, and a wheel leaves the view as it is.
  auto& mover = rig.Add<CameraMoverAndZoomer>();
  mover.cam = camera;
  mover.cameraSizeMin = mover.cameraSizeMax = mover.cameraSizeMinScaling = camera.projection.size;
  Object& square = scene.CreateObject("TintSquare");
  auto& sprite = square.Add<SpriteRenderer>();
  if (SDL_GL_GetCurrentContext() != nullptr) sprite.texture = SquarePicture();
  sprite.size = {4, 4};
  sprite.color = Color::Hex(0x3D9BF0);
  // The picture faces the camera; its box, upright and thin, is sized to cover the same spot on the screen
  // through the pitched camera, so that the light round it fits the picture.
  square.Add<BoxCollider>().SetSize({4.55f, 3.45f, 0.1f});
  square.Add<TestTint>();
  AddManagers(scene);
}

void BuildSecondScene(Scene& scene, Builder&) {
  DevGui& gui = Stage(scene);
  scene.CreateObject("Marker").Add<TestGuideScene>();
  gui.AddWindow([](DevGui& ui) {
    ui.Label("The example's second scene");
    ui.Label(Progress());
    if (ui.Button("Back to the first scene")) {
      if (SceneManager* scenes = SceneManager::instance()) scenes->LoadScene(kTestGuideSceneName);
    }
  });
  AddManagers(scene);
}

}  // namespace

TARNBURY_TEMPLATE(kTestGuideSceneName, BuildTestGuide);
TARNBURY_TEMPLATE("TestGuideStep1Hint", [](Builder& b) -> Object& { return BuildHint(b, 0); });
TARNBURY_TEMPLATE("TestGuideStep2Hint", [](Builder& b) -> Object& { return BuildHint(b, 1); });
TARNBURY_TEMPLATE("TestGuideStep3Hint", [](Builder& b) -> Object& { return BuildHint(b, 2); });
TARNBURY_TEMPLATE("TestGuideStep4Hint", [](Builder& b) -> Object& { return BuildHint(b, 3); });
TARNBURY_TEMPLATE("TestGuideStep5Hint", [](Builder& b) -> Object& { return BuildHint(b, 4); });
TARNBURY_TEMPLATE(kGuideManagerTemplate, BuildTestGuideManager);
TARNBURY_TEMPLATE(kTestGuidePanelName, BuildTestGuidePanel);
TARNBURY_DEMO_SCENE(kTestGuideSceneName, "The five-step example tutorial, first scene", BuildFirstScene);
TARNBURY_DEMO_SCENE(kTestGuideSecondSceneName, "The example tutorial's second scene", BuildSecondScene);

}  // namespace tarnbury
