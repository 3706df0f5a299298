// A single tween: one target, its property tweens, an optional start delay, an ease and a "from" mode.
#pragma once

#include <memory>
#include <vector>

#include "util/tweening/tween_base.h"
#include "util/tweening/tween_target.h"

namespace tarnbury {

class ZorTweenConfig;

class ZorTween : public ZorTweenBase {
 public:
  // Not registered with the manager: `ZorTweenManager::To`, `From` and `AddTween` do that.
  static std::shared_ptr<ZorTween> Make(TweenTarget target, float duration, const ZorTweenConfig& config);

  using ZorTweenBase::OnInit;

  const TweenTarget& target() const { return target_; }
  float delay() const { return delay_; }
  bool fromMode() const { return fromMode_; }
  ZorEaseType easeType() const { return easeType_; }
  void SetEaseType(ZorEaseType easeType);

  // Refused, with a line in the log, when it does not fit the target or an equal one is already here.
  void AddTweenProperty(TweenPropertyPtr tweenProp);
  void ClearTweenProperties() { properties_.clear(); }

  bool Tick(float deltaTime) override;
  bool IsValid() const override { return static_cast<bool>(target_); }
  bool RemoveTweenProperty(const TweenProperty& property) override;
  bool ContainsTweenProperty(const TweenProperty& property) const override;
  std::vector<TweenPropertyPtr> AllTweenProperties() const override { return properties_; }
  void Destroy() override;
  void Complete() override;
  void GoTo(float time, bool skipDelay = true) override;

 protected:
  ZorTween() = default;
  void OnInit() override;

 private:
  TweenTarget target_;
  std::string targetTypeString_;
  float delay_ = 0;
  float elapsedDelay_ = 0;
  bool delayComplete_ = false;
  bool fromMode_ = false;
  std::vector<TweenPropertyPtr> properties_;
  ZorEaseType easeType_ = ZorEaseType::Linear;
};

}  // namespace tarnbury
