/*
 * Routes a reward to the fly-in spawner that serves its counter, and credits the counter directly
 * where no fly-in can be made. ClaimableReward::Claim goes through CreditReward, which tries the
 * RewardEffectSpawners singleton first; that finds a child by name and passes the amount on. The
 * coin and diamond methods pick their spawner by type instead and return false if there is none.
 * That false result drives the fallback, so it has to mean that nothing was credited.
 */
#include "ui/rewards/reward_effect_spawners.h"

#include <cmath>

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "ui/rewards/reward_effect.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/digit.h"

namespace tarnbury {
namespace {

constexpr std::string_view kDiamondSound = "get_diamond";

// Moves `mover` so that its centre covers `place`'s centre on screen.
void MoveOnto(Object& mover, RectTransform* place) {
  RectTransform* own = mover.Get<RectTransform>();
  if (!own || !place) return;
  // The two may sit on different canvases, and both layouts must be current before positions are
  // compared.
  if (Canvas* canvas = own->canvas()) canvas->EnsureLayout();
  if (Canvas* canvas = place->canvas()) canvas->EnsureLayout();
  const Vec2 screen = place->ScreenRect().center();
  const std::optional<Vec2> local = own->ScreenToLocal(screen);
  if (!local) return;
  // Shifts by the distance between the two centres in the mover's own plane. Anchored at (10, 0)
  // with its centre at (0, 0), and the place found at (30, 5), it moves to (40, 5).
  own->SetAnchoredPosition(own->anchoredPosition() + (*local - own->rect().center()));
}

}  // namespace

template <class S>
S* RewardEffectSpawners::FirstActive() const {
  const std::vector<S*> found = object().GetAllInChildren<S>();
  return found.empty() ? nullptr : found.front();
}

bool RewardEffectSpawners::Claim(std::string_view name, NumberType countType, double count,
                                 double countPerEffect, std::string_view reason) {
  if (!std::isfinite(count)) {
    LogWarning("Refused a reward of {} {} for {}", count, name, reason);
    return false;
  }
  switch (countType) {
    case NumberType::BigNumber:
      return Claim<double>(name, count, countPerEffect, reason);
    case NumberType::Integer:
      // The per-icon amount is rounded too, so 0.4 becomes 0 and the reward is credited without
      // icons.
      return Claim<int>(name, RoundToInt(count), RoundToInt(countPerEffect), reason);
  }
  // Reached only if countType holds a number outside the enum.
  return false;
}

// The name "DCoins" looks for a child called "DCoinsEffectSpawner". A child with that name but a
// spawner of another value type is passed over. Once a spawner is found its answer is final here;
// the direct credit below is only for counters without one.
template <class T>
bool RewardEffectSpawners::Claim(std::string_view name, T count, T countPerEffect, std::string_view reason) {
  const std::string childName = std::string(name) + std::string(kSpawnerSuffix);
  for (Object* child : object().children()) {
    if (child->name() != childName) continue;
    if (auto* spawner = child->Get<RewardEffectSpawner<T>>()) {
      object().SetAsLastSibling();
      return spawner->Claim(count, countPerEffect, reason, nullptr);
    }
  }
  const auto property = ObservableProperty<T>::GetGlobal(name);
  if (!property) return false;
  property->SetValue(property->Value() + count);
  return true;
}

// The template is defined in this source file, so the two value types in use are instantiated here
// for callers elsewhere.
template bool RewardEffectSpawners::Claim<double>(std::string_view, double, double, std::string_view);
template bool RewardEffectSpawners::Claim<int>(std::string_view, int, int, std::string_view);

bool RewardEffectSpawners::ClaimCoins(int count, int countPerEffect, std::string_view reason) {
  auto* spawner = FirstActive<RewardICoinEffectSpawner>();
  if (!spawner) return false;
  object().SetAsLastSibling();
  return spawner->Claim(count, countPerEffect, reason, nullptr);
}

bool RewardEffectSpawners::ClaimCoins(double count, double countPerEffect, std::string_view reason) {
  auto* spawner = FirstActive<RewardDCoinEffectSpawner>();
  if (!spawner) return false;
  object().SetAsLastSibling();
  return spawner->Claim(count, countPerEffect, reason, nullptr);
}

// The int overload also uses the double spawner, unlike ClaimCoins(int), but its split into icons
// is done in whole numbers.
bool RewardEffectSpawners::ClaimCoinsWithSpecificCount(int count, int effectCount, std::string_view reason,
                                                       RectTransform* rect) {
  auto* spawner = FirstActive<RewardDCoinEffectSpawner>();
  if (!spawner) return false;
  // The spawner itself is moved, and icons start around its centre, so rect is not passed on. It
  // is not moved back afterwards; a null rect leaves it where it is.
  MoveOnto(spawner->object(), rect);
  return spawner->ClaimWithSpeciflcEffectCount(count, effectCount, reason);
}

bool RewardEffectSpawners::ClaimCoinsWithSpecificCount(double count, int effectCount, std::string_view reason,
                                                       RectTransform* rect) {
  auto* spawner = FirstActive<RewardDCoinEffectSpawner>();
  if (!spawner) return false;
  MoveOnto(spawner->object(), rect);
  return spawner->ClaimWithSpeciflcEffectCount(count, effectCount, reason);
}

bool RewardEffectSpawners::ClaimDiamonds(int count, int countPerEffect, RectTransform* rect,
                                         std::string_view reason) {
  auto* spawner = FirstActive<RewardDiamondEffectSpawner>();
  if (!spawner) return false;
  MoveOnto(spawner->object(), rect);
  return spawner->Claim(count, countPerEffect, reason, nullptr);
}

bool RewardEffectSpawners::ClaimDiamondsWithSpecificCount(int count, int effectCount, RectTransform* rect,
                                                          std::string_view reason) {
  auto* spawner = FirstActive<RewardDiamondEffectSpawner>();
  if (!spawner) return false;
  object().SetAsLastSibling();
  PlayUiSound(kDiamondSound, 1);
  // Here the spawner stays in place and rect is passed on as the icons' origin. This overload
  // divides the count by effectCount, so the number of icons can differ from the one asked for.
  return spawner->ClaimWithSpeciflcEffectCount(count, effectCount, rect, reason);
}

// flyIn must return false only if it credited nothing, because the amount is then added below and
// would otherwise be paid twice. The int counter is tried before the double one, and only the int
// counter rounds the count.
bool CreditReward(std::string_view name, double count, std::string_view reason,
                  const std::function<bool(RewardEffectSpawners&)>& flyIn) {
  if (!std::isfinite(count)) {
    LogWarning("Refused a reward of {} {} for {}", count, name, reason);
    return false;
  }
  if (RewardEffectSpawners* spawners = RewardEffectSpawners::instance();
      spawners && flyIn && flyIn(*spawners))
    return true;
  if (const auto whole = ObservableProperty<int>::GetGlobal(name)) {
    whole->SetValue(whole->Value() + RoundToInt(count));
  } else if (const auto number = ObservableProperty<double>::GetGlobal(name)) {
    number->SetValue(number->Value() + count);
  } else {
    LogWarning("Nothing to credit {} {} for {} into", count, name, reason);
    return false;
  }
  LogInfo("{} {} for {} credited without the fly-in", count, name, reason);
  return true;
}

// Rewards.

std::string NumberFormatter::ToString(NumberType type, double number) {
  if (type == NumberType::BigNumber) return Digit::Format(number, 3);
  return FormatNumber(std::round(number), "N0");
}

std::string ClaimableReward::countText() const {
  return Format(countFormat, NumberFormatter::ToString(countType, count));
}

bool ClaimableReward::Claim(std::string_view why) {
  // An integer reward is rounded before it is handed over, so even a fallback into a double
  // counter adds a whole number: 2.5 becomes 2 in the default rounding mode. The lambda passes the
  // raw count, which the spawners round themselves.
  return CreditReward(
      name, countType == NumberType::Integer ? std::nearbyint(count) : count, why,
      [&](RewardEffectSpawners& e) { return e.Claim(name, countType, count, countPerEffect, why); });
}

// Keeps the reason for Open, which builds the reasons of the parts from it, so Claim should come
// before Open.
bool ComplexReward::Claim(std::string_view why) {
  reason = std::string(why);
  return ClaimableReward::Claim(why);
}

void ComplexReward::Open() {
  // A reason "Quest" and a name "Chest" give "QuestOfChest".
  const std::string why = reason + "Of" + name;
  for (ClaimableReward& reward : rewards) reward.Claim(why);
}

}  // namespace tarnbury
