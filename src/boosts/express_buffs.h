// The buffs that speed the lot up for a while: every talk cut short, ninja salesmen at every space, and the
// hired buyer's fast buy-out.
#pragma once

#include <string>

#include "boosts/advertising_buff.h"

namespace tarnbury {

// Some open area has salesmen, but fewer of them than waiting buyers.
bool SalesmenOverloaded();

class ExpressCheckoutBuff : public AdvertisingBuff {
 public:
  float salesTime = 0.5f;

  void Init() override;
  void OnUpdate(float deltaTime) override;
  void OnBuffStart() override;
  void OnBuffEnd() override;
  std::string GetRewardDescription() override;
};

class ExpressCheckoutNinjaBuff : public AdvertisingBuff {
 public:
  void Init() override;
  void OnUpdate(float deltaTime) override;
  // The ninjas' show ends the buff, not a timer.
  void Launch() override { OnBuffStart(); }
  void OnBuffStart() override;
  std::string GetRewardDescription() override;
};

// Never offered by the watch: its occurrence time stays 0. The countdown's end and the hiring cells share
// its switch.
class ExpressBuyoutBuff : public AdvertisingBuff {
 public:
  int lineupCount = 5;
  float buyoutTime = 0.5f;

  void Init() override;
  void OnUpdate(float /*deltaTime*/) override {}
  void OnBuffStart() override;
  void OnBuffEnd() override;
  std::string GetRewardDescription() override;
};

}  // namespace tarnbury
