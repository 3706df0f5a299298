// The property tweens: each owns one animated value of its tween's target, reads the start value when the
// tween initialises and writes an absolute value on every step.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "util/tweening/reflected_property.h"
#include "util/tweening/tween_base.h"
#include "util/tweening/tween_target.h"
#include "util/tweening/tweenable.h"

namespace tarnbury {

class ZorTween;

class TweenProperty {
 public:
  virtual ~TweenProperty() = default;

  bool Initialized() const { return initialized_; }
  bool relative() const { return relative_; }
  ZorTween* owner() const { return owner_; }

  // Two property tweens are equal when they animate the same thing: the same class on the same member.
  virtual bool Equals(const TweenProperty& other) const;
  virtual std::string ToString() const { return className_; }
  virtual void Init(ZorTween& owner);
  // Whether the property tween can animate `target`, preparing its access on the way.
  virtual bool ValidateTarget(const TweenTarget& target) = 0;
  virtual void Start() = 0;
  virtual void Tick(float elapsed) = 0;

  // An unbound copy that shares the end value, the interpolator and the member access.
  TweenPropertyPtr Clone() const;
  void SetEaseType(ZorEaseType easeType) { easeFunction_ = easeType; }

 protected:
  TweenProperty(std::string className, bool relative)
      : relative_(relative), className_(std::move(className)) {}
  TweenProperty(const TweenProperty&) = default;
  virtual TweenPropertyPtr Copy() const = 0;

  // The eased progress at `elapsed` of the owner's loop.
  float Eased(float elapsed) const;
  const TweenTarget& target() const;
  bool fromMode() const;
  float ownerDuration() const;

  bool initialized_ = false;
  bool relative_;
  ZorTween* owner_ = nullptr;
  std::optional<ZorEaseType> easeFunction_;

 private:
  std::string className_;
};

// A named member of the target, read and written through the reflection registry.
template <class T, class A>
class ZorTweenProperty : public TweenProperty {
 public:
  ZorTweenProperty(std::string name, T endValue, bool relative = false)
      : ZorTweenProperty(nullptr, std::move(name), endValue, relative) {}
  ZorTweenProperty(PropertyFactory<T> type, std::string name, T endValue, bool relative = false)
      : TweenProperty("ZorTweenProperty", relative),
        name_(std::move(name)),
        type_(type),
        originalEndValue_(endValue),
        startValue_(endValue),
        endValue_(endValue),
        diffValue_{} {}

  const std::string& Name() const { return name_; }
  std::string ToString() const override { return TweenProperty::ToString() + "." + name_; }

  bool ValidateTarget(const TweenTarget& target) override {
    property_ = type_ ? type_(name_, target.type()) : std::make_shared<Property<T>>(name_, target.type());
    return property_->ValidFor(target);
  }

  void Start() override {
    endValue_ = originalEndValue_;
    const T current = property_->Get(target()).value_or(startValue_);
    if (fromMode()) {
      startValue_ = originalEndValue_;
      endValue_ = current;
    } else {
      startValue_ = current;
    }
    diffValue_ = !relative_ || fromMode() ? tweenable_.Diff(startValue_, endValue_) : endValue_;
  }

  void Tick(float elapsed) override {
    property_->Set(target(), tweenable_.Lerp(startValue_, diffValue_, Eased(elapsed)));
  }

  void Restart(T newEndValue) {
    originalEndValue_ = newEndValue;
    Start();
  }

 protected:
  TweenPropertyPtr Copy() const override { return std::make_shared<ZorTweenProperty>(*this); }

 private:
  std::string name_;
  A tweenable_;
  PropertyFactory<T> type_;
  std::shared_ptr<Property<T>> property_;
  T originalEndValue_;
  T startValue_;
  T endValue_;
  T diffValue_;
};

// A named property of the target's material. A renderer's material is shared, so the value is written as
// that renderer's own override; a material target is changed itself.
template <class T, class A>
class ZorTweenMaterialProperty : public TweenProperty {
 public:
  const std::string& Name() const { return name_; }
  std::string ToString() const override { return TweenProperty::ToString() + "." + name_; }

  // A material, or an object, transform or renderer with a mesh renderer: one without is refused rather
  // than failing on its first step.
  bool ValidateTarget(const TweenTarget& target) override {
    if (target.kind() == TweenTarget::Kind::Material) return true;
    return target.meshRenderer() != nullptr;
  }

