#include "util/pool/zor_pool.h"

namespace tarnbury {

namespace detail {

Object* TakeFromPool(Object& root, Ref<Object>& prefab, int maxSize) {
  if (!prefab && root.childCount() > 0) prefab = root.child(0);
  if (Object* free = TransformExtension::FindFirstInactiveChild(root)) return free;
  if (maxSize > 0 && root.childCount() >= maxSize) return nullptr;
  // A pool with neither a template nor a child has nothing to copy.
  if (!prefab) return nullptr;
  Object& copy = root.engine().Instantiate(*prefab, &root);
  copy.SetName(prefab->name());
  copy.SetAsLastSibling();
  return &copy;
}

void ReturnToPool(Object& root, Object& item) {
  item.SetActive(false);
  item.SetParent(&root, true);
}

}  // namespace detail

Object* ZorTransformPool::Create() {
  if (!object().activeSelf()) return nullptr;
  Object* item = detail::TakeFromPool(root(), prefab, maxSize);
  if (item) item->SetActive(true);
  return item;
}

}  // namespace tarnbury
