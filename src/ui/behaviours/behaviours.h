// Small reusable behaviours that designers attach to objects: followers, rotators, a vertical stacker,
// transform synchronisers and resetters, negated switches for event wiring, ring placement, the safe-area
// adapter for tall screens and handlers that republish the engine's callbacks as events.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/timers.h"

namespace tarnbury {

class Image;
class RectTransform;
struct Sprite;

class Follower : public Component {
 public:
  Ref<Object> target;
  bool holdStartOffset = true;
  Vec3 offset{0};
  bool smooth = true;
  float speed = 10;
  bool followX = true, followY = true, followZ = true;
  bool fixedUpdate = false;

 protected:
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void Follow(float dt);
};

class RigidBody2D;

// Applies forces written as text, so that a designer's event can push a body.
class ForceAdder2D : public Component {
 public:
  struct ForceParam {
    Vec2 force{0};
    // 0 a continuous force, 1 an impulse.
    int mode = 0;
    std::string ToJson() const;
    // Nothing when the text is not such an object.
    static std::optional<ForceParam> FromJson(std::string_view text);
  };
  void AddForce(std::string_view text);

 protected:
  void Awake() override;

 private:
  Ref<RigidBody2D> body_;
};

class ListVertical : public Component {
 public:
  float itemHeight = 100;
  Vec3 GetPositionAt(int i) const { return {0, itemHeight * static_cast<float>(i), 0}; }

 protected:
  void Update() override;
};

class ZorRotate2D : public Component {
 public:
  bool playOnAwake = true;
  float speed = 360;
  // Spun through its angular velocity when set.
  Ref<RigidBody2D> body2D;
  bool playing = false;
  void Play() { playing = true; }
  void Stop() { playing = false; }

 protected:
  void Awake() override { playing = playOnAwake; }
  void Update() override;
};

// Puts its object back as it woke when it is disabled, so that a pooled object returns unchanged.
class ResetTransform : public Component {
 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  Vec3 position_{0};
  Quat rotation_{kNoRotation};
  Vec3 scale_{1};
  bool hasColor_ = false;
  Color color_;
  // A mesh's own tint over its material's colour, which other meshes share.
  bool hasTint_ = false;
  std::optional<Color> tint_;
};

class SyncTransform : public Component {
 public:
  Ref<Object> source;
  bool syncAlways = false;
  bool syncPosition = false;
  bool syncScale = false;
  bool syncRotation = false;

  virtual void Sync();

 protected:
  void OnEnable() override { Sync(); }
  void Update() override {
    if (syncAlways) Sync();
  }
};

// Matches an interface element to another: its size, its centre or pivot, its turn.
class SyncRectTransform : public Component {
 public:
  Ref<RectTransform> source;
  bool syncAlways = false;
  bool syncSize = false;
  bool syncPosition = false;
  // With `syncPosition`: centre onto centre, else pivot onto pivot.
  bool syncCenter = false;
  bool syncRotation = false;

  virtual void Sync();

 protected:
  void Awake() override;
  void OnEnable() override { Sync(); }
  void Update() override {
    if (syncAlways) Sync();
  }

 private:
  Ref<RectTransform> self_;
};

// Marks an object whose renderer's sorting layer a designer sets; it does nothing itself.
class SortingLayerExposed : public Component {};

class BoxCollider2D;

// Four invisible walls placed just outside what the main camera sees, when it starts. A positive margin
// moves a wall inwards by that many world units.
class ScreenBorder2D : public Component {
 public:
  Ref<BoxCollider2D> left, right, bottom, top;
  float marginLeft = 0, marginRight = 0, marginBottom = 0, marginTop = 0;

  void Place();

 protected:
  void Start() override { Place(); }
};

class Togglable : public Component {
 public:
  bool disabled() const { return !enabled(); }
  void SetDisabled(bool disabled) { SetEnabled(!disabled); }
  bool nonInteractable() const;
  void SetNonInteractable(bool nonInteractable);
  void SetDeactive(bool deactive);
};

// Places items on rings around a centre, each ring holding more slots in proportion to its radius.
struct CircleFormer {
  bool xzPlane = false;
  float innermostRadius = 1;
  int innermostCount = 6;
  float deltaRadius = 1;

  Vec3 GetPosition(int index, Vec3 center) const {
    return center + GetOffset(index, innermostCount, innermostRadius);
  }
  Vec3 GetOffset(int index, int count, float radius) const;
};

// Fits a rectangle into the part of a tall screen that no notch or rounded corner covers.
class UIAdapter : public Component {
 public:
  enum class Platform { Desktop, IPhone, OSXEditor, WindowsEditor, Android };
  // The device the game runs on, and its screen in pixels; tests and the gallery put others in place.
  static inline std::function<Platform()> platform;
  static inline std::function<Vec2()> screenSize;

  Ref<RectTransform> self;
  Ref<RectTransform> safeArea;
  Ref<Image> top;
  Ref<Image> bottom;
  float minEnableHWRate = 1.8f;
  float emptyRateTop = 0.04f;
  float emptyRateBottom = 0.02f;
  float emptyHeight = 0;
  bool portrait = true;
  bool adaptByRate = true;
  float adaptDelay = 0;
  bool adaptEditor = false;
  bool adaptInAndroid = false;

  void AdaptNow();
  void AdaptWithDelay();
  void TopChangeSprite(std::shared_ptr<const Sprite> sprite);
  void BottomChangeSprite(std::shared_ptr<const Sprite> sprite);

 protected:
  void OnEnable() override { AdaptNow(); }
  void OnApplicationFocus(bool) override { AdaptWithDelay(); }
  void OnApplicationPause(bool) override { AdaptWithDelay(); }

 private:
  TimerHandle delayed_;
};

class BaseHandler : public Component {
 public:
  virtual void DestroySelf() { Destroy(*this); }
};

class BehaviourHandler : public BaseHandler {
 public:
  Event<> onAwake, onStart, onEnable, onDisable, onDestroy;

 protected:
  void Awake() override { onAwake.Invoke(); }
  void Start() override { onStart.Invoke(); }
  void OnEnable() override { onEnable.Invoke(); }
  void OnDisable() override { onDisable.Invoke(); }
  void OnDestroy() override { onDestroy.Invoke(); }
};

class DelayHandler : public BaseHandler {
 public:
  Event<> onDelay;
  void InvokeDelay(float delay);

 private:
  TimerHandle timer_;
};

// One phase of a contact handler: its event, the layers it hears and whether it fires only once.
template <class Arg>
struct ContactPhase {
  Event<Arg> event;
  LayerMask layerMask = kEverything;
  bool triggerOnce = false;
  bool triggered = false;

  void Report(int otherLayer, Arg arg) {
    if (triggered || event.count() == 0) return;
    if (!layerMask.Contains(otherLayer)) return;
    triggered = triggerOnce;
    event.Invoke(arg);
  }
};

class TriggerHandler : public BaseHandler, public TriggerListener {
 public:
  ContactPhase<Collider&> enter, stay, exit;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace tarnbury
