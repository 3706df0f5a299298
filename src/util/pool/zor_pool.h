// Pools of inactive children: an item is free while its own object is inactive. `ZorPool` hands out items
// as components of one type, `ZorTransformPool` hands out bare objects and has a weight, and
// `ZorTransformPools` picks one of its child pools by index, by name or by weight.
#pragma once

#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"
#include "util/ext/transform_extension.h"
#include "util/random_source.h"

namespace tarnbury {

namespace detail {
// The first inactive child of `root`, or a new copy of `prefab` named exactly like it when the root has
// room for one; nullptr when the pool is full or has nothing to copy.
Object* TakeFromPool(Object& root, Ref<Object>& prefab, int maxSize);
// Deactivates the item and puts it back under the root, keeping where it stands in the world.
void ReturnToPool(Object& root, Object& item);
}  // namespace detail

// Reached as the single instance of P; a pool copied at run time is used through its own reference
// instead.
template <class T, class P>
class ZorPool : public Singleton<P> {
 public:
  // What new items are copies of; the root's first child when empty at the first Create.
  Ref<Object> prefab;
  // Parent of all items; the pool's own object when empty.
  Ref<Object> rootTransform;
  // Most children the root may have before creation stops; 0 or less: no limit.
  int maxSize = 0;

  Object& root() const { return rootTransform ? *rootTransform : this->object(); }

  // A ready item, or nullptr when the pool's own object is inactive, it is full or it has nothing to copy.
  virtual T* Create() {
    if (!this->object().activeSelf()) return nullptr;
    Object* item = detail::TakeFromPool(root(), prefab, maxSize);
    if (!item) return nullptr;
    item->SetActive(true);
    if (T* found = item->Get<T>()) return found;
    return &item->Add<T>();
  }
  virtual void Recycle(T* comp) {
    if (comp) detail::ReturnToPool(root(), comp->object());
  }
  virtual void RecycleAll() {
    const std::vector<Object*> children(root().children().begin(), root().children().end());
    for (Object* child : children) {
      if (child->activeSelf()) Recycle(child->Get<T>());
    }
  }
};

class ZorTransformPool : public Component {
 public:
  Ref<Object> prefab;
  Ref<Object> rootTransform;
  int maxSize = 0;
  // The pool's weight when a group picks one of its pools at random.
  float chance = 1;

  Object& root() const { return rootTransform ? *rootTransform : object(); }

  virtual Object* Create();
  virtual void Recycle(Object& child) { detail::ReturnToPool(root(), child); }
  template <class T>
  T* Create() {
    Object* item = Create();
    return item ? item->Get<T>() : nullptr;
  }
};

template <class P>
class ZorTransformPools : public Singleton<P> {
 public:
  // A pool drawn by weight among the active pools on and below this object; nullptr when every weight is
  // 0 or there are none.
  virtual ZorTransformPool* randomPool() const {
    std::vector<ZorTransformPool*> pools = this->object().template GetAllInChildren<ZorTransformPool>();
    float sum = 0;
    for (const ZorTransformPool* pool : pools) sum += pool->chance > 0 ? pool->chance : 0;
    if (!(sum > 0)) return nullptr;
    float r;
    do {
      r = GameRandom().Range(0.f, sum);
    } while (r >= sum);
    float start = 0;
    for (ZorTransformPool* pool : pools) {
      if (pool->chance <= 0) continue;
      if (r < start + pool->chance) return pool;
      start += pool->chance;
    }
    return nullptr;
  }
  // Back to the pool on the child or its nearest ancestor.
  virtual void Recycle(Object& child) {
    if (ZorTransformPool* pool = child.GetInParent<ZorTransformPool>()) pool->Recycle(child);
  }

  // nullptr for an index outside the children, an inactive child or one without a pool.
  ZorTransformPool* GetPool(int index) const {
    if (index < 0 || index >= this->object().childCount()) return nullptr;
    Object* child = this->object().child(index);
    return child->activeSelf() ? child->Get<ZorTransformPool>() : nullptr;
  }
  ZorTransformPool* GetPool(std::string_view name) const {
    Object* child = this->object().Find(name);
    return child && child->activeSelf() ? child->Get<ZorTransformPool>() : nullptr;
  }
  Object* Create(int index) {
    ZorTransformPool* pool = GetPool(index);
    return pool ? pool->Create() : nullptr;
  }
  template <class T>
  T* Create(int index) {
    ZorTransformPool* pool = GetPool(index);
    return pool ? pool->template Create<T>() : nullptr;
  }
  Object* CreateRandom() {
    ZorTransformPool* pool = randomPool();
    return pool ? pool->Create() : nullptr;
  }
  template <class T>
  T* CreateRandom() {
    ZorTransformPool* pool = randomPool();
    return pool ? pool->template Create<T>() : nullptr;
  }
};

}  // namespace tarnbury
