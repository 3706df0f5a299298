// The words every area screen shares: an area's skill names, its level, stage and renovation count, and
// the renovation thresholds, read from the skill registry.
#pragma once

#include <string>
#include <string_view>

namespace tarnbury {

// The four upgrades of an area, in the order of its page's rows; rows 1 and 2 serve customers.
inline constexpr std::string_view kAreaUpgrades[] = {"StaffValue", "StaffSpeed", "StaffCount",
                                                     "ParkingSpacePrice"};

// "StaffValue", 3 -> "StaffValueArea3".
std::string AreaSkill(std::string_view base, int areaId);
// Registry reads; -1 for what is not registered.
double SkillLevel(std::string_view skill);
double SkillMaxLevel(std::string_view skill);
double SkillValue(std::string_view skill, int index = -1);
double SkillCost(std::string_view skill);
double WalletCoins();

// Sum of the four upgrade levels of area n, minus one.
double AreaLevel(int areaId);
// The level of "StageLevelArea" n.
int AreaStage(int areaId);
// The level of "ResetNumArea" n.
int RenovationCount(int areaId);
// The area level the next renovation needs after `renovations` of them: 210, 260, 310, else 1.
int RenovationThreshold(int renovations);
// The requirement of the stage after `stage`, capped at the last stage.
double NextStageRequirement(int areaId, int stage);

}  // namespace tarnbury
