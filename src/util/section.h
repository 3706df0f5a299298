// Threshold tables: the value of the first row whose threshold a key meets, as in the colour bands of a
// progress bar.
#pragma once

#include <cmath>
#include <functional>
#include <span>

namespace tarnbury {

struct IntCondition {
  static bool Equal(int one, int two) { return one == two; }
  static bool Less(int one, int two) { return one < two; }
  static bool Greater(int one, int two) { return one > two; }
  static bool NoLess(int one, int two) { return one >= two; }
  static bool NoGreater(int one, int two) { return one <= two; }
};

// Every predicate is false when either value is not a number.
struct FloatCondition {
  static bool Equal(float one, float two) { return one == two; }
  static bool Less(float one, float two) { return one < two; }
  static bool Greater(float one, float two) { return one > two; }
  static bool NoLess(float one, float two) { return one >= two; }
  static bool NoGreater(float one, float two) { return one <= two; }
};

template <class T, class K>
struct Section {
  T value{};
  K threshold{};

  // The value of the first section, in order, for which `condition(key, threshold)` holds; `defVal` when
  // none does.
  static T GetValue(std::span<const Section> sections, K key, const std::function<bool(K, K)>& condition,
                    T defVal) {
    for (const Section& section : sections) {
      if (condition(key, section.threshold)) return section.value;
    }
    return defVal;
  }
};

}  // namespace tarnbury
