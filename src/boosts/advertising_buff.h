// The lot's buffs: short boosts offered by a side bubble when the lot is held up, the manager that watches
// their conditions, offers and withdraws them and starts the accepted one, the countdown of a running
// boost, and the dialog that confirms an offer.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/timers.h"
#include "ui/panels/panel.h"

namespace tarnbury {

class Button;
class CountdownTime;
class Image;
class Sprite;
class Text;
class UIBuffPopupMgr;

// The index of a buff in the manager's list, and the key of its bubble, countdown and analytics category.
enum class AdvertisingBuffType {
  ExtraCustomer = 0,
  ExtraCar = 1,
  ExpressCheckout = 2,
  ExpressBuyout = 3,
  ExpressCheckoutNinja = 4,
  ExpressBunnyGirl = 5,
  None = 6,
};

// The category of a type's analytics events; empty for the boosts that are not buffs.
std::string_view GetAnalyzeCategory(AdvertisingBuffType type);

class AdvertisingBuff;

class IAdvertisingBuff {
 public:
  virtual ~IAdvertisingBuff() = default;
  virtual void OnComplete(AdvertisingBuff& buff) = 0;
};

class IUIBuffPopup {
 public:
  virtual ~IUIBuffPopup() = default;
  virtual void OnBuffClick(AdvertisingBuffType type) = 0;
};

class AdvertisingBuff : public Component {
 public:
  std::string nameKey;
  std::string descriptionKey;
  std::shared_ptr<const Sprite> icon;
  // A format text filled by the buff.
  std::string rewardDescriptionKey;
  float duration = 60;
  float coolingTime = 60;
  AdvertisingBuffType buffType = AdvertisingBuffType::None;
  bool isRunning = false;
  IAdvertisingBuff* receiver = nullptr;
  bool isCooling = false;
  // Buffs of one tag exclude each other: one of them is live at a time.
  int siblingTag = 0;

  // How long the trigger condition has held without a break.
  float occurrenceTime() const { return m_OccurrenceTime; }

  virtual void Init() = 0;
  virtual void OnUpdate(float deltaTime) = 0;
  virtual void Launch();
  virtual void Stop();
  virtual void Pause();
  virtual void Reset();
  virtual void OnBuffStart();
  virtual void OnBuffEnd();
  virtual std::string GetRewardDescription() = 0;
  // Runs when the bubble is tapped, before the dialog is filled.
  virtual void Preproccess() {}

  TimerHandle CreateTimer();
  void BuffCooling(float time);
  std::string GetBuffName() const;
  std::string GetBuffDescription() const;

 protected:
  AdvertisingBuff() = default;
  AdvertisingBuff(const AdvertisingBuff& other) = default;
  // The per-frame step of a watched condition: it counts while the buff is idle and the condition holds.
  void Watch(bool holds, float deltaTime);

  float m_OccurrenceTime = 0;
  TimerHandle m_BuffTimer;
  TimerHandle m_CoolingTimer;
};

class AdvertisingBuffMgr : public Singleton<AdvertisingBuffMgr>,
                           public IAdvertisingBuff,
                           public IUIBuffPopup {
 public:
  static constexpr float kWithdrawCooling = 30;
  static constexpr int kCellCountdownSeconds = 120;
  static constexpr float kCategoryOneDuration = 30;

  // At the index of its type.
  std::vector<Ref<AdvertisingBuff>> buffs;
  float problemTime = 5;
  float waitTime = 2;
  float delayCloseTime = 2;
  Ref<UIBuffPopupMgr> m_PopupMgr;
  AdvertisingBuffType m_CurClickBuff = AdvertisingBuffType::None;
  // Stands in for the dialog in tests that run without one: called with the buff and the result callback.
  std::function<void(AdvertisingBuff&, std::function<void(bool)>)> openConfirm;

  AdvertisingBuffMgr() = default;
  AdvertisingBuffMgr(const AdvertisingBuffMgr& other);

  void OnBuffClick(AdvertisingBuffType type) override;
  void OnComplete(AdvertisingBuff& buff) override;
  void ShowCountdownTime(AdvertisingBuffType type, bool showCountDownTime, bool addTime);
  void BuffStart(AdvertisingBuffType type);
  void BuffRandomEnableByTag(int tag);

  bool shown(const AdvertisingBuff& buff) const { return m_DelayCloseDict.contains(&buff); }
  float waitCounter(const AdvertisingBuff& buff) const;
  AdvertisingBuff* buff(AdvertisingBuffType type) const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Init();
  // The pop-up manager, found when first there.
  UIBuffPopupMgr* Popups();
  void Procress(AdvertisingBuff& buff, float deltaTime);
  void ShowPopup(AdvertisingBuff& buff);
  void ClosePopup(AdvertisingBuff& buff);
  void ApplyCategory(int category);
  bool Offerable() const;

  std::map<const AdvertisingBuff*, float> m_WaitDict;
  std::map<const AdvertisingBuff*, float> m_DelayCloseDict;
  std::vector<int> tagOrder_;
  std::map<int, std::vector<Ref<AdvertisingBuff>>> m_CategoryDict;
  std::vector<std::function<void()>> unsubscribe_;
};

// The countdown of a running boost, one per type under the pop-up manager; its end stops the boosts that
// the hiring cells started.
class BuffCountdownTime : public Component {
 public:
  AdvertisingBuffType buffType = AdvertisingBuffType::None;
  Ref<CountdownTime> m_CountdownTime;

  void Setup(int time);
  void AddTime(int time);
  void CloseSelf();

 protected:
  void Awake() override;
  void Start() override;
};

class BuffADConfirmPanel : public Panel {
 public:
  static constexpr int kDiamondPrice = 100;

  Ref<Text> titleText, descriptionText, rewardDescriptionText, getRewardText;
  Ref<Image> iconImg;
  Ref<Button> noThanksBtn, watchVideoBtn, close;

  void Setup(AdvertisingBuff& buff, std::function<void(bool)> watchVideoHandler);
  void OnClaim();
  void OnDiamonds();

 protected:
  void Start() override;

 private:
  void Complete();
  std::function<void(bool)> m_WatchVideoHandler;
};

}  // namespace tarnbury
