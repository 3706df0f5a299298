/*
 * Holds one car model in a container, shows it through a UiModel and keeps it turning. Awake finds
 * the view and the animator and starts hidden; Display swaps the model and starts the spin. From
 * then on Update passes the rotation back and forth: a press stops the tween, a drag turns the
 * container directly, and the release starts a new tween. Spin kills the previous tween first, so
 * two never turn the container at once.
 */
#include "areas/display_stage.h"

#include "areas/zone_panel.h"
#include "engine/motion/animator.h"
#include "engine/motion/tweens.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/timers.h"
#include "engine/widgets/ui_model.h"
#include "sim/cars/car.h"
#include "sim/scene/yard_scenery.h"
#include "ui/behaviours/primary_pointer.h"

namespace tarnbury {
namespace {

// The spin begins this long after the appearance.
constexpr double kSpinAfterShow = 1;
constexpr float kStartTurn = 180;
// A shorter axis means the finger has hardly moved; normalising it would divide by almost zero.
constexpr float kSmallestAxis = 0.00001f;

void SetLayerRecursively(Object& object, int layer) {
  object.SetLayer(layer);
  for (Object* child : object.children()) SetLayerRecursively(*child, layer);
}

}  // namespace

void DisplayStage::Awake() {
  if (UiModel* view = object().GetInChildren<UiModel>(true)) m_Camera = *view;
  if (Animator* animator = object().GetInChildren<Animator>(true)) m_Animator = *animator;
  if (!container) {
    Object& made = engine().CreateObject("DisplayStageContainer");
    made.transform().SetPosition(kStand);
    container = made;
    // Remembered for OnDestroy, which destroys only a container made here.
    ownsContainer_ = true;
  }
  if (UiModel* view = m_Camera.TryGet()) view->model = container;
  Enable(false);
}

void DisplayStage::Enable(bool enable) {
  m_Active = enable;
  if (Object* holder = container.TryGet()) holder->SetActive(enable);
  if (UiModel* view = m_Camera.TryGet()) view->SetEnabled(enable);
}

void DisplayStage::Display(const std::string& path, int /*carId*/) {
  // Every model ships with the game: one that is not there shows nothing and changes nothing.
  if (path.empty() || !engine().LoadTemplate(path)) return;
  Object* holder = container.TryGet();
  if (!holder) return;
  Enable(true);
  // Destroyed at once, so that the old model is gone before the new one is made in the same
  // container.
  if (Object* shown = m_CurObj.TryGet()) DestroyImmediate(*shown);
  m_CurObj.Reset();
  Object* made = engine().Instantiate(path, holder);
  if (!made) return;
  // The model is only on show, so its Car behaviour is switched off.
  if (Car* car = made->Get<Car>()) car->SetEnabled(false);
  if (CarShakeAnim* shake = made->GetInChildren<CarShakeAnim>(true)) shake->carShakeState = 0;
  made->transform().SetLocal(Vec3{0}, kNoRotation);
  SetLayerRecursively(*made, kPanelModelLayer);
  m_CurObj = *made;
  StopSpin();
  holder->transform().SetLocalRotation(Euler(0, kStartTurn, 0));
  Spin(true);
}

void DisplayStage::Spin(bool play) {
  StopSpin();
  Object* holder = container.TryGet();
  if (!holder) return;
  // 720 degrees in 60 seconds is 12 degrees a second. Linear easing keeps that speed even, and
  // incremental loops carry on from the last turn instead of jumping back.
  m_SpinTweener = engine()
                      .Service<Tweens>()
                      .RotateBy(*holder, {0, kSpinDegrees, 0}, kSpinSeconds)
                      .SetEase(Ease::Linear)
                      .SetLoops(kInfiniteLoops, LoopMode::Incremental)
                      .SetOwner(*this);
  if (!play) m_SpinTweener.Pause();
}

void DisplayStage::StopSpin() { m_SpinTweener.Kill(); }

void DisplayStage::PlayAnimate(float delay) {
  const auto show = [this] {
    if (Animator* animator = m_Animator.TryGet()) animator->SetBool(Show, true);
    engine().timers().After(this, kSpinAfterShow, [this] { Spin(true); });
  };
  if (delay > 0) {
    engine().timers().After(this, delay, show);
  } else {
    show();
  }
}

void DisplayStage::Update() {
  if (!m_Active) return;
  const PrimaryPointer pointer = PrimaryPointer::Of(engine());
  if (pointer.pressed) {
    // The press becomes the reference point; otherwise the first drag step would be measured from
    // where an earlier drag ended.
    m_PreviousPos = pointer.position;
    StopSpin();
  }
  if (pointer.held) {
    m_Offset = pointer.position - m_PreviousPos;
    // With both locks set, lockY wins and sideways drags still turn the model.
    if (lockY) {
      m_Offset.y = 0;
    } else if (lockX) {
      m_Offset.x = 0;
    }
    m_PreviousPos = pointer.position;
    // The axis lies at right angles to the drag: a drag of (10, 0) gives (0, -10, 0), a turn about
    // the vertical.
    const Vec3 axis = glm::cross(Vec3{m_Offset, 0}, Vec3{0, 0, 1});
    Object* holder = container.TryGet();
    if (holder && glm::length(axis) > kSmallestAxis) {
      // A step of 30 pixels at speed 2 in a frame of 1/60 second turns 30 * 2 / 60 = 1 degree.
      const float degrees = glm::length(m_Offset) * dragSpeed * static_cast<float>(engine().time().deltaTime);
      holder->transform().SetRotation(glm::angleAxis(glm::radians(degrees), glm::normalize(axis)) *
                                      holder->transform().rotation());
    }
  }
  if (pointer.released) Spin(true);
}

void DisplayStage::OnDestroy() {
  if (!ownsContainer_) return;
  if (Object* holder = container.TryGet()) Destroy(*holder);
}

}  // namespace tarnbury
