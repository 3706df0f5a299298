// Spawners: pools that create items by themselves on a timer, from one pool, from a weighted choice of
// pools, from the pools in turn, or onto free points of a set.
#pragma once

#include <type_traits>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/event.h"
#include "util/delayed_invoke.h"
#include "util/pool/zor_pool.h"

namespace tarnbury {

namespace detail {
// The spawners' shared timer: in the frame that finds the wait over it ticks instead of adding time, and
// a refused tick (paused) is tried again next frame.
template <class S>
void RunSpawnTimer(S& spawner, double deltaTime) {
  if (!spawner.running) return;
  if (spawner.spawnTime > spawner.elapsedTime) {
    spawner.elapsedTime += deltaTime;
    return;
  }
  if (spawner.TrySpawn()) {
    spawner.elapsedTime -= spawner.spawnTime;
    spawner.spawnTime = spawner.interval;
  }
}
}  // namespace detail

template <class T, class P>
class ZorSpawner : public ZorPool<T, P> {
 public:
  double delay = 0;
  double interval = 1;
  // Seconds after which a spawned item is told to recycle itself; 0 or less: never.
  double lifetime = -1;
  int minSpawnCount = 1;
  int maxSpawnCount = 1;
  // Most items out at once; 0 or less: no limit.
  int maxCount = -1;
  float probability = 1;
  bool spawnOnStart = true;
  bool running = false;
  bool paused = false;
  double spawnTime = 0;
  double elapsedTime = 0;

  int count() const { return count_; }
  // Drawn anew at every read.
  int spawnCount() const { return GameRandom().Range(minSpawnCount, maxSpawnCount + 1); }

  void Recycle(T* obj) override {
    if (!obj) return;
    DelayedInvoke::CancelAll(*obj);
    --count_;
    ZorPool<T, P>::Recycle(obj);
  }
  bool TrySpawn() {
    if (paused) return false;
    // The count is drawn again before every attempt, as the designers' tables expect.
    for (int i = 0; i < spawnCount(); ++i) {
      if (CanSpawn()) Spawn();
    }
    return true;
  }
  virtual T* Spawn() {
    T* item = this->Create();
    if (!item) return nullptr;
    ++count_;
    OnSpawn(item);
    if (lifetime > 0) {
      if constexpr (requires { item->Recycle(); }) {
        DelayedInvoke::After(*item, lifetime, [item] { item->Recycle(); });
      }
    }
    return item;
  }
  virtual bool CanSpawn() {
    if (maxCount > 0 && count_ >= maxCount) return false;
    return GameRandom().Value() < probability;
  }
  virtual void OnSpawn(T*) {}
  virtual void Reset() {
    elapsedTime = 0;
    count_ = 0;
    spawnTime = delay;
    running = spawnOnStart;
  }

 protected:
  void Start() override { Reset(); }
  void Update() override { detail::RunSpawnTimer(*this, this->engine().time().deltaTime); }

  int count_ = 0;
};

namespace detail {
// What the spawners over several pools share: the timer, the count of items out and the spawn loop; each
// says which pool an item comes from and whether it may come.
template <class T, class P>
class PoolsSpawner : public ZorTransformPools<P> {
 public:
  using SpawnEvent = Event<T*>;

  double delay = 0;
  double interval = 1;
  int spawnCount = 1;
  int maxCount = -1;
  bool spawnOnStart = true;
  bool running = false;
  bool paused = false;
  SpawnEvent onSpawn;
  double spawnTime = 0;
  double elapsedTime = 0;

  int count() const { return count_; }

  void Recycle(Object& child) override {
    ZorTransformPools<P>::Recycle(child);
    --count_;
  }
  virtual bool TrySpawn() {
    if (paused) return false;
    for (int i = 0; i < spawnCount; ++i) {
      if (CanSpawn()) Spawn();
    }
    return true;
  }
  virtual T* Spawn() {
    T* item = Make();
    if (item) {
      ++count_;
      OnSpawn(item);
    }
    return item;
  }
  virtual bool CanSpawn() { return maxCount <= 0 || count_ < maxCount; }
  virtual void OnSpawn(T* obj) { onSpawn.Invoke(obj); }

 protected:
  // The next item, or nullptr when its pool yields none.
  virtual T* Make() = 0;
  void Start() override {
    spawnTime = delay;
    running = spawnOnStart;
  }
  void Update() override { RunSpawnTimer(*this, this->engine().time().deltaTime); }

  int count_ = 0;
};
}  // namespace detail

// Each item from a pool chosen by the pools' weights, with a chance of `probability` per attempt.
template <class T, class P>
class ZorRandomSpawner : public detail::PoolsSpawner<T, P> {
 public:
  float probability = 1;

  bool CanSpawn() override {
    return detail::PoolsSpawner<T, P>::CanSpawn() && GameRandom().Value() < probability;
  }

 protected:
  T* Make() override { return this->template CreateRandom<T>(); }
};

// The pools in turn, starting from the second; an inactive pool yields nothing in its turn.
template <class T, class P>
class ZorSequenceSpawner : public detail::PoolsSpawner<T, P> {
 protected:
  T* Make() override {
    const int pools = this->object().childCount();
    if (pools <= 0) return nullptr;
    spawnIndex_ = (spawnIndex_ + 1) % pools;
    return this->template Create<T>(spawnIndex_);
  }

  int spawnIndex_ = 0;
};

// Places each item on a free point under `positions`. A point given back goes to the end of the free
// list and picks come from its front half, so a point just vacated is not reused at once.
template <class T, class P>
class ZorRandomPositionSpawner : public ZorRandomSpawner<T, P> {
 public:
  // Parent of the spawn points; the child named "Positions" when empty at start.
  Ref<Object> positions;

  const std::vector<Vec3>& freePositions() const { return spawnPositions_; }

  void Recycle(Object& child) override {
    spawnPositions_.push_back(child.transform().position());
    ZorRandomSpawner<T, P>::Recycle(child);
  }
  void OnSpawn(T* obj) override {
    obj->transform().SetPosition(pickPosition());
    ZorRandomSpawner<T, P>::OnSpawn(obj);
  }
  Vec3 pickPosition() {
    const int points = positions ? positions->childCount() : 0;
    const int half = (points - this->maxCount) / 2;
    const int at = GameRandom().Range(0, half);
    const Vec3 picked = spawnPositions_.at(static_cast<std::size_t>(at));
    spawnPositions_.erase(spawnPositions_.begin() + at);
    return picked;
  }

 protected:
  void Start() override {
    if (!positions) positions = this->object().Find("Positions");
    const int points = positions ? positions->childCount() : 0;
    if (this->maxCount <= 0 || this->maxCount > points - 2) {
      LogWarning("maxCount must between 0 and positions.childCount - 2");
      return;
    }
    spawnPositions_.clear();
    for (Object* point : positions->children()) spawnPositions_.push_back(point->transform().position());
    ZorRandomSpawner<T, P>::Start();
  }

 private:
  std::vector<Vec3> spawnPositions_;
};

}  // namespace tarnbury
