/*
 * Keeps one area per car type, together with the order in which the types were registered, and
 * answers the yard's questions from the two. Awake builds both and publishes the car links; Start
 * then switches areas on by their unlock levels and watches those levels, and OnDestroy takes the
 * links and the watchers back. Position k in order_ is also the slot k of the three number queries
 * and the bit an area gets in the visit mask, so the order must not change once Awake has run.
 */
#include "sim/yard/parking_space_managers.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "shell/audio_manager.h"
#include "shell/data/game_data.h"
#include "util/zor_random.h"

namespace tarnbury {

// Only the configured fields are copied. The type map, the order and the listeners start empty in
// the copy, which builds its own in Awake and Start.
ParkingSpaceManagers::ParkingSpaceManagers(const ParkingSpaceManagers& other)
    : Singleton(other),
      tempParkingSpaces(other.tempParkingSpaces),
      parkingType(other.parkingType),
      unlockSkills(other.unlockSkills) {}

ParkingSpaceManager* ParkingSpaceManagers::GetParkingSpaceManager(CarType type) const {
  const auto found = byType_.find(type);
  if (found == byType_.end()) {
    LogError("No yard area is registered for car type {}", static_cast<int>(type));
    return nullptr;
  }
  return found->second.TryGet();
}

std::vector<ParkingSpaceManager*> ParkingSpaceManagers::areas() const {
  std::vector<ParkingSpaceManager*> list;
  // at() cannot miss, since Awake adds a type to the map and the order together. An area that no
  // longer exists is left out, so a position in this list may differ from slot k of the number
  // queries.
  for (CarType type : order_)
    if (ParkingSpaceManager* area = byType_.at(type).TryGet()) list.push_back(area);
  return list;
}

const std::array<int, kAreaCount>& ParkingSpaceManagers::QueryParkingSpaceNum() {
  for (std::size_t k = 0; k < order_.size() && k < arkingSpaceNum.size(); ++k) {
    const ParkingSpaceManager* area = byType_.at(order_[k]).TryGet();
    // An area that is gone writes 0 instead of being skipped, which keeps later areas in their own
    // slots and clears the answer of an earlier query.
    arkingSpaceNum[k] = area ? area->QueryParkingSpaceNum() : 0;
  }
  return arkingSpaceNum;
}

const std::array<int, kAreaCount>& ParkingSpaceManagers::QueryParkingSpaceNumNoCountRound() {
  for (std::size_t k = 0; k < order_.size() && k < arkingSpaceNum.size(); ++k) {
    const ParkingSpaceManager* area = byType_.at(order_[k]).TryGet();
    arkingSpaceNum[k] = area ? area->QueryParkingSpaceNumNoRoad() : 0;
  }
  return arkingSpaceNum;
}

const std::array<int, kAreaCount>& ParkingSpaceManagers::QueryParkingSpaceNumNoRoad() {
  for (std::size_t k = 0; k < order_.size() && k < arkingSpaceNum.size(); ++k) {
    const ParkingSpaceManager* area = byType_.at(order_[k]).TryGet();
    // The && binds tighter than ?:, so the slot is 1 only when the area exists, has an empty
    // active space and is unlocked; otherwise it is 0.
    arkingSpaceNum[k] = area && HasParkingSpace(order_[k]) && area->IsUnlocked() ? 1 : 0;
    LogError("{} arkingSpaceNum[index]", arkingSpaceNum[k]);
  }
  return arkingSpaceNum;
}

bool ParkingSpaceManagers::HasParkingSpace(CarType type) const {
  const ParkingSpaceManager* area = GetParkingSpaceManager(type);
  if (!area) return false;
  for (const auto& ref : area->parkingSpaces) {
    const ParkingSpace* space = ref.TryGet();
    // hasCar is set as soon as a space is assigned, so a space whose car is still driving in
    // already counts as taken here.
    if (space && !space->hasCar && space->object().activeInHierarchy()) return true;
  }
  return false;
}

bool ParkingSpaceManagers::HasCarParkingSpace(CarType type) const {
  const ParkingSpaceManager* area = GetParkingSpaceManager(type);
  if (!area) return false;
  for (const auto& ref : area->parkingSpaces) {
    const ParkingSpace* space = ref.TryGet();
    // isEndPoint is tested instead of hasCar, so a car that has been assigned but has not arrived
    // does not count.
    if (space && space->isEndPoint && !space->waitToBuy()) return true;
  }
  return false;
}

bool ParkingSpaceManagers::ParkingSpaceUnlocked(std::string_view skill) const {
  const GameData* data = GameData::instance();
  // Without game data the level is -1, which reads as locked.
  const double level = data ? data->GetGameDataCurrentLevel(skill) : -1;
  // The finite check must come first, because converting NaN or infinity to an integer is
  // undefined. The fraction is dropped: 0.9 becomes 0 and stays locked, 1.0 is unlocked.
  return std::isfinite(level) && static_cast<long long>(std::trunc(level)) > 0;
}

void ParkingSpaceManagers::PlayUnlockClip() const {
  if (AudioManager* audio = AudioManager::instance()) audio->PlaySound("AreaUnlock", 1);
}

ParkingSpaceManager* ParkingSpaceManagers::GetParkingSpaceManagerByWeight() const {
  std::vector<ParkingSpaceManager*> candidates;
  std::vector<int> weights;
  // Picks one rule for the whole pass. While some area has its visit bit set, only areas with
  // fewer visitors than parked cars compete; otherwise all active areas do, by their own weight().
  const bool someVisitable = ParkingSpaceManager::hasParkingSpaceCanVisit();
  for (ParkingSpaceManager* area : areas()) {
    if (someVisitable) {
      if (!area->canVisit()) continue;
      candidates.push_back(area);
      // Visitors lower an area's chance: 6 spaces with 2 visitors weigh 40, with 5 visitors only
      // 10.
      weights.push_back((area->parkingSpaceCount() - area->visiterCount()) * 10);
    } else if (area->object().activeInHierarchy()) {
      candidates.push_back(area);
      weights.push_back(area->weight());
    }
  }
  const WeightRandom<ParkingSpaceManager*> pick(&candidates, &weights);
  // The result is nullptr when nothing could be drawn, so callers have to check it.
  return pick.GetData().value_or(nullptr);
}

void ParkingSpaceManagers::Awake() {
  // This points into the registry itself, so it must not outlive it; OnDestroy withdraws it.
  CarYard::current = &carLinks_;
  byType_.clear();
  order_.clear();
  // The two lists are read in pairs, and entries past the end of the shorter one are ignored.
  for (std::size_t k = 0; k < tempParkingSpaces.size() && k < parkingType.size(); ++k) {
    const CarType type = parkingType[k];
    if (byType_.contains(type)) {
      LogError("Car type {} is registered with two yard areas", static_cast<int>(type));
      continue;
    }
    ParkingSpaceManager* area = tempParkingSpaces[k].TryGet();
    // Skipping before order_ grows means a missing area uses up neither a slot nor a bit.
    if (!area) continue;
    byType_.emplace(type, tempParkingSpaces[k]);
    order_.push_back(type);
    // The type has just been appended, so size() - 1 is its index: the third area shifts 1 by 2
    // and gets the mask value 4.
    area->visitFlag = static_cast<std::uint16_t>(area->visitFlag << (order_.size() - 1));
    area->carType = type;
  }
}

void ParkingSpaceManagers::Start() {
  for (int t = 0; t < kAreaCount; ++t) {
    const auto type = static_cast<CarType>(t);
    const auto found = byType_.find(type);
    // The map is searched directly because GetParkingSpaceManager would log an error for a type
    // that has no area.
    if (found == byType_.end()) continue;
    if (ParkingSpaceManager* area = found->second.TryGet())
      area->object().SetActive(ParkingSpaceUnlocked(unlockSkills[static_cast<std::size_t>(t)]));
  }
  for (int t = 0; t < kAreaCount; ++t) {
    auto level = ObservableProperty<double>::GetGlobal(unlockSkills[static_cast<std::size_t>(t)]);
    if (!level) continue;
    const auto type = static_cast<CarType>(t);
    const bool first = t == 0;
    // The callbacks hold a Ref instead of this and check it on each run, since the registry may be
    // gone by the time the delayed timer fires.
    const Ref<ParkingSpaceManagers> self(*this);
    const ListenerId listener = level->AddObserver(this, [self, type, first](const double&) {
      ParkingSpaceManagers* registry = self.TryGet();
      if (!registry) return;
      registry->engine().timers().After(
          registry, first ? kFirstAreaUnlockDelay : kAreaUnlockDelay, [self, type, first] {
            ParkingSpaceManagers* owner = self.TryGet();
            ParkingSpaceManager* area = owner ? owner->GetParkingSpaceManager(type) : nullptr;
            if (!area) return;
            area->object().SetActive(true);
            // The first area appears without the particle burst and the unlock sound.
            if (first) return;
            if (ParticleSystem* burst = area->ps.TryGet()) burst->Play();
            owner->PlayUnlockClip();
          });
    });
    listeners_.emplace_back(level, listener);
  }
}

void ParkingSpaceManagers::OnDestroy() {
  // Cleared only while it is still this registry's own, so links installed by another registry
  // stay in place.
  if (CarYard::current == &carLinks_) CarYard::current = nullptr;
  for (const auto& [weak, listener] : listeners_)
    if (auto property = weak.lock()) property->RemoveObserver(listener);
  listeners_.clear();
}

}  // namespace tarnbury
