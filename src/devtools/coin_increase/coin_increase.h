// An early panel for a timed coin boost earned with rewarded videos: a button offers a tier, a countdown runs
// while the boost lasts, the next tier is offered after a while, and a running boost survives leaving the
// app. It only publishes whether a boost runs; it credits nothing itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/properties/persistent_property.h"
#include "core/properties/typed_properties.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "ui/panels/panel.h"

namespace tarnbury {

class Button;
class CountdownTime;
class Image;
class Text;

namespace CustomUI::CoinIncrease {

struct CoinIncreaseInfo {
  int duration = 0;
  int rate = 0;
  float timeElapsedToDisplayNext = 0;
};

class CoinIncreaseButton : public Component {
 public:
  Event<> onButtonClick;
  Ref<Button> m_clickBtn;
  Ref<Image> m_FreeImg, m_AdIconImg;
  Ref<Text> m_RateText, m_Description;
  CoinIncreaseInfo m_Info;

  bool active() const;
  void SetActive(bool shown);
  void Setup(const CoinIncreaseInfo& info);

 protected:
  void Start() override;
};

class CoinIncreaseCountdown : public Component {
 public:
  Event<> countdownFinished;
  Event<> showNext;
  Ref<CountdownTime> m_CountdownTime;
  CoinIncreaseInfo m_Info;

  bool active() const;
  void SetActive(bool shown);
  int timeRemaining() const;
  void Setup(const CoinIncreaseInfo& info);

 protected:
  void Awake() override;

 private:
  Routine ShowNextLater(float seconds);
  RoutineHandle next_ = 0;
};

class CoinIncreaseUIPanel : public Panel {
 public:
  std::vector<CoinIncreaseInfo> infoList;
  std::string observeKey = "CoinIncreaseActive";
  Ref<CoinIncreaseButton> m_IncreaseBtn;
  Ref<CoinIncreaseCountdown> m_Countdown;
  std::shared_ptr<IntPersistentProperty> m_IndexPersistent, m_TimeRemainingPersistent;
  std::shared_ptr<BoolObservableProperty> m_ActiveObservable;
  int m_InfoIndex = 0;
  int m_CurInfoIndex = 0;
  bool m_CountdownRunning = false;

  void IncreaseButtonClick();
  void CountdownFinished();
  void ShowNext();
  void Recover();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;

 private:
  int LastTier() const { return infoList.empty() ? 0 : static_cast<int>(infoList.size()) - 1; }
  const CoinIncreaseInfo& Tier(int index) const;
  // Stores the running boost; also when the panel goes before the app loses focus.
  void Save();
};

}  // namespace CustomUI::CoinIncrease
}  // namespace tarnbury
