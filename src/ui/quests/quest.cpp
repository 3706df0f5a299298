/*
 * Turns quest data into live objectives and combines them into a completed flag, a claimable flag
 * and an average progress. Init() creates the properties and subscribes to every objective, after
 * which changes flow through UpdateCompletion() and UpdateProgress(). ClaimRewards() shows the
 * rewards first and pays them from a callback, with claiming_ marking the time between. The
 * objectives are built on first use, so each reader allows for one that could not be made.
 */
#include "ui/quests/quest.h"

#include <cmath>

#include "engine/base/format.h"
#include "ui/panels/generic_panels.h"
#include "ui/ui_hooks.h"

namespace tarnbury {

std::shared_ptr<IObjective> ObjectiveFactory::Create(const ObjectiveDatum& datum) {
  return Create(datum.valueType, datum.name, datum.targetValue, datum.method);
}

std::shared_ptr<IObjective> ObjectiveFactory::Create(NumberType valueType, const std::string& name,
                                                     double targetValue, TargetCheckMethod method) {
  switch (valueType) {
    case NumberType::BigNumber:
      return std::make_shared<Objective<double>>(name, targetValue, method);
    case NumberType::Integer:
      // Integer targets are rounded to the nearest whole number, with halves going to the even one
      // in the default rounding mode: 2.5 becomes 2 and 3.5 becomes 4. The result must fit an int.
      return std::make_shared<Objective<int>>(name, static_cast<int>(std::nearbyint(targetValue)), method);
  }
  return nullptr;
}

// Built at the first call and then kept, so all readers share one objective and its observers. An
// unknown value type gives null, and creation is tried again at the next call.
IObjective* ObjectiveDatum::objective() const {
  if (!objective_) objective_ = ObjectiveFactory::Create(*this);
  return objective_.get();
}

std::string ObjectiveDatum::current() const {
  return NumberFormatter::ToString(valueType, objective() ? objective()->current() : 0);
}

// Keeps the shown number between start and target: with a start of 0 and a target of 10, a current
// value of 14 reads as 10.
std::string ObjectiveDatum::clampedCurrent() const {
  const IObjective* o = objective();
  if (!o) return NumberFormatter::ToString(valueType, 0);
  double value = o->current();
  if (value < o->init()) {
    value = o->init();
  } else if (value > o->target()) {
    value = o->target();
  }
  return NumberFormatter::ToString(valueType, value);
}

std::string ObjectiveDatum::target() const {
  // Falls back to the configured target when there is no objective.
  return NumberFormatter::ToString(valueType, objective() ? objective()->target() : targetValue);
}

std::string ObjectiveDatum::desc() const { return Format(LocalizeUi(descFormat), target()); }

std::string ObjectiveDatum::progress() const {
  return Format(LocalizeUi(progressFormat), clampedCurrent(), target());
}

void Quest::Init() {
  // Detaches the observers of an earlier Init(), so a repeated call does not leave each objective
  // subscribed twice.
  ClearAllObservers();
  // The quest's name is part of the saved keys, so two quests must not share one, and renaming a
  // quest loses its saved state.
  completed_ = MakeProperty<BoolPersistentProperty>(name + "Completed", false, false);
  claimable_ = MakeProperty<BoolPersistentProperty>(name + "Claimable", false, false);
  progress_ = MakeProperty<ObservableProperty<float>>(0.f);
  for (const ObjectiveDatum& datum : objectives) {
    IObjective* o = datum.objective();
    if (!o) continue;
    // The observers capture this, so the quest must stay at its address while they are attached.
    // The three properties they write to exist by now.
    const ListenerId done = o->completed().AddObserver([this](const bool&) { UpdateCompletion(); });
    const ListenerId moved = o->progress().AddObserver([this](const float&) { UpdateProgress(); });
    listeners_.push_back({o, {done, moved}});
  }
  // A quest saved as complete keeps its state here: checking the objectives now could clear it if
  // they do not read as completed.
  if (completed_->Value()) {
    progress_->SetValue(1);
    return;
  }
  UpdateCompletion();
  UpdateProgress();
}

// An objective that could not be made never counts as completed. If one falls back from completed,
// the quest does too, and a reward not yet claimed is withdrawn.
void Quest::UpdateCompletion() {
  bool all = true;
  for (const ObjectiveDatum& datum : objectives) {
    if (!datum.objective() || !datum.objective()->completed().Value()) all = false;
  }
  if (!all) {
    completed_->SetValue(false);
    claimable_->SetValue(false);
  } else if (!completed_->Value()) {
    // Claimable only as the quest completes: a quest already claimed stays claimed until it is reset.
    completed_->SetValue(true);
    claimable_->SetValue(true);
  }
}

void Quest::UpdateProgress() {
  // Leaves early to avoid dividing by zero below.
  if (objectives.empty()) {
    progress_->SetValue(0);
    return;
  }
  double sum = 0;
  for (const ObjectiveDatum& datum : objectives)
    sum += datum.objective() ? datum.objective()->progress().Value() : 0;
  // The plain average: progress of 1 and 0.5 gives 0.75. A missing objective adds 0 but still
  // counts in the divisor.
  progress_->SetValue(static_cast<float>(sum / static_cast<double>(objectives.size())));
}

void Quest::ClaimRewards() {
  // A second call while the rewards are on show is ignored, so they are not shown twice for one
  // claim.
  if (!initialized() || !claimable_->Value() || claiming_) return;
  claiming_ = true;
  auto pay = [this] {
    // The callback pays once at most. Reset() clears the flag, so a callback left over from before
    // a reset does nothing.
    if (!claiming_) return;
    claiming_ = false;
    // Checked again because the quest may have lost its claim while the rewards were on show.
    if (!claimable_->Value()) return;
    // Cleared before the payment, so anything that Claim() sets off finds the rewards already
    // taken.
    claimable_->SetValue(false);
    for (ClaimableReward& reward : rewards) reward.Claim(name);
  };
  if (showRewards) {
    showRewards(rewards, pay);
    return;
  }
  std::vector<std::shared_ptr<const IReward>> shown;
  // The panel is given copies to display; the payment runs on the quest's own rewards.
  for (const ClaimableReward& reward : rewards) shown.push_back(std::make_shared<ClaimableReward>(reward));
  RewardPanel::Open(pay, std::move(shown));
}

void Quest::Reset() {
  // The objectives go first, so the quest's own values written below are final whatever their
  // observers did meanwhile.
  for (const ObjectiveDatum& datum : objectives) {
    if (datum.objective()) datum.objective()->Reset();
  }
  claiming_ = false;
  // Before Init() there are no properties to write, but the objectives have still been reset.
  if (!initialized()) return;
  completed_->SetValue(false);
  claimable_->SetValue(false);
  progress_->SetValue(0);
}

void Quest::ClearAllObservers() {
  for (auto& [o, ids] : listeners_) {
    o->completed().RemoveObserver(ids.first);
    o->progress().RemoveObserver(ids.second);
  }
  listeners_.clear();
  for (const ObjectiveDatum& datum : objectives) {
    // Drops every observer of the objective's progress, including those of other code, which must
    // subscribe again afterwards. From completed() only the quest's own observer is removed.
    if (datum.objective()) datum.objective()->progress().RemoveAllObservers();
  }
  if (completed_) completed_->RemoveAllObservers();
  if (progress_) progress_->RemoveAllObservers();
}

// Like current() and target(), a plain sum of raw values over the objectives, so large numbers
// outweigh small ones, unlike in the average progress.
double Quest::init() const {
  double sum = 0;
  for (const ObjectiveDatum& d : objectives) sum += d.objective() ? d.objective()->init() : 0;
  return sum;
}

double Quest::current() const {
  double sum = 0;
  for (const ObjectiveDatum& d : objectives) sum += d.objective() ? d.objective()->current() : 0;
  return sum;
}

double Quest::target() const {
  double sum = 0;
  for (const ObjectiveDatum& d : objectives) sum += d.objective() ? d.objective()->target() : 0;
  return sum;
}

}  // namespace tarnbury
