/*
 * Runs four tween demos behind one set of controls, and a frame rate label. BaseDemoGUI::Start
 * calls the demo's own MakeTween and then adds a window whose buttons act on whatever that left in
 * `tween`. Two demos play a single tween on one cube; the chain and the flow gather a tween per
 * cube, or two, into a collection and store that, so the same buttons drive the whole group.
 * FPSHUD is independent of them and writes to the text component on its own object.
 */
#include "devtools/demo_scenes/tween_demos.h"

#include <fmt/format.h>

#include "devtools/imgui/dev_gui.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/text.h"
#include "util/tweening/path_tweens.h"
#include "util/tweening/spline.h"
#include "util/tweening/tween_collection.h"
#include "util/tweening/tween_config.h"
#include "util/tweening/tween_manager.h"
#include "util/tweening/tween_target.h"
#include "util/tweening/zor_tween.h"

namespace tarnbury {

namespace {
// There is no default case, so a compiler can warn when a new state is not handled. Destroyed
// leaves the switch and falls to the last return, which also covers a value outside the enum.
const char* StateName(const ZorTweenBase& tween) {
  switch (tween.state()) {
    case ZorTweenBase::State::Running:
      return "running";
    case ZorTweenBase::State::Paused:
      return "paused";
    case ZorTweenBase::State::Completed:
      return "completed";
    case ZorTweenBase::State::Destroyed:
      break;
  }
  return "destroyed";
}

// The configuration the chain and the flow play on every cube.
ZorTweenConfig CubeDance() {
  ZorTweenConfig config;
  config.SetEaseType(Ease::QuadIn)
      .MaterialColor(Color{1, 0, 1, 1})
      .Position({2, 8, 0}, true)
      .Rotation({0, 360, 0})
      .SetLoops(2, ZorLoopType::PingPong);
  return config;
}
}  // namespace

void BaseDemoGUI::Start() {
  // Comes before the lookup of the gui, so the tween is made even in a scene without one.
  MakeTween();
  DevGui* gui = engine().FindByType<DevGui>();
  if (!gui) return;
  Ref<BaseDemoGUI> self(*this);
  gui->AddWindow([self](DevGui& ui) {
    BaseDemoGUI* demo = self.TryGet();
    // `tween` stays empty when MakeTween returned early for want of a cube; the window then draws
    // nothing.
    if (!demo || !demo->tween) return;
    ZorTweenBase& tween = *demo->tween;
    ui.Label(
        fmt::format("{}: {}, {:.2f} s", demo->object().name(), StateName(tween), tween.totalElapsedTime()));
    ui.BeginRow(5);
    if (ui.Button("Play")) tween.Play();
    if (ui.Button("Pause")) tween.Pause();
    if (ui.Button("Reverse")) tween.Reverse();
    if (ui.Button("Restart")) tween.Restart();
    if (ui.Button("Complete")) tween.Complete();
    ui.EndRow();
    // The slider edits the demo's own copy, which reaches the tween only when the slider reports a
    // change.
    if (ui.Slider("Time scale", demo->tweenTimeScale, 0, 3)) tween.timeScale = demo->tweenTimeScale;
  });
}

void PathTweenGUI::MakeTween() {
  if (!cube) return;
  // The path begins at {0, 1, 1}, where the scene places the cube.
  auto path = std::make_shared<ZorSpline>(std::vector<Vec3>{{0, 1, 1}, {4, 5, 6}}, true);
  ZorTweenConfig config;
  config.PositionPath(path, true, ZorLookAtType::TargetTransform, optionalLookTarget)
      .SetLoops(-1, ZorLoopType::PingPong);
  tween = ZorTweenManager::To(TweenTarget::OfTransform(*cube), 4, config);
}

void SimpleTween::MakeTween() {
  if (!cube) return;
  ZorTweenConfig config;
  config.Position({9, 4, 0}).MaterialColor(Color{0, 1, 0, 1}).SetLoops(-1, ZorLoopType::PingPong);
  // Targets the object, since this configuration changes the material as well as the position; the
  // path demo animates the transform alone.
  tween = ZorTweenManager::To(TweenTarget::OfObject(*cube), 4, config);
}

void TweenChainGUI::MakeTween() {
  ZorTweenCollectionConfig loops;
  loops.SetLoops(2).OnComplete([](ZorTweenBase&) { LogInfo("chain complete"); });
  auto chain = ZorTweenChain::Make(loops);
  for (const Ref<Object>& cube : cubes) {
    // Cubes that no longer exist are skipped, and the next one takes their turn in the chain.
    if (Object* held = cube.TryGet()) {
      ZorTweenConfig dance = CubeDance();
      chain->Append(ZorTweenManager::To(TweenTarget::OfObject(*held), 0.5f, dance));
    }
  }
  chain->Play();
  tween = chain;
}

void TweenFlowGUI::MakeTween() {
  ZorTweenCollectionConfig loops;
  loops.SetLoops(2).OnComplete([](ZorTweenBase&) { LogInfo("flow complete"); });
  auto flow = ZorTweenFlow::Make(loops);
  for (std::size_t i = 0; i < cubes.size(); ++i) {
    Object* held = cubes[i].TryGet();
    if (!held) continue;
    // Cube 0 starts its two tweens at 0 and 1, cube 1 at 1.25 and 2.25, cube 2 at 2.5 and 3.5. The
    // time comes from the index, so a missing cube leaves its stretch empty instead of moving the
    // others forward.
    const float start = 1.25f * static_cast<float>(i);
    ZorTweenConfig first = CubeDance();
    flow->Insert(start, ZorTweenManager::To(TweenTarget::OfObject(*held), 0.5f, first));
    ZorTweenConfig second = CubeDance();
    flow->Insert(start + 1, ZorTweenManager::To(TweenTarget::OfObject(*held), 0.5f, second));
  }
  flow->Play();
  tween = flow;
}

void FPSHUD::Start() {
  // The desktop paces frames by the display, so there is no target frame rate to ask for here.
  Text* text = object().Get<Text>();
  if (!text) {
    LogError("FPSHUD needs a text component");
    // Without a text there is nothing to write to, so the component switches itself off after
    // logging once.
    SetEnabled(false);
    return;
  }
  text_ = *text;
  timeleft = updateInterval;
}

void FPSHUD::Update() {
  Text* text = text_.TryGet();
  if (!text) return;
  // Unscaled, so the display interval keeps real time when the game's time is slowed or sped up.
  const auto step = static_cast<float>(engine().time().unscaledDeltaTime);
  timeleft -= step;
  // A step of 0 would divide by zero; such a frame adds nothing to the sum but is still counted.
  if (step > 0) accum += static_cast<float>(engine().time().timeScale) / step;
  ++frames;
  if (timeleft > 0) return;
  // The mean of the single frames' rates, not frames over elapsed time: at time scale 1, steps of
  // 0.01 and 0.03 s give (100 + 33.3) / 2 = 66.7. `frames` is at least 1 here.
  const float rate = accum / static_cast<float>(frames);
  text->SetText(fmt::format("{:.2f} FPS", rate));
  // This branch leaves `timeleft` at or below zero, so the label is rewritten on every update
  // until the average is back at 20 or more.
  if (rate < 20) {
    // The counters keep running, so the average covers everything since the last good reading.
    text->SetColor(Color{1, 0.92156863f, 0.015686275f, 1});
    return;
  }
  text->SetColor(Color{0, 1, 0, 1});
  timeleft = updateInterval;
  accum = 0;
  frames = 0;
}

}  // namespace tarnbury
