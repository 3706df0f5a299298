// Named pools owned by one scene manager: every item carries a marker naming its pool, free items wait on
// a stack, and a pool either grows on demand or keeps its size.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"

namespace tarnbury::SamplePool {

// One row of a manager's table, set in the scene.
struct PoolInfo {
  std::string poolName;
  Ref<Object> prefab;
  int poolSize = 0;
  bool fixedSize = false;
};

class PoolObject : public Component {
 public:
  std::string PoolName;
  // The item waits in its pool now.
  bool IsPooled = false;
};

class Pool {
 public:
  Pool(std::string poolName, Ref<Object> poolObjectPrefab, int initialCount, bool fixedSize,
       Ref<Object> container);

  // The top of the stack, or a new item when the stack is empty and the pool may grow; nullptr otherwise.
  PoolObject* NextAvailableObject(Vec3 position, Quat rotation);
  void ReturnObjectToPool(PoolObject& po);
  int poolSize() const { return poolSize_; }
  int available() const { return static_cast<int>(availableObjStack_.size()); }

 private:
  PoolObject* NewObject();
  void AddObjectToPool(PoolObject& po);

  std::vector<Ref<PoolObject>> availableObjStack_;
  bool fixedSize_;
  Ref<Object> poolObjectPrefab_;
  int poolSize_;
  std::string poolName_;
  Ref<Object> container_;
};

namespace detail {
void CheckPoolNames(const std::vector<PoolInfo>& poolInfo);
}

// T is the concrete manager, reached through `instance`: the manager of that class that woke last.
template <class T>
class PoolManager : public Component {
 public:
  static inline PoolManager<T>* instance = nullptr;

  // Parent of all items; the manager's own object when empty at start.
  Ref<Object> container;
  std::vector<PoolInfo> poolInfo;

  const std::map<std::string, Pool>& PoolMap() const { return poolMap_; }
  void SetPoolMap(std::map<std::string, Pool> map) { poolMap_ = std::move(map); }

  PoolObject* GetObjectFromPool(const std::string& poolName, Vec3 position, Quat rotation) {
    auto found = poolMap_.find(poolName);
    if (found == poolMap_.end()) {
      LogError("Invalid pool name specified: {}", poolName);
      return nullptr;
    }
    PoolObject* item = found->second.NextAvailableObject(position, rotation);
    if (!item) LogWarning("No object available in pool. Consider setting fixedSize to false.: {}", poolName);
    return item;
  }
  void ReturnObjectToPool(Object& obj) {
    PoolObject* marker = obj.Get<PoolObject>();
    if (!marker) {
      LogWarning("Specified object is not a pooled instance: {}", obj.name());
      return;
    }
    auto found = poolMap_.find(marker->PoolName);
    if (found == poolMap_.end()) {
      LogWarning("No pool available with name: {}", marker->PoolName);
      return;
    }
    found->second.ReturnObjectToPool(*marker);
  }

 protected:
  void Awake() override {
    instance = this;
    detail::CheckPoolNames(poolInfo);
    if (!container) container = &object();
    for (const PoolInfo& row : poolInfo) {
      Pool pool(row.poolName, row.prefab, row.poolSize, row.fixedSize, container);
      LogInfo("Creating Pool: {}", row.poolName);
      poolMap_.insert_or_assign(row.poolName, std::move(pool));
    }
  }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

 private:
  std::map<std::string, Pool> poolMap_;
};

}  // namespace tarnbury::SamplePool
