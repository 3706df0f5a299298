/*
 * Files the rivals by league, keeps the player's stored standing and works out who has been
 * overtaken and what is due. The table has to be loaded before the standing, which takes its first
 * league and its size check from it. The standing is a league id plus a count of rivals passed,
 * and that count is also the index of the next rival to pass. Queries leave the standing alone;
 * GoOvertake moves it forward, so a reward must be read before that call.
 */
#include "meta/ranking_list_manager.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "services/analytics/zor_analytics.h"
#include "ui/main_page_hud.h"

namespace tarnbury {

namespace {

// Looked up on each call, so a hook used after the manager is gone answers 0 and does not reach a
// dead object.
RankingListManager* Live() {
  return RankingListManager::HaveBeenDestroyedOrHaveNotInstantiated() ? nullptr
                                                                      : RankingListManager::instance();
}

}  // namespace

void RankingListManager::Initialize() {
  BaseManager::Initialize();
  if (const auto text = FindAsset(rankingListTablePath)) {
    LoadTable(*text);
  } else {
    LogError("Cannot find the leaderboard table {}", rankingListTablePath);
  }
  LoadStanding();
  RankingHooks& hooks = RankingHooks::Get();
  hooks.currentRankingSeq = [] {
    const RankingListManager* ranking = Live();
    return ranking ? ranking->GetCurrentRankingSeq() : 0;
  };
  hooks.willBeRankingSeq = [](double assets) {
    const RankingListManager* ranking = Live();
    return ranking ? ranking->GetWillBeRankingSeq(assets) : 0;
  };
}

bool RankingListManager::LoadTable(std::string_view text) {
  // With exceptions turned off, malformed text gives a discarded value, which the object test
  // below rejects.
  const nlohmann::json table = nlohmann::json::parse(text, nullptr, false);
  if (!table.is_object() || !table.contains("order") || !table["order"].is_array()) {
    LogError("The leaderboard table is not an object with an \"order\" column");
    return false;
  }
  const std::size_t rows = table["order"].size();
  // A column may be longer than "order" but not shorter, because the row numbers of "order" index
  // them all. The contains test comes first: reading a missing key of a const object is undefined.
  for (const char* column : {"value", "reward", "name", "country"}) {
    if (!table.contains(column) || !table[column].is_array() || table[column].size() < rows) {
      LogError("The leaderboard table lacks a full column {}", column);
      return false;
    }
  }
  try {
    for (std::size_t i = 0; i < rows; ++i) {
      AddRankingRecordToSorted({table["order"][i].get<int>(), table["value"][i].get<double>(),
                                table["reward"][i].get<int>(), table["name"][i].get<std::string>(),
                                table["country"][i].get<int>()});
    }
  } catch (const nlohmann::json::exception& error) {
    LogError("The leaderboard table holds a cell of the wrong kind: {}", error.what());
    return false;
  }
  return true;
}

void RankingListManager::LoadStanding() {
  // With no rival filed, minTableId is still INT_MAX, so the standing begins at league 1.
  const int first = minTableId == INT_MAX ? 1 : minTableId;
  currentRankingTableId_ = MakeProperty<IntPersistentProperty>("CurrentRankingTableId", first, false);
  currentRankingOvertaken_ = MakeProperty<IntPersistentProperty>("CurrentRankingOvertaken", 0, false);
  const int size = static_cast<int>(GetCurrentRankingRecordTable().size());
  // A standing can be stored as full in the last league. If the table later gains a league, 10 of
  // 10 in league 5 becomes 0 in league 6 here. One step at most is taken per start.
  if (currentRankingOvertaken_->Value() >= size && currentRankingTableId_->Value() < maxTableId) {
    currentRankingTableId_->SetValue(currentRankingTableId_->Value() + 1);
    currentRankingOvertaken_->SetValue(0);
  }
}

void RankingListManager::AddRankingRecordToSorted(const RankingRecord& rankingRecord) {
  std::vector<RankingRecord>& list = sortedTotalRankingTable[rankingRecord.order];
  // A row equal in all its fields is filed once. The sort is stable, so rivals with equal assets
  // keep the order in which they were added.
  if (std::find(list.begin(), list.end(), rankingRecord) == list.end()) list.push_back(rankingRecord);
  minTableId = std::min(minTableId, rankingRecord.order);
  maxTableId = std::max(maxTableId, rankingRecord.order);
  std::stable_sort(list.begin(), list.end(), CompareRankingRecord);
}

bool RankingListManager::CompareRankingRecord(const RankingRecord& left, const RankingRecord& right) {
  return left.value < right.value;
}

int RankingListManager::GetCurrentRankingTableId() const {
  return currentRankingTableId_ ? currentRankingTableId_->Value() : minTableId;
}

const std::vector<RankingListManager::RankingRecord>& RankingListManager::GetCurrentRankingRecordTable()
    const {
  // Static, so that the reference returned for an unknown league stays valid.
  static const std::vector<RankingRecord> none;
  const auto found = sortedTotalRankingTable.find(GetCurrentRankingTableId());
  return found == sortedTotalRankingTable.end() ? none : found->second;
}

const RankingListManager::RankingRecord* RankingListManager::GetCurrentRankingRecordTableElement(
    int nodeId) const {
  const auto& table = GetCurrentRankingRecordTable();
  if (nodeId < 0 || nodeId >= static_cast<int>(table.size())) return nullptr;
  return &table[static_cast<std::size_t>(nodeId)];
}

int RankingListManager::GetCurrentRankingSeq() const {
  return currentRankingOvertaken_ ? currentRankingOvertaken_->Value() : 0;
}

int RankingListManager::GetWillBeRankingSeq(double value) const {
  int seq = 0;
  for (const RankingRecord& record : GetCurrentRankingRecordTable()) {
    // Stopping at the first rival not beaten relies on the ascending order. Against 100, 200 and
    // 300, assets of 200 give 1.
    if (!(record.value < value)) break;
    ++seq;
  }
  return seq;
}

int RankingListManager::GetOvertakeReward(double value) const {
  const auto& table = GetCurrentRankingRecordTable();
  const int end = std::min(static_cast<int>(table.size()), GetWillBeRankingSeq(value));
  int sum = 0;
  // With 1 rival passed and 3 beaten, the rewards at indexes 1 and 2 are added. If the assets have
  // fallen below rivals already passed, the loop does not run and the sum is 0.
  for (int k = std::max(0, GetCurrentRankingSeq()); k < end; ++k)
    sum += table[static_cast<std::size_t>(k)].reward;
  return sum;
}

bool RankingListManager::GoOvertake(double value) {
  const int w = GetWillBeRankingSeq(value);
  const int c = GetCurrentRankingSeq();
  // The standing does not fall when the assets do, so a rival already passed is not paid for
  // twice.
  if (c >= w) return false;
  const int table = GetCurrentRankingTableId();
  for (int k = c + 1; k <= w; ++k)
    ZorAnalytics::LogEvent("Rank", fmt::format("List{}", table), fmt::format("Level{}", k));
  // A full league hands over to the next at a count of 0, one league per call even if the assets
  // would beat that one too. In the last league the full count is stored instead, which is what
  // IsFinished looks for.
  if (w >= static_cast<int>(GetCurrentRankingRecordTable().size()) && table < maxTableId) {
    currentRankingTableId_->SetValue(table + 1);
    currentRankingOvertaken_->SetValue(0);
    ZorAnalytics::LogEvent("Rank", fmt::format("List{}", table + 1), "Level0");
    return true;
  }
  currentRankingOvertaken_->SetValue(w);
  return false;
}

bool RankingListManager::IsFinished() const {
  // Also true when no table was loaded: maxTableId is then 0 and the empty league counts as full.
  return GetCurrentRankingTableId() >= maxTableId &&
         GetCurrentRankingSeq() >= static_cast<int>(GetCurrentRankingRecordTable().size());
}

}  // namespace tarnbury
