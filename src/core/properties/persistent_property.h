// Persistent properties: observable properties whose value lives, encrypted, in the preference store under
// the property's name. They load once when made and write every change before its listeners run.
#pragma once

#include <cstdint>
#include <string>

#include "core/properties/observable_state.h"
#include "core/properties/typed_properties.h"
#include "core/store/zor_prefs.h"
#include "engine/base/log.h"

namespace tarnbury {

// How a value kind is read from and written to the store, always encrypted.
template <class T>
struct PrefsCodec;

#define TARNBURY_PREFS_CODEC(Type, Get, Set)                                                         \
  template <>                                                                                        \
  struct PrefsCodec<Type> {                                                                          \
    static Type Load(const std::string& key, const Type& fallback) {                                 \
      return ZorPrefs::Get(key, fallback, true);                                                     \
    }                                                                                                \
    static void Save(const std::string& key, const Type& value) { ZorPrefs::Set(key, value, true); } \
  }
TARNBURY_PREFS_CODEC(bool, GetBool, SetBool);
TARNBURY_PREFS_CODEC(std::int32_t, GetInt, SetInt);
TARNBURY_PREFS_CODEC(std::int64_t, GetLong, SetLong);
TARNBURY_PREFS_CODEC(float, GetFloat, SetFloat);
TARNBURY_PREFS_CODEC(double, GetDouble, SetDouble);
TARNBURY_PREFS_CODEC(std::string, GetString, SetString);
TARNBURY_PREFS_CODEC(Vec2, GetVector2, SetVector2);
TARNBURY_PREFS_CODEC(Vec3, GetVector3, SetVector3);
TARNBURY_PREFS_CODEC(Color, GetColor, SetColor);
TARNBURY_PREFS_CODEC(Rect, GetRect, SetRect);
TARNBURY_PREFS_CODEC(Bounds, GetBounds, SetBounds);
#undef TARNBURY_PREFS_CODEC

// A stored date later than the clock by more than a day was written under a clock set wrong: it reads as
// now, so that what waits for it (a daily gift, a cooldown) comes back. Its stored text stays until the value
// next changes.
template <>
struct PrefsCodec<DateTime> {
  static constexpr double kMostDaysAhead = 1;

  static DateTime Load(const std::string& key, const DateTime& fallback) {
    const DateTime stored = ZorPrefs::GetDateTime(key, fallback, true);
    const DateTime now = DateTime::UtcNow();
    if (stored.ToUniversalTime() - now <= TimeSpan::FromDays(kMostDaysAhead)) return stored;
    LogWarning("The saved date \"{}\" is ahead of the clock; it is read as now", key);
    switch (stored.kind()) {
      case DateTimeKind::Utc:
        return now;
      case DateTimeKind::Local:
        return DateTime::Now();
      case DateTimeKind::Unspecified:
        break;
    }
    return DateTime::FromTicks(DateTime::Now().ticks(), DateTimeKind::Unspecified);
  }
  static void Save(const std::string& key, const DateTime& value) { ZorPrefs::SetDateTime(key, value, true); }
};

template <>
struct PrefsCodec<TimeSpan> {
  static TimeSpan Load(const std::string& key, const TimeSpan& fallback) {
    return ZorPrefs::GetTimeSpan(key, fallback, true);
  }
  static void Save(const std::string& key, const TimeSpan& value) { ZorPrefs::SetTimeSpan(key, value); }
};

// Made with MakeProperty<...>(name, defaultValue, global). An unnamed one never touches the store.
template <class Base>
class PersistentProperty : public Base {
 public:
  using T = typename Base::ValueType;

 protected:
  explicit PersistentProperty(std::string name = {}, T defaultValue = T{}, bool global = false)
      : Base(std::move(defaultValue), std::move(name), global) {}

  // An entry that neither the store nor its copy can read costs this value alone: it starts from the
  // default (the store has told of it) and stays as it is in the store until the value next changes.
  T GetInitValue(const T& initialValue) override {
    if (this->Name().empty()) return initialValue;
    try {
      return PrefsCodec<T>::Load(this->Name(), initialValue);
    } catch (const DecodeError&) {
      return initialValue;
    }
  }
  void StoreValue(const T& value) override {
    Base::StoreValue(value);
    if (!this->Name().empty()) PrefsCodec<T>::Save(this->Name(), value);
  }
};

using BoolPersistentProperty = PersistentProperty<BoolObservableProperty>;
using IntPersistentProperty = PersistentProperty<IntObservableProperty>;
using FloatPersistentProperty = PersistentProperty<FloatObservableProperty>;
using LongPersistentProperty = PersistentProperty<LongObservableProperty>;
using DoublePersistentProperty = PersistentProperty<DoubleObservableProperty>;
using StringPersistentProperty = PersistentProperty<StringObservableProperty>;
using DateTimePersistentProperty = PersistentProperty<DateTimeObservableProperty>;
using TimeSpanPersistentProperty = PersistentProperty<TimeSpanObservableProperty>;
using Vector2PersistentProperty = PersistentProperty<Vector2ObservableProperty>;
using Vector3PersistentProperty = PersistentProperty<Vector3ObservableProperty>;
using ColorPersistentProperty = PersistentProperty<ColorObservableProperty>;
using RectPersistentProperty = PersistentProperty<RectObservableProperty>;
using BoundsPersistentProperty = PersistentProperty<BoundsObservableProperty>;
using FloatPersistentState = PersistentProperty<FloatObservableState>;
using DoublePersistentState = PersistentProperty<DoubleObservableState>;

}  // namespace tarnbury
