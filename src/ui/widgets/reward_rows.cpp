/*
 * Fills reward, objective and daily quest rows with data and lets them go again. A pack walks its
 * data by position, takes the child at that position or copies a template, and hands the datum to
 * the row there. A daily quest row feeds one objective pack and one reward pack from the same
 * quest. Objective and quest rows keep a pointer to their data and an observer on it, so the data
 * must outlive the loaded row.
 */
#include "ui/widgets/reward_rows.h"

#include <string>

#include "engine/motion/tweens.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

// The row on `parent`'s child at `i`, or on a new copy of the template put there; the row is named i + 1.
template <class Row>
Row* RowAt(Engine& engine, Object& parent, Object* model, int i) {
  // The packs count i up from 0, so a copy added behind the existing children lands at position i.
  // With 3 children and 5 data, rows 0 to 2 are reused and 3 and 4 are copied.
  Object* child = i < parent.childCount() ? parent.child(i) : nullptr;
  if (!child) {
    if (!model) return nullptr;
    child = &engine.Instantiate(*model, &parent);
    child->SetActive(true);
  }
  child->SetName(std::to_string(i + 1));
  return child->Get<Row>();
}

}  // namespace

void RewardItem::Load(const IReward& reward) {
  if (Image* icon = iconImage.TryGet()) {
    icon->SetSprite(reward.iconSprite());
    icon->SetPreserveAspect(true);
  }
  if (Text* text = countText.TryGet()) text->SetText(reward.countText());
}

void RewardItem::Unload() {
  if (Image* icon = iconImage.TryGet()) icon->SetSprite(nullptr);
}

Object& RewardPackItem::parent() const {
  Object* set = rewardItemParent.TryGet();
  return set ? *set : object();
}

void RewardPackItem::Load(const std::vector<const IReward*>& rewards) {
  Object& p = parent();
  Object* model = rowTemplate.TryGet();
  // Chosen once, before the loop. When it is the first child, that row is already loaded by the
  // time it is copied; with neither a template nor a child, no row appears.
  if (!model && p.childCount() > 0) model = p.child(0);
  for (int i = 0; i < static_cast<int>(rewards.size()); ++i) {
    if (RewardItem* row = RowAt<RewardItem>(engine(), p, model, i))
      row->Load(*rewards[static_cast<std::size_t>(i)]);
  }
}

void RewardPackItem::Load(const std::vector<ClaimableReward>& rewards) {
  std::vector<const IReward*> shown;
  for (const ClaimableReward& reward : rewards) shown.push_back(&reward);
  Load(shown);
}

void RewardPackItem::Unload() {
  for (Object* child : parent().children()) {
    if (auto* row = child->Get<RewardItem>()) row->Unload();
  }
}

void RewardPackItem::PopupInOrder(float time, float interval, std::function<void()> onPopup) {
  for (auto& popup : popups_) popup.Kill();
  popups_.clear();
  Object& p = parent();
  const int count = p.childCount();
  // With no child there is no last tween to carry the callback, so it runs at once.
  if (count == 0) {
    if (onPopup) onPopup();
    return;
  }
  Tweens& tweens = engine().Service<Tweens>();
  for (int i = 0; i < count; ++i) {
    Object& child = *p.child(i);
    // Read before the scale is zeroed, because it is the tween's goal.
    const Vec3 scale = child.transform().localScale();
    child.transform().SetLocalScale(Vec3{0});
    auto tween = tweens.Scale(child, scale, time);
    tween.SetEase(Ease::BackOut).SetDelay(static_cast<float>(i) * interval);
    // The last child starts latest: with 4 children, time 0.3 and interval 0.1 its delay is 0.3,
    // so it ends at 0.6, after the others.
    if (i == count - 1 && onPopup) tween.OnComplete(onPopup);
    popups_.push_back(tween);
  }
}

void RewardPackItem::OnDestroy() {
  for (auto& popup : popups_) popup.Kill();
}

void ObjectiveItem::Load(const ObjectiveDatum& objective) {
  // Must come before objective_ changes, since Unload finds the observed progress through the old
  // pointer.
  Unload();
  objective_ = &objective;
  if (Text* text = descText.TryGet()) text->SetText(objective.desc());
  IObjective* o = objective.objective();
  Show(o ? o->progress().Value() : 0);
  if (o) listener_ = o->progress().AddObserver([this](const float& value) { Show(value); });
}

void ObjectiveItem::Show(float progress) {
  if (Text* text = progressText.TryGet()) text->SetText(objective_->progress());
  if (Image* bar = progressBar.TryGet()) bar->SetFillAmount(progress);
}

void ObjectiveItem::Unload() {
  if (objective_ && listener_ && objective_->objective())
    objective_->objective()->progress().RemoveObserver(listener_);
  listener_ = 0;
}

Object& ObjectivePackItem::parent() const {
  Object* set = objectiveItemParent.TryGet();
  return set ? *set : object();
}

void ObjectivePackItem::Load(const std::vector<ObjectiveDatum>& objectives) {
  Object& p = parent();
  Object* model = rowTemplate.TryGet();
  if (!model && p.childCount() > 0) model = p.child(0);
  for (int i = 0; i < static_cast<int>(objectives.size()); ++i) {
    if (auto* row = RowAt<ObjectiveItem>(engine(), p, model, i))
      row->Load(objectives[static_cast<std::size_t>(i)]);
  }
}

void ObjectivePackItem::Unload() {
  for (Object* child : parent().children()) {
    if (auto* row = child->Get<ObjectiveItem>()) row->Unload();
  }
}

void DailyQuestItem::Load() {
  Unload();
  quest_ = questAt ? questAt(index) : nullptr;
  if (!quest_ || !quest_->initialized()) {
    quest_ = nullptr;
    if (claimButton) claimButton->object().SetActive(false);
    return;
  }
  if (objectivePack) objectivePack->Load(quest_->objectives);
  if (rewardPack) rewardPack->Load(quest_->rewards);
  UpdateClaim();
  // Bound once: rows are loaded again each time the list recycles them.
  if (claimButton && !buttonBound_) {
    buttonBound_ = true;
    // The handler reads quest_ when clicked, so one binding serves whichever quest the row shows
    // by then.
    claimButton->onClick.Subscribe(this, [this] {
      if (quest_) quest_->ClaimRewards();
    });
  }
  claimableListener_ = quest_->claimable().AddObserver([this](const bool&) { UpdateClaim(); });
}

void DailyQuestItem::UpdateClaim() {
  if (!quest_ || !claimButton) return;
  const bool claimable = quest_->claimable().Value();
  // An uncompleted quest hides the button. A completed one shows it, pressable as "Claim" while
  // claimable and otherwise not pressable as "Claimed".
  claimButton->object().SetActive(quest_->completed().Value());
  claimButton->SetInteractable(claimable);
  if (Text* text = claimButtonText.TryGet()) text->SetText(LocalizeUi(claimable ? "Claim" : "Claimed"));
}

void DailyQuestItem::Unload() {
  if (objectivePack) objectivePack->Unload();
  if (rewardPack) rewardPack->Unload();
  // quest_ stays set, so the zeroed id is what keeps a second call from removing the observer
  // again.
  if (quest_ && claimableListener_) quest_->claimable().RemoveObserver(claimableListener_);
  claimableListener_ = 0;
}

}  // namespace tarnbury
