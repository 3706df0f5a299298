// Rows that show reward and quest data: a reward's icon and amount, packs of such rows filled by position,
// an objective's description and progress, and the daily quest row of a scroll list.
#pragma once

#include <functional>
#include <vector>

#include "engine/motion/tween.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ui/quests/quest.h"
#include "ui/widgets/scroll_list.h"

namespace tarnbury {

class Button;
class Image;
class Text;

class RewardItem : public Component {
 public:
  Ref<Image> iconImage;
  Ref<Text> countText;

  virtual void Load(const IReward& reward);
  virtual void Unload();
};

// Fills the children of its parent by position, reusing them and making new ones from the template;
// children beyond the rewards keep what they showed.
class RewardPackItem : public Component {
 public:
  // This object when unset.
  Ref<Object> rewardItemParent;
  // The parent's first child when unset.
  Ref<Object> rowTemplate;

  virtual void Load(const std::vector<const IReward*>& rewards);
  void Load(const std::vector<ClaimableReward>& rewards);
  virtual void Unload();
  // Every child grows from nothing to its own scale, child i after i × interval; onPopup follows the last.
  void PopupInOrder(float time, float interval, std::function<void()> onPopup);

 protected:
  void OnDestroy() override;

 private:
  Object& parent() const;
  std::vector<ValueTweenHandle<Vec3>> popups_;
};

class ObjectiveItem : public Component {
 public:
  ObjectiveItem() = default;
  // A copy (a new row made from a loaded one) starts unloaded: it must not let go of the original's listener.
  ObjectiveItem(const ObjectiveItem& other)
      : Component(other),
        descText(other.descText),
        progressText(other.progressText),
        progressBar(other.progressBar) {}

  Ref<Text> descText;
  Ref<Text> progressText;
  Ref<Image> progressBar;

  virtual void Load(const ObjectiveDatum& objective);
  virtual void Unload();

 protected:
  void OnDestroy() override { Unload(); }

 private:
  void Show(float progress);
  const ObjectiveDatum* objective_ = nullptr;
  ListenerId listener_ = 0;
};

class ObjectivePackItem : public Component {
 public:
  Ref<Object> objectiveItemParent;
  Ref<Object> rowTemplate;

  virtual void Load(const std::vector<ObjectiveDatum>& objectives);
  virtual void Unload();

 private:
  Object& parent() const;
};

// A row of the daily quest list: the quest at its index, its objectives, rewards and claim button.
class DailyQuestItem : public ScrollListItem {
 public:
  // The daily quests the rows show, by index.
  static inline std::function<Quest*(int index)> questAt;

  DailyQuestItem() = default;
  // A copy starts unloaded and unbound, whatever the row it was made from showed.
  DailyQuestItem(const DailyQuestItem& other)
      : ScrollListItem(other),
        objectivePack(other.objectivePack),
        rewardPack(other.rewardPack),
        claimButton(other.claimButton),
        claimButtonText(other.claimButtonText) {}

  Ref<ObjectivePackItem> objectivePack;
  Ref<RewardPackItem> rewardPack;
  Ref<Button> claimButton;
  Ref<Text> claimButtonText;

  Quest* quest() const { return quest_; }
  void Load() override;
  void Unload() override;

 protected:
  void OnDestroy() override { Unload(); }

 private:
  void UpdateClaim();
  Quest* quest_ = nullptr;
  ListenerId claimableListener_ = 0;
  bool buttonBound_ = false;
};

}  // namespace tarnbury
