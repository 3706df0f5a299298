// Mood bubbles over customers, salesmen, cars and the booth: at most one per followed thing, popping in
// and out on unscaled time, so they close also while the game is paused.
#pragma once

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "util/pool/zor_pool.h"

namespace tarnbury {

class RawImage;
class Object;
class Texture;

class Emoticon : public Component {
 public:
  static constexpr float kNeverClose = std::numeric_limits<float>::max();

  Object* follow() const { return follow_.TryGet(); }
  const std::string& state() const { return state_; }
  float closeTime() const { return closeTime_; }
  float scale() const { return scale_; }
  bool closing() const { return closing_; }

  // The picture the bubble shows its mood in.
  Ref<RawImage> image;

  void SetSpriteAndFollow(const std::string& animStateName, Object* follow, float emoticonDuration);
  void CloseSelf();
  // Forgets its follow and goes back to the pool.
  void Unbind();

 private:
  friend class EmoticonContorller;
  Ref<Object> follow_;
  std::string state_;
  float closeTime_ = kNeverClose;
  float animStart_ = 0;
  float scale_ = 0;
  bool closing_ = false;
};

class EmoticonContorller : public ZorPool<Emoticon, EmoticonContorller> {
 public:
  struct AnimGroup {
    std::vector<std::string> animationStateNames;
  };

  std::vector<AnimGroup> animGroups;
  // The picture of each state name.
  std::map<std::string, std::shared_ptr<const Texture>, std::less<>> stateSprites;
  Vec3 followOffset{0, 4, 0};
  float showAnimDuration = 0.75f;
  float closeAnimDuration = 0.3f;

  float chatSalesmanRandomEmoticonRate = 0.3f;
  float chatCustomerRandomEmoticonRate = 0.3f;
  float waitCustomerRandomEmoticonRate = 0.3f;
  float waitCustomerRandomEmoticonRateUnlockAreaSubtrahend = 0.05f;
  float chatSalesmanEmoticonCheckInterval = 2;
  float chatCustomerEmoticonCheckInterval = 2;
  float waitCustomerEmoticonCheckInterval = 2;

  float chatSalesmanRandomEmoticonDuration = 2;
  float chatCustomerRandomEmoticonDuration = 2;
  float waitCustomerRandomEmoticonDuration = 2;
  float saleSalesmanEmotionDuration = 2;
  float saleCustomerEmotionDuration = 2;
  float leaveCustomerEmoticonDuration = 5;

  // Fewer random moods of waiting customers as the yard grows.
  float calcutedWaitCustomerRandomEmoticonRate() const;
  static float WaitRateFor(float rate, float subtrahend, int unlockedAreas);

  Emoticon* ShowEmoticon(Object* follow, int groupId, int emoticonId, float emoticonDuration);
  Emoticon* ShowRandomEmoticonFromGroup(Object* follow, int groupId, float emoticonDuration);
  void BindEmoticon(Object* follow, Emoticon* emoticon);
  void UnbindEmoticon(Object* follow);
  Emoticon* BoundTo(const Object* follow) const;
  int boundCount() const { return static_cast<int>(boundEmoticons_.size()); }
  // Places and animates every bubble; the frame's late update calls it with the unscaled time.
  void Tick(float unscaledTime);

 protected:
  void LateUpdate() override;

 private:
  std::map<const Object*, Ref<Emoticon>> boundEmoticons_;
};

}  // namespace tarnbury
