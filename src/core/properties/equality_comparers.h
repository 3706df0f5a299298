// How properties decide that a new value is a change: the default equality of each value kind and the
// component-wise comparers of the engine's value kinds, with their hashes.
#pragma once

#include <bit>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>

#include "core/properties/value_kinds.h"
#include "engine/base/color.h"
#include "engine/base/date_time.h"
#include "engine/base/math.h"

namespace tarnbury {

// Equality together with a hash. The two must be changed together: values that Equals accepts as
// the same have to give the same hash, or hashed lookups would miss them.
template <class T>
class EqualityComparer {
 public:
  virtual ~EqualityComparer() = default;
  virtual bool Equals(const T& a, const T& b) const = 0;
  virtual std::int32_t GetHashCode(const T& value) const = 0;
};

namespace equality {

// Equal numbers, or two NaNs whatever their bits; 0 equals -0.
template <std::floating_point F>
bool FloatEqual(F a, F b) {
  // NaN == NaN is false, so without the second test a property holding NaN would see a change on
  // every write of NaN.
  return a == b || (std::isnan(a) && std::isnan(b));
}

// The bits of a float, with both zeros giving 0 and every NaN the bits of positive infinity.
inline std::int32_t FloatHash(float f) {
  // The two zeros differ in their sign bit but are equal to FloatEqual, so they need one shared
  // hash.
  if (f == 0) return 0;
  // NaNs come with many bit patterns, and all of them must hash alike. Sharing the value with
  // infinity is only a collision, since FloatEqual still tells them apart.
  if (std::isnan(f)) return 2139095040;
  return std::bit_cast<std::int32_t>(f);
}

// Shifts on 32-bit words that drop what leaves the word, as hashes need them.
inline std::int32_t Shl(std::int32_t v, int n) {
  // Shifting as unsigned discards the high bits without signed overflow: 1073741824 shifted by 2
  // gives 0.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) << n);
}
// The sign is carried in from the left, so -8 shifted by 2 gives -2. An unsigned shift would
// change the hashes of negative words.
inline std::int32_t Shr(std::int32_t v, int n) { return v >> n; }

// The different shifts make the order of the components count. For 1, 2, 4, 6 the terms are 1 ^ 8
// ^ 1 ^ 3 = 11.
inline std::int32_t Hash4(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
  return a ^ Shl(b, 2) ^ Shr(c, 2) ^ Shr(d, 1);
}
// The same mix without the fourth word: 1, 2, 4 gives 1 ^ 8 ^ 1 = 8.
inline std::int32_t Hash3(std::int32_t a, std::int32_t b, std::int32_t c) {
  return a ^ Shl(b, 2) ^ Shr(c, 2);
}

}  // namespace equality

// The value kind's own equality.
template <class T>
class DefaultEqualityComparer final : public EqualityComparer<T> {
 public:
  bool Equals(const T& a, const T& b) const override {
    // Floating types take the NaN-aware comparison; every other kind must have an operator==.
    if constexpr (std::is_floating_point_v<T>) {
      return equality::FloatEqual(a, b);
    } else {
      return a == b;
    }
  }
  std::int32_t GetHashCode(const T& value) const override {
    // A float on its own hashes exactly like a float component of the vector comparers.
    if constexpr (std::is_same_v<T, float>) {
      return equality::FloatHash(value);
    } else if constexpr (requires { std::hash<T>{}(value); }) {
      // This branch is reached by double. NaNs with different bits are equal to FloatEqual, so
      // they must not reach std::hash, which may tell them apart.
      if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(value)) return 0;
        if (value == 0) return 0;
      }
      // Folds the upper half into the lower one, so that both count in the 32-bit result.
      const auto h = static_cast<std::uint64_t>(std::hash<T>{}(value));
      return static_cast<std::int32_t>(h ^ (h >> 32));
    } else {
      // A kind without std::hash still gets a valid hash, but all its values collide, and a hashed
      // container of them searches linearly.
      return 0;
    }
  }
  // One shared, stateless comparer per kind, made on first use and alive until the program ends.
  static const DefaultEqualityComparer& Instance() {
    static const DefaultEqualityComparer instance;
    return instance;
  }
};

