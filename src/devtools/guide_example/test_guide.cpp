/*
 * Runs the example tutorial's rules: when it may start, what its panel does and when its steps
 * count as done. The steps keep no state; each reads the outcome from shared managers or from the
 * scene, so the panel and TestTint never call a step directly. OnYes changes the wallet that step
 * 2 reads, and TestTint changes the sprite colour that step 5 reads.
 */
#include "devtools/guide_example/test_guide.h"

#include "engine/physics/collider.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/selectable.h"
#include "shell/data/data_manager.h"
#include "shell/scene_manager.h"
#include "ui/panels/panel_controller.h"
#include "util/ext/nearby_search.h"

namespace tarnbury {

namespace {
// The engine's colour equality: the squared distance of the four channels below this.
constexpr float kColorEpsilon = 9.9999994e-11f;

bool InScene(const char* name) {
  SceneManager* scenes = SceneManager::instance();
  return scenes && scenes->currentScene() == name;
}

}  // namespace

// The scene test comes first, so the base check is not consulted while another scene is current.
bool TestGuide::Check() { return InScene(kTestGuideSceneName) && Guide::Check(); }

void TestGuidePanel::Awake() {
  Panel::Awake();
  if (Button* yes = yesButton.TryGet()) yes->onClick.Subscribe(this, &TestGuidePanel::OnYes);
}

// The amount must match the 100 in TestGuideStep2::IsCompleted: a start of 50 coins completes that
// step at exactly 150.
void TestGuidePanel::OnYes() {
  if (DataManager* wallet = DataManager::instance()) wallet->EarnCoins(100, "SignIn");
  OnClick("Yes");
  Close();
}

bool TestGuideStep1::IsCompleted() {
  PanelController* panels = PanelController::instance();
  return panels && panels->IsPanelOpened(kTestGuidePanelName);
}

bool TestGuideStep2::IsCompleted() {
  DataManager* wallet = DataManager::instance();
  return wallet && wallet->iCoins && wallet->iCoins->Value() == wallet->initICoins + 100;
}

bool TestGuideStep3::IsCompleted() { return InScene(kTestGuideSecondSceneName); }

// This already holds before the player leaves, so it means a return only once step 3 has been
// passed.
bool TestGuideStep4::IsCompleted() { return InScene(kTestGuideSceneName); }

bool TestGuideStep5::IsCompleted() {
  const SpriteRenderer* sprite = engine().FindByType<SpriteRenderer>();
  if (!sprite) return false;
  const Color c = sprite->color;
  // TestTint writes exact ones, giving 0. A single channel at 0.999 gives 0.000001, still far
  // above the limit.
  const float distance =
      (c.r - 1) * (c.r - 1) + (c.g - 1) * (c.g - 1) + (c.b - 1) * (c.b - 1) + (c.a - 1) * (c.a - 1);
  return distance < kColorEpsilon;
}

void TestTint::Update() {
  const Input& input = engine().Service<Input>();
  const Touch* press = input.FindTouch(0);
  // Only the frame in which the press begins counts; holding or dragging onto the sprite later
  // does nothing.
  if (!press || press->phase != TouchPhase::Began) return;
  SpriteRenderer* sprite = object().Get<SpriteRenderer>();
  // The press moved the pointer there: the test at the pointer is the test at the press.
  if (!sprite || !NearbySearch::HitTest(object())) return;
  sprite->color = Color{1, 1, 1, 1};
}

}  // namespace tarnbury
