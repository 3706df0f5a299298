/*
 * Brings a UFO over the lot at random intervals and, once its offer is accepted, has it sell
 * parked cars one after another. UFOController decides on a real-time clock when it arrives or
 * leaves, and Ufo keeps a small state machine whose timed states pass on by themselves. Fly starts
 * a chain in which NextAttempt finds a car, Lift carries it off and pays, and a timer calls
 * NextAttempt again. The chain ends in Finish when the attempts are used up or in Depart when the
 * areas are, and both close the UFO through the controller. UFOConfirmPanel is where the player
 * sets Fly going.
 */
#include "sim/visitors/ufo.h"

#include "areas/area_terms.h"
#include "engine/base/format.h"
#include "engine/motion/tweens.h"
#include "engine/physics/collider.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "meta/collection_manager.h"
#include "services/analytics/zor_analytics.h"
#include "shell/data/data_manager.h"
#include "shell/data/game_data_manager.h"
#include "sim/cars/car.h"
#include "sim/people/person.h"
#include "sim/yard/parking_space.h"
#include "sim/yard/parking_space_managers.h"
#include "tutorial/guide_state_manager.h"
#include "ui/indicators/money_indicator.h"
#include "ui/ui_hooks.h"
#include "util/random_source.h"

namespace tarnbury {
namespace {

constexpr std::string_view kClick = "ui_button_click";
constexpr std::string_view kPanel = "UFOConfirmPanel";
// Lies far beyond any time the clock reaches, so a state given it lasts until SetAnimState is
// called again.
constexpr double kNever = 6.805647e37;
constexpr float kMoveSeconds = 1;
constexpr float kLiftSeconds = 1;
constexpr double kHoldSeconds = 2.5;
constexpr float kHomeSeconds = 2.3f;
constexpr float kAwayZ = 300;

double RealNow(const Component& c) { return c.engine().time().realTime; }

}  // namespace

// ---- UFOController

void UFOController::Start() {
  if (Object* ufo = goldCar.TryGet()) ufo->SetActive(false);
}

void UFOController::ResetNextCheck() {
  // Drawn anew each time: with 90 and 120 the next check falls one and a half to two minutes from
  // now. Arrival and departure call this too, so a UFO that has just come in gets a full interval
  // before it can be sent away.
  nextCheck = RealNow(*this) + GameRandom().Range(minCheckInterval, maxCheckInterval);
}

void UFOController::Update() {
  // nextCheck starts at 0, so unless something has moved it, the first Update already makes a
  // check.
  if (RealNow(*this) < nextCheck) return;
  ResetNextCheck();
  Object* ufo = goldCar.TryGet();
  if (!ufo) return;
  if (ufo->activeSelf()) {
    Ufo* saucer = ufo->Get<Ufo>();
    // An unanswered UFO leaves at the next check, unless its offer is open.
    if (saucer && saucer->currentState() == Ufo::ufoIdle && !Panel::IsOpened(kPanel)) GoldCarGetOut();
    return;
  }
  // No UFO arrives until the guide's closing dialog has passed, nor when there is no guide manager
  // to ask.
  const GuideStateManager* guide = GuideStateManager::instance();
  if (guide && guide->guideHavePassFinalGuideFinishDialog().Value()) GoldCarIn();
}

void UFOController::GoldCarIn() {
  ResetNextCheck();
  Object* ufo = goldCar.TryGet();
  if (!ufo) return;
  ufo->SetActive(true);
  if (Ufo* saucer = ufo->Get<Ufo>()) saucer->SetAnimState(Ufo::ufoIn);
  ZorAnalytics::LogEvent("Ads", "UFO", "Ask");
}

void UFOController::GoldCarGetOut() {
  ResetNextCheck();
  if (Object* ufo = goldCar.TryGet(); Ufo* saucer = ufo ? ufo->Get<Ufo>() : nullptr)
    saucer->SetAnimState(Ufo::ufoOut);
}

void UFOController::GoldCarGetOutSimple() {
  ResetNextCheck();
  // Closes at once, without the timed exit that GoldCarGetOut plays; the flights use it because
  // the saucer has already moved away by then.
  if (Object* ufo = goldCar.TryGet(); Ufo* saucer = ufo ? ufo->Get<Ufo>() : nullptr)
    saucer->SetAnimState(Ufo::ufoClose);
}

// ---- Ufo

void Ufo::SetAnimState(int state) {
  currentState_ = state;
  // The collider is on in the idle state alone, so the UFO cannot be hit while it arrives, works
  // or leaves.
  if (Collider* collider = col.TryGet()) collider->SetEnabled(state == ufoIdle);
  if (state == ufoClose) {
    // A flight moves the model away from its parent, so closing puts it back to the origin for the
    // next arrival.
    if (Object* saucer = model.TryGet()) saucer->transform().SetLocalPosition(Vec3{0});
    object().SetActive(false);
  } else {
    object().SetActive(true);
  }
  if (state == ufoIn) {
    nextState = ufoIdle;
    nextStateTime = RealNow(*this) + ufoInDuration;
  } else if (state == ufoOut) {
    nextState = ufoClose;
    nextStateTime = RealNow(*this) + ufoOutDuration;
  } else {
    // Idle and working do not run out: Update would merely re-enter the same state, and the time
    // set here keeps it from doing so.
    nextState = state;
    nextStateTime = kNever;
  }
}

void Ufo::Update() {
  if (RealNow(*this) >= nextStateTime) SetAnimState(nextState);
}

int Ufo::CountUnlockArea() {
  // Starts at 1, so the result runs from 1 with nothing unlocked to 6 with all five areas open.
  int count = 1;
  for (int area = 1; area <= kLastArea; ++area)
    if (SkillLevel("UnlockMoneyRequiredArea" + std::to_string(area)) >= 1) ++count;
  return count;
}

int Ufo::RollCarCount(int unlockedAreas) {
  // Three areas give a base of 8, scaled to between 6.8 and 9.2 and cut to a whole number from 6
  // to 9. Each call rolls afresh.
  return static_cast<int>(GameRandom().Range(0.85f, 1.15f) * static_cast<float>(2 * unlockedAreas + 2));
}

void Ufo::Fly() {
  // A second call during a flight would start another chain on the same counters.
  if (running_) return;
  if (Object* saucer = model.TryGet()) {
    Vec3 at = saucer->transform().position();
    at.y = kLiftY;
    engine().Service<Tweens>().Move(*saucer, at, 0.1f);
  }
  SetAnimState(ufoWorking);
  transform().SetLocalRotation(Quat{1, 0, 0, 0});
  running_ = true;
  attemptsLeft_ = RollCarCount(CountUnlockArea());
  area_ = 1;
  taken_ = 0;
  NextAttempt();
}

void Ufo::NextAttempt() {
  // An attempt is spent on an empty area as well as on a car. With 6 attempts and nothing parked
  // in area 1, one goes on finding that out and five remain for the areas after it.
  if (attemptsLeft_-- <= 0) {
    Finish();
    return;
  }
  ParkingSpaceManagers* registry = ParkingSpaceManagers::instance();
  // Areas count from 1 and car types from 0.
  const auto type = static_cast<CarType>(area_ - 1);
  ParkingSpaceManager* area = registry ? registry->GetParkingSpaceManager(type) : nullptr;
  ParkingSpace* space = area && registry->HasCarParkingSpace(type) ? area->ChooseHasCarSpace() : nullptr;
  Car* car = space ? space->currentCar.TryGet() : nullptr;
  if (!car) {
    taken_ = 0;
    if (++area_ > kLastArea) {
      Depart();
      return;
    }
    NextAttempt();
    return;
  }
  // Taken before the unlink, while the space still belongs to this car.
  Ref<Person> buyer = space->buyer;
  car->UnlinkFromParkingSpace();
  // The car is off its space from now on: left pointing at it, it would hold a space the yard has freed
  // for the next car.
  car->parkingSpace = nullptr;
  // Counts the saucer as a visitor of the area; the last step of Lift gives the count back, and
  // liftingArea_ marks the span between.
  area->PersonIn();
  liftingArea_ = area_;
  // A customer walking to the car goes back to patrolling; what he had counted is released with him.
  if (Person* person = buyer.TryGet()) person->Patrol();
  area->CarOut();
  Lift(*car);
}

void Ufo::Lift(Car& car) {
  Object* saucer = model.TryGet();
  Tweens& tweens = engine().Service<Tweens>();
  // The steps below run seconds later, when the car or the UFO may be gone, so they hold
  // references and look them up again each time.
  Ref<Car> lifted(car);
  Ref<Ufo> self(*this);
  const auto rise = [self, lifted] {
    Ufo* ufo = self.TryGet();
    Car* c = lifted.TryGet();
    if (!ufo || !c) return;
    if (Object* beam = ufo->effect.TryGet()) beam->SetActive(true);
    Tweens& t = ufo->engine().Service<Tweens>();
    Vec3 up = c->transform().position();
    up.y = kLiftY;
    t.Move(c->object(), up, kLiftSeconds);
    // Move and scale take the same second, and the end of the scaling carries the chain on. With
    // one second to reach the car and 2.5 of holding after the sale, a car takes about 4.5
    // seconds.
    t.Scale(c->object(), 0.1f, kLiftSeconds).OnComplete([self, lifted] {
      Ufo* u = self.TryGet();
      Car* sold = lifted.TryGet();
      if (!u || !sold) return;
      if (Object* beam = u->effect.TryGet()) beam->SetActive(false);
      const double price = sold->GetSellPrice();
      if (DataManager* wallet = DataManager::instance()) wallet->GainCoins(price, "UFO");
      if (Object* m = u->model.TryGet()) MoneyIndicator::ShowMoneyIndicator(price, *m, true, false);
      if (CollectionManager* album = CollectionManager::instance())
        album->SetHighestSalePrice(sold->carId, price);
      if (GameDataManager* data = GameDataManager::instance(); data && data->inParkingSpaceCarNum)
        data->inParkingSpaceCarNum->SetValue(data->inParkingSpaceCarNum->Value() - 1);
      u->step_ = u->engine().timers().After(u, kHoldSeconds, [self, lifted] {
        Ufo* v = self.TryGet();
        if (Car* done = lifted.TryGet()) {
          // The car shrank to a tenth on the way up and must be full size before it is recycled.
          // This runs ahead of the test for the UFO, so the car is returned even if the UFO is
          // gone.
          done->transform().SetLocalScale(Vec3{1});
          done->Recycle();
        }
        if (!v) return;
        // area_ still names the area this car came from, since it moves on further down.
        const auto type = static_cast<CarType>(v->area_ - 1);
        if (ParkingSpaceManagers* registry = ParkingSpaceManagers::instance())
          if (ParkingSpaceManager* area = registry->GetParkingSpaceManager(type)) {
            // The visitor the saucer counted was never a buyer, and leaving takes one: it is given back.
            area->PersonOut();
            area->BuyerIn();
          }
        v->liftingArea_ = 0;
        // After four cars the saucer goes to the next area, even if this one has more.
        if (++v->taken_ >= kMaxPerArea) {
          v->taken_ = 0;
          if (++v->area_ > kLastArea) {
            v->Depart();
            return;
          }
        }
        v->NextAttempt();
      });
    });
  };
  if (!saucer) {
    rise();
    return;
  }
  Vec3 over = saucer->transform().position();
  over.x = car.transform().position().x;
  over.z = car.transform().position().z;
  tweens.Move(*saucer, over, kMoveSeconds).OnComplete(rise);
}

void Ufo::Depart() {
  running_ = false;
  // Leaves along z and keeps its height; the move takes as long as the hold before closing.
  if (Object* saucer = model.TryGet()) {
    Vec3 away = saucer->transform().position();
    away.z = kAwayZ;
    engine().Service<Tweens>().Move(*saucer, away, 2.5f);
  }
  step_ = engine().timers().After(this, kHoldSeconds, [] {
    if (UFOController* controller = UFOController::instance()) controller->GoldCarGetOutSimple();
  });
}

void Ufo::Finish() {
  running_ = false;
  step_ = engine().timers().After(this, kHoldSeconds, [] {
    if (UFOController* controller = UFOController::instance()) controller->GoldCarGetOutSimple();
  });
  // The way home takes 2.3 seconds and the closing comes at 2.5, so the saucer is back before it
  // disappears.
  if (Object* saucer = model.TryGet()) engine().Service<Tweens>().LocalMove(*saucer, Vec3{0}, kHomeSeconds);
}

// ---- UFOConfirmPanel

void UFOConfirmPanel::OnEnable() {
  Panel::OnEnable();
  const int count = Ufo::RollCarCount(Ufo::CountUnlockArea());
  if (Text* text = rewardText.TryGet()) text->SetText(Format(LocalizeUi("UFOAdInfo"), count));
}

void UFOConfirmPanel::Start() {
  Panel::Start();
  if (Button* yes = yesButton.TryGet()) yes->onClick.Subscribe(this, [this] { OnYes(); });
  // noButton is the paid way to accept; closeButton is the one that declines.
  if (Button* no = noButton.TryGet()) no->onClick.Subscribe(this, [this] { OnDiamonds(); });
  if (Button* button = closeButton.TryGet()) button->onClick.Subscribe(this, [this] { Close(); });
  if (Object* claim = yesButtonCliamText.TryGet()) claim->SetActive(true);
}

void UFOConfirmPanel::OnYes() {
  // A click that lands while the panel is closing must not count a second time.
  if (closing()) return;
  PlayUiSound(kClick);
  ZorAnalytics::LogEvent("Ads", "UFO", "Show");
  if (Ufo* ufo = Ufo::instance()) ufo->Fly();
  Close();
  ZorAnalytics::LogEvent("Ads", "ExtraCustomer", "Free");
}

void UFOConfirmPanel::OnDiamonds() {
  if (closing()) return;
  PlayUiSound(kClick);
  DataManager* wallet = DataManager::instance();
  // A negative result means the diamonds were not taken. This panel then stays open beneath the
  // shortage notice, and Fly is not reached without payment.
  if (!wallet || wallet->CostDiamonds(kDiamondPrice, "") < 0) {
    Panel::Open("DiamondNotEnoughPanel");
    return;
  }
  if (Ufo* ufo = Ufo::instance()) ufo->Fly();
  ZorAnalytics::LogEvent("Ads", "UFO", "Show_Diamon");
  ZorAnalytics::LogEvent("Ads", "ExtraCustomer", "Gem");
  Close();
}

}  // namespace tarnbury
