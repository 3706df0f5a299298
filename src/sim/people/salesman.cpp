#include "sim/people/salesman.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/motion/animator.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "shell/data/game_data.h"
#include "sim/people/people_hooks.h"
#include "sim/people/person.h"
#include "sim/people/salesman_generator.h"
#include "tutorial/guide_state_manager.h"

namespace tarnbury {

namespace {
// Without a guide manager the dialog counts as not passed, so the tutorial timings stay in force.
bool CarSoldDialogPassed() {
  GuideStateManager* guide = GuideStateManager::instance();
  return guide && guide->guideHavePassCarSaledDialog().Value();
}
bool FinalGuidePassed() {
  GuideStateManager* guide = GuideStateManager::instance();
  return guide && guide->guideHavePassFinalGuideFinishDialog().Value();
}
float Now() { return static_cast<float>(Engine::Current().time().time); }
// Turns about the vertical axis alone. A target nearly straight above, below or on the spot leaves
// the rotation as it is, because normalizing a zero vector gives no direction.
void Face(Transform& self, Vec3 target) {
  Vec3 to = target - self.position();
  to.y = 0;
  if (glm::length(to) > 1e-4f) self.SetRotation(LookRotation(glm::normalize(to)));
}
bool Live(const Ref<Person>& person) { return person && person->isActiveAndEnabled(); }
}  // namespace

// ---- salesman ----

bool Salesman::isLeader() const { return salesmanId % 100 >= kRegularPerLine; }

// kNoTalk is the largest float, so without the first test a salesman with no talk would pass the
// time comparison and count as talking.
bool Salesman::isTalk() const { return finishCustomerTime != kNoTalk && Now() < finishCustomerTime; }

Animator* Salesman::m_CurrentAnimator() const {
  return IsNinja ? m_NinjaAnimator.TryGet() : m_SalesmanAnimator.TryGet();
}

// The value is stored even when the current look has no animator, so that a later switch of look
// can hand it to the other one.
void Salesman::SetState(int value) {
  m_CurrentAnimation = value;
  if (Animator* animator = m_CurrentAnimator()) animator->SetInteger("State", value);
}

void Salesman::Awake() {
  // The looks and the marker are found by name when the template did not link them.
  auto child = [this](const char* name) -> Object* { return object().Find(name); };
  // The countdown and the halfway point need this object, so it is created when the template lacks
  // it.
  if (!salesmanMiddlePos) {
    Object* middle = child("MiddlePos");
    salesmanMiddlePos = Ref<Object>(middle ? *middle : object().AddChild("MiddlePos"));
  }
  if (!m_SalesmanModel) {
    if (Object* model = child("SalesmanModel")) m_SalesmanModel = Ref<Object>(*model);
  }
  if (!m_NinjaModel) {
    if (Object* model = child("NinjaModel")) m_NinjaModel = Ref<Object>(*model);
  }
  // The animators are searched beneath the models, so both models must be resolved before this
  // point.
  if (!m_SalesmanAnimator && m_SalesmanModel) {
    if (auto* animator = m_SalesmanModel->GetInChildren<Animator>(true))
      m_SalesmanAnimator = Ref<Animator>(*animator);
  }
  if (!m_NinjaAnimator && m_NinjaModel) {
    if (auto* animator = m_NinjaModel->GetInChildren<Animator>(true))
      m_NinjaAnimator = Ref<Animator>(*animator);
  }
  // Applies the flag to the models, so that one look is shown and the other hidden from the
  // beginning.
  if (IsNinja) {
    SwitchToNinja();
  } else {
    SwitchToSalesman();
  }
}

void Salesman::OnEnable() {
  if (engine().time().time > kQuietStart) ShowSomke();
}

// The rest spot is worked out from salesmanId, so SetId has to come before this; the generator
// calls it while the object is still switched off.
void Salesman::Start() {
  m_CurrentAnimation = -1;
  ResetToRest();
}

void Salesman::OnDisable() {
  // A customer he had taken is not left waiting for nobody: he waits again for another salesman.
  if (Live(customer) && customer->salesmanId == salesmanId) customer->WaitAgain();
  customer = nullptr;
  finishCustomerTime = kNoTalk;
}

// The search comes first, so a path to a new customer is already walked in the same frame.
void Salesman::Update() {
  CheckToGetNewCustomer();
  OnWayPoints();
}

// Drops the customer and any talk, then heads for a random spot in his own showroom. The
// customer's salesmanId is not touched here, so a caller that gives up a claim must settle that
// side itself.
void Salesman::ResetToRest() {
  customer = nullptr;
  finishCustomerTime = kNoTalk;
  SalesmanController* controller = SalesmanController::Current();
  if (controller) {
    waypoints = controller->GetWaypoint(transform().position(), controller->GetRandomFreeMovePos(salesmanId),
                                        salesmanId);
  } else {
    waypoints.clear();
  }
  currentWaypointId = 0;
  if (!waypoints.empty()) Face(transform(), waypoints.front());
  SetState(SalesmanAnim::kWalk);
}

// Runs in full only when the timer is due. An idle salesman who finds nobody gets a new rest spot
// each time, which is what makes him wander.
void Salesman::CheckToGetNewCustomer() {
  SalesmanController* controller = SalesmanController::Current();
  if (!controller) return;
  const float now = Now();
  if (now < nextChectCustomer) return;
  nextChectCustomer = now + controller->GetRandomCheckCustomerInterval();
  // He keeps a live customer who is unclaimed or carries his own id. If the person now carries
  // another salesman's id, the search goes on and the old ref is replaced or cleared.
  if (Live(customer) && (customer->salesmanId < 0 || customer->salesmanId == salesmanId)) return;
  Person* found = controller->GetNearestCustomer(transform().position(), line());
  if (!found) {
    ResetToRest();
    return;
  }
  // A customer nearer than minTalkDist is not taken: he walks off to rest first and looks again
  // after leaveCustomerInterval, which replaces the random interval drawn above.
  if (glm::distance(transform().position(), found->transform().position()) < controller->minTalkDist) {
    ResetToRest();
    nextChectCustomer = now + controller->leaveCustomerInterval;
    return;
  }
  customer = Ref<Person>(*found);
  finishCustomerTime = kNoTalk;
  // This id is what keeps other salesmen away: customerNotWait rejects a person with an id of 0 or
  // more, even while the cache still lists him.
  found->salesmanId = salesmanId;
  found->Talk();
  SetState(SalesmanAnim::kRun);
  waypoints = controller->GetWaypoint(transform().position(), found->transform().position(), salesmanId);
  currentWaypointId = 0;
}

// Moves one frame along the path. The index never passes the last waypoint, so a salesman standing
// there is within reach again next frame, and EndOfPath is called anew each frame.
void Salesman::OnWayPoints() {
  SalesmanController* controller = SalesmanController::Current();
  if (!controller) return;
  // The distance that counts as arrival, taken from the regular run speed for leaders and walkers
  // too. At speed 5 and a frame of 0.02 s it is 0.1.
  const float step = static_cast<float>(engine().time().deltaTime) * controller->salesmanRunSpeed;
  const int count = static_cast<int>(waypoints.size());
  if (count == 0 || currentWaypointId >= count) {
    EndOfPath();
    return;
  }
  Vec3 target = waypoints[static_cast<std::size_t>(currentWaypointId)];
  if (glm::distance(transform().position(), target) <= step) {
    // Snaps onto the waypoint so that small misses do not add up, then goes on towards the next
    // one in the same frame.
    transform().SetPosition(target);
    if (currentWaypointId + 1 < count) {
      ++currentWaypointId;
    } else {
      EndOfPath();
      return;
    }
  }
  MoveToCurrentWaypoint();
}

// Needs currentWaypointId to be a valid index; only an empty path is caught here, and OnWayPoints
// checks the upper bound before calling.
void Salesman::MoveToCurrentWaypoint() {
  SalesmanController* controller = SalesmanController::Current();
  if (!controller || waypoints.empty()) return;
  const Vec3 target = waypoints[static_cast<std::size_t>(currentWaypointId)];
  Face(transform(), target);
  const Vec3 here = transform().position();
  // Keeps the countdown's anchor halfway between the pair, or on the salesman himself when he has
  // no customer.
  if (salesmanMiddlePos) {
    salesmanMiddlePos->transform().SetPosition(
        Live(customer) ? (here + customer->transform().position()) * 0.5f : here);
  }
  const bool leader = isLeader();
  const float speed = Live(customer)
                          ? (leader ? controller->salesmanLeaderRunSpeed : controller->salesmanRunSpeed)
                          : (leader ? controller->salesmanLeaderWalkSpeed : controller->salesmanWalkSpeed);
  const Vec3 to = target - here;
  const float length = glm::length(to);
  // Already on the target, so there is no direction, and the division below would be by zero.
  if (length < 0.00001f) return;
  // Capped at the remaining distance, so a fast leader or a long frame cannot carry him past the
  // waypoint.
  const float move = std::min(length, static_cast<float>(engine().time().deltaTime) * speed);
  transform().SetPosition(here + to / length * move);
}

// Called every frame at the end of the path, so the steps inside are guarded by times. The chosen
// value d goes straight to the animator and not through SetState, so m_CurrentAnimation keeps the
// last walk or run value.
void Salesman::EndOfPath() {
  SalesmanController* controller = SalesmanController::Current();
  const float now = Now();
  // The idle pose depends on the time left until the next customer check: with 4 seconds or more
  // it is kIdleLong, otherwise kIdleSoon. A talk that starts in this frame overrides it.
  int d = nextChectCustomer - now >= 4 ? SalesmanAnim::kIdleLong : SalesmanAnim::kIdleSoon;
  if (Live(customer) && customer->salesmanId == salesmanId) {
    // kNoTalk marks a talk not yet begun, so this block runs once per customer.
    if (finishCustomerTime == kNoTalk) {
      float duration = kTutorialTalkTime;
      if (CarSoldDialogPassed() && controller) {
        duration = controller->GetTalkCustomerDurationByAreaId(line());
        // A leader needs a tenth of the time: 5 seconds become 0.5. The fixed tutorial time is not
        // shortened.
        if (isLeader()) duration /= 10;
      }
      finishCustomerTime = now + duration;
      Face(transform(), customer->transform().position());
      customer->LookAt(transform());
      d = controller ? controller->GetRandomTalkAnim() : 1;
      // Both are due at once, so the first roll for an emoticon can come in the frame the talk
      // begins.
      nextSalesmanRandomEmoticon = now;
      nextCustomerRandomEmoticon = now;
      if (PeopleHooks::countdownCircle && salesmanMiddlePos)
        PeopleHooks::countdownCircle(duration, salesmanMiddlePos.get(), Vec3{0, kCircleHeight, 0}, &object());
    }
    // Tested in the starting frame too, so a duration of zero or less closes the sale immediately.
    if (now >= finishCustomerTime) {
      Ref<Person> sold = customer;
      sold->Hiden();
      if (GuideStateManager* guide = GuideStateManager::instance()) guide->guideHaveSaleCar = true;
      ResetToRest();
      if (PeopleHooks::showEmoticon) PeopleHooks::showEmoticon(&object(), 0, 0, PeopleHooks::saleMoodSeconds);
      // Leaving here keeps the walk value that ResetToRest has just set; falling through would
      // overwrite it with the idle value d.
      return;
    }
    if (FinalGuidePassed() && PeopleHooks::showEmoticon) {
      auto& random = engine().random();
      const float gap = PeopleHooks::moodCheckInterval;
      if (now >= nextSalesmanRandomEmoticon) {
        // Each roll that shows nothing is repeated after the check interval. After a hit the
        // animation and display times are added, so the next roll waits until the bubble has had
        // its time. Salesman and customer roll separately.
        if (random.Value() <= PeopleHooks::chatMoodRate) {
          PeopleHooks::showEmoticon(&object(), 2, -1, PeopleHooks::chatMoodSeconds);
          nextSalesmanRandomEmoticon =
              now + gap + PeopleHooks::moodAnimSeconds + PeopleHooks::chatMoodSeconds;
        } else {
          nextSalesmanRandomEmoticon = now + gap;
        }
      }
      if (now >= nextCustomerRandomEmoticon) {
        if (random.Value() <= PeopleHooks::chatMoodRate) {
          PeopleHooks::showEmoticon(&customer->object(), 3, -1, PeopleHooks::chatMoodSeconds);
          nextCustomerRandomEmoticon =
              now + gap + PeopleHooks::moodAnimSeconds + PeopleHooks::chatMoodSeconds;
        } else {
          nextCustomerRandomEmoticon = now + gap;
        }
      }
    }
  }
  // The talk value is set for one frame only, so the state machine latches it and later frames idle.
  if (Animator* animator = m_CurrentAnimator()) animator->SetInteger("State", d);
}

// Each look has its own animator, so the stored state is passed on at the switch to let the new
// look continue the same movement.
void Salesman::SwitchToSalesman() {
  if (m_SalesmanModel) m_SalesmanModel->SetActive(true);
  if (m_NinjaModel) m_NinjaModel->SetActive(false);
  IsNinja = false;
  if (m_SalesmanAnimator) m_SalesmanAnimator->SetInteger("State", m_CurrentAnimation);
}

void Salesman::SwitchToNinja() {
  if (m_SalesmanModel) m_SalesmanModel->SetActive(false);
  if (m_NinjaModel) m_NinjaModel->SetActive(true);
  IsNinja = true;
  if (m_NinjaAnimator) m_NinjaAnimator->SetInteger("State", m_CurrentAnimation);
}

void Salesman::ShowSomke() {
  if (PeopleHooks::smoke) PeopleHooks::smoke(transform().position());
}

// ---- controller ----

bool SalesmanController::customerNotWait(const Person* person) {
  // Used both to fill the cache and to pick from it, because a person may be claimed, switched off
  // or change state between two refreshes.
  return !person || !person->isActiveAndEnabled() || person->salesmanId >= 0 ||
         person->state != PersonState::Wait;
}

// Talk values start at 1, clear of the walk, run and idle values, which are 0 or below.
int SalesmanController::GetRandomTalkAnim() const { return engine().random().Range(1, 4); }
int SalesmanController::GetRandomIdleAnim() const { return engine().random().Range(-3, -1); }

float SalesmanController::GetRandomCheckCustomerInterval() const {
  // Until the car-sold dialog has passed, the check comes every half second instead of at a random
  // interval.
  if (!CarSoldDialogPassed()) return 0.5f;
  return engine().random().Range(checkCustomerIntervalMin, checkCustomerIntervalMax);
}

void SalesmanController::SetTalkCustomerDurations(const std::vector<float>&) { LogError("方法已移除"); }

float SalesmanController::GetTalkCustomerDurationByAreaId(int line) const {
  if (BuffEnable()) return BuffTalkTime;
  GameData* data = GameData::instance();
  if (!data) return kDefaultTalkTime;
  return static_cast<float>(data->GetGameDataValue("StaffSpeedArea" + std::to_string(line + 1), -1));
}

// Fills the slot that Current reads; while it is empty, salesmen neither search nor move.
void SalesmanController::Awake() { detail::InstanceSlot<SalesmanController>() = *this; }

void SalesmanController::Update() {
  // Unscaled time keeps the refresh pace independent of the game's time scale, unlike the
  // salesmen's own timers.
  const double now = engine().time().unscaledTime;
  if (now < nextRefresh_) return;
  nextRefresh_ = now + refreshCustomerCacheInterval;
  CacheCustomers();
}

void SalesmanController::CacheCustomers() {
  // Set before the spawner is looked up, so a missing spawner leaves an empty cache until the next
  // refresh instead of a new attempt at every query.
  cacheFilled_ = true;
  cachedCustomers_.clear();
  PersonSpawner* spawner = PersonSpawner::instance;
  if (!spawner) return;
  for (Person* person : spawner->object().GetAllInChildren<Person>())
    if (!customerNotWait(person)) cachedCustomers_.push_back(Ref<Person>(*person));
}

// Picks the nearest cached person whose position belongs to the given line, or null. Somebody who
// began to wait after the last refresh is not seen until the next one.
Person* SalesmanController::GetNearestCustomer(Vec3 position, int line) {
  if (!cacheFilled_) CacheCustomers();
  Person* best = nullptr;
  float bestDistance = 0;
  for (const Ref<Person>& ref : cachedCustomers_) {
    Person* person = ref.TryGet();
    if (customerNotWait(person)) continue;
    const Vec3 p = person->transform().position();
    if (GetAreaId(p) != line) continue;
    const float d = glm::distance(position, p);
    // On equal distance the later one wins.
    if (!best || d <= bestDistance) {
      best = person;
      bestDistance = d;
    }
  }
  return best;
}

// The smaller size counts, so a corner without its partner is never indexed. LineCount does the
// same for the streets.
int SalesmanController::BoxCount() const {
  return static_cast<int>(std::min(freeMoveAreaMinPoses.size(), freeMoveAreaMaxPoses.size()));
}
int SalesmanController::LineCount() const {
  return static_cast<int>(std::min(streetStartPoints.size(), streetEndPoints.size()));
}

// The margin applies to all three axes, height included: with inAreaDist 0.5, a box from 0 to 10
// accepts -0.5 to 10.5.
bool SalesmanController::InArea(Vec3 p, Vec3 min, Vec3 max) const {
  for (int i = 0; i < 3; ++i)
    if (p[i] < min[i] - inAreaDist || p[i] > max[i] + inAreaDist) return false;
  return true;
}

// Where boxes overlap, the lowest index wins; -1 means outside them all.
int SalesmanController::InFreeMoveArea(Vec3 p) const {
  for (int i = 0; i < BoxCount(); ++i)
    if (InArea(p, freeMoveAreaMinPoses[static_cast<std::size_t>(i)],
               freeMoveAreaMaxPoses[static_cast<std::size_t>(i)]))
      return i;
  return -1;
}

// Compares the summed distance to both ends, not the distance to the line itself. On a street of
// length 10 the sum is 10; a point 3 beside its middle gives about 11.7. Ties go to the lower
// index, and without streets the answer is 0.
int SalesmanController::GetNearestLineId(Vec3 p) const {
  int best = 0;
  float bestSum = 0;
  for (int i = 0; i < LineCount(); ++i) {
    const auto k = static_cast<std::size_t>(i);
    const float sum = glm::distance(streetStartPoints[k], p) + glm::distance(streetEndPoints[k], p);
    if (i == 0 || sum < bestSum) {
      best = i;
      bestSum = sum;
    }
  }
  return best;
}

// Searches the ends of all streets. Without streets it gives the zero vector, so callers check
// LineCount first.
Vec3 SalesmanController::GetNearestEndPoint(Vec3 p) const {
  Vec3 best{};
  float bestDistance = 0;
  bool any = false;
  auto consider = [&](Vec3 q) {
    const float d = glm::distance(q, p);
    if (!any || d < bestDistance) {
      best = q;
      bestDistance = d;
      any = true;
    }
  };
  for (int i = 0; i < LineCount(); ++i) consider(streetStartPoints[static_cast<std::size_t>(i)]);
  for (int i = 0; i < LineCount(); ++i) consider(streetEndPoints[static_cast<std::size_t>(i)]);
  return best;
}

// An unknown line gives the point back unchanged, and on equal distance the end point is chosen.
Vec3 SalesmanController::GetNearestEndPointInLine(int line, Vec3 p) const {
  if (line < 0 || line >= LineCount()) return p;
  const Vec3 start = streetStartPoints[static_cast<std::size_t>(line)];
  const Vec3 end = streetEndPoints[static_cast<std::size_t>(line)];
  return glm::distance(start, p) < glm::distance(end, p) ? start : end;
}

Vec3 SalesmanController::GetNearestPointInLine(int line, Vec3 p) const {
  if (line < 0 || line >= LineCount()) return p;
  const Vec3 start = streetStartPoints[static_cast<std::size_t>(line)];
  const Vec3 dir = streetEndPoints[static_cast<std::size_t>(line)] - start;
  const float lengthSquared = glm::dot(dir, dir);
  if (lengthSquared < 1e-12f) return start;
  // Projects p onto the street's line without limiting it to the ends. From (0,0,0) to (10,0,0),
  // the point (4,0,3) gives 40 / 100 = 0.4 and so (4,0,0), while x = 12 gives a point 2 beyond the
  // end.
  return start + dir * (glm::dot(p - start, dir) / lengthSquared);
}

// A showroom box decides first, then the nearest street. The remainder folds extra streets onto
// the boxes: with 2 boxes, street 3 belongs to area 1.
int SalesmanController::GetAreaId(Vec3 p) const {
  const int box = InFreeMoveArea(p);
  if (box >= 0) return box;
  const int line = GetNearestLineId(p);
  return BoxCount() > 0 ? line % BoxCount() : line;
}

// Chooses the route by whether the start lies in a showroom and whether both points share a
// street. The result has already been shortened by GetTalkWaypoint, so it normally stops short of
// the target.
std::vector<Vec3> SalesmanController::GetWaypoint(Vec3 from, Vec3 to, int salesmanId) const {
  std::vector<Vec3> path;
  const int a = GetNearestLineId(from);
  const int b = GetNearestLineId(to);
  const int f = InFreeMoveArea(from);
  if (LineCount() == 0) {
    // Tested first, because without streets the nearest line is 0 for both points and means
    // nothing.
    path = {from, to};
  } else if (f < 0 && a != b) {
    const Vec3 e = GetNearestEndPoint(from);
    // Onto his own street, to the nearest street end, across to the closer end of the target's
    // street, along that street, and then off it to the target.
    path = {GetNearestPointInLine(a, from), e, GetNearestEndPointInLine(b, e), GetNearestPointInLine(b, to),
            to};
  } else if (f < 0) {
    path = {GetNearestPointInLine(a, from), GetNearestPointInLine(a, to), to};
  } else if (InFreeMoveArea(to) == f) {
    path = {from, to};
  } else {
    // From a showroom to somewhere outside it, he enters the target's street at the end closer to
    // him.
    path = {GetNearestEndPointInLine(b, from), GetNearestPointInLine(b, to), to};
  }
  return GetTalkWaypoint(std::move(path), salesmanId);
}

// Cuts talkDist off the end of a path, so that he stops in front of the customer and not on him.
// Rest paths are shortened in the same way.
std::vector<Vec3> SalesmanController::GetTalkWaypoint(std::vector<Vec3> path, int salesmanId) const {
  if (path.empty()) {
    // Without a path he goes to a rest spot; the const answer draws none and uses the box's max corner.
    const int line = salesmanId / 100;
    if (line >= 0 && line < BoxCount()) return {freeMoveAreaMaxPoses[static_cast<std::size_t>(line)]};
    return {};
  }
  if (path.size() == 1) return path;
  if (path.size() == 2) {
    const float length = glm::distance(path[0], path[1]);
    // With length 10 and talkDist 2, t is 0.2 and the end moves back by 2. When the points are
    // closer than talkDist, t is held at 1 and he stays where he is.
    const float t = length > 0 ? std::clamp(talkDist / length, 0.f, 1.f) : 1.f;
    path[1] = path[1] + (path[0] - path[1]) * t;
    return path;
  }
  const std::size_t last = path.size() - 1;
  const float length = glm::distance(path[last], path[last - 1]);
  if (talkDist <= length) {
    path[last] = path[last] + (path[last - 1] - path[last]) * (talkDist / length);
    return path;
  }
  // The last segment is shorter than talkDist, so it is dropped and the rest is cut from the one
  // before. With talkDist 2, a last segment of 0.5 and 6 before it, t is 1.5 / 6 = 0.25. At least
  // two points remain, because shorter paths returned above.
  path.pop_back();
  const std::size_t q = path.size() - 1;
  const float span = glm::distance(path[q], path[q - 1]);
  const float t = span > 0 ? std::clamp((talkDist - length) / span, 0.f, 1.f) : 1.f;
  path[q] = path[q] + (path[q - 1] - path[q]) * t;
  return path;
}

// Reads the staff count at the skill's highest level, not the current one, so the bands in the
// showroom do not shift as staff is hired. The first answer per line is kept, including the
// fallback of 10.
float SalesmanController::GetSalesManCount(int line) {
  const int n = line + 1;
  auto found = maxHorSalesManCounts_.find(n);
  if (found != maxHorSalesManCounts_.end()) return found->second;
  GameData* data = GameData::instance();
  const std::string skill = "StaffCountArea" + std::to_string(n);
  float value = 10;
  if (data)
    value =
        static_cast<float>(data->GetGameDataValue(skill, static_cast<int>(data->GetGameDataMaxLevel(skill))));
  if (value <= 0) value = 10;  // an empty table would divide the bands by nothing
  maxHorSalesManCounts_[n] = value;
  return value;
}

Vec3 SalesmanController::GetRandomFreeMovePos(int salesmanId) {
  const int line = salesmanId / 100;
  const int k = salesmanId % 100;
  // Without a complete box for the line, a lone max corner serves as the spot, and failing that
  // the origin.
  if (line < 0 || line >= BoxCount()) {
    const auto maxCount = freeMoveAreaMaxPoses.size();
    if (line >= 0 && static_cast<std::size_t>(line) < maxCount)
      return freeMoveAreaMaxPoses[static_cast<std::size_t>(line)];
    return Vec3{};
  }
  const float m = GetSalesManCount(line);
  auto& random = engine().random();
  float fx = random.Value();
  // Gives regular salesmen bands along x, counted from the max side. With m = 10 and k = 3 the
  // fraction lies between 0.6 and 0.7; k = 8 shares that band. A leader keeps the plain random
  // value and may stand anywhere.
  if (k < Salesman::kRegularPerLine) fx = 1 - (fx + static_cast<float>(k % 5)) / m;
  // The clamp matters when m is below 5: with m = 2 and k = 4 the fraction would be -1 or less,
  // outside the box.
  const Vec3 f{std::clamp(fx, 0.f, 1.f), random.Value(), random.Value()};
  const Vec3 min = freeMoveAreaMinPoses[static_cast<std::size_t>(line)];
  const Vec3 max = freeMoveAreaMaxPoses[static_cast<std::size_t>(line)];
  return min + (max - min) * f;
}

}  // namespace tarnbury
