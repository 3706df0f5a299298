// Quests: a named set of objectives over global number properties, with rewards that the player claims
// once every objective is met. The completed and claimable flags are kept in the save under the quest's name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/objective.h"
#include "core/properties/persistent_property.h"
#include "ui/rewards/claimable_reward.h"

namespace tarnbury {

struct ObjectiveDatum;

struct ObjectiveFactory {
  // An objective over a global double (BigNumber) or int (Integer, the target rounded half to even).
  static std::shared_ptr<IObjective> Create(const ObjectiveDatum& datum);
  static std::shared_ptr<IObjective> Create(NumberType valueType, const std::string& name, double targetValue,
                                            TargetCheckMethod method);
};

// The definition of one objective, as designers write it.
struct ObjectiveDatum {
  std::string name;
  double targetValue = 0;
  TargetCheckMethod method = TargetCheckMethod::NoLessThan;
  NumberType valueType = NumberType::Integer;
  std::string descFormat;
  std::string progressFormat;

  // Built on first use and kept.
  IObjective* objective() const;
  std::string current() const;
  // Between the start value and the target, the start value tested first.
  std::string clampedCurrent() const;
  std::string target() const;
  std::string desc() const;
  std::string progress() const;

 private:
  mutable std::shared_ptr<IObjective> objective_;
};

class Quest : public IObjective {
 public:
  std::string name;
  std::vector<ObjectiveDatum> objectives;
  std::vector<ClaimableReward> rewards;

  // How the rewards are shown before they are credited, calling back when they have been seen; the reward
  // panel when unset.
  static inline std::function<void(const std::vector<ClaimableReward>&, std::function<void()>)> showRewards;

  void Init();
  // Shows the rewards and credits them when the panel closes, once: only a claimable quest pays, and a
  // second claim while the first is on screen does nothing.
  void ClaimRewards();
  void Reset();
  void ClearAllObservers();

  bool initialized() const { return completed_ != nullptr; }
  BoolPersistentProperty& claimable() const { return *claimable_; }
  ObservableProperty<bool>& completed() const override { return *completed_; }
  ObservableProperty<float>& progress() const override { return *progress_; }
  double init() const override;
  double current() const override;
  double target() const override;

 private:
  void UpdateCompletion();
  void UpdateProgress();

  std::shared_ptr<BoolPersistentProperty> completed_;
  std::shared_ptr<BoolPersistentProperty> claimable_;
  std::shared_ptr<ObservableProperty<float>> progress_;
  std::vector<std::pair<IObjective*, std::pair<ListenerId, ListenerId>>> listeners_;
  bool claiming_ = false;
};

}  // namespace tarnbury
