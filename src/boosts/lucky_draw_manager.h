// LuckyDrawManager: the prizes of the lucky draw, the weighted pick among them and the cooldown between
// free draws, which also runs down by every absence the offline time manager measures.
#pragma once

#include <memory>
#include <vector>

#include "core/base_manager.h"
#include "core/properties/persistent_property.h"
#include "core/properties/typed_properties.h"
#include "engine/base/time_span.h"
#include "ui/rewards/claimable_reward.h"

namespace tarnbury {

struct LuckyPrize : ClaimableReward {
  // The prize's weight in the draw.
  float chance = 1;
};

class LuckyDrawManager : public BaseManager<LuckyDrawManager> {
 public:
  std::vector<LuckyPrize> luckyPrizes;
  int luckyDrawCooldownSeconds = 1800;

  const std::vector<float>& chances() const { return chances_; }
  const std::shared_ptr<TimeSpanPersistentProperty>& luckyDrawCooldownTime() const { return cooldownTime_; }
  const std::shared_ptr<BoolObservableProperty>& luckyDrawCooldown() const { return cooldown_; }

  // The index of the prize drawn; a free draw starts the cooldown first.
  int LuckyDraw(bool resetCooldown);
  void UpdateCooldownTime(TimeSpan span);

 protected:
  void Initialize() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::vector<float> chances_;
  std::shared_ptr<TimeSpanPersistentProperty> cooldownTime_;
  std::shared_ptr<BoolObservableProperty> cooldown_;
  ListenerId offlineListener_ = 0;
};

}  // namespace tarnbury
