// Makes every salesman of the yard once and shows in each unlocked area as many as its staff skill says,
// with its leader; runs the express checkout's ninja look that fills every space of the yard for a while.
#pragma once

#include <array>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/properties/observable_property.h"
#include "core/singleton.h"
#include "engine/scene/ref.h"
#include "engine/scene/timers.h"

namespace tarnbury {

class Salesman;

class SalesmanGenerator : public Singleton<SalesmanGenerator> {
 public:
  static constexpr int kLineCount = 6;
  // Seconds from an area's unlock to its staff showing.
  static constexpr double kUnlockStaffDelay = 3.5;

  std::string salesmanTag = "Salesman";
  std::string NinjaTag = "Ninja";
  // Set on the object: the regular looks and the leader's.
  std::vector<Ref<Object>> salesmanTemplates;
  Ref<Object> leaderTemplate;
  int salesmanLineCount = kLineCount;
  int salesmanCountPerLine = 10;
  int salesmanLeaderCountPerLine = 1;
  bool showSalesmanLeader = false;

  Salesman* salesman(int line, int index) const;
  const std::vector<std::vector<Ref<Salesman>>>& salesmen() const { return salesmen_; }
  const std::list<Ref<Salesman>>& showedNinja() const { return m_ShowedNinja; }
  bool ninjaTime() const { return m_NinjaTime; }

  void GenerateSalesman();
  void StartRefreshSalesManCount(int line, double delay, double level);
  void StopRefreshSalesManCount(int line);
  void RefreshLine(int line);
  void startLeader();
  void OnSalesManCountChanged(int line, double level);
  void OnAreaUnlockLevelChange(int line, double level);
  void OnSalesManCountSkillChange(int line, double delay, double level) {
    StartRefreshSalesManCount(line, delay, level);
  }
  void ShowNinja(float showTime, std::function<void()> complete);
  void ShowNinja(int line);
  void ShowNinjaComplete();
  void RemoveIdleNinja();
  int GetNeededNinjaCount() const;
  int GetIdleSalesmanCount(int line) const;
  void SetSalesmanCount(const std::vector<int>& counts);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Routine RefreshSalesManCount(int line, double delay);
  void Switch(Salesman& salesman, bool on);

  std::vector<std::vector<Ref<Salesman>>> salesmen_;
  std::list<Ref<Salesman>> m_ShowedNinja;
  bool m_NinjaTime = false;
  bool ninjaRunning_ = false;
  bool refreshDone_ = false;
  double ninjaStart_ = 0;
  float ninjaShowTime_ = 0;
  std::function<void()> m_NinjaComplete;
  std::map<int, RoutineHandle> refreshSalesManCounts;
  std::vector<std::pair<std::weak_ptr<ObservableProperty<double>>, ListenerId>> listeners_;
};

}  // namespace tarnbury
