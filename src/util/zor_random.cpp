/*
 * Implements the shuffle, the weighted roll and the random points on top of the shared generator.
 * Each function draws in a fixed sequence, so adding, dropping or reordering a draw changes what a
 * given seed produces from there on.
 */
#include "util/zor_random.h"

namespace tarnbury {

std::vector<int> ZorRandom::Perm(int from, int to) {
  std::vector<int> values;
  // Also protects the loop below, where size() - 1 would wrap around for an empty list.
  if (to <= from) return values;
  values.resize(static_cast<std::size_t>(to - from));
  std::iota(values.begin(), values.end(), from);
  // Fisher-Yates: every order equally likely, unlike sorting with a comparer that answers at random.
  for (std::size_t i = values.size() - 1; i > 0; --i) {
    // The upper end is excluded, hence the + 1: an element may stay where it is.
    const auto j = static_cast<std::size_t>(generator().Range(0, static_cast<int>(i) + 1));
    std::swap(values[i], values[j]);
  }
  return values;
}

int ZorRandom::GetRoll(std::span<float> chances, float& result, bool takeAway) {
  float total = 0;
  for (float chance : chances) total += chance;
  // Written as a negation so that a NaN total is turned away too.
  if (!(total > 0)) {
    result = 0;
    return -1;
  }
  // The total itself is never drawn.
  float r;
  do {
    r = generator().Range(0.f, total);
  } while (r >= total);
  result = r;
  float start = 0;
  for (std::size_t i = 0; i < chances.size(); ++i) {
    // Each chance owns a half-open stretch of 0..total. For 1, 0, 3 a draw of 0.5 gives index 0
    // and a draw of 1 gives index 2; the entry of 0 has an empty stretch and cannot be drawn.
    if (r >= start && r < start + chances[i]) {
      if (takeAway) chances[i] = 0;
      return static_cast<int>(i);
    }
    start += chances[i];
  }
  return -1;
}

Vec2 ZorRandom::Position(Vec2 min, Vec2 max) {
  const float x = generator().Range(min.x, max.x);
  const float y = generator().Range(min.y, max.y);
  return {x, y};
}

Vec3 ZorRandom::Position(Vec3 min, Vec3 max) {
  const float x = generator().Range(min.x, max.x);
  const float y = generator().Range(min.y, max.y);
  const float z = generator().Range(min.z, max.z);
  return {x, y, z};
}

Vec2 ZorRandom::Position(Vec2 min, Vec2 max, int cols, int rows) {
  const int i = generator().Range(0, cols);
  const int j = generator().Range(0, rows);
  // Five columns over 0..10 give 0, 2, 4, 6 or 8, never 10. Neither count may be 0, since both
  // divide.
  return {min.x + (max.x - min.x) / static_cast<float>(cols) * static_cast<float>(i),
          min.y + (max.y - min.y) / static_cast<float>(rows) * static_cast<float>(j)};
}

// Here layers divide y and rows divide z, while in the flat version rows divide y.
Vec3 ZorRandom::Position(Vec3 min, Vec3 max, int cols, int layers, int rows) {
  const int i = generator().Range(0, cols);
  const int j = generator().Range(0, layers);
  const int k = generator().Range(0, rows);
  return {min.x + (max.x - min.x) / static_cast<float>(cols) * static_cast<float>(i),
          min.y + (max.y - min.y) / static_cast<float>(layers) * static_cast<float>(j),
          min.z + (max.z - min.z) / static_cast<float>(rows) * static_cast<float>(k)};
}

}  // namespace tarnbury
