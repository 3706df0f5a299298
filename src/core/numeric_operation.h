// Arithmetic on a number type that generic code does not know: one shared, stateless strategy per type.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <fmt/format.h>

namespace tarnbury {

// The operations as virtual calls, so that code templated on T can hold one pointer and need no
// operators of its own. Integers and floating types differ on zero divisors, rounding and
// overflow, as their implementations below show.
template <class T>
class INumericOperation {
 public:
  virtual ~INumericOperation() = default;
  virtual std::string ToString(T t) const = 0;
  // Returns -1, 0 or 1; callers compare the result with 0.
  virtual int Compare(T t1, T t2) const = 0;
  virtual T Sum(T t1, T t2) const = 0;
  virtual T Diff(T t1, T t2) const = 0;
  virtual T Multiple(T t1, T t2) const = 0;
  virtual T Divide(T t1, T t2) const = 0;
  virtual T Mod(T t1, T t2) const = 0;
  virtual T FromDouble(double v) const = 0;
  virtual double ToDouble(T t) const = 0;
  virtual std::int32_t FloorToInt(T t) const = 0;
  virtual std::int32_t CeilToInt(T t) const = 0;
  // Not clamped: beyond `to` gives more than 1, short of `from` less than 0.
  virtual float ProgressOf(T current, T from, T to) const = 0;
  virtual T Abs(T t) const = 0;
};

template <class T>
class NumericOperation : public INumericOperation<T> {
 public:
  // Built on the virtual Compare and Diff, so it follows each type's rules: the smallest integer
  // wraps back to itself and stays negative, and NaN stays NaN. The calls need `this->` because
  // the base depends on T.
  T Abs(T t) const override { return this->Compare(t, T{}) < 0 ? this->Diff(T{}, t) : t; }
  // The strategy for T, or nullptr for a type that has none.
  static const NumericOperation* Default();

 protected:
  // Protected, so that strategies are made only through derived classes; Default hands out the
  // shared ones.
  NumericOperation() = default;
};

namespace numeric {

// The arithmetic goes through the unsigned type U, where overflow is defined to wrap; in the
// signed type it would be undefined behaviour.
template <class I>
class IntegerOperation : public NumericOperation<I> {
  using U = std::make_unsigned_t<I>;

 public:
  std::string ToString(I t) const override { return fmt::format("{}", t); }
  int Compare(I a, I b) const override { return a < b ? -1 : a > b ? 1 : 0; }
  // Wrapping on overflow, as the machine does.
  I Sum(I a, I b) const override { return static_cast<I>(static_cast<U>(a) + static_cast<U>(b)); }
  I Diff(I a, I b) const override { return static_cast<I>(static_cast<U>(a) - static_cast<U>(b)); }
  I Multiple(I a, I b) const override { return static_cast<I>(static_cast<U>(a) * static_cast<U>(b)); }
  // Splitting into zero pieces gives 0; the smallest number over -1 stays itself.
  I Divide(I a, I b) const override {
    if (b == 0) return 0;
    // The smallest value over -1 does not fit the type and can trap on the processor. Diff(0, a)
    // negates with wrapping instead.
    if (b == -1) return Diff(0, a);
    return a / b;
  }
  I Mod(I a, I b) const override {
    // A zero divisor leaves the number whole, which matches Divide giving 0: a = 0 * b + a still
    // holds.
    if (b == 0) return a;
    // The remainder by -1 is zero for every integer, and answering here avoids the same overflow
    // as in Divide.
    if (b == -1) return 0;
    return a % b;
  }
  I FromDouble(double v) const override {
    // Uses the current rounding mode, by default to the nearest with halves to even: 2.5 gives 2
    // and 3.5 gives 4. Rounding comes before the range check, so the check sees the value that
    // will be cast.
    const double rounded = std::nearbyint(v);
    // The upper bound as a double is one past the largest value.
    if (std::isnan(rounded) || rounded < static_cast<double>(std::numeric_limits<I>::min()) ||
        rounded >= -static_cast<double>(std::numeric_limits<I>::min()))
      throw std::overflow_error(fmt::format("{} does not fit the integer type", v));
    return static_cast<I>(rounded);
  }
  double ToDouble(I t) const override { return static_cast<double>(t); }
  std::int32_t FloorToInt(I t) const override { return Narrow(t); }
  std::int32_t CeilToInt(I t) const override { return Narrow(t); }
  // With from 10, to 20 and current 15 the result is 5 / 10 = 0.5. The division is done in
  // floating point, so an empty range gives infinity or NaN and does not trap.
  float ProgressOf(I c, I f, I to) const override {
    if constexpr (sizeof(I) == 4) {
      return static_cast<float>(Diff(c, f)) / static_cast<float>(Diff(to, f));
    } else {
      // A double holds 64-bit differences exactly up to 2^53, a float only up to 2^24, so the
      // quotient is narrowed last.
      return static_cast<float>(static_cast<double>(Diff(c, f)) / static_cast<double>(Diff(to, f)));
    }
  }

