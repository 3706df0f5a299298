// The generic check-in panel: one row per day of the daily rewards, and today's rewards claimed by
// themselves when the manager asks for it.
#pragma once

#include "engine/scene/ref.h"
#include "ui/panels/panel.h"

namespace tarnbury {

class Object;

class CheckInPanel : public Panel {
 public:
  static constexpr std::string_view kName = "CheckInPanel";

  // The panel's own object when unset.
  Ref<Object> dailyRewardsParent;
  // The parent's first child when unset.
  Ref<Object> dailyRewardsPrefab;

  void AutoClaimRewards();

 protected:
  void Awake() override;
};

}  // namespace tarnbury
