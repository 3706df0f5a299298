/*
 * Collects, through chained calls, the property tweens and options that ZorTween::Make is later
 * given. Each property method builds one TweenProperty object and passes it to AddTweenProperty,
 * which appends it to the list; the option methods only store a value. Nothing here touches a
 * target: a member name is resolved when ValidateTarget receives one. Call order matters only for
 * the order of the property list and where one call replaces or clears what an earlier one set.
 */
#include "util/tweening/tween_config.h"

#include "util/tweening/tween_manager.h"

namespace tarnbury {
namespace {

// Builds a named-member tween from the value type T and the interpolator A. With a null `type`,
// ZorTweenProperty::ValidateTarget falls back to a plain Property<T> on the member; a factory
// passed here supplies the access instead, as the single-component methods below do.
template <class T, class A>
TweenPropertyPtr Member(std::string name, T endValue, bool relative, PropertyFactory<T> type = nullptr) {
  return std::make_shared<ZorTweenProperty<T, A>>(type, std::move(name), endValue, relative);
}

}  // namespace

// Copies the manager's defaults as they stand now, so a later change to them reaches only configs
// made afterwards.
ZorTweenConfig::ZorTweenConfig()
    : loopType(ZorTweenManager::defaultLoopType),
      easeType(ZorTweenManager::defaultEaseType),
      updateType(ZorTweenManager::defaultUpdateType) {}

// The property methods all end here. Entries keep the order of the calls, and a repeated member is
// added again rather than replacing the earlier entry.
ZorTweenConfig& ZorTweenConfig::AddTweenProperty(TweenPropertyPtr tweenProp) {
  tweenProperties.push_back(std::move(tweenProp));
  return *this;
}

// This and LocalPosition differ only in the member name. Equals compares that name through
// ToString, so "ZorTweenProperty.position" and "ZorTweenProperty.localPosition" count as different
// properties.
ZorTweenConfig& ZorTweenConfig::Position(Vec3 endValue, bool relative) {
  return AddTweenProperty(Member<Vec3, Vector3Tweenable>("position", endValue, relative));
}
ZorTweenConfig& ZorTweenConfig::LocalPosition(Vec3 endValue, bool relative) {
  return AddTweenProperty(Member<Vec3, Vector3Tweenable>("localPosition", endValue, relative));
}
// Hands on to the Vec3 overload, so both forms animate `localScale` and compare equal as
// properties.
ZorTweenConfig& ZorTweenConfig::Scale(float endValue, bool relative) {
  return Scale(Vec3{endValue}, relative);
}
ZorTweenConfig& ZorTweenConfig::Scale(Vec3 endValue, bool relative) {
  return AddTweenProperty(Member<Vec3, Vector3Tweenable>("localScale", endValue, relative));
}
ZorTweenConfig& ZorTweenConfig::Rotation(Vec3 endValue, bool relative) {
  return AddTweenProperty(Member<Vec3, Vector3Tweenable>("eulerAngles", endValue, relative));
}
ZorTweenConfig& ZorTweenConfig::LocalRotation(Vec3 endValue, bool relative) {
  return AddTweenProperty(Member<Vec3, Vector3Tweenable>("localEulerAngles", endValue, relative));
}
// Uses the material tween rather than Member: on a renderer target the colour goes into that
// renderer's own overrides and leaves the shared material alone. Its ToString starts with
// "ZorTweenMaterialColor", so it doesn't equal a TweenColor of the same name.
ZorTweenConfig& ZorTweenConfig::MaterialColor(Color endValue, std::string colorName, bool relative) {
  return AddTweenProperty(std::make_shared<ZorTweenMaterialColor>(std::move(colorName), endValue, relative));
}
ZorTweenConfig& ZorTweenConfig::TweenInt(std::string propertyName, int endValue, bool relative) {
  return AddTweenProperty(Member<int, IntTweenable>(std::move(propertyName), endValue, relative));
}
ZorTweenConfig& ZorTweenConfig::TweenFloat(std::string propertyName, float endValue, bool relative) {
  return AddTweenProperty(Member<float, FloatTweenable>(std::move(propertyName), endValue, relative));
}
ZorTweenConfig& ZorTweenConfig::TweenVector2(std::string propertyName, Vec2 endValue, bool relative) {
  return AddTweenProperty(Member<Vec2, Vector2Tweenable>(std::move(propertyName), endValue, relative));
}
// The number is packed into a whole Vec2 because T is the member's type: 3 becomes (3, 0). The
// factory then supplies Vector2XProperty as the access. The factory isn't part of ToString, so X
// and Y tweens of one member compare equal under TweenProperty::Equals.
ZorTweenConfig& ZorTweenConfig::TweenVector2X(std::string propertyName, float endValue, bool relative) {
  return AddTweenProperty(Member<Vec2, Vector2Tweenable>(std::move(propertyName), Vec2{endValue, 0}, relative,
                                                         &MakeAccessor<Vec2, Vector2XProperty>));
}
ZorTweenConfig& ZorTweenConfig::TweenVector2Y(std::string propertyName, float endValue, bool relative) {
  return AddTweenProperty(Member<Vec2, Vector2Tweenable>(std::move(propertyName), Vec2{0, endValue}, relative,
                                                         &MakeAccessor<Vec2, Vector2YProperty>));
}
ZorTweenConfig& ZorTweenConfig::TweenVector3(std::string propertyName, Vec3 endValue, bool relative) {
  return AddTweenProperty(Member<Vec3, Vector3Tweenable>(std::move(propertyName), endValue, relative));
}
ZorTweenConfig& ZorTweenConfig::TweenVector3X(std::string propertyName, float endValue, bool relative) {
  return AddTweenProperty(Member<Vec3, Vector3Tweenable>(std::move(propertyName), Vec3{endValue, 0, 0},
                                                         relative, &MakeAccessor<Vec3, Vector3XProperty>));
}
ZorTweenConfig& ZorTweenConfig::TweenVector3Y(std::string propertyName, float endValue, bool relative) {
  return AddTweenProperty(Member<Vec3, Vector3Tweenable>(std::move(propertyName), Vec3{0, endValue, 0},
                                                         relative, &MakeAccessor<Vec3, Vector3YProperty>));
}
ZorTweenConfig& ZorTweenConfig::TweenVector3Z(std::string propertyName, float endValue, bool relative) {
  return AddTweenProperty(Member<Vec3, Vector3Tweenable>(std::move(propertyName), Vec3{0, 0, endValue},
                                                         relative, &MakeAccessor<Vec3, Vector3ZProperty>));
}
ZorTweenConfig& ZorTweenConfig::TweenColor(std::string propertyName, Color endValue, bool relative) {
  return AddTweenProperty(Member<Color, ColorTweenable>(std::move(propertyName), endValue, relative));
}
// The number must sit in the channel that the accessor class names: 0.5 travels as Color{0.5, 0,
// 0, 0} beside ColorRProperty. Changing one without the other would pair the accessor with a zero.
ZorTweenConfig& ZorTweenConfig::TweenColorR(std::string propertyName, float endValue, bool relative) {
  return AddTweenProperty(Member<Color, ColorTweenable>(std::move(propertyName), Color{endValue, 0, 0, 0},
                                                        relative, &MakeAccessor<Color, ColorRProperty>));
}
ZorTweenConfig& ZorTweenConfig::TweenColorG(std::string propertyName, float endValue, bool relative) {
  return AddTweenProperty(Member<Color, ColorTweenable>(std::move(propertyName), Color{0, endValue, 0, 0},
                                                        relative, &MakeAccessor<Color, ColorGProperty>));
}
ZorTweenConfig& ZorTweenConfig::TweenColorB(std::string propertyName, float endValue, bool relative) {
  return AddTweenProperty(Member<Color, ColorTweenable>(std::move(propertyName), Color{0, 0, endValue, 0},
                                                        relative, &MakeAccessor<Color, ColorBProperty>));
}
ZorTweenConfig& ZorTweenConfig::TweenColorA(std::string propertyName, float endValue, bool relative) {
  return AddTweenProperty(Member<Color, ColorTweenable>(std::move(propertyName), Color{0, 0, 0, endValue},
                                                        relative, &MakeAccessor<Color, ColorAProperty>));
}
// The `false` after `relative` is the one argument that differs from LocalPositionPath, which
// passes true. The spline is held by shared pointer, so a caller that keeps its own pointer shares
// the same path object with the tween.
ZorTweenConfig& ZorTweenConfig::PositionPath(std::shared_ptr<ZorSpline> path, bool relative,
                                             ZorLookAtType lookAtType, Ref<Object> lookTarget) {
  return AddTweenProperty(std::make_shared<ZorTweenPositionPath>(std::move(path), relative, false, lookAtType,
                                                                 std::move(lookTarget)));
}
ZorTweenConfig& ZorTweenConfig::LocalPositionPath(std::shared_ptr<ZorSpline> path, bool relative,
                                                  ZorLookAtType lookAtType, Ref<Object> lookTarget) {
  return AddTweenProperty(std::make_shared<ZorTweenPositionPath>(std::move(path), relative, true, lookAtType,
                                                                 std::move(lookTarget)));
}
ZorTweenConfig& ZorTweenConfig::ScalePath(std::shared_ptr<ZorSpline> path, bool relative) {
  return AddTweenProperty(std::make_shared<ZorTweenVector3Path>("localScale", std::move(path), relative));
}
ZorTweenConfig& ZorTweenConfig::TweenVector3Path(std::string propertyName, std::shared_ptr<ZorSpline> path,
                                                 bool relative) {
  return AddTweenProperty(
      std::make_shared<ZorTweenVector3Path>(std::move(propertyName), std::move(path), relative));
}
ZorTweenConfig& ZorTweenConfig::Shake(Vec3 shakeMagnitude, ZorShakeType shakeType, int frameMod,
                                      bool localSpace) {
  return AddTweenProperty(std::make_shared<ZorTweenShake>(shakeMagnitude, shakeType, frameMod, localSpace));
}

ZorTweenConfig& ZorTweenConfig::SetDelay(float seconds) {
  delay = seconds;
  return *this;
}
// Leaves loopType as it was, whether that came from the default or from an earlier call.
ZorTweenConfig& ZorTweenConfig::SetLoops(int value) {
  loops = value;
  return *this;
}
ZorTweenConfig& ZorTweenConfig::SetLoops(int value, ZorLoopType type) {
  loops = value;
  loopType = type;
  return *this;
}
ZorTweenConfig& ZorTweenConfig::SetTimeScale(float value) {
  timeScale = value;
  return *this;
}
// Meant for property tweens without an ease of their own: TweenProperty::Init takes the owner's
// ease only when SetEaseType hasn't set one on the property.
ZorTweenConfig& ZorTweenConfig::SetEaseType(ZorEaseType value) {
  easeType = value;
  return *this;
}
ZorTweenConfig& ZorTweenConfig::SetPausedOnStart(bool value) {
  pausedOnStart = value;
  return *this;
}
ZorTweenConfig& ZorTweenConfig::SetUpdateType(ZorUpdateType value) {
  updateType = value;
  return *this;
}
// The manager's To and From overwrite this flag, so a value set here doesn't outlast being passed
// to either.
ZorTweenConfig& ZorTweenConfig::SetFromMode(bool value) {
  fromMode = value;
  return *this;
}
ZorTweenConfig& ZorTweenConfig::SetId(int value) {
  id = value;
  return *this;
}
// An event holds one callback: setting it again replaces the earlier one. The other five events
// below work the same way.
ZorTweenConfig& ZorTweenConfig::OnInit(TweenCallback callback) {
  onInit = std::move(callback);
  return *this;
}
ZorTweenConfig& ZorTweenConfig::OnStart(TweenCallback callback) {
  onStart = std::move(callback);
  return *this;
}
ZorTweenConfig& ZorTweenConfig::OnLoopBegin(TweenCallback callback) {
  onLoopBegin = std::move(callback);
  return *this;
}
ZorTweenConfig& ZorTweenConfig::OnUpdate(TweenCallback callback) {
  onUpdate = std::move(callback);
  return *this;
}
ZorTweenConfig& ZorTweenConfig::OnLoopEnd(TweenCallback callback) {
  onLoopEnd = std::move(callback);
  return *this;
}
ZorTweenConfig& ZorTweenConfig::OnComplete(TweenCallback callback) {
  onComplete = std::move(callback);
  return *this;
}
// Drops this config's references; a property tween still held elsewhere lives on. Options and
// callbacks are kept, so the config can be filled again under the same settings.
ZorTweenConfig& ZorTweenConfig::ClearProperties() {
  tweenProperties.clear();
  return *this;
}
ZorTweenConfig& ZorTweenConfig::ClearEvents() {
  onInit = onStart = onLoopBegin = onUpdate = onLoopEnd = onComplete = nullptr;
  return *this;
}

}  // namespace tarnbury