// Date-times are equal when their ticks are, whatever their kinds.
template <>
class DefaultEqualityComparer<DateTime> final : public EqualityComparer<DateTime> {
 public:
  bool Equals(const DateTime& a, const DateTime& b) const override { return a.ticks() == b.ticks(); }
  // Both halves of the tick count enter the hash: a high word of 1 and a low word of 5 give 5 ^ 1
  // = 4. The kind is left out because Equals ignores it.
  std::int32_t GetHashCode(const DateTime& v) const override {
    return static_cast<std::int32_t>(v.ticks() ^ (v.ticks() >> 32));
  }
  static const DefaultEqualityComparer& Instance() {
    static const DefaultEqualityComparer instance;
    return instance;
  }
};

// Spans compare and hash by their ticks alone, with the same folding as date-times.
template <>
class DefaultEqualityComparer<TimeSpan> final : public EqualityComparer<TimeSpan> {
 public:
  bool Equals(const TimeSpan& a, const TimeSpan& b) const override { return a.ticks() == b.ticks(); }
  std::int32_t GetHashCode(const TimeSpan& v) const override {
    return static_cast<std::int32_t>(v.ticks() ^ (v.ticks() >> 32));
  }
  static const DefaultEqualityComparer& Instance() {
    static const DefaultEqualityComparer instance;
    return instance;
  }
};

// Defines one comparer class. EQUAL is an expression over `a` and `b`, HASH one over `v`; a comma
// outside parentheses in either would split the macro's arguments. The use supplies the closing
// semicolon.
#define TARNBURY_COMPARER(Name, Type, EQUAL, HASH)                             \
  class Name final : public EqualityComparer<Type> {                           \
   public:                                                                     \
    bool Equals(const Type& a, const Type& b) const override { return EQUAL; } \
    std::int32_t GetHashCode(const Type& v) const override { return HASH; }    \
  }

namespace equality {
using F = float;
// Short names that keep the macro arguments below readable.
inline bool Fe(F a, F b) { return FloatEqual(a, b); }
inline std::int32_t H(F f) { return FloatHash(f); }
inline std::int32_t V3(const Vec3& v) { return Hash3(H(v.x), H(v.y), H(v.z)); }
// Integer components enter the mix directly, since equal integers have equal bits.
inline std::int32_t W3(const Vec3i& v) { return Hash3(v.x, v.y, v.z); }
}  // namespace equality

// The shift on y keeps (1, 2) and (2, 1) from hashing alike, as a plain xor would make them.
TARNBURY_COMPARER(Vector2EqualityComparer, Vec2, equality::Fe(a.x, b.x) && equality::Fe(a.y, b.y),
                  equality::H(v.x) ^ equality::Shl(equality::H(v.y), 2));
TARNBURY_COMPARER(Vector3EqualityComparer, Vec3,
                  equality::Fe(a.x, b.x) && equality::Fe(a.y, b.y) && equality::Fe(a.z, b.z),
                  equality::V3(v));
TARNBURY_COMPARER(Vector4EqualityComparer, Vec4,
                  equality::Fe(a.x, b.x) && equality::Fe(a.y, b.y) && equality::Fe(a.z, b.z) &&
                      equality::Fe(a.w, b.w),
                  equality::Hash4(equality::H(v.x), equality::H(v.y), equality::H(v.z), equality::H(v.w)));
// Compares components, not rotations: a quaternion and its negation turn an object the same way
// but count as different values.
TARNBURY_COMPARER(QuaternionEqualityComparer, Quat,
                  equality::Fe(a.x, b.x) && equality::Fe(a.y, b.y) && equality::Fe(a.z, b.z) &&
                      equality::Fe(a.w, b.w),
                  equality::Hash4(equality::H(v.x), equality::H(v.y), equality::H(v.z), equality::H(v.w)));
TARNBURY_COMPARER(ColorEqualityComparer, Color,
                  equality::Fe(a.r, b.r) && equality::Fe(a.g, b.g) && equality::Fe(a.b, b.b) &&
                      equality::Fe(a.a, b.a),
                  equality::Hash4(equality::H(v.r), equality::H(v.g), equality::H(v.b), equality::H(v.a)));
// Width takes the second place and y the third, in both the comparison and the hash. Moving them
// would change the hashes but not the equality.
TARNBURY_COMPARER(RectEqualityComparer, Rect,
                  equality::Fe(a.x, b.x) && equality::Fe(a.width, b.width) && equality::Fe(a.y, b.y) &&
                      equality::Fe(a.height, b.height),
                  equality::Hash4(equality::H(v.x), equality::H(v.width), equality::H(v.y),
                                  equality::H(v.height)));
