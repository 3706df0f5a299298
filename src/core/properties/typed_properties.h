// The typed observable properties: one template over the value kinds, each with its own change event and,
// for the engine's value kinds, its own component-wise comparer.
#pragma once

#include <cstdint>
#include <string>

#include "core/properties/observable_property.h"
#include "core/properties/value_kinds.h"
#include "engine/base/date_time.h"

namespace tarnbury {

// Ties ObservableProperty<T> to a comparer and a change event by overriding two virtual functions.
// The aliases below are plain names for instances of this template, so they add no code and no
// distinct types.
template <class T>
class TypedObservableProperty : public ObservableProperty<T> {
 public:
  // Chosen by T at compile time and handed out by reference, so KindComparerInstance<T>() must not
  // return a temporary.
  const EqualityComparer<T>& equalityComparer() const override { return KindComparerInstance<T>(); }

 protected:
  using Base = ObservableProperty<T>;
  // Protected, so an object is made through a derived class and not straight from an alias. Left
  // out, the value is T{}, for example 0 for an integer or false for bool, the name is empty and
  // the property is not global.
  explicit TypedObservableProperty(T value = T{}, std::string name = {}, bool global = false)
      : Base(std::move(value), std::move(name), global) {}
  typename Base::ValueChangeEvent& valueChangeEvent() override { return onValueChanged_; }

 private:
  // A member, so each property has its own event. It is built after the base part: the base
  // constructor can neither reach the override above nor use the event.
  typename Base::ValueChangeEvent onValueChanged_;
};

using BoolObservableProperty = TypedObservableProperty<bool>;
using IntObservableProperty = TypedObservableProperty<std::int32_t>;
using LongObservableProperty = TypedObservableProperty<std::int64_t>;
using FloatObservableProperty = TypedObservableProperty<float>;
using DoubleObservableProperty = TypedObservableProperty<double>;
using StringObservableProperty = TypedObservableProperty<std::string>;
using DateTimeObservableProperty = TypedObservableProperty<DateTime>;
using TimeSpanObservableProperty = TypedObservableProperty<TimeSpan>;
using SpriteObservableProperty = TypedObservableProperty<SpriteHandle>;
using Vector2ObservableProperty = TypedObservableProperty<Vec2>;
using Vector3ObservableProperty = TypedObservableProperty<Vec3>;
using Vector4ObservableProperty = TypedObservableProperty<Vec4>;
using QuaternionObservableProperty = TypedObservableProperty<Quat>;
using ColorObservableProperty = TypedObservableProperty<Color>;
using Color32ObservableProperty = TypedObservableProperty<Color32>;
using RectObservableProperty = TypedObservableProperty<Rect>;
using BoundsObservableProperty = TypedObservableProperty<Bounds>;
using Vector2IntObservableProperty = TypedObservableProperty<Vec2i>;
using Vector3IntObservableProperty = TypedObservableProperty<Vec3i>;
using RangeIntObservableProperty = TypedObservableProperty<RangeInt>;
using RectIntObservableProperty = TypedObservableProperty<RectInt>;
using BoundsIntObservableProperty = TypedObservableProperty<BoundsInt>;

}  // namespace tarnbury
