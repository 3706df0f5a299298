// The tutorials after the first three: the advertising tablet with its two upgrades, the side businesses'
// coins, and the last dialog that closes the tutorial phase.
#pragma once

#include "tutorial/guide.h"
#include "tutorial/guide_hints.h"

namespace tarnbury {

// ---- advertising tablet

class AdTabletGuide : public Guide {
 public:
  int unlockAreaId = 1;
  int unlockAreaLevel = 8;
  bool Check() override;
};

class AdTabletGuideStepStartDialog : public GuideStep {
 public:
  bool IsCompleted() override;
};
// The tablet stands in the lot from this step on; until then there is nothing to point at.
class AdTabletGuideStepShowTabletAndClick : public GuideStep {
 public:
  bool IsCompleted() override;

 protected:
  void OnEnable() override;
};
// Keeps the coins topped up to the cost of its skill until the skill has been bought once.
class AdTabletGuideStepUpgrade : public GuideStep {
 public:
  double nextCheck = 0;
  float checkInterval = 0.25f;
  bool IsCompleted() override;

 protected:
  explicit AdTabletGuideStepUpgrade(const char* skill) : skill_(skill) {}
  void LateUpdate() override;

 private:
  const char* skill_;
};
class AdTabletGuideStepUpgradeCarInterval : public AdTabletGuideStepUpgrade {
 public:
  AdTabletGuideStepUpgradeCarInterval() : AdTabletGuideStepUpgrade("CarCome") {}
};
class AdTabletGuideStepUpgradeCustomerInterval : public AdTabletGuideStepUpgrade {
 public:
  AdTabletGuideStepUpgradeCustomerInterval() : AdTabletGuideStepUpgrade("CustomerCome") {}
};
class AdTabletGuideStepClosePanel : public GuideStep {
 public:
  bool IsCompleted() override;
};
class AdTabletGuideStepFinishDialog : public GuideStep {
 public:
  bool IsCompleted() override;
};

class AdTabletGuideStepStartDialogHint : public DialogHint {
 public:
  void HaveClickDialog() override;

 protected:
  void Start() override;
};
class AdTabletGuideStepShowTabletAndClickHint : public Component {
 protected:
  void Start() override;
};
class AdTabletGuideStepUpgradeCarIntervalHint : public Component {
 protected:
  void Start() override;
};
class AdTabletGuideStepUpgradeCustomerIntervalHint : public Component {};
class AdTabletGuideStepFinishDialogHint : public DialogHint {
 public:
  void HaveClickDialog() override;
};

// ---- side businesses

class CollectCoinGuide : public Guide {
 public:
  int unlockAreaId = 1;
  int unlockAreaLevel = 8;
  bool Check() override;
};
class CollectCoinGuideStepDialog : public GuideStep {
 public:
  bool IsCompleted() override { return true; }
};
class CollectCoinGuideStepClick : public GuideStep {
 public:
  bool IsCompleted() override;
};
// Makes every side business ready to collect as the tutorial starts.
class CollectCoinGuideStepDialogHint : public DialogHint {
 public:
  void HaveClickDialog() override {}

 protected:
  void Start() override;
};

// ---- the last dialog

class FinalGuide : public Guide {
 public:
  bool Check() override;
};
class FinalGuideStepFinishDialog : public GuideStep {
 public:
  bool IsCompleted() override;
};
class FinalGuideStepFinishDialogHint : public DialogHint {
 public:
  void HaveClickDialog() override;

 protected:
  void Start() override;
};

}  // namespace tarnbury
