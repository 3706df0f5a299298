// A sequence plays tweens and callbacks on one timeline: one after another, side by side, or at set times.
#pragma once

#include <memory>
#include <vector>

#include "engine/motion/tween.h"

namespace tarnbury {

class SequenceCore final : public TweenCore {
 public:
  // Each returns false, and changes nothing, for a tween that has begun, is killed or belongs to a sequence
  // already, or once this sequence has begun. A tween in a sequence plays its loops once each (an endless one
  // once), and a speed-based one takes its duration as seconds.
  bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
  bool Append(const std::shared_ptr<TweenCore>& tween) { return Insert(duration, tween, true); }
  // Beside the tween appended last.
  bool Join(const std::shared_ptr<TweenCore>& tween) { return Insert(lastAppendedAt_, tween); }
  bool AppendInterval(float seconds);
  bool InsertCallback(double at, Callback callback);
  bool AppendCallback(Callback callback) { return InsertCallback(duration, std::move(callback)); }

  void CollectKeys(std::vector<std::pair<PropertyKey, TweenCore*>>& keys) override;

 protected:
  void Traverse(int loop, double from, double to, bool events) override;
  void Show(int /*loop*/, float /*time*/) override {}
  void OnLoopRestart(int loop, bool forward) override;
  void OnKilled() override;

 private:
  struct Item {
    double at = 0;
    std::shared_ptr<TweenCore> tween;
    Callback callback;
  };

  bool Insert(double at, const std::shared_ptr<TweenCore>& tween, bool appended);
  void Place(Item item);
  void MoveChild(TweenCore& child, double at, double time, bool events);

  std::vector<Item> items_;
  double lastAppendedAt_ = 0;
};

class Sequence : public TweenControls<Sequence> {
 public:
  using TweenControls::TweenControls;

  Sequence& Append(const Tween& tween) {
    return Add([&](SequenceCore& s) { s.Append(tween.core()); });
  }
  Sequence& Join(const Tween& tween) {
    return Add([&](SequenceCore& s) { s.Join(tween.core()); });
  }
  Sequence& Insert(double at, const Tween& tween) {
    return Add([&](SequenceCore& s) { s.Insert(at, tween.core()); });
  }
  Sequence& AppendInterval(float seconds) {
    return Add([&](SequenceCore& s) { s.AppendInterval(seconds); });
  }
  Sequence& AppendCallback(TweenCore::Callback fn) {
    return Add([&](SequenceCore& s) { s.AppendCallback(std::move(fn)); });
  }
  Sequence& InsertCallback(double at, TweenCore::Callback fn) {
    return Add([&](SequenceCore& s) { s.InsertCallback(at, std::move(fn)); });
  }

 private:
  template <class F>
  Sequence& Add(F f) {
    if (TweenCore* t = Live()) f(static_cast<SequenceCore&>(*t));
    return *this;
  }
};

}  // namespace tarnbury
