// A radial countdown that follows a thing of the yard on screen: over a talking salesman or over the hired
// buyer's booth. Pooled; it returns to its pool by itself when its time has run out.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "util/pool/pool_manager.h"

namespace tarnbury {

class Image;
class Object;

enum class CountdownCircleType : std::int32_t { Saleman = 0, Hire = 1 };

class CountdownCircle;

class CountdownCirclePool : public SamplePool::PoolManager<CountdownCirclePool> {};

// The owners' lists: a salesman's or the booth's circles, recycled early when the action is interrupted.
struct CountdownCircleOwners {
  static std::vector<CountdownCircle*>& salesman();
  static std::vector<CountdownCircle*>& hire();
};

class CountdownCircle : public Component {
 public:
  static constexpr const char* kPoolName = "CountdownCircle";
  static inline bool isFollow = true;
  static inline float timeScale = 1.0f;
  static inline bool enable = true;

  CountdownCircleType countdownCircleType = CountdownCircleType::Saleman;
  Ref<Image> fillImage;
  Ref<Image> bgImage;

  // `salesmanSlot` (a salesman's `countdownCircle`) receives the circle when given.
  static CountdownCircle* Create(float countdownTime, Object* target, Vec3 offset, CountdownCircleType type,
                                 Ref<CountdownCircle>* salesmanSlot = nullptr);
  static void Recycle(CountdownCircle* circle);
  void Recycle();

  void Setup(float countdownTime, Object* follow, Vec3 offset);
  void Reset();
  void InitPosition();
  // The canvas point of a world point under the main camera, centred on the canvas.
  static Vec2 World2UIPos(Vec3 world);
  // Screen pixels on the 1080 x 1920 reference canvas, centred on the origin.
  static Vec3 GetUIPosByScreen(Vec2 screen, Vec2 screenSize);

  float fillAmount() const { return fill_; }
  // The thing it hangs over; none once it has been given back.
  Object* following() const { return m_FollowTrans.TryGet(); }
  float countdownTime() const { return m_CountdownTime; }
  float elapsed() const { return m_AccTime; }

  // Advances by a time step; recycles the circle when its time is up.
  void Advance(float deltaTime);

 protected:
  void Update() override;
  void LateUpdate() override;
  // A circle that goes with its scene leaves the owners' lists, so that they never hold a dead one.
  void OnDestroy() override;

 private:
  Ref<Object> m_FollowTrans;
  Vec3 m_Offset{};
  float m_CountdownTime = 0;
  float m_AccTime = 0;
  float fill_ = 0;
};

}  // namespace tarnbury
