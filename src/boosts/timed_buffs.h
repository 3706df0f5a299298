// Timed buffs offered after a rewarded video: a manager of buffs that run one at a time or all together,
// and a bubble that pops up now and then to offer one.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/properties/persistent_property.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/timers.h"

namespace tarnbury {

class Button;
class Image;
struct Sprite;

enum class BuffType : int { Exp = 0, Speed = 1, Coin = 2, None = 3 };

class ADBuff : public Component {
 public:
  Event<ADBuff*> buffComplete;
  BuffType type = BuffType::None;
  float rate = 1;
  float duration = 0;

  virtual void Open() = 0;
  virtual void Close() = 0;

 protected:
  virtual void BuffTimerComplete() = 0;
  // A one-shot timer of `duration` seconds that ends the buff.
  TimerHandle GetBuffTimer();
  TimerHandle m_BuffTimer;
};

// A buff that holds for its duration and then ends; what it multiplies is read from `active` and `rate`.
class TimedBuff : public ADBuff {
 public:
  bool active() const { return m_BuffTimer.active(); }
  double remaining() const { return m_BuffTimer.remaining(); }
  void Open() override;
  void Close() override;

 protected:
  void BuffTimerComplete() override;
};

class ADBuffMgr : public Component {
 public:
  static inline ADBuffMgr* instance = nullptr;

  std::vector<ADBuff*> buffs;
  ADBuff* runningBuff = nullptr;
  bool isReady = false;
  bool allBuffEnable = false;

  ADBuff* GetBuffByType(BuffType type) const;
  // Runs the buff of a type; without one the callback follows at once and the manager stays ready.
  void BuffStart(BuffType type, float duration, std::function<void()> complete);
  void StartAll(int duration);
  int allBuffTimeRemaining() const { return m_AllBuffTimeRemaining ? m_AllBuffTimeRemaining->Value() : 0; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;

 private:
  void BuffComplete(ADBuff* buff);
  void Recover();
  TimerHandle m_AllBuffTimer;
  std::shared_ptr<IntPersistentProperty> m_AllBuffTimeRemaining;
  std::function<void()> m_BuffComplete;
};

class UIBuff : public Component {
 public:
  Ref<Image> m_BuffImage;
  Ref<Button> button;
  float countDownTime = 0;

  void Setup(std::shared_ptr<const Sprite> sprite, float time, std::function<void()> clickEvent,
             std::function<void()> timeOverEvent);
  void Click();
  void TimeOver();
  double GetCountdownElapsed() const { return m_Timer.elapsed(); }

 protected:
  void Start() override;

 private:
  std::function<void()> m_ClickEvent, m_TimeOverEvent;
  TimerHandle m_Timer;
};

class UIBuffPanel : public Component {
 public:
  // Whether a rewarded video is ready, and showing one; the advert facade when unset.
  static inline std::function<bool()> videoReady;
  static inline std::function<bool(std::function<void()> onRewarded, std::function<void()> onCanceled)>
      showVideo;

  std::shared_ptr<const Sprite> speedSprite, coinSprite, expSprite;
  float duration = 30;
  float countdownTime = 10;
  float interval = 50;

  bool playing() const { return playing_; }
  bool buffRunning() const { return m_BuffRunning; }
  BuffType CurrentBuffType() const { return m_CurBuffType; }
  std::shared_ptr<const Sprite> GetSprite(BuffType type) const;
  void Ready() { m_BuffRunning = false; }
  void NotReady() { m_BuffRunning = true; }
  void Reset();

  void BuffClickEvent();
  void ADComplete();
  void ADFail();
  void CountdownEvent();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Hide();
  Ref<UIBuff> m_Buff;
  double m_AccTime = 0;
  bool playing_ = false;
  bool m_BuffRunning = false;
  BuffType m_CurBuffType = BuffType::None;
};

}  // namespace tarnbury
