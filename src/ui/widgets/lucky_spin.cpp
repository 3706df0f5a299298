/*
 * Builds a prize wheel from a list of rewards, turns it to a chosen index, and runs lit lamps
 * around a ring. Both the wheel and the ring reuse existing children, copy a template for the rest
 * and remove the surplus, so they can be rebuilt at any count. LuckySpin::Awake creates the
 * spinning property and fills the wheel, and SpinTo relies on both. During a spin a tween shortens
 * the marquee's interval, which Marquee::Update reads every frame.
 */
#include "ui/widgets/lucky_spin.h"

#include <cmath>
#include <string>

#include "engine/motion/tweens.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "ui/widgets/reward_rows.h"
#include "util/ext/hsv_color.h"

namespace tarnbury {
namespace {

// Child i of `parent`, or a new copy of the template there; named i + 1 and shown.
Object* Slot(Engine& engine, Object& parent, Object* model, int i) {
  // Reusing the child already at this position keeps repeated resets from piling up copies. The
  // result is null only when a child is lacking and there is no model to copy.
  Object* child = i < parent.childCount() ? parent.child(i) : nullptr;
  if (!child) {
    if (!model) return nullptr;
    child = &engine.Instantiate(*model, &parent);
  }
  child->SetName(std::to_string(i + 1));
  child->SetActive(true);
  return child;
}

void DestroyBeyond(Object& parent, int count) {
  // Runs from the last child down, so that removing one does not shift the indexes still to be
  // visited.
  for (int i = parent.childCount() - 1; i >= count; --i) {
    Object& extra = *parent.child(i);
    // Detached first, so that childCount drops at once even if the destruction itself comes later;
    // Marquee::Update compares that count each frame.
    extra.SetParent(nullptr);
    Destroy(extra);
  }
}

}  // namespace

bool MarqueeLight::on() const { return onImage && onImage->enabled(); }

void MarqueeLight::SetOn(bool on) {
  if (Image* image = onImage.TryGet()) image->SetEnabled(on);
}

Object& Marquee::container() const {
  Object* set = lightParent.TryGet();
  return set ? *set : object();
}

void Marquee::ResetLights() {
  Object& parent = container();
  Object* model = lightTemplate.TryGet();
  if (!model && parent.childCount() > 0) model = parent.child(0);
  for (int i = 0; i < numOfLights; ++i) {
    Object* light = Slot(engine(), parent, model, i);
    if (!light) break;
    // Spreads the lamps evenly over the circle: with 18 lamps they stand 20 degrees apart, and
    // lamp 3 is at 60.
    light->transform().SetLocalEulerAngles(
        {0, 0, 360.f / static_cast<float>(numOfLights) * static_cast<float>(i)});
    if (auto* lamp = light->Get<MarqueeLight>()) lamp->SetOn(false);
  }
  DestroyBeyond(parent, numOfLights);
  // The list holds raw pointers, so it is rebuilt after the surplus lamps are gone.
  lights_.clear();
  for (Object* child : parent.children()) {
    if (auto* lamp = child->Get<MarqueeLight>()) lights_.push_back(lamp);
  }
  for (LightState& state : lightStates) {
    if (lights_.empty()) break;
    // Wraps any index into the ring, negative ones included: with 18 lamps, -1 becomes 17 and 20
    // becomes 2.
    state.index = ((state.index % static_cast<int>(lights_.size())) + static_cast<int>(lights_.size())) %
                  static_cast<int>(lights_.size());
    lights_[static_cast<std::size_t>(state.index)]->SetOn(true);
  }
}

void Marquee::Update() {
  if (container().childCount() != numOfLights) ResetLights();
  if (lights_.empty()) return;
  const float dt = static_cast<float>(engine().time().deltaTime);
  const int n = static_cast<int>(lights_.size());
  for (LightState& state : lightStates) {
    state.time += dt;
    if (state.time < interval) continue;
    // Keeps the remainder instead of starting from zero, so the pace does not drift: at an
    // interval of 0.5, a time of 0.52 leaves 0.02. A light moves at most one lamp per frame.
    state.time -= interval;
    // Off comes before on, so that a ring of a single lamp stays lit.
    lights_[static_cast<std::size_t>(state.index)]->SetOn(false);
    state.index = (state.index + 1) % n;
    lights_[static_cast<std::size_t>(state.index)]->SetOn(true);
  }
}

void LuckySpin::Awake() {
  spinning_ = MakeProperty<ObservableProperty<bool>>(false);
  ResetItems();
}

void LuckySpin::OnDestroy() {
  turn_.Kill();
  lamps_.Kill();
}

void LuckySpin::ResetItems() {
  const std::vector<ClaimableReward> list = prizes ? prizes() : std::vector<ClaimableReward>{};
  const int n = static_cast<int>(list.size());
  prizeCount_ = n;
  Object* slices = sliceParent.TryGet();
  Object* labels = prizeParent.TryGet();
  if (n > 0) {
    const float a = 360.f / static_cast<float>(n);
    // The hue moves in whole degrees: 7 prizes give 51.43, rounded to 51.
    const int step = static_cast<int>(std::nearbyint(a));
    HSVColor colour(initColor);
    Object* sliceModel = sliceTemplate.TryGet();
    Object* prizeModel = prizeTemplate.TryGet();
    if (slices && !sliceModel && slices->childCount() > 0) sliceModel = slices->child(0);
    if (labels && !prizeModel && labels->childCount() > 0) prizeModel = labels->child(0);
    for (int i = 0; i < n; ++i) {
      int h = colour.h + step;
      if (h > 359) h -= 359;
      if (h < 0) h += 359;
      colour.Set(h, colour.s, colour.v);
      if (slices) {
        if (Object* slice = Slot(engine(), *slices, sliceModel, i)) {
          // Slices start half a step away from their labels' angles. With 8 prizes, slice 0 is at
          // 67.5 and slice 1 at 112.5, and each fills an eighth of the circle, so together they
          // close it.
          slice->transform().SetLocalEulerAngles({0, 0, a * (static_cast<float>(i) - 0.5f) + 90});
          if (auto* image = slice->Get<Image>()) {
            image->SetColor(colour.ToRGB());
            image->SetFillAmount(1.f / static_cast<float>(n));
          }
        }
      }
      if (labels) {
        if (Object* label = Slot(engine(), *labels, prizeModel, i)) {
          label->transform().SetLocalEulerAngles({0, 0, a * static_cast<float>(i)});
          if (auto* row = label->GetInChildren<RewardItem>(true))
            row->Load(list[static_cast<std::size_t>(i)]);
        }
      }
    }
  }
  // Also runs for an empty prize list, and then removes every child.
  if (slices) DestroyBeyond(*slices, n);
  if (labels) DestroyBeyond(*labels, n);
}

void LuckySpin::SpinTo(int index) {
  if (prizeCount_ <= 0 || !spinRoot || spinning_->Value()) return;
  const int circles = engine().random().Range(minSpinCircles, maxSpinCircles + 1);
  // The label of prize i sits at i steps, so turning the root by minus that angle brings it to
  // zero; full circles do not change where it stops. With 8 prizes, index 3 and 5 circles, b is
  // 135 + 1800 = 1935 degrees, which takes 5.375 seconds at a speed of 360.
  const float b = static_cast<float>(index) * 360.f / static_cast<float>(prizeCount_) +
                  static_cast<float>(circles) * 360.f;
  const float duration = spinSpeed > 0 ? b / spinSpeed : 0;
  spinning_->SetValue(true);
  Tweens& tweens = engine().Service<Tweens>();
  if (Marquee* lamps = marquee.TryGet()) {
    lamps_.Kill();
    // Half the duration goes down to 0.05 and the second, reversed loop goes back, so the lamps
    // regain their pace as the wheel stops.
    lamps_ = tweens.To<float>([lamps] { return lamps->interval; },
                              [lamps](const float& v) { lamps->interval = v; }, 0.05f, duration / 2);
    lamps_.SetLoops(2, LoopMode::Yoyo).SetOwner(*lamps);
  }
  Object& root = *spinRoot;
  // From the angle the last spin left, normalised, so that the wheel turns forward by the whole amount.
  const float from = std::fmod(root.transform().localEulerAngles().z, 360.f);
  turn_ = tweens.To<float>([from] { return from; },
                           [&root](const float& z) {
                             root.transform().SetLocalEulerAngles({0, 0, z});
                           },
                           -b, duration);
  turn_.SetEase(Ease::CubicInOut).SetOwner(*this).OnComplete([this, index] {
    // Cleared before the event is raised, so that a listener can start the next spin from its
    // handler.
    spinning_->SetValue(false);
    onSpinComplete.Invoke(index);
  });
}

}  // namespace tarnbury
