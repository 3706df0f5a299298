/*
 * Packs the fields of each component tween into a flat list of alternating setting names and
 * values and hands it, with the matching HashTween operation, to Run. The list is built anew in
 * PlayNow, so changed fields count from the next play. The shake also keeps its rest value in
 * `origin`, which PlayNow records and Reset writes back, and the fill tween passes each reported
 * value on to an image.
 */
#include "util/tween/component_tweens.h"

#include "engine/base/log.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"

namespace tarnbury {
namespace {

// Both lists must hold whole name and value pairs, since TweenArgs::Hash refuses an odd count. A
// name in both ends with the value from `then`, because Set overwrites.
std::vector<TweenArg> With(std::vector<TweenArg> first, std::vector<TweenArg> then) {
  for (TweenArg& arg : then) first.push_back(std::move(arg));
  return first;
}

TweenArg Key(const char* name) { return std::string(name); }
// A TweenArg has no Space alternative, so the space travels as an int and is read back as one.
int SpaceOf(bool local) { return static_cast<int>(local ? Space::Self : Space::World); }

}  // namespace

void TweenColor::PlayNow() {
  Run(&HashTween::ColorTo,
      With({Key("color"), color}, With(Timing(), {Key("includechildren"), includeChildren})));
}

void TweenFade::PlayNow() {
  Run(&HashTween::FadeTo,
      With({Key("alpha"), alpha}, With(Timing(), {Key("includechildren"), includeChildren})));
}

void TweenMove::PlayNow() {
  std::vector<TweenArg> settings;
  Operation operation;
  if (offsetMode) {
    // MoveBy turns the amount but does not scale it, so that happens here: 2 along x at a world
    // scale of 3 becomes 6.
    const Vec3 amount = useLossyScale ? position * transform().lossyScale() : position;
    settings = With({Key("amount"), amount}, With(Timing(), {Key("space"), SpaceOf(localSpace)}));
    operation = &HashTween::MoveBy;
  } else {
    // MoveTo reads a bool "islocal" where MoveBy reads a "space" number, so the two branches need
    // different keys.
    settings = With({Key("position"), position}, With(Timing(), {Key("islocal"), localSpace}));
    operation = &HashTween::MoveTo;
  }
  if (lookTarget) {
    settings = With(std::move(settings), {Key("looktarget"), lookTarget});
    if (lookTime > 0) settings = With(std::move(settings), {Key("looktime"), lookTime});
  }
  Run(operation, std::move(settings));
}

void TweenMoveUI::PlayNow() {
  Run(offsetMode ? &HashTween::MoveUIBy : &HashTween::MoveUITo,
      With({Key(offsetMode ? "amount" : "position"), position}, Timing()));
}

void TweenRotate::PlayNow() {
  Run(&HashTween::RotateAdd, With({Key("amount"), rotation}, With(Timing(), {Key("islocal"), localSpace})));
}

void TweenScale::PlayNow() { Run(&HashTween::ScaleTo, With({Key("scale"), scale}, Timing())); }

Vec3 TweenShake::Current() const {
  const Transform& t = transform();
  switch (shakeType) {
    case ShakeType::Position:
      return localSpace ? t.localPosition() : t.position();
    case ShakeType::Rotation:
      return localSpace ? t.localEulerAngles() : t.eulerAngles();
    default:
      return t.localScale();
  }
}

void TweenShake::PlayNow() {
  if (shakeType != ShakeType::Position && shakeType != ShakeType::Rotation && shakeType != ShakeType::Scale)
    return;
  // Mid-shake the value is off its rest: keep the first origin and settle back on it before shaking anew.
  if (hasOrigin_ && HashTween::Count(object(), Type()) > 0) {
    Reset();
  } else {
    origin = Current();
    hasOrigin_ = true;
  }
  const std::vector<TweenArg> amountSetting{Key("amount"), amount};
  switch (shakeType) {
    case ShakeType::Position:
      Run(&HashTween::ShakePosition, With(amountSetting, With(Timing(false), {Key("islocal"), localSpace})));
      break;
    case ShakeType::Rotation:
      Run(&HashTween::ShakeRotation,
          With(amountSetting, With(Timing(false), {Key("space"), SpaceOf(localSpace)})));
      break;
    case ShakeType::Scale:
      Run(&HashTween::ShakeScale, With(amountSetting, Timing(false)));
      break;
  }
}

// Writes through the same kind and space that Current read, so `shakeType` and `localSpace` must
// not change between a play and its reset.
void TweenShake::Reset() {
  Transform& t = transform();
  switch (shakeType) {
    case ShakeType::Position:
      localSpace ? t.SetLocalPosition(origin) : t.SetPosition(origin);
      break;
    case ShakeType::Rotation:
      localSpace ? t.SetLocalEulerAngles(origin) : t.SetEulerAngles(origin);
      break;
    case ShakeType::Scale:
      t.SetLocalScale(origin);
      break;
  }
}

void TweenShake::OnComplete(TweenBase* tween) {
  if (tween != this) return;
  if (resetOnComplete) Reset();
  TweenBase::OnComplete(tween);
}

void TweenFillAmount::Awake() {
  image = object().Get<Image>();
  if (!image) LogWarning("{} fills an image but has none", object().name());
}

void TweenFillAmount::OnValueUpdate(float value) {
  TweenFloat::OnValueUpdate(value);
  // Listeners have already run by now and may have removed the image, hence the fresh look-up
  // through the reference.
  if (Image* shown = image.TryGet()) shown->SetFillAmount(value);
}

}  // namespace tarnbury
