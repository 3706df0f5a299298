#include "areas/display_stage.h"

#include "areas/zone_panel.h"
#include "engine/motion/tweens.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/ui_model.h"
#include "sim/cars/car.h"
#include "sim/scene/yard_scenery.h"

namespace tarnbury {
namespace {

// Far below the lot, out of the lot camera's sight; the panel frames the model wherever it stands.
constexpr Vec3 kStand{40, -1000, 0};

void SetLayerRecursively(Object& object, int layer) {
  object.SetLayer(layer);
  for (Object* child : object.children()) SetLayerRecursively(*child, layer);
}

}  // namespace

void DisplayStage::Display(const std::string& path, int /*carId*/) {
  if (Object* shown = model.TryGet()) Destroy(*shown);
  model.Reset();
  object().SetActive(true);
  if (path.empty() || !engine().LoadTemplate(path)) return;
  // A root object of its own, so that the panel's layout never moves or scales it.
  Object* made = engine().Instantiate(path, nullptr);
  if (!made) return;
  if (Car* car = made->Get<Car>()) car->SetEnabled(false);
  if (CarShakeAnim* shake = made->GetInChildren<CarShakeAnim>(true)) shake->carShakeState = 0;
  made->transform().SetPosition(kStand);
  made->transform().SetRotation(Euler(0, 150, 0));
  SetLayerRecursively(*made, kPanelModelLayer);
  model = *made;
  if (UiModel* picture = view.TryGet()) picture->model = *made;
}

void DisplayStage::PlayAnimate(float delay) {
  Object* target = view ? &view->object() : &object();
  target->transform().SetLocalScale(Vec3{0.6f});
  engine()
      .Service<Tweens>()
      .Scale(*target, 1.f, kShowSeconds)
      .SetDelay(delay)
      .SetEase(Ease::BackOut)
      .SetOwner(*this);
}

void DisplayStage::Update() {
  if (Object* shown = model.TryGet())
    shown->transform().Rotate({0, spinSpeed * static_cast<float>(engine().time().deltaTime), 0});
}

void DisplayStage::OnDestroy() {
  if (Object* shown = model.TryGet()) Destroy(*shown);
}

}  // namespace tarnbury
