/*
 * Shows the one toll station model that fits the highest unlocked area, plays an effect when an
 * area's level changes, and lights a red point when something is affordable. `Awake` listens for
 * the red-point events, and `Start` sets the first model and then watches each area's level.
 * Callbacks hold a `Ref` to the station and do nothing once it is gone. Their undo steps gather in
 * `unsubscribe_`, which `OnDestroy` runs and empties.
 */
#include "sim/cars/toll_station.h"

#include <any>

#include "core/properties/typed_properties.h"
#include "engine/scene/object.h"
#include "shell/data/data_manager.h"
#include "shell/data/game_data.h"
#include "shell/notify_event_manager.h"
#include "sim/cars/car_type.h"

namespace tarnbury {

// All models are hidden first, so a level out of range, or one with an empty slot, leaves none
// showing.
void TollStation::ShowTollStationForLevel(int level) {
  for (Ref<Object>& model : models) {
    if (model) model->SetActive(false);
  }
  if (level >= 0 && level < static_cast<int>(models.size()) && models[static_cast<std::size_t>(level)]) {
    models[static_cast<std::size_t>(level)]->SetActive(true);
  }
}

void TollStation::ShowTollStation() {
  ShowTollStationForLevel(0);
  const GameData* data = GameData::instance();
  if (!data) return;
  // Later areas override earlier ones, so the highest wins: with areas 1 and 3 unlocked, model 0
  // and then model 2 is shown, and 2 stays.
  for (int n = 1; n <= kCarTypeCount; ++n) {
    if (data->GetGameDataCurrentLevel(AreaKey("UnlockMoneyRequiredArea", n)) >= 1)
      ShowTollStationForLevel(n - 1);
  }
}

void TollStation::ShowEffect(int index) {
  if (index >= 0 && index < static_cast<int>(modelEffects.size()) &&
      modelEffects[static_cast<std::size_t>(index)]) {
    modelEffects[static_cast<std::size_t>(index)]->SetActive(true);
  }
}

void TollStation::Awake() {
  if (redPoint) redPoint->SetActive(false);
  NotifyEventManager* events = NotifyEventManager::instance();
  if (!events) return;
  Ref<TollStation> self(this);
  const int handle = events->AddEventListener(NotifyEventType::RedPoint, [self](const EventData& data) {
    TollStation* station = self.get();
    if (!station) return;
    const std::string category = data.Argument("SkillCategory");
    const bool* affordable = std::any_cast<bool>(&data.sender);
    if (!affordable) return;
    // Each event reports on one category, so the last answer of the other is remembered and
    // combined: after a true "Build", a false "unlock" leaves the point lit.
    const bool other = category == "unlock" ? station->build : category == "Build" ? station->skill : false;
    if (category == "unlock") {
      station->skill = *affordable;
    } else if (category == "Build") {
      station->build = *affordable;
    } else {
      return;
    }
    if (station->redPoint) station->redPoint->SetActive(*affordable || other);
  });
  unsubscribe_.push_back([handle] {
    if (NotifyEventManager* manager = NotifyEventManager::instance()) {
      manager->RemoveEventListener(NotifyEventType::RedPoint, handle - 1);
    }
  });
}

void TollStation::Start() {
  ShowTollStation();
  Ref<TollStation> self(this);
  for (int n = 1; n <= kCarTypeCount; ++n) {
    auto level = DoubleObservableProperty::GetGlobal(AreaKey("UnlockMoneyRequiredArea", n));
    if (!level) continue;
    const auto id = level->AddObserver([self, n](const double&) {
      TollStation* station = self.get();
      if (!station) return;
      station->ShowTollStation();
      // Area 1 has no effect, so the list starts at area 2: area 2 uses entry 0 and area 6 entry
      // 4.
      if (n >= 2) station->ShowEffect(n - 2);
    });
    unsubscribe_.push_back([level, id] { level->RemoveObserver(id); });
  }
  // Every coin observer (the red points of affordable upgrades) runs once; the total stays.
  if (DataManager* wallet = DataManager::instance()) {
    // The gain comes first so that even an empty wallet has the coin to give back.
    wallet->GainCoins(1);
    wallet->CostCoins(1);
  }
}

void TollStation::OnDestroy() {
  for (auto& undo : unsubscribe_) undo();
  unsubscribe_.clear();
}

}  // namespace tarnbury
