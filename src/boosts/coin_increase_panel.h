// The profit boost button: each boost, after a rewarded video (the very first is free), runs a countdown
// whose length follows a list of phases; the next phase is offered a while after each boost, and a running
// boost is carried across restarts.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/properties/persistent_property.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/timers.h"

namespace tarnbury {

class Button;
class CountdownTime;
class Object;
class Text;

class CoinIncreasePanel : public Component {
 public:
  // Whether a rewarded video is ready, and showing one; the advert facade when unset.
  static inline std::function<bool()> videoReady;
  static inline std::function<bool(std::function<void()> onRewarded)> showVideo;

  Ref<Object> coinIncreaseTransform;
  Ref<Object> countdownTransform;
  Ref<Object> freeImage;
  Ref<Object> iconImage;
  float showNextElapseTime = 30;
  float lastPhaseElapseTime = 30;
  std::string activeKey = "CoinIncreaseActive";
  std::string freeModeKey = "CoinIncreaseFree";
  Ref<Text> descriptionText;
  // Phase lengths in minutes.
  std::vector<int> timePhase;
  Ref<Button> coinIncreaseButton;
  Ref<CountdownTime> countDownTime;

  int phaseIndex() const { return m_CurPhaseIndex; }
  bool countdownRunning() const { return m_CountDownRunning; }
  bool active() const { return m_IncreaseActive && m_IncreaseActive->Value(); }
  bool free() const { return m_IncreaseFree && m_IncreaseFree->Value(); }

  void IncreaseButtonClick();
  void ADComplete();
  void CountdownFinished();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;

 private:
  int CurrentMinutes() const;
  void ShowOffer();
  void Recover();

  int m_CurPhaseIndex = 0;
  bool m_CountDownRunning = false;
  std::shared_ptr<IntPersistentProperty> m_LastPhase;
  std::shared_ptr<IntPersistentProperty> m_LastPhaseTimeRemaining;
  std::shared_ptr<BoolPersistentProperty> m_IncreaseActive;
  std::shared_ptr<BoolPersistentProperty> m_IncreaseFree;
  bool m_CanShowNext = true;
  double m_AccTime = 0;
  TimerHandle showNext_;
};

}  // namespace tarnbury
