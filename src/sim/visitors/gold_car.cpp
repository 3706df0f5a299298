#include "sim/visitors/gold_car.h"

#include <algorithm>

#include "engine/motion/path_follower.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "meta/card_manager.h"
#include "meta/quest_record_manager.h"
#include "services/ads/user_category_manager.h"
#include "services/ads/zor_ads.h"
#include "services/analytics/zor_analytics.h"
#include "shell/data/game_data_manager.h"
#include "sim/business/expected_earn_coin_speed_text.h"
#include "sim/cars/car.h"
#include "sim/cars/scene_upgrade_button_manager.h"
#include "sim/scene/yard_scenery.h"
#include "tutorial/guide_state_manager.h"
#include "ui/rewards/reward_effect_spawners.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/digit.h"
#include "util/random_source.h"

namespace tarnbury {
namespace {

constexpr std::string_view kClick = "ui_button_click";

std::string_view FillState() { return ZorAds::IsRewardedVideoReady() ? "Fill" : "UnFill"; }

}  // namespace

// ---- GoldCarController

double GoldCarController::RealNow() const { return engine().time().realTime; }

PathFollower* GoldCarController::Follower() const {
  Object* car = goldCar.TryGet();
  return car ? car->Get<PathFollower>() : nullptr;
}

Collider* GoldCarController::CarCollider() const {
  Object* car = goldCar.TryGet();
  return car ? car->GetInChildren<Collider>(true) : nullptr;
}

bool GoldCarController::goldCarShown() const {
  Object* car = goldCar.TryGet();
  return car && car->activeSelf();
}

void GoldCarController::Start() {
  if (Object* car = goldCar.TryGet()) {
    car->SetActive(false);
    car->transform().SetPosition(startPos);
  }
  if (Object* smoke = smokeEffect.TryGet()) smoke->SetActive(false);
  YardTapActions::Get().stopGoldCarOutTimer = [] {
    if (GoldCarController* controller = GoldCarController::instance()) controller->StopCarOutTimer();
  };
}

void GoldCarController::Update() {
  if (RealNow() < nextCheck || goldCarShown() || !cantcreateNewSpecialCar) return;
  const GuideStateManager* guide = GuideStateManager::instance();
  if (!guide || !guide->guideHavePassFinalGuideFinishDialog().Value()) return;
  minCheckInterval = kUsualMinInterval;
  GoldCarIn();
}

void GoldCarController::ScheduleNext() {
  nextCheck = RealNow() + GameRandom().Range(minCheckInterval, maxCheckInterval);
}

void GoldCarController::GoldCarIn() {
  if (Collider* collider = CarCollider()) collider->SetEnabled(false);
  carOutTimer_.Cancel();
  carOutTimer_ = engine().timers().After(this, kOutSeconds, [this] {
    minCheckInterval = kShortInterval;
    maxCheckInterval = kShortInterval;
    GoldCarGetOut(true);
  });
  ScheduleNext();
  if (showSpe) {
    // The special cars' turn: they come with the bargaining game, which this lot does not offer yet, so the
    // turn passes without a car, as one without a qualifying model does.
    showSpe = false;
    return;
  }
  showSpe = true;
  GameDataManager* data = GameDataManager::instance();
  const bool dailyLeft = data && data->goldCarOneDayMaxNum && data->goldCarOneDayMaxNum->Value() > 0;
  // An empty turn keeps its timer: its end shortens the next intervals as a visitor's leaving does.
  if (!ZorAds::IsRewardedVideoReady() || !dailyLeft) return;
  Object* car = goldCar.TryGet();
  PathFollower* follower = Follower();
  if (!car || !follower) return;
  car->SetActive(true);
  follower->ClearWaypointListeners();
  if (!follower->Follow(inPathName)) {
    car->SetActive(false);
    return;
  }
  follower->OnLastWaypoint().Subscribe(this, [this] {
    if (PathFollower* f = Follower()) f->ClearWaypointListeners();
    if (Collider* collider = CarCollider()) collider->SetEnabled(true);
    if (ParticleSystem* glow = effect.TryGet()) glow->Play();
  });
}

void GoldCarController::GoldCarGetOut(bool animate) {
  carOutTimer_.Cancel();
  if (ParticleSystem* glow = effect.TryGet()) glow->Stop();
  if (!goldCarShown()) return;
  Object& car = *goldCar;
  if (Collider* collider = CarCollider()) collider->SetEnabled(false);
  PathFollower* follower = Follower();
  if (animate && follower) {
    follower->ClearWaypointListeners();
    follower->Follow(leavePathName, {.travelToStart = true});
    follower->OnLastWaypoint().Subscribe(this, [this] {
      if (PathFollower* f = Follower()) f->ClearWaypointListeners();
      if (Object* c = goldCar.TryGet()) c->SetActive(false);
    });
  } else {
    if (follower) {
      follower->ClearWaypointListeners();
      follower->Stop();
    }
    if (SpawnSomkeEffectPool* pool = SpawnSomkeEffectPool::instance())
      pool->CreateAt(car.transform().position());
    if (Object* smoke = smokeEffect.TryGet()) {
      smoke->transform().SetPosition(car.transform().position());
      smoke->SetActive(true);
    }
    car.SetActive(false);
  }
  ScheduleNext();
}

// ---- GoldCarConfirmPanel

double GoldCarConfirmPanel::RewardFor(double perMinute, double minutes, int cardPercent) {
  const float factor = 1.0f + static_cast<float>(cardPercent) / 100.0f;
  return perMinute * minutes * static_cast<double>(factor);
}

void GoldCarConfirmPanel::OnEnable() {
  Panel::OnEnable();
  double minutes = kMinutes;
  if (UserCategoryManager* users = UserCategoryManager::instance();
      users && users->userCategory() && users->userCategory()->Value() == 1)
    minutes = GameRandom().Range(kCategoryOneMin, kCategoryOneMax);
  const ExpectedEarnCoinSpeedText* income = ExpectedEarnCoinSpeedText::instance();
  const CardManager* cards = CardManager::instance();
  reward = RewardFor(income ? income->GetExceptedEarnCoinSpeed() : 0, minutes,
                     cards ? cards->GetCardPropertyForID(kBonusCard) : 0);
  if (Text* text = rewardText.TryGet()) text->SetText("$" + Digit::Format(reward, 3));
}

void GoldCarConfirmPanel::Start() {
  Panel::Start();
  if (Button* yes = yesButton.TryGet()) yes->onClick.Subscribe(this, [this] { OnYes(); });
  if (Button* no = noButton.TryGet()) no->onClick.Subscribe(this, [this] { OnNo(); });
  // Closed without an answer, the car stays where it stands, to be tapped again.
  if (Button* button = closeButton.TryGet()) button->onClick.Subscribe(this, [this] { Close(); });
  if (Object* claim = yesButtonCliamText.TryGet()) claim->SetActive(true);
  ZorAnalytics::LogEvent("AdsVipCar", FillState(), 0);
  ZorAnalytics::LogEvent("Ads", FillState(), 0);
}

void GoldCarConfirmPanel::OnYes() {
  if (closing()) return;
  PlayUiSound(kClick);
  if (RewardEffectSpawners* spawners = RewardEffectSpawners::instance())
    spawners->ClaimCoinsWithSpecificCount(reward, kCoinEffectCount, "GoldCar", nullptr);
  if (GoldCarController* controller = GoldCarController::instance()) controller->GoldCarGetOut(false);
  if (TarnburyIdleQuestRecordManager* quests = TarnburyIdleQuestRecordManager::instance()) {
    quests->goldCarAdCount().SetValue(quests->goldCarAdCount().Value() + 1);
    quests->rewardAdCount().SetValue(quests->rewardAdCount().Value() + 1);
    quests->totalSaledWorth().SetValue(quests->totalSaledWorth().Value() + reward);
  }
  if (GameDataManager* data = GameDataManager::instance(); data && data->goldCarOneDayMaxNum)
    data->goldCarOneDayMaxNum->SetValue(data->goldCarOneDayMaxNum->Value() - 1);
  Close();
}

void GoldCarConfirmPanel::OnNo() {
  if (closing()) return;
  PlayUiSound(kClick);
  ZorAnalytics::LogEvent("Ads", "VipCar", "Close");
  if (GoldCarController* controller = GoldCarController::instance()) controller->GoldCarGetOut(true);
  Close();
}

}  // namespace tarnbury
