// Tweens set up in a template: `ZorTweener` animates named members of a target reached from a root
// component, and relays the tween's events; `ZorTweenExtensions` are one-line tweens of transforms and
// materials.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "util/timing/coroutine_handle.h"
#include "util/tweening/path_tweens.h"
#include "util/tweening/zor_tween.h"

namespace tarnbury {

// The object a tweener animates: `root` itself, or what the member path leads to from it. The path's first
// segment names the root; each later one names a member that holds an object. Every object and component
// has "gameObject", "transform" and "renderer" (its mesh renderer), and a renderer its "material" (the
// renderer's own material values, which change for that renderer alone); a component type adds the
// members it holds objects in with Member.
struct TargetObject {
  Ref<Component> root;
  std::string path;
  std::string typeName;

  // What the path reaches; the root when a segment names nothing or holds nothing; none without a root.
  TweenTarget target() const;
  // The registered type that `typeName` names; nullptr when it is empty or names none.
  const ReflectedType* type() const;

  // Makes the member `name` of C, a handle to an object or a component, a step that paths may take.
  template <class C, class X>
  requires std::derived_from<C, Component>
  static void Member(std::string name, Ref<X> C::*member) {
    AddMember(typeid(C), std::move(name), [member](Component& owner) -> TweenTarget {
      X* held = (static_cast<C&>(owner).*member).TryGet();
      if (!held) return {};
      if constexpr (std::is_same_v<X, Object>) {
        return TweenTarget::OfObject(*held);
      } else {
        return TweenTarget::OfComponent(*held);
      }
    });
  }

 private:
  using Step = std::function<TweenTarget(Component&)>;
  static void AddMember(std::type_index owner, std::string name, Step step);
  static TweenTarget Follow(const TweenTarget& from, const std::string& name);
};

class ZorTweener : public Component {
 public:
  enum class PropertyType { Unknown = 0, Int = 1, Float = 2, Vector2 = 3, Vector3 = 4, Color = 5 };
  struct PropertyItem {
    std::string name;
    PropertyType type = PropertyType::Unknown;
    int intValue = 0;
    float floatValue = 0;
    Vec2 vector2Value{0};
    Vec3 vector3Value{0};
    Color colorValue;
    bool relative = false;
  };

  TargetObject target;
  std::vector<PropertyItem> propertyItems;
  float duration = 1;
  float delay = 0;
  ZorEaseType easeType = ZorEaseType::Linear;
  ZorLoopType loopType = ZorLoopType::RestartFromBeginning;
  int loops = 1;
  float timeScale = 1;
  bool fromMode = false;
  bool playOnStart = true;
  float playDelay = 0;
  bool playBackward = false;
  Event<> onInit, onStart, onUpdate, onComplete, onLoopBegin, onLoopEnd;

  ZorTweener() = default;
  // A copy starts without a tween of its own; its events copy as empty.
  ZorTweener(const ZorTweener& other);

  // The tween of the last Play, kept after it completes.
  const std::shared_ptr<ZorTween>& tween() const { return tween_; }

  void Play();
  void PlayForward();
  void PlayBackward();
  void Complete();
  void Pause();
  void Resume();
  void Reset();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<ZorTween> tween_;
  CoroutineHandle delayedPlay_;
};

struct ZorTweenExtensions {
  static std::shared_ptr<ZorTween> PositionTo(Object& object, float duration, Vec3 endValue,
                                              bool isRelative = false);
  static std::shared_ptr<ZorTween> LocalPositionTo(Object& object, float duration, Vec3 endValue,
                                                   bool isRelative = false);
  static std::shared_ptr<ZorTween> RotationTo(Object& object, float duration, Vec3 endValue,
                                              bool isRelative = false);
  static std::shared_ptr<ZorTween> LocalRotationTo(Object& object, float duration, Vec3 endValue,
                                                   bool isRelative = false);
  static std::shared_ptr<ZorTween> ScaleTo(Object& object, float duration, float endValue,
                                           bool isRelative = false);
  static std::shared_ptr<ZorTween> ScaleTo(Object& object, float duration, Vec3 endValue,
                                           bool isRelative = false);
  static std::shared_ptr<ZorTween> Shake(Object& object, float duration, Vec3 shakeMagnitude,
                                         ZorShakeType shakeType = ZorShakeType::Position, int frameMod = 1,
                                         bool useLocalProperties = false);
  static std::shared_ptr<ZorTween> PositionFrom(Object& object, float duration, Vec3 endValue,
                                                bool isRelative = false);
  static std::shared_ptr<ZorTween> LocalPositionFrom(Object& object, float duration, Vec3 endValue,
                                                     bool isRelative = false);
  static std::shared_ptr<ZorTween> RotationFrom(Object& object, float duration, Vec3 endValue,
                                                bool isRelative = false);
  static std::shared_ptr<ZorTween> LocalRotationFrom(Object& object, float duration, Vec3 endValue,
                                                     bool isRelative = false);
  static std::shared_ptr<ZorTween> ScaleFrom(Object& object, float duration, Vec3 endValue,
                                             bool isRelative = false);
  // A material target changes the material itself; a renderer's target only that renderer's values.
  static std::shared_ptr<ZorTween> ColorTo(const TweenTarget& material, float duration, Color endValue,
                                           std::string colorName = std::string(property::kColor));
  static std::shared_ptr<ZorTween> ColorFrom(const TweenTarget& material, float duration, Color endValue,
                                             std::string colorName = std::string(property::kColor));
};

}  // namespace tarnbury