// Plain equality: a NaN in a box equals nothing, so writing it again is always a change.
TARNBURY_COMPARER(BoundsEqualityComparer, Bounds, a.center == b.center && a.extents() == b.extents(),
                  equality::V3(v.center) ^ equality::Shl(equality::V3(v.extents()), 2));
// Alpha comes first and enters the hash unshifted: a 255, r 1, g 8, b 4 gives 255 ^ 4 ^ 2 ^ 2 =
// 251.
TARNBURY_COMPARER(Color32EqualityComparer, Color32, a.a == b.a && a.r == b.r && a.g == b.g && a.b == b.b,
                  equality::Hash4(v.a, v.r, v.g, v.b));
TARNBURY_COMPARER(Vector2IntEqualityComparer, Vec2i, a.x == b.x && a.y == b.y, v.x ^ equality::Shl(v.y, 2));
TARNBURY_COMPARER(Vector3IntEqualityComparer, Vec3i, a.x == b.x && a.y == b.y && a.z == b.z, equality::W3(v));
// Start 3 with length 5 hashes to 3 ^ 20 = 23.
TARNBURY_COMPARER(RangeIntEqualityComparer, RangeInt, a.start == b.start && a.length == b.length,
                  v.start ^ equality::Shl(v.length, 2));
TARNBURY_COMPARER(RectIntEqualityComparer, RectInt,
                  a.x == b.x && a.width == b.width && a.y == b.y && a.height == b.height,
                  equality::Hash4(v.x, v.width, v.y, v.height));
// Each half is hashed as a vector, and the size is shifted so that swapping position and size
// changes the result. Position (1, 2, 4) gives 8 and size (1, 0, 0) gives 1, so the whole is 8 ^ 4
// = 12.
TARNBURY_COMPARER(BoundsIntEqualityComparer, BoundsInt, a.position == b.position && a.size == b.size,
                  equality::W3(v.position) ^ equality::Shl(equality::W3(v.size), 2));

#undef TARNBURY_COMPARER

// The comparer that a typed property of the kind uses: a component-wise one for the engine's value kinds,
// the kind's own equality otherwise.
template <class T>
struct KindComparer {
  using Type = DefaultEqualityComparer<T>;
};
// Specialises KindComparer for one kind. The language requires the specialisation to be declared
// before anything instantiates KindComparer for that kind, so new ones belong in this list.
#define TARNBURY_KIND_COMPARER(Kind, Comparer) \
  template <>                                  \
  struct KindComparer<Kind> {                  \
    using Type = Comparer;                     \
  }
TARNBURY_KIND_COMPARER(Vec2, Vector2EqualityComparer);
TARNBURY_KIND_COMPARER(Vec3, Vector3EqualityComparer);
TARNBURY_KIND_COMPARER(Vec4, Vector4EqualityComparer);
TARNBURY_KIND_COMPARER(Quat, QuaternionEqualityComparer);
TARNBURY_KIND_COMPARER(Color, ColorEqualityComparer);
TARNBURY_KIND_COMPARER(Color32, Color32EqualityComparer);
TARNBURY_KIND_COMPARER(Rect, RectEqualityComparer);
TARNBURY_KIND_COMPARER(Bounds, BoundsEqualityComparer);
TARNBURY_KIND_COMPARER(Vec2i, Vector2IntEqualityComparer);
TARNBURY_KIND_COMPARER(Vec3i, Vector3IntEqualityComparer);
TARNBURY_KIND_COMPARER(RangeInt, RangeIntEqualityComparer);
TARNBURY_KIND_COMPARER(RectInt, RectIntEqualityComparer);
TARNBURY_KIND_COMPARER(BoundsInt, BoundsIntEqualityComparer);
#undef TARNBURY_KIND_COMPARER

// Picks the comparer at compile time and returns a shared instance that lives until the program
// ends, so callers may keep the reference. Changing an entry in the list above changes what counts
// as a change for each user of this function.
template <class T>
const EqualityComparer<T>& KindComparerInstance() {
  static const typename KindComparer<T>::Type instance;
  return instance;
}

}  // namespace tarnbury
