/*
 * On waking, binds the rows already present to the reward days, clones those that are missing and
 * may schedule a claim.
 */
#include "ui/panels/check_in_panel.h"

#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "meta/check_in_manager.h"
#include "ui/widgets/check_in_rows.h"
#include "util/timing/zor_timing.h"

namespace tarnbury {

void CheckInPanel::Awake() {
  Panel::Awake();
  Object& parent = dailyRewardsParent ? *dailyRewardsParent : object();
  Object* prefab = dailyRewardsPrefab.TryGet();
  if (!prefab && parent.childCount() > 0) prefab = parent.child(0);
  CheckInManager* manager = CheckInManager::instance();
  if (!manager) return;
  const int days = static_cast<int>(manager->dailyRewards.size());
  for (int i = 0; i < days; ++i) {
    Object* row = i < parent.childCount() ? parent.child(i) : nullptr;
    // With 7 days and 3 children, rows 0 to 2 are reused and 3 to 6 are cloned. Load then gives
    // each its own day, as the prefab may be a row already filled.
    if (!row && prefab) row = &engine().Instantiate(*prefab, &parent);
    DailyRewardsItem* item = row ? row->Get<DailyRewardsItem>() : nullptr;
    if (item) item->Load(i);
  }
  if (manager->autoClaim && manager->claimable().Value()) {
    // A Ref, not `this`: the panel may be gone when the delay ends, and then nothing is claimed
    // here.
    Ref<CheckInPanel> self(*this);
    ZorTiming::CallDelayed(0.2, [self] {
      if (CheckInPanel* panel = self.TryGet()) panel->AutoClaimRewards();
    });
  }
}

void CheckInPanel::AutoClaimRewards() {
  CheckInManager* manager = CheckInManager::instance();
  if (!manager) return;
  if (CheckInManager::DailyRewards* today = manager->checkInRewards()) today->Claim();
}

}  // namespace tarnbury