 private:
  // An integer has no fraction, so floor and ceiling are both just this checked narrowing. It can
  // throw only for the 64-bit type.
  static std::int32_t Narrow(I t) {
    if (t < std::numeric_limits<std::int32_t>::min() || t > std::numeric_limits<std::int32_t>::max())
      throw std::overflow_error(fmt::format("{} does not fit 32 bits", t));
    return static_cast<std::int32_t>(t);
  }
};

// Follows floating-point rules where the integer strategy makes exceptions: a zero divisor gives
// infinity or NaN in Divide and NaN in Mod.
template <class F>
class FloatingOperation : public NumericOperation<F> {
 public:
  std::string ToString(F t) const override { return fmt::format("{}", t); }
  // NaN orders below every number and equals NaN.
  int Compare(F a, F b) const override {
    if (std::isnan(a)) return std::isnan(b) ? 0 : -1;
    if (std::isnan(b)) return 1;
    return a < b ? -1 : a > b ? 1 : 0;
  }
  F Sum(F a, F b) const override { return a + b; }
  F Diff(F a, F b) const override { return a - b; }
  F Multiple(F a, F b) const override { return a * b; }
  F Divide(F a, F b) const override { return a / b; }
  // Exactly a - trunc(a / b) * b, with the sign of a.
  F Mod(F a, F b) const override { return std::fmod(a, b); }
  F FromDouble(double v) const override { return static_cast<F>(v); }
  double ToDouble(F t) const override { return static_cast<double>(t); }
  // Rounds towards negative infinity, not towards zero: -1.5 gives -2 here and -1 in CeilToInt.
  std::int32_t FloorToInt(F t) const override { return Narrow(std::floor(static_cast<double>(t))); }
  std::int32_t CeilToInt(F t) const override { return Narrow(std::ceil(static_cast<double>(t))); }
  float ProgressOf(F c, F f, F to) const override { return static_cast<float>((c - f) / (to - f)); }

 private:
  static std::int32_t Narrow(double v) {
    // Written as a negated test so that NaN, for which both comparisons are false, throws as well.
    if (!(v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()))
      throw std::overflow_error(fmt::format("{} does not fit 32 bits", v));
    return static_cast<std::int32_t>(v);
  }
};

}  // namespace numeric

class IntOperation final : public numeric::IntegerOperation<std::int32_t> {};
class LongOperation final : public numeric::IntegerOperation<std::int64_t> {};
class FloatOperation final : public numeric::FloatingOperation<float> {};
class DoubleOperation final : public numeric::FloatingOperation<double> {};

// The type must match exactly; a short, for instance, gets nullptr. Each strategy is a
// function-local static, made on first use and shared by all callers, so the pointer must not be
// deleted.
template <class T>
const NumericOperation<T>* NumericOperation<T>::Default() {
  if constexpr (std::is_same_v<T, std::int32_t>) {
    static const IntOperation operation;
    return &operation;
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    static const LongOperation operation;
    return &operation;
  } else if constexpr (std::is_same_v<T, float>) {
    static const FloatOperation operation;
    return &operation;
  } else if constexpr (std::is_same_v<T, double>) {
    static const DoubleOperation operation;
    return &operation;
  } else {
    return nullptr;
  }
}

}  // namespace tarnbury
