/*
 * Turns a tweener's settings into a running tween, and offers shortcuts that do the same in one
 * call. `Play` resolves the target path from the root component, converts the property items into
 * a config, makes the tween, attaches the event relays and only then hands it to the manager and
 * sets its direction. The other controls act on the tween that `Play` stored, and do nothing
 * before there is one. The shortcuts build a config of their own and go straight to the manager.
 */
#include "util/tweening/tweener.h"

#include <map>
#include <utility>

#include "engine/base/log.h"
#include "engine/render/mesh_renderer.h"
#include "util/timing/zor_timing.h"
#include "util/tweening/tween_config.h"
#include "util/tweening/tween_manager.h"
#include "util/zor_util.h"

namespace tarnbury {
namespace {

// Always returns at least one segment, and keeps empty ones: "a//b" gives "a", "" and "b", and an
// empty path gives a single "".
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> segments;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    segments.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return segments;
}

// The registered members that hold objects, by the type that has them.
std::map<std::pair<std::type_index, std::string>, std::function<TweenTarget(Component&)>, std::less<>>&
Members() {
  // Built on first use, so a registration made during static initialization in another source file
  // still finds a constructed map.
  static std::map<std::pair<std::type_index, std::string>, std::function<TweenTarget(Component&)>,
                  std::less<>>
      members;
  return members;
}

// A supplies the arithmetic for T, so each call must pair the two with the item field of that same
// type.
template <class T, class A>
TweenPropertyPtr Item(const ZorTweener::PropertyItem& item, T value) {
  return std::make_shared<ZorTweenProperty<T, A>>(item.name, value, item.relative);
}

}  // namespace

void TargetObject::AddMember(std::type_index owner, std::string name, Step step) {
  // Registering the same type and name again replaces the earlier step. The names that `Follow`
  // handles itself are tested before this map, so a step registered under one of them is not
  // reached.
  Members()[{owner, std::move(name)}] = std::move(step);
}

// The object held by member `name` of `from`; none when the member is unknown or holds nothing.
TweenTarget TargetObject::Follow(const TweenTarget& from, const std::string& name) {
  Object* object = from.object();
  if (!object) return {};
  if (name == "gameObject") return TweenTarget::OfObject(*object);
  if (name == "transform") return TweenTarget::OfTransform(*object);
  if (name == "renderer") {
    MeshRenderer* renderer = from.meshRenderer();
    return renderer ? TweenTarget::OfComponent(*renderer) : TweenTarget{};
  }
  // A renderer's material is its own: its values change for that renderer alone.
  if (name == "material") {
    // The cast needs the current step to be a renderer component already: "root/renderer/material"
    // works, while after "gameObject" or "transform" `component()` is null and the result is none.
    // The returned target is the renderer again, not a material target.
    MeshRenderer* renderer = dynamic_cast<MeshRenderer*>(from.component());
    return renderer ? TweenTarget::OfComponent(*renderer) : TweenTarget{};
  }
  // Object and transform targets carry no component, so registered members cannot follow
  // "gameObject" or "transform" in a path.
  Component* component = from.component();
  if (!component) return {};
  // The key is the component's most derived type, matched exactly: a member registered for a base
  // class is not found from a derived component.
  const auto found = Members().find(std::pair<std::type_index, std::string>{from.type(), name});
  return found == Members().end() ? TweenTarget{} : found->second(*component);
}

const ReflectedType* TargetObject::type() const {
  return typeName.empty() ? nullptr : ZorUtil::GetType(typeName);
}

TweenTarget TargetObject::target() const {
  Component* start = root.TryGet();
  if (!start) return {};
  const TweenTarget rootTarget = TweenTarget::OfComponent(*start);
  if (path.empty()) return rootTarget;
  const std::vector<std::string> segments = Split(path);
  if (segments.size() < 2) return rootTarget;
  TweenTarget current = rootTarget;
  // Segment 0 is skipped without being compared with anything. For "cube/renderer/material" the
  // walk takes "renderer", then "material". A failed step yields a none target, which is not alive
  // and stops the loop; the result is then the root, not the last step that worked.
  for (std::size_t i = 1; i < segments.size() && current.alive(); ++i) current = Follow(current, segments[i]);
  return current.alive() ? current : rootTarget;
}

// The fields are listed by hand, leaving out the tween, the pending play and the events. A new
// setting must be added here too, or copies will silently take its default.
ZorTweener::ZorTweener(const ZorTweener& other)
    : Component(other),
      target(other.target),
      propertyItems(other.propertyItems),
      duration(other.duration),
      delay(other.delay),
      easeType(other.easeType),
      loopType(other.loopType),
      loops(other.loops),
      timeScale(other.timeScale),
      fromMode(other.fromMode),
      playOnStart(other.playOnStart),
      playDelay(other.playDelay),
      playBackward(other.playBackward) {}

