/*
 * Offers a buff in a bubble, runs it after a rewarded video, and can also run all buffs together
 * for a time that survives a restart. The panel counts idle time, shows the bubble and, on a
 * click, asks for the video; the reward leads to the manager's BuffStart, which opens one buff.
 * When that buff's timer ends, its event reaches BuffComplete, which makes the manager ready and
 * calls back into the panel. The manager's Awake has to run before BuffStart, since it collects
 * the buffs and subscribes to them.
 */
#include "boosts/timed_buffs.h"

#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/selectable.h"
#include "services/ads/zor_ads.h"

namespace tarnbury {
namespace {

bool VideoReady() {
  return UIBuffPanel::videoReady ? UIBuffPanel::videoReady() : ZorAds::IsRewardedVideoReady();
}

}  // namespace

// Reads the duration at the moment of the call, so it must be set before Open; a later change does
// not touch the running timer.
TimerHandle ADBuff::GetBuffTimer() {
  return engine().timers().After(this, duration, [this] { BuffTimerComplete(); });
}

void TimedBuff::Open() {
  m_BuffTimer.Cancel();
  m_BuffTimer = GetBuffTimer();
}

void TimedBuff::Close() { m_BuffTimer.Cancel(); }

void TimedBuff::BuffTimerComplete() {
  // Cleared before the event, so that a subscriber who opens the buff again keeps its new timer.
  m_BuffTimer = {};
  buffComplete.Invoke(this);
}

void ADBuffMgr::Awake() {
  instance = this;
  isReady = true;
  m_AllBuffTimeRemaining = MakeProperty<IntPersistentProperty>("AllBuffTimeRemaining", 0, true);
  buffs.clear();
  for (ADBuff* buff : object().GetAllInChildren<ADBuff>(true)) {
    buffs.push_back(buff);
    buff->buffComplete.Subscribe(this, [this](ADBuff* done) { BuffComplete(done); });
  }
}

void ADBuffMgr::Start() {
  Ref<ADBuffMgr> self(*this);
  engine().timers().After(this, 0.5, [self] {
    if (ADBuffMgr* manager = self.TryGet()) manager->Recover();
  });
}

void ADBuffMgr::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void ADBuffMgr::Recover() {
  if (m_AllBuffTimeRemaining->Value() > 1) StartAll(m_AllBuffTimeRemaining->Value());
}

ADBuff* ADBuffMgr::GetBuffByType(BuffType type) const {
  for (ADBuff* buff : buffs)
    if (buff->type == type) return buff;
  return nullptr;
}

void ADBuffMgr::BuffStart(BuffType type, float duration, std::function<void()> complete) {
  ADBuff* buff = GetBuffByType(type);
  if (!buff) {
    // No buff of that kind: nothing runs, so nothing would ever end it and make the manager ready again.
    if (complete) complete();
    return;
  }
  isReady = false;
  m_BuffComplete = std::move(complete);
  runningBuff = buff;
  buff->duration = duration;
  buff->rate = 2;
  buff->Open();
}

void ADBuffMgr::BuffComplete(ADBuff*) {
  runningBuff = nullptr;
  isReady = true;
  // The callback is moved out before it runs, so one that starts another buff can store a new
  // callback without it being wiped here. The manager is already ready by then.
  if (auto done = std::move(m_BuffComplete)) {
    m_BuffComplete = nullptr;
    done();
  }
}

void ADBuffMgr::StartAll(int duration) {
  isReady = false;
  allBuffEnable = true;
  if (runningBuff) runningBuff->Close();
  for (ADBuff* buff : buffs) {
    buff->duration = static_cast<float>(duration);
    buff->Open();
  }
  m_AllBuffTimer.Cancel();
  m_AllBuffTimer = engine().timers().After(this, duration, [this] {
    m_AllBuffTimeRemaining->SetValue(0);
    allBuffEnable = false;
    // Every buff has ended with the timer: the manager offers buffs again.
    isReady = runningBuff == nullptr;
    m_AllBuffTimer = {};
  });
}

void ADBuffMgr::OnApplicationFocus(bool focused) {
  // The fraction is cut off: 45.9 seconds left are saved as 45, and 1.7 as 1, which Recover does
  // not restart.
  if (!focused && m_AllBuffTimer.active())
    m_AllBuffTimeRemaining->SetValue(static_cast<int>(m_AllBuffTimer.remaining()));
}

void UIBuff::Start() {
  if (button) button->onClick.Subscribe(this, [this] { Click(); });
}

void UIBuff::Setup(std::shared_ptr<const Sprite> sprite, float time, std::function<void()> clickEvent,
                   std::function<void()> timeOverEvent) {
  if (Image* image = m_BuffImage.TryGet()) image->SetSprite(std::move(sprite));
  countDownTime = time;
  m_ClickEvent = std::move(clickEvent);
  m_TimeOverEvent = std::move(timeOverEvent);
  // Otherwise the previous offer's timer would run out against the new callbacks.
  m_Timer.Cancel();
  m_Timer = engine().timers().After(this, time, [this] { TimeOver(); });
}

void UIBuff::Click() {
  m_Timer.Cancel();
  if (m_ClickEvent) m_ClickEvent();
}

void UIBuff::TimeOver() {
  if (m_TimeOverEvent) m_TimeOverEvent();
}

void UIBuffPanel::Awake() {
  m_Buff = object().GetInChildren<UIBuff>(true) ? *object().GetInChildren<UIBuff>(true) : Ref<UIBuff>();
}

void UIBuffPanel::Start() { Hide(); }

void UIBuffPanel::Update() {
  const ADBuffMgr* manager = ADBuffMgr::instance;
  // The clock stands still during an offer, a video or a buff, so with the default interval
  // another 50 seconds must pass afterwards. A missing manager does not hold offers back.
  if (playing_ || m_BuffRunning || (manager && !manager->isReady)) return;
  m_AccTime += engine().time().unscaledDeltaTime;
  // Once the interval has passed, the time is kept while no video is ready, so the bubble need not
  // wait again.
  if (m_AccTime <= interval || !VideoReady() || !m_Buff) return;
  m_Buff->object().SetActive(true);
  m_CurBuffType = static_cast<BuffType>(engine().random().Range(0, 3));
  Ref<UIBuffPanel> self(*this);
  m_Buff->Setup(
      GetSprite(m_CurBuffType), countdownTime,
      [self] {
        if (UIBuffPanel* panel = self.TryGet()) panel->BuffClickEvent();
      },
      [self] {
        if (UIBuffPanel* panel = self.TryGet()) panel->CountdownEvent();
      });
  playing_ = true;
}

std::shared_ptr<const Sprite> UIBuffPanel::GetSprite(BuffType type) const {
  switch (type) {
    case BuffType::Coin:
      return coinSprite;
    case BuffType::Speed:
      return speedSprite;
    case BuffType::Exp:
      return expSprite;
    case BuffType::None:
      break;
  }
  return nullptr;
}

void UIBuffPanel::Reset() {
  m_AccTime = 0;
  playing_ = false;
}

void UIBuffPanel::Hide() {
  if (UIBuff* bubble = m_Buff.TryGet()) bubble->object().SetActive(false);
}

void UIBuffPanel::BuffClickEvent() {
  Reset();
  // Set after Reset and before the video is asked for: Update stays blocked meanwhile, and a
  // callback that comes at once can still clear the flag.
  m_BuffRunning = true;
  Hide();
  Ref<UIBuffPanel> self(*this);
  auto rewarded = [self] {
    if (UIBuffPanel* panel = self.TryGet()) panel->ADComplete();
  };
  auto canceled = [self] {
    if (UIBuffPanel* panel = self.TryGet()) panel->ADFail();
  };
  const bool shown = VideoReady() && (showVideo ? showVideo(rewarded, canceled)
                                                : ZorAds::ShowRewardedVideo(rewarded, canceled));
  // No video to show is a failed one: the offers go on.
  if (!shown) ADFail();
}

void UIBuffPanel::ADComplete() {
  Reset();
  Hide();
  // Must precede BuffStart, which calls back at once when no buff has this type; set afterwards,
  // the flag would stay true and stop the offers.
  m_BuffRunning = true;
  ADBuffMgr* manager = ADBuffMgr::instance;
  if (!manager) {
    m_BuffRunning = false;
    return;
  }
  Ref<UIBuffPanel> self(*this);
  manager->BuffStart(m_CurBuffType, duration, [self] {
    if (UIBuffPanel* panel = self.TryGet()) panel->m_BuffRunning = false;
  });
}

void UIBuffPanel::ADFail() {
  Reset();
  Hide();
  // No buff runs after a failed video, so the next offer may come.
  m_BuffRunning = false;
}

// An ignored offer leaves m_BuffRunning false, so the panel itself only waits out the interval
// again.
void UIBuffPanel::CountdownEvent() {
  Reset();
  Hide();
}

}  // namespace tarnbury
