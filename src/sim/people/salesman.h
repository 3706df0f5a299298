// The yard's salesmen: each rests in his area's showroom, runs along the streets to the nearest waiting
// customer of his area, talks under a countdown and closes the sale; and the controller with the streets,
// showrooms, tuning values and the cache of waiting customers they share.
#pragma once

#include <limits>
#include <map>
#include <vector>

#include "core/singleton.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Animator;
class CountdownCircle;
class Person;

// Values of the looks' integer parameter "State".
namespace SalesmanAnim {
inline constexpr int kWalk = -1;
inline constexpr int kRun = 0;
inline constexpr int kIdleLong = -2;
inline constexpr int kIdleSoon = -3;
}  // namespace SalesmanAnim

class Salesman : public Component {
 public:
  static constexpr float kNoTalk = std::numeric_limits<float>::max();
  // Regular salesmen of a line; the index after them is the leader's.
  static constexpr int kRegularPerLine = 10;
  // The countdown hangs this high over the middle of the pair.
  static constexpr float kCircleHeight = 6;
  // Before the car-sold dialog every talk takes this long.
  static constexpr float kTutorialTalkTime = 7;
  // Salesmen switched on after this much game time appear in a puff of smoke.
  static constexpr double kQuietStart = 3;

  Ref<Person> customer;
  float nextChectCustomer = 0;
  std::vector<Vec3> waypoints;
  int currentWaypointId = 0;
  int salesmanId = 0;
  Ref<Object> salesmanMiddlePos;
  Ref<Object> m_SalesmanModel, m_NinjaModel;
  Ref<Animator> m_SalesmanAnimator, m_NinjaAnimator;
  int m_CurrentAnimation = -1;
  bool IsNinja = false;
  float finishCustomerTime = kNoTalk;
  float nextSalesmanRandomEmoticon = 0;
  float nextCustomerRandomEmoticon = 0;
  // The countdown of his latest talk. The pool lends it to others once it has run out, so it is his only
  // while it still hangs over his middle point.
  Ref<CountdownCircle> countdownCircle;

  bool isIdle() const { return !customer; }
  bool IsIdle() const { return isIdle(); }
  bool isLeader() const;
  bool isTalk() const;
  int line() const { return salesmanId / 100; }
  Animator* m_CurrentAnimator() const;
  // The last value given to "State", kept for the tests and the driver.
  int shownState() const { return m_CurrentAnimation; }

  void SetId(int id) { salesmanId = id; }
  void ResetToRest();
  void CheckToGetNewCustomer();
  void OnWayPoints();
  void MoveToCurrentWaypoint();
  void SwitchToSalesman();
  void SwitchToNinja();
  void ShowSomke();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void SetState(int value);
  void EndOfPath();
};

class SalesmanController : public Singleton<SalesmanController> {
 public:
  // Street line i runs from start i to end i and serves area line i; showroom box i lies between min i and
  // max i.
  std::vector<Vec3> streetStartPoints, streetEndPoints;
  std::vector<Vec3> freeMoveAreaMinPoses, freeMoveAreaMaxPoses;
  float inAreaDist = 0.5f;
  float minTalkDist = 1;
  float talkDist = 2;
  float checkCustomerIntervalMin = 2, checkCustomerIntervalMax = 5;
  float salesmanRunSpeed = 5, salesmanWalkSpeed = 2;
  float leaveCustomerInterval = 1;
  float salesmanLeaderRunSpeed = 10, salesmanLeaderWalkSpeed = 4;
  double refreshCustomerCacheInterval = 1;
  // The express checkout's talk time; in force above 0.
  static inline float BuffTalkTime = -1;
  // The talk time when no table answers.
  static constexpr float kDefaultTalkTime = 5;

  static void BuffTalkTimeEnable(float seconds) { BuffTalkTime = seconds; }
  static void BuffTalkTimeDisable() { BuffTalkTime = -1; }
  static bool BuffEnable() { return BuffTalkTime > 0; }
  static bool customerNotWait(const Person* person);
  // The controller of the running scene, without a search: salesmen ask every frame.
  static SalesmanController* Current() { return detail::InstanceSlot<SalesmanController>().TryGet(); }

  static int GetWalkAnim() { return SalesmanAnim::kWalk; }
  static int GetRunAnim() { return SalesmanAnim::kRun; }
  static int GetIdleAnimByRemainTime(float t) {
    return t >= 4 ? SalesmanAnim::kIdleLong : SalesmanAnim::kIdleSoon;
  }
  int GetRandomTalkAnim() const;
  int GetRandomIdleAnim() const;

  float GetRandomCheckCustomerInterval() const;
  float GetTalkCustomerDurationByAreaId(int line) const;
  Person* GetNearestCustomer(Vec3 position, int line);
  void CacheCustomers();
  const std::vector<Ref<Person>>& cachedCustomers() const { return cachedCustomers_; }

  int GetAreaId(Vec3 p) const;
  std::vector<Vec3> GetWaypoint(Vec3 from, Vec3 to, int salesmanId) const;
  std::vector<Vec3> GetTalkWaypoint(std::vector<Vec3> path, int salesmanId) const;
  Vec3 GetRandomFreeMovePos(int salesmanId);
  float GetSalesManCount(int line);

  bool InArea(Vec3 p, Vec3 min, Vec3 max) const;
  int InFreeMoveArea(Vec3 p) const;
  int GetNearestLineId(Vec3 p) const;
  Vec3 GetNearestEndPoint(Vec3 p) const;
  Vec3 GetNearestEndPointInLine(int line, Vec3 p) const;
  Vec3 GetNearestPointInLine(int line, Vec3 p) const;
  // Talk times per area once came from here; they follow the skill tables now, so this only says so.
  void SetTalkCustomerDurations(const std::vector<float>& values);

 protected:
  void Awake() override;
  void Update() override;

 private:
  int BoxCount() const;
  int LineCount() const;

  std::map<int, float> maxHorSalesManCounts_;
  std::vector<Ref<Person>> cachedCustomers_;
  bool cacheFilled_ = false;
  double nextRefresh_ = 0;
};

}  // namespace tarnbury