void ZorTweener::Start() {
  if (!playOnStart) return;
  // With no delay the tween is made within this call; otherwise `tween_` stays null until the wait
  // is over, and the controls have no effect until then.
  if (playDelay > 0) {
    // Owned by this component, so that a play still waiting ends with it.
    delayedPlay_ = ZorTiming::CallDelayed(
        playDelay, [this] { Play(); }, Segment::Update, {}, CallOwner(this));
  } else {
    Play();
  }
}

void ZorTweener::OnDestroy() {
  if (tween_) tween_->Destroy();
}

void ZorTweener::Play() {
  if (duration <= 0) {
    LogWarning("Duration must be greater than 0.");
    // Written to the field itself, so the correction lasts and the next `Play` does not warn
    // again.
    duration = 1;
  }
  const TweenTarget resolved = target.target();
  // Only a missing root gets here, since a path that leads nowhere falls back to the root.
  // Returning now leaves the tween of an earlier `Play` in place.
  if (!resolved) {
    LogWarning("{}: the tweener has no root to animate", object().name());
    return;
  }
  ZorTweenConfig config;
  config.SetDelay(delay)
      .SetEaseType(easeType)
      .SetLoops(loops, loopType)
      .SetTimeScale(timeScale)
      .SetFromMode(fromMode);
  // Only the value field matching the item's type is read. An item of unknown type is dropped
  // without a message, and the others still animate.
  for (const PropertyItem& item : propertyItems) {
    switch (item.type) {
      case PropertyType::Int:
        config.AddTweenProperty(Item<int, IntTweenable>(item, item.intValue));
        break;
      case PropertyType::Float:
        config.AddTweenProperty(Item<float, FloatTweenable>(item, item.floatValue));
        break;
      case PropertyType::Vector2:
        config.AddTweenProperty(Item<Vec2, Vector2Tweenable>(item, item.vector2Value));
        break;
      case PropertyType::Vector3:
        config.AddTweenProperty(Item<Vec3, Vector3Tweenable>(item, item.vector3Value));
        break;
      case PropertyType::Color:
        config.AddTweenProperty(Item<Color, ColorTweenable>(item, item.colorValue));
        break;
      case PropertyType::Unknown:
        break;
    }
  }
  tween_ = ZorTween::Make(resolved, duration, config);
  // The relays end with the component: a tween that outlives it raises nothing.
  const Ref<ZorTweener> self(this);
  // Given a pointer to one of the event members, makes the callback that raises it. The callback
  // holds its own copy of `self` and looks the component up at each event, because it runs after
  // this function's locals are gone.
  const auto relay = [self](Event<> ZorTweener::*event) {
    return [self, event](ZorTweenBase&) {
      if (ZorTweener* live = self.TryGet()) (live->*event).Invoke();
    };
  };
  // The relays are attached before the manager receives the tween, so events raised by the calls
  // further down reach them too.
  tween_->OnInit(relay(&ZorTweener::onInit));
  tween_->OnStart(relay(&ZorTweener::onStart));
  tween_->OnUpdate(relay(&ZorTweener::onUpdate));
  tween_->OnComplete(relay(&ZorTweener::onComplete));
  tween_->OnLoopBegin(relay(&ZorTweener::onLoopBegin));
  tween_->OnLoopEnd(relay(&ZorTweener::onLoopEnd));
  ZorTweenManager::AddTween(tween_);
  if (playBackward) {
    tween_->PlayBackward();
    // A new tween stands at its start, which backwards is already its end: it starts from its far end.
    if (tween_->loops() >= 0) tween_->GoTo(tween_->totalDuration());
  } else {
    tween_->PlayForward();
  }
}

// This and the controls below steer the tween as it was made. Changes to fields such as `duration`
// or `propertyItems` are read only by the next `Play`.
void ZorTweener::PlayForward() {
  if (tween_) tween_->PlayForward();
}
void ZorTweener::PlayBackward() {
  if (tween_) tween_->PlayBackward();
}
void ZorTweener::Complete() {
  if (tween_) tween_->Complete();
}
void ZorTweener::Pause() {
  if (tween_) tween_->Pause();
}
void ZorTweener::Resume() {
  // This is the tween's own `Play`, which carries on with the existing tween; the component's
  // `Play` would build a new one.
  if (tween_) tween_->Play();
}
void ZorTweener::Reset() {
  // The tween is kept, so the other controls still work on it afterwards.
  if (tween_) tween_->Rewind(true);
}

namespace {

// The config is taken by non-const reference so that the result of a chained setter can be passed
// straight in. It is a local of the calling shortcut and lasts only until that returns.
std::shared_ptr<ZorTween> To(const TweenTarget& target, float duration, ZorTweenConfig& config) {
  return ZorTweenManager::To(target, duration, config);
}
std::shared_ptr<ZorTween> From(const TweenTarget& target, float duration, ZorTweenConfig& config) {
  return ZorTweenManager::From(target, duration, config);
}

}  // namespace

