// A rising money label ("+1.2M", "-5.0K") over a car or a building: pooled, it lives 2.5 seconds and
// follows its own tracking point in the world while it is tracking.
#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "util/pool/pool_manager.h"

namespace tarnbury {

class Text;
class Object;

class MoneyIndicatorPoolManager : public SamplePool::PoolManager<MoneyIndicatorPoolManager> {};

class MoneyIndicator : public Component {
 public:
  static constexpr const char* kPoolName = "Indicator";
  static constexpr float kLifetime = 2.5f;

  Ref<Text> moneyText;

  static MoneyIndicator* ShowMoneyIndicator(double money, Object& track, Vec3 offset, bool isTrack);
  static MoneyIndicator* ShowMoneyIndicator(double money, Object& track, bool isTrack, bool isSpe);
  static MoneyIndicator* ShowMoneyIndicatorAddPos(double money, Object& track, Vec3 pos, bool isTrack,
                                                  bool isSpe);
  // "-" for a negative amount, else "+", then the big-number form of the absolute amount.
  static std::string LabelText(double amount);

  void Setup(double amount, bool isTrack);
  void InitPosition();
  void Recycle();
  Object* tracked() const { return tracked_.TryGet(); }
  bool isTrack() const { return m_IsTrack; }

 protected:
  void Update() override;
  void LateUpdate() override;

 private:
  static MoneyIndicator* Take(Object& track, Vec3 trackOffset);

  Ref<Object> tracked_;
  bool m_IsTrack = false;
  float age_ = 0;
  Vec2 m_DefPos{};
};

}  // namespace tarnbury
