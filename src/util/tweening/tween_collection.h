// Tweens made of other tweens: a chain plays its members one after another, a flow places each at a start
// time of its own. A collection drives its members from its own clock; the manager only advances it.
#pragma once

#include <memory>
#include <vector>

#include "util/tweening/tween_base.h"
#include "util/tweening/zor_tween.h"

namespace tarnbury {

class ZorTweenCollectionConfig {
 public:
  ZorTweenCollectionConfig();

  ZorTweenCollectionConfig& SetLoops(int value);
  ZorTweenCollectionConfig& SetLoops(int value, ZorLoopType type);
  ZorTweenCollectionConfig& SetUpdateType(ZorUpdateType value);
  ZorTweenCollectionConfig& SetId(int value);
  ZorTweenCollectionConfig& OnInit(TweenCallback callback);
  ZorTweenCollectionConfig& OnStart(TweenCallback callback);
  ZorTweenCollectionConfig& OnLoopBegin(TweenCallback callback);
  ZorTweenCollectionConfig& OnUpdate(TweenCallback callback);
  ZorTweenCollectionConfig& OnLoopEnd(TweenCallback callback);
  ZorTweenCollectionConfig& OnComplete(TweenCallback callback);

  int id = 0;
  int loops = 1;
  ZorLoopType loopType;
  ZorUpdateType updateType;
  TweenCallback onInit, onStart, onLoopBegin, onUpdate, onLoopEnd, onComplete;
};

class ZorTweenCollection : public ZorTweenBase {
 public:
  // A member's place on the collection's timeline; a pause has no member.
  struct TweenFlowItem {
    float startTime = 0;
    float duration = 0;
    std::shared_ptr<ZorTweenBase> tween;

    TweenFlowItem(float startTime, std::shared_ptr<ZorTweenBase> member)
        : startTime(startTime), duration(member->totalDuration()), tween(std::move(member)) {}
    TweenFlowItem(float startTime, float duration) : startTime(startTime), duration(duration) {}
    float endTime() const { return startTime + duration; }
  };

  const std::vector<TweenFlowItem>& flowItems() const { return flowItems_; }

  bool Tick(float deltaTime) override;
  bool IsValid() const override { return true; }
  bool RemoveTweenProperty(const TweenProperty& property) override;
  bool ContainsTweenProperty(const TweenProperty& property) const override;
  std::vector<TweenPropertyPtr> AllTweenProperties() const override;
  void Pause() override;
  void Play() override;
  void Reverse() override;
  void GoTo(float time, bool skipDelay = true) override;
  // The single tweens on `target`, in item order, nested collections included.
  std::vector<std::shared_ptr<ZorTween>> TweensWithTarget(const TweenTarget& target) const;

 protected:
  explicit ZorTweenCollection(const ZorTweenCollectionConfig& config);
  // Registers a new collection with the manager, paused, as it must be filled before it plays.
  template <class C>
  static std::shared_ptr<C> Register(std::shared_ptr<C> collection);
  // The checks every member passes; false, with the error logged, when it is refused.
  bool Admit(const TweenFlowItem& item, const char* kind) const;
  void UpdateTotalDuration();

  std::vector<TweenFlowItem> flowItems_;

 private:
  float CollectionTime() const { return PropertyTime(); }
  bool RunsBackwards() const { return reversed_ != isLoopingBackOnPingPong_; }
  void ChangeTimeForFlowItem(TweenFlowItem& flowItem, float time);
};

class ZorTweenChain : public ZorTweenCollection {
 public:
  static std::shared_ptr<ZorTweenChain> Make(const ZorTweenCollectionConfig& config = {});

  ZorTweenChain& Append(std::shared_ptr<ZorTweenBase> tween);
  ZorTweenChain& AppendDelay(float delay);
  ZorTweenChain& Prepend(std::shared_ptr<ZorTweenBase> tween);
  ZorTweenChain& PrependDelay(float delay);

 private:
  using ZorTweenCollection::ZorTweenCollection;
  void Append(TweenFlowItem item);
  void Prepend(TweenFlowItem item);
};

class ZorTweenFlow : public ZorTweenCollection {
 public:
  static std::shared_ptr<ZorTweenFlow> Make(const ZorTweenCollectionConfig& config = {});

  ZorTweenFlow& Insert(float startTime, std::shared_ptr<ZorTweenBase> tween);

 private:
  using ZorTweenCollection::ZorTweenCollection;
  void Insert(TweenFlowItem item);
};

}  // namespace tarnbury