std::shared_ptr<ZorTween> ZorTweenExtensions::PositionTo(Object& object, float duration, Vec3 endValue,
                                                         bool isRelative) {
  ZorTweenConfig config;
  // `OfTransform` registers the transform's members first, so even a program's first tween needs
  // no setup. The shortcuts below rely on the same thing.
  return To(TweenTarget::OfTransform(object), duration, config.Position(endValue, isRelative));
}
std::shared_ptr<ZorTween> ZorTweenExtensions::LocalPositionTo(Object& object, float duration, Vec3 endValue,
                                                              bool isRelative) {
  ZorTweenConfig config;
  return To(TweenTarget::OfTransform(object), duration, config.LocalPosition(endValue, isRelative));
}
std::shared_ptr<ZorTween> ZorTweenExtensions::RotationTo(Object& object, float duration, Vec3 endValue,
                                                         bool isRelative) {
  ZorTweenConfig config;
  return To(TweenTarget::OfTransform(object), duration, config.Rotation(endValue, isRelative));
}
std::shared_ptr<ZorTween> ZorTweenExtensions::LocalRotationTo(Object& object, float duration, Vec3 endValue,
                                                              bool isRelative) {
  ZorTweenConfig config;
  return To(TweenTarget::OfTransform(object), duration, config.LocalRotation(endValue, isRelative));
}
std::shared_ptr<ZorTween> ZorTweenExtensions::ScaleTo(Object& object, float duration, float endValue,
                                                      bool isRelative) {
  // Converting to a vector selects the overload below; passing the float on would call this one
  // again.
  return ScaleTo(object, duration, Vec3{endValue}, isRelative);
}
std::shared_ptr<ZorTween> ZorTweenExtensions::ScaleTo(Object& object, float duration, Vec3 endValue,
                                                      bool isRelative) {
  ZorTweenConfig config;
  return To(TweenTarget::OfTransform(object), duration, config.Scale(endValue, isRelative));
}
std::shared_ptr<ZorTween> ZorTweenExtensions::Shake(Object& object, float duration, Vec3 shakeMagnitude,
                                                    ZorShakeType shakeType, int frameMod,
                                                    bool useLocalProperties) {
  ZorTweenConfig config;
  // A shake takes a magnitude in place of an end value, so it has no relative option.
  return To(TweenTarget::OfTransform(object), duration,
            config.Shake(shakeMagnitude, shakeType, frameMod, useLocalProperties));
}
std::shared_ptr<ZorTween> ZorTweenExtensions::PositionFrom(Object& object, float duration, Vec3 endValue,
                                                           bool isRelative) {
  ZorTweenConfig config;
  // The value is put into the config just as in the matching `To` shortcut; only the manager
  // function that receives it differs.
  return From(TweenTarget::OfTransform(object), duration, config.Position(endValue, isRelative));
}
std::shared_ptr<ZorTween> ZorTweenExtensions::LocalPositionFrom(Object& object, float duration, Vec3 endValue,
                                                                bool isRelative) {
  ZorTweenConfig config;
  return From(TweenTarget::OfTransform(object), duration, config.LocalPosition(endValue, isRelative));
}
std::shared_ptr<ZorTween> ZorTweenExtensions::RotationFrom(Object& object, float duration, Vec3 endValue,
                                                           bool isRelative) {
  ZorTweenConfig config;
  return From(TweenTarget::OfTransform(object), duration, config.Rotation(endValue, isRelative));
}
std::shared_ptr<ZorTween> ZorTweenExtensions::LocalRotationFrom(Object& object, float duration, Vec3 endValue,
                                                                bool isRelative) {
  ZorTweenConfig config;
  return From(TweenTarget::OfTransform(object), duration, config.LocalRotation(endValue, isRelative));
}
std::shared_ptr<ZorTween> ZorTweenExtensions::ScaleFrom(Object& object, float duration, Vec3 endValue,
                                                        bool isRelative) {
  ZorTweenConfig config;
  return From(TweenTarget::OfTransform(object), duration, config.Scale(endValue, isRelative));
}
std::shared_ptr<ZorTween> ZorTweenExtensions::ColorTo(const TweenTarget& material, float duration,
                                                      Color endValue, std::string colorName) {
  ZorTweenConfig config;
  // The target is passed on as the caller built it, so its kind decides what is recolored. The
  // last argument is fixed at false, so there is no relative choice here as there is for the
  // transform shortcuts.
  return To(material, duration, config.MaterialColor(endValue, std::move(colorName), false));
}
std::shared_ptr<ZorTween> ZorTweenExtensions::ColorFrom(const TweenTarget& material, float duration,
                                                        Color endValue, std::string colorName) {
  ZorTweenConfig config;
  return From(material, duration, config.MaterialColor(endValue, std::move(colorName), false));
}

}  // namespace tarnbury