  void Init(ZorTween& owner) override {
    TweenProperty::Init(owner);
    material_ = target().material();
    renderer_ = target().meshRenderer();
    rendererLife_ = renderer_ ? std::weak_ptr<LifeToken>(renderer_->token()) : std::weak_ptr<LifeToken>{};
  }

  void Start() override {
    endValue_ = originalEndValue_;
    const T current = Get();
    if (fromMode()) {
      startValue_ = originalEndValue_;
      endValue_ = current;
    } else {
      startValue_ = current;
    }
    diffValue_ = !relative_ || fromMode() ? tweenable_.Diff(startValue_, endValue_) : endValue_;
  }

  void Tick(float elapsed) override { Set(tweenable_.Lerp(startValue_, diffValue_, Eased(elapsed))); }

 protected:
  ZorTweenMaterialProperty(std::string className, std::string name, T endValue, bool relative)
      : TweenProperty(std::move(className), relative),
        name_(std::move(name)),
        originalEndValue_(endValue),
        startValue_(endValue),
        endValue_(endValue),
        diffValue_{} {}

  virtual T Read(const MaterialProperties& properties, T fallback) const = 0;
  virtual void Write(MaterialProperties& properties, T value) const = 0;

  T Get() const {
    if (material_) return Read(material_->properties, T{});
    MeshRenderer* renderer = liveRenderer();
    if (!renderer) return T{};
    const T shared = renderer->material ? Read(renderer->material->properties, T{}) : T{};
    return Read(renderer->overrides, shared);
  }
  void Set(T value) const {
    if (material_) {
      Write(material_->properties, value);
    } else if (MeshRenderer* renderer = liveRenderer()) {
      Write(renderer->overrides, value);
    }
  }

 private:
  MeshRenderer* liveRenderer() const {
    const Token token = rendererLife_.lock();
    return token && token->target ? renderer_ : nullptr;
  }

  std::string name_;
  A tweenable_;
  std::shared_ptr<Material> material_;
  MeshRenderer* renderer_ = nullptr;
  std::weak_ptr<LifeToken> rendererLife_;
  T originalEndValue_;
  T startValue_;
  T endValue_;
  T diffValue_;
};

class ZorTweenMaterialColor : public ZorTweenMaterialProperty<Color, ColorTweenable> {
 public:
  explicit ZorTweenMaterialColor(Color endValue, bool relative = false)
      : ZorTweenMaterialColor(std::string(property::kColor), endValue, relative) {}
  ZorTweenMaterialColor(std::string name, Color endValue, bool relative = false)
      : ZorTweenMaterialProperty("ZorTweenMaterialColor", std::move(name), endValue, relative) {}

 protected:
  Color Read(const MaterialProperties& properties, Color fallback) const override {
    return properties.Get<Color>(Name()).value_or(fallback);
  }
  void Write(MaterialProperties& properties, Color value) const override {
    properties.SetColor(Name(), value);
  }
  TweenPropertyPtr Copy() const override { return std::make_shared<ZorTweenMaterialColor>(*this); }
};

class ZorTweenMaterialFloat : public ZorTweenMaterialProperty<float, FloatTweenable> {
 public:
  ZorTweenMaterialFloat(std::string name, float endValue, bool relative = false)
      : ZorTweenMaterialProperty("ZorTweenMaterialFloat", std::move(name), endValue, relative) {}

 protected:
  float Read(const MaterialProperties& properties, float fallback) const override {
    return properties.Get<float>(Name()).value_or(fallback);
  }
  void Write(MaterialProperties& properties, float value) const override {
    properties.SetFloat(Name(), value);
  }
  TweenPropertyPtr Copy() const override { return std::make_shared<ZorTweenMaterialFloat>(*this); }
};

// Materials keep numbers as floats; an integer property is one held whole.
class ZorTweenMaterialInt : public ZorTweenMaterialProperty<int, IntTweenable> {
 public:
  ZorTweenMaterialInt(std::string name, int endValue, bool relative = false)
      : ZorTweenMaterialProperty("ZorTweenMaterialInt", std::move(name), endValue, relative) {}

 protected:
  int Read(const MaterialProperties& properties, int fallback) const override {
    const std::optional<float> value = properties.Get<float>(Name());
    return value ? static_cast<int>(std::nearbyint(*value)) : fallback;
  }
  void Write(MaterialProperties& properties, int value) const override {
    properties.SetFloat(Name(), static_cast<float>(value));
  }
  TweenPropertyPtr Copy() const override { return std::make_shared<ZorTweenMaterialInt>(*this); }
};

}  // namespace tarnbury
