// The screen side of the buff offers: the column of offer bubbles that close up when one leaves, the icon of
// each type's bubble, and the manager through which offers are shown, withdrawn and tapped and the running
// boosts' countdowns are started or extended.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "boosts/advertising_buff.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/timers.h"

namespace tarnbury {

class Animator;
class Button;
class Image;
class Sprite;
class UIBuffPopup;

struct PopupInfo {
  AdvertisingBuffType buffType = AdvertisingBuffType::None;
  std::shared_ptr<const Sprite> buffSprite;
};

class UIBuffPopup : public Component {
 public:
  static constexpr std::string_view kCloseTrigger = "Close";

  Event<AdvertisingBuffType> onClick;
  // The type the bubble offers now, kept after it closes.
  AdvertisingBuffType buffType = AdvertisingBuffType::None;
  Ref<Button> m_ClickBtn;
  Ref<Animator> m_Animator;
  float m_AnimationTime = 0;
  Ref<Image> m_IconImg;
  Event<UIBuffPopup&, bool> OnActive;

  void Setup(const PopupInfo* info);
  void Enable(bool enable);
  // Closing: its leave animation plays and taps no longer count.
  bool closing() const { return closeTimer_.active(); }

 protected:
  void Awake() override;

 private:
  void Click();
  TimerHandle closeTimer_;
};

// Lays the shown bubbles out in slots down the side.
class PopupContainer : public Component {
 public:
  static constexpr float kCloseUpSeconds = 0.5f;

  float mStartY = -130;
  float mPaddingY = 190;
  std::vector<Ref<UIBuffPopup>> mBuffs;

  void OnBuffActive(UIBuffPopup& popup, bool shown);
  float SlotY(int index) const { return mStartY - mPaddingY * static_cast<float>(index); }

 protected:
  void Awake() override;
};

class UIBuffPopupMgr : public Component {
 public:
  static constexpr std::string_view kContainerName = "Container";
  static constexpr std::string_view kCountdownName = "CountdownTime";

  std::map<int, Ref<BuffCountdownTime>> countdownTimeDict;
  std::vector<Ref<UIBuffPopup>> m_Popups;
  std::vector<PopupInfo> PopupInfos;
  IUIBuffPopup* receiver = nullptr;

  void ShowPopup(AdvertisingBuffType type);
  void ClosePopup(AdvertisingBuffType type);
  void ShowCountdownTime(AdvertisingBuffType type, int time);
  void AddCountdownTime(AdvertisingBuffType type, int time);
  const PopupInfo* FindInfo(AdvertisingBuffType type) const;
  void PopupClick(AdvertisingBuffType type);
  BuffCountdownTime* countdown(AdvertisingBuffType type) const;

 protected:
  void Awake() override;
};

}  // namespace tarnbury
