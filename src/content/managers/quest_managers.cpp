// The templates of the quest chain's two managers and of the offline-time manager, which carries the
// offline earnings beside it so that every measurement finds them.
#include "engine/base/assets.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "meta/offline_earnings.h"
#include "meta/offline_time_manager.h"
#include "meta/one_time_quests.h"
#include "services/time/network_time.h"

namespace tarnbury {
namespace {

constexpr const char* kOfflineCounter = "TotalOfflineTime";

TARNBURY_TEMPLATE("OfflineTimeManager", [](Builder& b) -> Object& {
  Object& root = b.Root("OfflineTimeManager");
  auto& manager = root.Add<OfflineTimeManager>();
  manager.useSystemTime = Setting<bool>("offlineTime/useSystemTime");
  manager.timeService = NetworkTime::Source();
  manager.totalOfflineTimeObserables = {kOfflineCounter};
  root.Add<OfflineEarnings>().observableName = kOfflineCounter;
  return root;
});

TARNBURY_TEMPLATE("OneTimeQuestInfoManager", [](Builder& b) -> Object& {
  Object& root = b.Root("OneTimeQuestInfoManager");
  root.Add<OneTimeQuestInfoManager>().tablePath = "tables/QuestConfig.json";
  return root;
});

TARNBURY_TEMPLATE("OneTimeQuestManager", [](Builder& b) -> Object& {
  Object& root = b.Root("OneTimeQuestManager");
  root.Add<OneTimeQuestManager>();
  return root;
});

}  // namespace
}  // namespace tarnbury
