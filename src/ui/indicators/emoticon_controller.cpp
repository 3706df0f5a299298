/*
 * Shows mood bubbles over followed objects and animates them. The controller keeps a map from
 * followed object to bubble; showing a mood releases the old bubble, takes one from the pool,
 * binds it and starts its timers. Each tick then places the bound bubbles, grows them in, starts
 * closing them when their time comes and unbinds them once they have shrunk away. Start and close
 * times are read from the engine's unscaled clock, so the tick must be given that same clock.
 */
#include "ui/indicators/emoticon_controller.h"

#include <cmath>
#include <numbers>

#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "meta/quest_record_manager.h"
#include "ui/indicators/world_anchor.h"
#include "util/zor_random.h"

namespace tarnbury {

namespace {

// Shoots past full size and settles back. At t = 0.1 the power is 0.5 and the sine is 0.5, giving
// 1.25. At t = 1 the formula would still be slightly above 1, so the end is pinned.
float ElasticOut(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  constexpr float kPeriod = 2 * std::numbers::pi_v<float> / 3;
  return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * kPeriod) + 1;
}

// Starts slowly and speeds up: halfway through it has reached only about 0.29.
float SineIn(float t) {
  if (t >= 1) return 1;
  return 1 - std::cos(t * std::numbers::pi_v<float> / 2);
}

float UnscaledNow() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? static_cast<float>(engine->time().unscaledTime) : 0.0f;
}

}  // namespace

// Resets the whole animation state, since a pooled bubble still carries that of its previous use.
// A state name without a picture leaves the current texture in place.
void Emoticon::SetSpriteAndFollow(const std::string& animStateName, Object* follow, float emoticonDuration) {
  state_ = animStateName;
  follow_ = follow;
  if (EmoticonContorller* controller = EmoticonContorller::instance(); controller && image) {
    auto sprite = controller->stateSprites.find(animStateName);
    if (sprite != controller->stateSprites.end()) image->SetTexture(sprite->second);
  }
  const float now = UnscaledNow();
  animStart_ = now;
  closing_ = false;
  scale_ = 0;
  transform().SetLocalScale(Vec3{0});
  closeTime_ = now + emoticonDuration;
}

void Emoticon::CloseSelf() {
  // Closes once: the close time never comes again.
  closeTime_ = kNeverClose;
  closing_ = true;
  animStart_ = UnscaledNow();
  // The shrink runs from full size, so a bubble closed while still popping in jumps to scale 1
  // first.
  scale_ = 1;
  transform().SetLocalScale(Vec3{1});
}

// Leaves the controller's map alone; the controller erases the entry itself before calling this.
void Emoticon::Unbind() {
  follow_ = nullptr;
  closing_ = false;
  closeTime_ = kNeverClose;
  object().SetActive(false);
}

float EmoticonContorller::WaitRateFor(float rate, float subtrahend, int unlockedAreas) {
  // With a rate of 0.3 and a subtrahend of 0.05, four unlocked areas give about 0.1. Nothing
  // clamps the result, so beyond six areas it is negative.
  return rate - subtrahend * static_cast<float>(unlockedAreas);
}

float EmoticonContorller::calcutedWaitCustomerRandomEmoticonRate() const {
  int unlocked = 0;
  // Without a quest manager no area counts as unlocked, and the full rate applies.
  if (!TarnburyIdleQuestRecordManager::HaveBeenDestroyedOrHaveNotInstantiated()) {
    unlocked = TarnburyIdleQuestRecordManager::instance()->totalUnlockedAreaCount().Value();
  }
  return WaitRateFor(waitCustomerRandomEmoticonRate, waitCustomerRandomEmoticonRateUnlockAreaSubtrahend,
                     unlocked);
}

Emoticon* EmoticonContorller::ShowEmoticon(Object* follow, int groupId, int emoticonId,
                                           float emoticonDuration) {
  // Both ids are checked before anything is released, so a bad id leaves the bubble already
  // showing untouched.
  if (groupId < 0 || groupId >= static_cast<int>(animGroups.size())) return nullptr;
  const std::vector<std::string>& states = animGroups[static_cast<std::size_t>(groupId)].animationStateNames;
  if (emoticonId < 0 || emoticonId >= static_cast<int>(states.size())) return nullptr;
  // The old bubble goes first, so a full pool can hand its item straight to the new one.
  UnbindEmoticon(follow);
  Emoticon* bubble = Create();
  if (!bubble) return nullptr;
  BindEmoticon(follow, bubble);
  bubble->SetSpriteAndFollow(states[static_cast<std::size_t>(emoticonId)], follow, emoticonDuration);
  return bubble;
}

