// The way every reward is credited: by the name of its counter, through the fly-in spawner of that counter
// among this object's children, or straight into the counter when it has none.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/singleton.h"
#include "ui/rewards/claimable_reward.h"

namespace tarnbury {

class RectTransform;
template <class T>
class RewardEffectSpawner;

class RewardEffectSpawners : public Singleton<RewardEffectSpawners> {
 public:
  // The child that flies a counter's rewards in is named after it with this.
  static constexpr std::string_view kSpawnerSuffix = "EffectSpawner";

  // True when the reward was credited. An integer reward is rounded, halves to even.
  bool Claim(std::string_view name, NumberType countType, double count, double countPerEffect,
             std::string_view reason);
  template <class T>
  bool Claim(std::string_view name, T count, T countPerEffect, std::string_view reason);

  bool ClaimCoins(int count, int countPerEffect, std::string_view reason);
  bool ClaimCoins(double count, double countPerEffect, std::string_view reason);
  // The coin spawner first moves to `rect`'s place.
  bool ClaimCoinsWithSpecificCount(int count, int effectCount, std::string_view reason, RectTransform* rect);
  bool ClaimCoinsWithSpecificCount(double count, int effectCount, std::string_view reason,
                                   RectTransform* rect);
  bool ClaimDiamonds(int count, int countPerEffect, RectTransform* rect, std::string_view reason);
  // The icons start at `rect`.
  bool ClaimDiamondsWithSpecificCount(int count, int effectCount, RectTransform* rect,
                                      std::string_view reason);

 private:
  template <class S>
  S* FirstActive() const;
};

// A reward that must not be lost: `flyIn`, a claim through the spawners, or, when that cannot be made (no
// spawners, or none for this counter on the display), `count` straight into the counter `name` of the
// wallet ("DCoins", or the whole number "Diamonds"), without the fly-in. False only when neither credited
// anything: the caller then leaves its claim as it was.
bool CreditReward(std::string_view name, double count, std::string_view reason,
                  const std::function<bool(RewardEffectSpawners&)>& flyIn);

}  // namespace tarnbury
