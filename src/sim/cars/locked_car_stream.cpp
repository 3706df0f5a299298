/*
 * Counts down frames while running and, when the count runs out, takes a random car from the pools
 * it was given and drives it along one fixed path. Messages switch the countdown on and off, and
 * the two immediate ones also send a car at once or recycle those on the road. `cars_` lists the
 * cars under way: `SendCar` adds one, and its waypoint callback or the immediate end takes it out.
 */
#include "sim/cars/locked_car_stream.h"

#include <algorithm>
#include <any>
#include <iterator>

#include "engine/motion/path.h"
#include "engine/motion/path_follower.h"
#include "engine/motion/paths.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "shell/message_channel.h"
#include "sim/cars/car.h"
#include "sim/cars/car_spawners.h"
#include "util/random_source.h"

namespace tarnbury {

namespace {
// A uniform pick from [min, max); `min` when the range is empty.
int Draw(int min, int max) { return max > min ? GameRandom().Range(min, max) : min; }
}  // namespace

void RandomLockedCarRunOnTheRoad::Awake() {
  ResetCounter();
  path_ = engine().Service<Paths>().Find(kPathName);
}

void RandomLockedCarRunOnTheRoad::Start() {
  Message& channel = Message::Main();
  channel.AddListener(
      kStart, [this](const std::any& pools) { Begin(pools); }, this);
  // Cars already on the road keep driving; this just stops new ones from being sent.
  channel.AddListener(
      kEnd, [this](const std::any&) { running_ = false; }, this);
  channel.AddListener(
      kStartRightNow,
      [this](const std::any& pools) {
        Begin(pools);
        SendCar();
      },
      this);
  channel.AddListener(
      kEndRightNow,
      [this](const std::any&) {
        running_ = false;
        // The list is emptied before the first `Recycle`, so a waypoint callback firing during the
        // loop finds its car unlisted and does not recycle it again.
        const std::vector<Ref<Car>> onRoad = std::move(cars_);
        cars_.clear();
        for (const Ref<Car>& car : onRoad)
          if (Car* each = car.TryGet()) each->Recycle();
      },
      this);
}

void RandomLockedCarRunOnTheRoad::Begin(const std::any& pools) {
  const auto* given = std::any_cast<CarPools>(&pools);
  allCars_ = given ? *given : CarPools{};
  running_ = true;
}

void RandomLockedCarRunOnTheRoad::ResetCounter() { timeCounter_ = Draw(timeMin, timeMax); }

void RandomLockedCarRunOnTheRoad::Update() {
  if (!running_) return;
  if (--timeCounter_ <= 0) SendCar();
}

void RandomLockedCarRunOnTheRoad::Unlist(const Car& car) {
  std::erase_if(cars_, [&](const Ref<Car>& each) { return each.TryGet() == &car; });
}

void RandomLockedCarRunOnTheRoad::SendCar() {
  // Drawing the wait first makes every early return below wait a full turn; otherwise the counter
  // would stay at or below zero and `Update` would retry each frame.
  ResetCounter();
  if (allCars_.empty() || !path_) return;
  auto type = allCars_.begin();
  // The type is drawn before the model, so types are equally likely whatever their size: with one
  // model in type A and four in type B, A's model comes up half the time and each of B's one time
  // in eight.
  std::advance(type, Draw(0, static_cast<int>(allCars_.size())));
  if (type->second.empty()) return;
  auto pool = type->second.begin();
  std::advance(pool, Draw(0, static_cast<int>(type->second.size())));
  CarSpawner* spawner = pool->second.TryGet();
  Car* car = spawner ? spawner->Create() : nullptr;
  if (!car) return;
  car->carSpawner = spawner;
  cars_.emplace_back(*car);
  if (path_->waypointCount() > 0) car->transform().SetPosition(path_->waypoints().front());
  PathFollower* mover = car->follower();
  if (!mover) return;
  // A pooled car may have made this trip before, and its old waypoint callbacks must not pile up
  // on the new one.
  mover->ClearWaypointListeners();
  mover->speed = static_cast<float>(Draw(speedMin, speedMax));
  mover->Follow(path_);
  mover->OnWaypoint(1).Subscribe(this, [this, ref = Ref<Car>(*car)] {
    Car* arrived = ref.TryGet();
    if (!arrived) return;
    const bool listed = std::any_of(cars_.begin(), cars_.end(),
                                    [&](const Ref<Car>& each) { return each.TryGet() == arrived; });
    if (!listed) return;
    Unlist(*arrived);
    arrived->Recycle();
  });
}

}  // namespace tarnbury
