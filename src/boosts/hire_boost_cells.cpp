/*
 * Runs two boost rows, each of which fills its texts, follows whether a rewarded video is ready
 * and carries out a claim. With game data present, a claim logs an event, makes the hired buyer
 * quick through HurryBuyer, shows a countdown and closes the hiring sheet. BlondeSalesmanCell
 * claims straight from the click, BunyGirlmanCell from the reward callback of a video. Each reads
 * its own running flag in GameDataManager before raising it, since the old value is passed on as
 * addTime.
 */
#include "boosts/hire_boost_cells.h"

#include <vector>

#include "boosts/advertising_buff.h"
#include "engine/base/format.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "services/ads/zor_ads.h"
#include "services/analytics/zor_analytics.h"
#include "shell/data/game_data_manager.h"
#include "sim/cars/car.h"
#include "sim/cars/car_spawners.h"
#include "sim/scene/yard_scenery.h"
#include "tutorial/guide_state_manager.h"
#include "ui/indicators/countdown_circle.h"
#include "ui/panels/panel.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

constexpr std::string_view kClick = "ui_button_click";
constexpr std::string_view kHirePanel = "AcquisitionPanel";
constexpr int kBunnyDescriptionSeconds = 120;
constexpr int kBuyoutDescriptionSeconds = 30;
constexpr double kEffectDelay = 0.5;
// Where the camera looks after a claim: the booth and the entrance road.
constexpr Vec3 kBoothView{-18.24336f, 70, -150.4f};

void ShowCountdown(AdvertisingBuffType type, bool addTime) {
  if (AdvertisingBuffMgr* buffs = AdvertisingBuffMgr::instance())
    buffs->ShowCountdownTime(type, true, addTime);
}

bool Flag(const std::shared_ptr<BoolObservableProperty>& flag) { return flag && flag->Value(); }
void SetFlag(const std::shared_ptr<BoolObservableProperty>& flag, bool value) {
  if (flag) flag->SetValue(value);
}

void AddTo(const std::shared_ptr<IntPersistentProperty>& counter, int amount) {
  if (counter) counter->SetValue(counter->Value() + amount);
}

}  // namespace

// ---- HireBoostCell

void HireBoostCell::ButtonEnable(bool enable) {
  Button* button = watchBtn.TryGet();
  if (!button) return;
  button->SetInteractable(enable);
  if (Image* face = dynamic_cast<Image*>(button->targetGraphic.TryGet())) {
    const auto& sprite = enable ? btnEnableSprite : btnDisableSprite;
    // A row with no sprite for this state keeps the face it has.
    if (sprite) face->SetSprite(sprite);
  }
}

bool HireBoostCell::ShowTexts(int descriptionValue) {
  const GuideStateManager* guide = GuideStateManager::instance();
  if (!guide || !guide->guideHavePassFinalGuideFinishDialog().Value()) {
    // Both Start methods return on false, so a row hidden here gets no click listener and, in
    // BunyGirlmanCell, no timer.
    object().SetActive(false);
    return false;
  }
  if (Text* text = titleText.TryGet()) text->SetText(LocalizeUi(titleKey));
  if (Text* text = descriptionText.TryGet())
    text->SetText(Format(LocalizeUi(descriptionKey), descriptionValue));
  if (Text* text = buttonText.TryGet()) text->SetText(LocalizeUi(btnTextKey));
  return true;
}

void HireBoostCell::HurryBuyer() {
  Car::ExpressBuyoutEnable(kBuyoutSeconds);
  if (CarSpawners* spawners = CarSpawners::instance()) {
    // This list and the circles below are copied before the walk: recycling takes a circle out of
    // its list, and a hurried car might change allCars.
    const std::vector<Ref<Car>> cars = spawners->allCars;
    for (const Ref<Car>& ref : cars)
      if (Car* car = ref.TryGet()) car->HurryHireBuy(kPendingBuyoutSeconds);
  }
  const std::vector<CountdownCircle*> circles = CountdownCircleOwners::hire();
  for (auto it = circles.rbegin(); it != circles.rend(); ++it) CountdownCircle::Recycle(*it);
}

// ---- BlondeSalesmanCell

