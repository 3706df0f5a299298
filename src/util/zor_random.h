// Chance for the game's rules: coin flips, ranges around a centre, weighted rolls, picks, shuffles,
// random points, and several distinct items chosen by weight. Every draw comes from the one game generator,
// so a seed and the same inputs give the same game.
#pragma once

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "util/random_source.h"

namespace tarnbury {

class ZorRandom {
 public:
  static Random& generator() { return GameRandom(); }

  static bool whether() { return generator().Range(0, 2) == 1; }
  static float sign() { return generator().Range(0, 2) == 0 ? -1.f : 1.f; }
  static float Near(float radius, float center) {
    return generator().Range(center - radius, center + radius);
  }
  // Both ends included.
  static int Near(int radius, int center) { return generator().Range(center - radius, center + radius + 1); }

  // An element of a collection that must not be empty.
  template <class T>
  static const T& Select(std::span<const T> items) {
    return items[static_cast<std::size_t>(generator().Range(0, static_cast<int>(items.size())))];
  }
  template <class T>
  static const T& Select(const std::vector<T>& items) {
    return Select(std::span<const T>(items));
  }
  // Takes a random element out of the list; none from an empty one.
  template <class T>
  static std::optional<T> Pick(std::vector<T>& list) {
    if (list.empty()) return std::nullopt;
    const auto at = static_cast<std::size_t>(generator().Range(0, static_cast<int>(list.size())));
    T picked = std::move(list[at]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    return picked;
  }
  // from, from + 1, ..., to - 1 in a uniformly shuffled order.
  static std::vector<int> Perm(int from, int to);

  // The index of a chance drawn in proportion to the chances; -1 when they sum to 0 or less. With
  // `takeAway` the drawn entry is set to 0, so that a later roll over the same list cannot draw it.
  static int Roll(std::span<float> chances, bool takeAway = false) {
    float ignored = 0;
    return GetRoll(chances, ignored, takeAway);
  }
  // The same; `result` receives the drawn value in 0..sum.
  static int GetRoll(std::span<float> chances, float& result, bool takeAway = false);

  static Vec2 Position(Vec2 min, Vec2 max);
  static Vec3 Position(Vec3 min, Vec3 max);
  // The low corner of a random cell of a grid over the box.
  static Vec2 Position(Vec2 min, Vec2 max, int cols, int rows);
  static Vec3 Position(Vec3 min, Vec3 max, int cols, int layers, int rows);
};

// Chooses several distinct items by weight: each item scores a draw from 1 to 99 times its weight, and the
// best scores win. This favours heavy items more steeply than a proportional draw, which the game's
// balance relies on. Both lists stay the caller's.
template <class T>
class WeightRandom {
 public:
  WeightRandom(const std::vector<T>* datas, const std::vector<int>* widgets) {
    if (!datas || !widgets) {
      LogError("datas or widgets is null");
      return;
    }
    if (datas->size() != widgets->size()) {
      LogError("must has same count");
      return;
    }
    datas_ = datas;
    widgets_ = widgets;
  }

  // At most `count` distinct items, best score first; none before a sound construction.
  std::vector<T> GetDatas(int count) const {
    std::vector<T> chosen;
    if (!datas_ || count <= 0) return chosen;
    std::vector<std::pair<long long, std::size_t>> scores;
    for (std::size_t i = 0; i < datas_->size(); ++i)
      scores.emplace_back(static_cast<long long>(ZorRandom::generator().Range(1, 100)) * (*widgets_)[i], i);
    // Stable, so that the order among equal scores is the same on every machine.
    std::stable_sort(scores.begin(), scores.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    const std::size_t n = std::min(scores.size(), static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < n; ++i) chosen.push_back((*datas_)[scores[i].second]);
    return chosen;
  }
  // None when there is nothing to choose from.
  std::optional<T> GetData() const {
    std::vector<T> one = GetDatas(1);
    if (one.empty()) return std::nullopt;
    return std::move(one.front());
  }

 private:
  const std::vector<T>* datas_ = nullptr;
  const std::vector<int>* widgets_ = nullptr;
};

// A comparer that answers -1, 0 or 1 at random, whatever it is given.
template <class T>
class RandomComparer {
 public:
  static constexpr std::array<int, 3> vs{-1, 0, 1};
  int Compare(const T&, const T&) const {
    return vs[static_cast<std::size_t>(ZorRandom::generator().Range(0, 3))];
  }
};

}  // namespace tarnbury
