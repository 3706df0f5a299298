/*
 * Fills a pool with inactive copies of its prefab and moves items between the free stack and use.
 * Each copy is stamped with the pool's name, and a return is accepted only when that stamp matches
 * and `IsPooled` is false. An item handed out leaves the stack, so the pool holds no reference to
 * it until it comes back.
 */
#include "util/pool/pool_manager.h"

#include "engine/scene/engine.h"

namespace tarnbury::SamplePool {

Pool::Pool(std::string poolName, Ref<Object> poolObjectPrefab, int initialCount, bool fixedSize,
           Ref<Object> container)
    : fixedSize_(fixedSize),
      poolObjectPrefab_(std::move(poolObjectPrefab)),
      poolSize_(initialCount),
      poolName_(std::move(poolName)),
      container_(std::move(container)) {
  for (int i = 0; i < initialCount; ++i) {
    if (PoolObject* item = NewObject()) AddObjectToPool(*item);
  }
}

PoolObject* Pool::NewObject() {
  if (!poolObjectPrefab_) return nullptr;
  Object& copy = poolObjectPrefab_->engine().Instantiate(*poolObjectPrefab_, container_.TryGet());
  PoolObject* marker = copy.Get<PoolObject>();
  // A marker copied along with the prefab is reused; either way its name is overwritten with this
  // pool's.
  if (!marker) marker = &copy.Add<PoolObject>();
  marker->PoolName = poolName_;
  return marker;
}

void Pool::AddObjectToPool(PoolObject& po) {
  po.object().SetActive(false);
  availableObjStack_.emplace_back(po);
  po.IsPooled = true;
}

PoolObject* Pool::NextAvailableObject(Vec3 position, Quat rotation) {
  PoolObject* item = nullptr;
  // Items destroyed by someone else while they waited are skipped.
  while (!item && !availableObjStack_.empty()) {
    // Last in, first out: the item returned most recently is reused first.
    item = availableObjStack_.back().TryGet();
    availableObjStack_.pop_back();
  }
  if (!item) {
    if (fixedSize_) {
      LogWarning("No object available & cannot grow pool: {}", poolName_);
      return nullptr;
    }
    ++poolSize_;
    item = NewObject();
    if (!item) return nullptr;
  }
  item->IsPooled = false;
  item->object().SetActive(true);
  item->transform().SetPosition(position);
  item->transform().SetRotation(rotation);
  return item;
}

void Pool::ReturnObjectToPool(PoolObject& po) {
  if (po.PoolName != poolName_) {
    LogError("Trying to add object to incorrect pool {} {}", po.PoolName, poolName_);
    return;
  }
  // Without this check an item could sit on the stack twice and be handed to two users.
  if (po.IsPooled) {
    LogWarning("{} is already in pool. Why are you trying to return it again? Check usage.", po.name());
    return;
  }
  AddObjectToPool(po);
}

namespace detail {
void CheckPoolNames(const std::vector<PoolInfo>& poolInfo) {
  for (std::size_t i = 0; i < poolInfo.size(); ++i) {
    if (poolInfo[i].poolName.empty()) LogError("Pool {} does not have a name!", i);
    // Starting at i + 1 reports each pair once: three equal names log 0 & 1, 0 & 2 and 1 & 2.
    for (std::size_t j = i + 1; j < poolInfo.size(); ++j) {
      if (poolInfo[j].poolName == poolInfo[i].poolName)
        LogError("Pool {} & {} have the same name. Assign different names.", i, j);
    }
  }
}
}  // namespace detail

}  // namespace tarnbury::SamplePool
