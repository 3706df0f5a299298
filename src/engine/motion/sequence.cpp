#include "engine/motion/sequence.h"

#include <algorithm>

namespace tarnbury {

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
  return Insert(at, tween, false);
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween, bool appended) {
  if (!tween || tween.get() == this || started() || killed() || tween->started() || tween->killed() ||
      tween->parent_) {
    return false;
  }
  at = std::max(at, 0.0);
  tween->parent_ = this;
  tween->autoKill = false;
  tween->speedBased = false;
  if (tween->loops < 0) tween->loops = 1;
  if (appended) lastAppendedAt_ = at;
  duration = static_cast<float>(std::max<double>(duration, at + tween->delay + tween->fullDuration()));
  Place({at, tween, {}});
  return true;
}

bool SequenceCore::AppendInterval(float seconds) {
  if (started() || killed()) return false;
  duration += std::max(seconds, 0.f);
  return true;
}

bool SequenceCore::InsertCallback(double at, Callback callback) {
  if (started() || killed() || !callback) return false;
  at = std::max(at, 0.0);
  duration = static_cast<float>(std::max<double>(duration, at));
  Place({at, nullptr, std::move(callback)});
  return true;
}

void SequenceCore::Place(Item item) {
  // Kept in order of time; what was added first goes first among things at the same time.
  const auto after = std::upper_bound(items_.begin(), items_.end(), item.at,
                                      [](double at, const Item& other) { return at < other.at; });
  items_.insert(after, std::move(item));
}

void SequenceCore::CollectKeys(std::vector<std::pair<PropertyKey, TweenCore*>>& keys) {
  TweenCore::CollectKeys(keys);
  for (const Item& item : items_) {
    if (item.tween) item.tween->CollectKeys(keys);
  }
}

void SequenceCore::MoveChild(TweenCore& child, double at, double time, bool events) {
  if (child.killed()) return;
  const double local = std::min(time - at - child.delay, child.fullDuration());
  // A tween that has not begun waits for its time, and then reads its start.
  if (local <= 0 && !child.started()) return;
  const double clamped = std::max(local, 0.0);
  if (child.started() && clamped == child.position()) return;
  child.MoveTo(clamped, events);
}

void SequenceCore::Traverse(int /*loop*/, double from, double to, bool events) {
  // Items are visited in the order of the movement, so that of two tweens on one property the one nearer in
  // time is drawn last; callbacks fire as the time passes them.
  auto visit = [&](Item& item) {
    if (item.tween) {
      MoveChild(*item.tween, item.at, to, events);
    } else if (events) {
      const bool passed =
          from <= to ? (item.at > from || from == 0) && item.at <= to : item.at < from && item.at >= to;
      if (passed) item.callback();
    }
  };
  // Nothing is added once a sequence has begun, and a killed sequence keeps its items, so callbacks that kill
  // it leave the list intact.
  if (from <= to) {
    for (std::size_t i = 0; i < items_.size() && !killed(); ++i) visit(items_[i]);
  } else {
    for (std::size_t i = items_.size(); i-- > 0 && !killed();) visit(items_[i]);
  }
}

void SequenceCore::OnLoopRestart(int /*loop*/, bool forward) {
  // Going forward the tweens rewind latest first, so that the earliest start value is the one left drawn.
  if (forward) {
    for (std::size_t i = items_.size(); i-- > 0;) {
      if (const auto& t = items_[i].tween; t && t->started() && !t->killed()) t->MoveTo(0, false);
    }
  } else {
    for (const Item& item : items_) {
      if (const auto& t = item.tween; t && t->started() && !t->killed()) t->MoveTo(t->fullDuration(), false);
    }
  }
}

void SequenceCore::OnKilled() {
  for (const Item& item : items_) {
    if (item.tween) item.tween->Kill();
  }
}

}  // namespace tarnbury
