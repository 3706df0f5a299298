/*
 * Fills one row of the check-in list from the day at its index and keeps it current. Load observes
 * two values: the number of checked-in days decides whether the claim button is shown, and the
 * day's claimed flag decides whether it can be pressed and what it reads. A press only calls Claim
 * on the day; the button changes when the flag reports back.
 */
#include "ui/widgets/check_in_rows.h"

#include <string>

#include "engine/base/format.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/ui_hooks.h"

namespace tarnbury {

// Finds the day by index each time instead of keeping a pointer into the vector. Null means no
// manager, an index past the end, or the -1 of a row not loaded yet.
CheckInManager::DailyRewards* DailyRewardsItem::dailyRewards() const {
  CheckInManager* manager = manager_.TryGet();
  if (!manager || index_ < 0 || index_ >= static_cast<int>(manager->dailyRewards.size())) return nullptr;
  return &manager->dailyRewards[static_cast<std::size_t>(index_)];
}

void DailyRewardsItem::Load(int index) {
  // Has to come before index_ changes, since Unload finds the old day, and the observer to remove
  // from it, through index_.
  Unload();
  index_ = index;
  object().SetName(std::to_string(index + 1));
  if (Text* title = titleText.TryGet())
    title->SetText(Format(LocalizeUi("DailyRewardsDayFormat"), index + 1));
  CheckInManager* manager = CheckInManager::instance();
  manager_ = manager ? Ref<CheckInManager>(*manager) : Ref<CheckInManager>();
  CheckInManager::DailyRewards* day = dailyRewards();
  // Such a row keeps its title, but returns before it observes anything or loads rewards.
  if (!day || !day->claimed) {
    if (claimButton) claimButton->object().SetActive(false);
    return;
  }
  if (Image* cover = coverImage.TryGet()) {
    cover->SetSprite(day->cover);
    cover->SetPreserveAspect(true);
  }
  // Bound once: the panel loads its rows again each time it opens.
  if (claimButton && !buttonBound_) {
    buttonBound_ = true;
    // The handler looks the day up when pressed, so this one binding also serves days loaded
    // later.
    claimButton->onClick.Subscribe(this, [this] {
      if (CheckInManager::DailyRewards* d = dailyRewards()) d->Claim();
    });
  }
  daysListener_ = manager->checkInDays().AddObserver([this](const int&) { UpdateShown(); });
  claimedListener_ = day->claimed->AddObserver([this](const bool&) { UpdateClaim(); });
  UpdateShown();
  UpdateClaim();
  RewardPackItem::Load(day->rewards);
}

void DailyRewardsItem::UpdateShown() {
  CheckInManager* manager = manager_.TryGet();
  if (!manager || !claimButton) return;
  // The index counts from 0: with 3 days checked in, rows 0 to 2 show the button and row 3 hides
  // it.
  claimButton->object().SetActive(index_ < manager->checkInDays().Value());
}

void DailyRewardsItem::UpdateClaim() {
  CheckInManager::DailyRewards* day = dailyRewards();
  if (!day || !claimButton) return;
  const bool open = !day->claimed->Value();
  claimButton->SetInteractable(open);
  if (Text* text = claimButtonText.TryGet()) text->SetText(LocalizeUi(open ? "Claim" : "Claimed"));
}

void DailyRewardsItem::Unload() {
  RewardPackItem::Unload();
  if (CheckInManager* manager = manager_.TryGet()) {
    if (daysListener_) manager->checkInDays().RemoveObserver(daysListener_);
    if (CheckInManager::DailyRewards* day = dailyRewards(); day && day->claimed && claimedListener_)
      day->claimed->RemoveObserver(claimedListener_);
  }
  // Zero means no observer, so a second Unload, such as the one from OnDestroy, removes nothing
  // twice.
  daysListener_ = 0;
  claimedListener_ = 0;
  if (Image* cover = coverImage.TryGet()) cover->SetSprite(nullptr);
}

void DailyRewardsItem::OnDestroy() {
  Unload();
  RewardPackItem::OnDestroy();
}

}  // namespace tarnbury