void BlondeSalesmanCell::Start() {
  if (!ShowTexts(kBunnyDescriptionSeconds)) return;
  // The boost is claimed at once: the button shows its claim face.
  if (Object* icon = buttonIcon.TryGet()) icon->SetActive(false);
  if (Text* text = buttonText.TryGet()) text->object().SetActive(false);
  if (Object* claim = buttonClaim.TryGet()) claim->SetActive(true);
  if (Button* button = watchBtn.TryGet()) {
    button->onClick.Subscribe(this, [this] {
      PlayUiSound(kClick);
      // The timer captures the engine instead of the cell and is given no owner, so the camera
      // still moves a second later although the claim below closes the sheet.
      Engine* running = &engine();
      engine().timers().After(1.0,
                              [running] {
                                for (Camera* camera : running->FindAllByType<Camera>())
                                  if (camera->object().CompareTag("MainCamera"))
                                    camera->object().transform().SetLocalPosition(kBoothView);
                              },
                              {.realtime = true});
      WatchVideoComplete();
    });
  }
}

void BlondeSalesmanCell::Update() { ButtonEnable(ZorAds::IsRewardedVideoReady()); }

void BlondeSalesmanCell::WatchVideoComplete() {
  ZorAnalytics::LogEvent("Ads", "Bunny", "Show");
  GameDataManager* data = GameDataManager::instance();
  if (!data) return;
  // Claims add up: a counter at 4 goes to 14.
  AddTo(data->bunnyGirlNum, kCarsPerClaim);
  AddTo(data->bunnyGirlAdsCount, 1);
  // The flag is read here before the next line sets it, so a first claim passes false and one made
  // while the flag is still up passes true.
  ShowCountdown(AdvertisingBuffType::ExpressBunnyGirl, Flag(data->isRunningbunnyGirlAds));
  SetFlag(data->isRunningbunnyGirlAds, true);
  engine().timers().After(kEffectDelay, [] {
    if (BuildManager* builds = BuildManager::instance()) builds->ShowBunyGirlEffect();
  });
  HurryBuyer();
  // BunyGirlmanCell reads this flag for its own addTime, so a buy-out earned while it is set
  // passes true.
  SetFlag(data->isRunningCheckOutAds, true);
  Panel::Close(kHirePanel);
}

// ---- BunyGirlmanCell

void BunyGirlmanCell::Start() {
  if (!ShowTexts(kBuyoutDescriptionSeconds)) return;
  ButtonEnable(ZorAds::IsRewardedVideoReady());
  readyTimer_ = engine().timers().After(this, 1.0, [this] { ButtonEnable(ZorAds::IsRewardedVideoReady()); },
                                        {.repeat = true});
  if (Button* button = watchBtn.TryGet()) {
    button->onClick.Subscribe(this, [this] {
      PlayUiSound(kClick);
      // The button is refreshed once a second and can be out of date, so readiness is asked again
      // before the video is shown.
      if (!ZorAds::IsRewardedVideoReady()) return;
      PlayUiSound(kClick);
      // The row may be gone by the time the video ends; the Ref then comes back empty and no claim
      // is made.
      Ref<BunyGirlmanCell> self(*this);
      ZorAds::ShowRewardedVideo(
          [self] {
            if (BunyGirlmanCell* cell = self.TryGet()) cell->WatchVideoComplete();
          },
          [] {});
    });
  }
}

void BunyGirlmanCell::WatchVideoComplete() {
  ZorAnalytics::LogEvent("Ads", "FastSale", "Show");
  // Comes before the data lookup, so the buyer turns quick even without a GameDataManager; in that
  // case addTime is false and no flag is set.
  HurryBuyer();
  GameDataManager* data = GameDataManager::instance();
  const bool running = data && Flag(data->isRunningCheckOutAds);
  ShowCountdown(AdvertisingBuffType::ExpressBuyout, running);
  if (data) {
    SetFlag(data->isRunningCheckOutAds, true);
    // The combo event is logged only if the bunny flag is still up when the buy-out is earned.
    if (Flag(data->isRunningbunnyGirlAds)) ZorAnalytics::LogEvent("Ads", "FastAndBunny_Combo", 0);
  }
  Panel::Close(kHirePanel);
}

}  // namespace tarnbury