Emoticon* EmoticonContorller::ShowRandomEmoticonFromGroup(Object* follow, int groupId,
                                                          float emoticonDuration) {
  if (groupId < 0 || groupId >= static_cast<int>(animGroups.size())) return nullptr;
  const int count =
      static_cast<int>(animGroups[static_cast<std::size_t>(groupId)].animationStateNames.size());
  // An empty group offers no index to draw.
  if (count == 0) return nullptr;
  return ShowEmoticon(follow, groupId, ZorRandom::generator().Range(0, count), emoticonDuration);
}

void EmoticonContorller::BindEmoticon(Object* follow, Emoticon* emoticon) {
  UnbindEmoticon(follow);
  if (follow && emoticon) boundEmoticons_[follow] = emoticon;
}

void EmoticonContorller::UnbindEmoticon(Object* follow) {
  if (!follow) return;
  auto found = boundEmoticons_.find(follow);
  if (found == boundEmoticons_.end()) return;
  // Copied out first, because erasing destroys the entry the iterator points to.
  Ref<Emoticon> bubble = found->second;
  boundEmoticons_.erase(found);
  if (bubble) bubble->Unbind();
}

Emoticon* EmoticonContorller::BoundTo(const Object* follow) const {
  auto found = boundEmoticons_.find(follow);
  return found == boundEmoticons_.end() ? nullptr : found->second.get();
}

void EmoticonContorller::Tick(float now) {
  Camera* camera = FindMainCamera(engine());
  Vec2 size = Canvas::kReferenceSize;
  if (const RectTransform* area = object().Get<RectTransform>()) size = area->rect().size();
  // Copied: closing and unbinding change the map.
  std::vector<std::pair<const Object*, Ref<Emoticon>>> bound(boundEmoticons_.begin(), boundEmoticons_.end());
  for (auto& [key, bubble] : bound) {
    if (!bubble) {
      boundEmoticons_.erase(key);
      continue;
    }
    Object* follow = bubble->follow();
    if (!follow) {
      // The followed thing is gone: forget the pair by its old key.
      boundEmoticons_.erase(key);
      bubble->Unbind();
      continue;
    }
    if (!follow->activeInHierarchy()) {
      UnbindEmoticon(follow);
      continue;
    }
    // Without a camera or a viewport point the bubble stays where it was, but its animation and
    // timers below still run.
    if (camera) {
      if (std::optional<Vec2> viewport =
              WorldToViewport(*camera, follow->transform().position() + followOffset)) {
        const Vec2 point = ViewportToCentred(*viewport, size);
        if (RectTransform* rect = bubble->object().Get<RectTransform>()) {
          rect->SetAnchoredPosition(point);
        } else {
          bubble->transform().SetLocalPosition(Vec3{point, 0});
        }
      }
    }
    if (bubble->closing_) {
      // A duration of zero or less finishes at once instead of dividing by it. With 0.3 seconds,
      // 0.15 after the start t is 0.5 and the scale about 0.71.
      const float t = closeAnimDuration > 0 ? (now - bubble->animStart_) / closeAnimDuration : 1.0f;
      bubble->scale_ = 1 - SineIn(t);
      bubble->transform().SetLocalScale(Vec3{bubble->scale_});
      // Only now does the bubble return to the pool, after its scale has reached zero.
      if (t >= 1) UnbindEmoticon(follow);
      continue;
    }
    const float t = showAnimDuration > 0 ? (now - bubble->animStart_) / showAnimDuration : 1.0f;
    bubble->scale_ = ElasticOut(t);
    bubble->transform().SetLocalScale(Vec3{bubble->scale_});
    // Closing begins here and the shrinking shows from the next tick. A duration shorter than the
    // pop-in cuts the pop-in off.
    if (now >= bubble->closeTime_) bubble->CloseSelf();
  }
}

void EmoticonContorller::LateUpdate() { Tick(static_cast<float>(engine().time().unscaledTime)); }

}  // namespace tarnbury
