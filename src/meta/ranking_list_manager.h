// The offline leaderboard: leagues of invented rivals, each with fixed assets, a name, a flag and a diamond
// reward, and the player's standing in the current league.
#pragma once

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/base_manager.h"
#include "core/properties/persistent_property.h"
#include "core/properties/typed_properties.h"

namespace tarnbury {

class RankingListManager : public BaseManager<RankingListManager> {
 public:
  // One rival of a league.
  struct RankingRecord {
    int order = 0;
    double value = 0;
    int reward = 0;
    std::string name;
    int country = 0;
    bool operator==(const RankingRecord&) const = default;
  };

  std::string rankingListTablePath = "tables/RankingListTable.json";
  int minTableId = INT_MAX;
  int maxTableId = 0;
  // Each league's rivals, weakest first.
  std::map<int, std::vector<RankingRecord>> sortedTotalRankingTable;

  // Takes a table of six columns ("order", "index", "value", "reward", "name", "country"); false, and
  // nothing filed, when the text is not such a table.
  bool LoadTable(std::string_view text);
  void AddRankingRecordToSorted(const RankingRecord& rankingRecord);
  static bool CompareRankingRecord(const RankingRecord& left, const RankingRecord& right);

  int GetMinTableId() const { return minTableId; }
  int GetMaxTableId() const { return maxTableId; }
  int GetCurrentRankingTableId() const;
  // Empty for a league that holds no rival.
  const std::vector<RankingRecord>& GetCurrentRankingRecordTable() const;
  // Nothing past the league's end.
  const RankingRecord* GetCurrentRankingRecordTableElement(int nodeId) const;
  int GetCurrentRankingSeq() const;
  // The rivals of the current league that `value` overtakes; equal assets do not overtake.
  int GetWillBeRankingSeq(double value) const;
  // The diamonds due for the rivals newly overtaken by `value`.
  int GetOvertakeReward(double value) const;
  // True when the player moved on to the next league.
  bool GoOvertake(double value);
  // The last league is full: nothing more is ever due.
  bool IsFinished() const;

  IntPersistentProperty& currentRankingTableId() const { return *currentRankingTableId_; }
  IntPersistentProperty& currentRankingOvertaken() const { return *currentRankingOvertaken_; }

 protected:
  void Initialize() override;

 private:
  void LoadStanding();
  std::shared_ptr<IntPersistentProperty> currentRankingTableId_;
  std::shared_ptr<IntPersistentProperty> currentRankingOvertaken_;
};

}  // namespace tarnbury
