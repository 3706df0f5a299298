#include "util/timing/cancel_with.h"

#include <thread>

#include "engine/scene/object.h"
#include "util/timing/zor_timing.h"

namespace tarnbury {

namespace {

class CancelWithObjects final : public ZorEnumerator {
 public:
  CancelWithObjects(ZorCoroutine routine, std::vector<Ref<Object>> objects)
      : routine_(std::move(routine)), objects_(std::move(objects)) {}

  bool MoveNext() override {
    if (std::this_thread::get_id() == ZorTiming::MainThread()) {
      for (const Ref<Object>& object : objects_) {
        if (!object || !object->activeInHierarchy()) return false;
      }
      if (!routine_->MoveNext()) return false;
    }
    return true;
  }
  double Current() const override { return routine_->Current(); }

 private:
  ZorCoroutine routine_;
  std::vector<Ref<Object>> objects_;
};

ZorCoroutine Wrap(ZorCoroutine coroutine, std::vector<Ref<Object>> objects) {
  if (!coroutine) return nullptr;
  return std::make_shared<CancelWithObjects>(std::move(coroutine), std::move(objects));
}

}  // namespace

ZorCoroutine ZorTimingExtensionMethods::CancelWith(ZorCoroutine coroutine, Object* gameObject) {
  return Wrap(std::move(coroutine), {Ref<Object>(gameObject)});
}

ZorCoroutine ZorTimingExtensionMethods::CancelWith(ZorCoroutine coroutine, Object* gameObject1,
                                                   Object* gameObject2) {
  return Wrap(std::move(coroutine), {Ref<Object>(gameObject1), Ref<Object>(gameObject2)});
}

ZorCoroutine ZorTimingExtensionMethods::CancelWith(ZorCoroutine coroutine, Object* gameObject1,
                                                   Object* gameObject2, Object* gameObject3) {
  return Wrap(std::move(coroutine),
              {Ref<Object>(gameObject1), Ref<Object>(gameObject2), Ref<Object>(gameObject3)});
}

}  // namespace tarnbury
