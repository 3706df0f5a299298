/*
 * Creates the whole staff once, switched off, and afterwards changes who is visible and in which
 * look. Changes of unlock or staff level start a routine per line that waits for its delay and for
 * panels to close, then sets the row from game data. During ninja time staff and extras appear as
 * ninjas; afterwards Update withdraws them until the list is empty and then calls the completion
 * callback. The object's tag links both parts: salesmanTag marks staff who stay, NinjaTag those
 * who are hidden again.
 */
#include "sim/people/salesman_generator.h"

#include <limits>

#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "shell/data/game_data.h"
#include "sim/people/people_hooks.h"
#include "sim/people/salesman.h"

namespace tarnbury {

namespace {
std::string AreaSkill(const char* prefix, int line) { return prefix + std::to_string(line + 1); }
double Level(const std::string& skill) {
  GameData* data = GameData::instance();
  return data ? data->GetGameDataCurrentLevel(skill) : 0;
}
// Without game data the count is 0, so a refresh shows no regular staff.
int ValueOf(const std::string& skill) {
  GameData* data = GameData::instance();
  return data ? static_cast<int>(data->GetGameDataValue(skill, -1)) : 0;
}
bool Unlocked(int line) { return Level(AreaSkill("UnlockMoneyRequiredArea", line)) > 0; }
}  // namespace

Salesman* SalesmanGenerator::salesman(int line, int index) const {
  if (line < 0 || line >= static_cast<int>(salesmen_.size())) return nullptr;
  const auto& row = salesmen_[static_cast<std::size_t>(line)];
  if (index < 0 || index >= static_cast<int>(row.size())) return nullptr;
  return row[static_cast<std::size_t>(index)].TryGet();
}

// The rows must exist before the first refresh, which may run inside StartRefreshSalesManCount and
// looks them up.
void SalesmanGenerator::Start() {
  GenerateSalesman();
  for (int line = 0; line < salesmanLineCount; ++line) {
    // The observer holds its own copy of onChange, because the reference passed in does not
    // outlive the call.
    auto listen = [&](const std::string& skill, std::function<void(double)> onChange) {
      if (auto property = ObservableProperty<double>::GetGlobal(skill)) {
        const ListenerId id =
            property->AddObserver(this, [onChange](const double& level) { onChange(level); });
        listeners_.push_back({property, id});
      }
    };
    listen(AreaSkill("UnlockMoneyRequiredArea", line),
           [this, line](double level) { OnAreaUnlockLevelChange(line, level); });
    listen(AreaSkill("StaffCountArea", line),
           [this, line](double level) { OnSalesManCountChanged(line, level); });
    StartRefreshSalesManCount(line, 0, Level(AreaSkill("StaffCountArea", line)));
  }
}

// The callbacks capture this object, so they must be removed before it goes. The weak pointers
// allow for a property that has already gone.
void SalesmanGenerator::OnDestroy() {
  for (auto& [weak, id] : listeners_)
    if (auto property = weak.lock()) property->RemoveObserver(id);
  listeners_.clear();
}

void SalesmanGenerator::GenerateSalesman() {
  salesmen_.assign(static_cast<std::size_t>(salesmanLineCount), {});
  SalesmanController* controller = SalesmanController::instance();
  auto& random = engine().random();
  for (int line = 0; line < salesmanLineCount; ++line) {
    // Runs one past the regular count: the last index is the leader. Salesman recognises a leader
    // by kRegularPerLine, so salesmanCountPerLine has to match it.
    for (int index = 0; index <= salesmanCountPerLine; ++index) {
      const Object* original = nullptr;
      if (!salesmanTemplates.empty())
        original = salesmanTemplates[random.Below(salesmanTemplates.size())].TryGet();
      if (index >= salesmanCountPerLine) original = leaderTemplate.TryGet();
      Object& made = original ? engine().Instantiate(*original, &object()) : object().AddChild("Salesman");
      made.SetActive(false);
      Salesman* s = made.Get<Salesman>();
      if (!s) s = &made.Add<Salesman>();
      // Comes before the position below, which is drawn from the id's line and index.
      s->SetId(line * 100 + index);
      made.SetName("Salesman" + std::to_string(line * 100 + index));
      if (controller) made.transform().SetPosition(controller->GetRandomFreeMovePos(s->salesmanId));
      made.SetTag(NinjaTag);
      salesmen_[static_cast<std::size_t>(line)].push_back(Ref<Salesman>(*s));
    }
  }
}

// A handle of 0 stands for no routine. The entry is created if needed, so the caller finds one to
// store its handle in.
void SalesmanGenerator::StopRefreshSalesManCount(int line) {
  auto found = refreshSalesManCounts.find(line);
  if (found == refreshSalesManCounts.end()) {
    refreshSalesManCounts[line] = 0;
    return;
  }
  if (found->second != 0) StopRoutine(found->second);
  found->second = 0;
}

// The level is not used: the refresh reads the unlock state and count itself when it runs, so it
// applies what holds at that moment.
void SalesmanGenerator::StartRefreshSalesManCount(int line, double delay, double /*level*/) {
  StopRefreshSalesManCount(line);
  const RoutineHandle handle = StartRoutine(RefreshSalesManCount(line, delay));
  // A refresh without delay and with no panel open may already have run inside the call.
  auto found = refreshSalesManCounts.find(line);
  if (found != refreshSalesManCounts.end() && found->second == 0 && !refreshDone_) found->second = handle;
  refreshDone_ = false;
}

// The delay runs on unscaled time from the start, also while a panel is open. With a delay of 2
// seconds and a panel closed after 5, the refresh follows as soon as the panel is gone.
Routine SalesmanGenerator::RefreshSalesManCount(int line, double delay) {
  const double start = engine().time().unscaledTime;
  auto ready = [this, start, delay] {
    const bool panel = PeopleHooks::panelOpen && PeopleHooks::panelOpen();
    return !panel && engine().time().unscaledTime - start >= delay;
  };
  // Tested before waiting, so a refresh that is already due goes through without suspending.
  if (!ready()) co_await WaitUntil(ready);
  RefreshLine(line);
  refreshSalesManCounts[line] = 0;
  refreshDone_ = true;
}

void SalesmanGenerator::Switch(Salesman& s, bool on) {
  if (s.object().activeSelf() != on) s.object().SetActive(on);
}

void SalesmanGenerator::RefreshLine(int line) {
  if (line < 0 || line >= static_cast<int>(salesmen_.size())) return;
  const bool unlocked = Unlocked(line);
  const int count = ValueOf(AreaSkill("StaffCountArea", line));
  auto& row = salesmen_[static_cast<std::size_t>(line)];
  for (int i = 0; i < static_cast<int>(row.size()); ++i) {
    Salesman* s = row[static_cast<std::size_t>(i)].TryGet();
    if (!s) continue;
    // With a count of 3, indexes 0 to 2 are on, plus the leader if showSalesmanLeader is set. A
    // locked area shows nobody.
    const bool on = unlocked && (i < count || (i >= salesmanCountPerLine && showSalesmanLeader));
    Switch(*s, on);
    if (on) s->SwitchToSalesman();
    s->object().SetTag(on ? salesmanTag : NinjaTag);
  }
}

// The leader flag is read during the refresh, which may run inside this call, so
// showSalesmanLeader must be set beforehand.
void SalesmanGenerator::startLeader() {
  for (int line = 0; line < salesmanLineCount; ++line)
    StartRefreshSalesManCount(line, 0, Level(AreaSkill("StaffCountArea", line)));
}

void SalesmanGenerator::OnAreaUnlockLevelChange(int line, double level) {
  StartRefreshSalesManCount(line, kUnlockStaffDelay, level);
}

// In ninja time a full refresh would switch off the extras, so only the newly hired salesman is
// changed: level 4 means index 3.
void SalesmanGenerator::OnSalesManCountChanged(int line, double level) {
  if (!m_NinjaTime) {
    StartRefreshSalesManCount(line, 0, level);
    return;
  }
  Salesman* s = salesman(line, static_cast<int>(level) - 1);
  if (!s) return;
  Switch(*s, true);
  s->SwitchToNinja();
  s->ShowSomke();
  const Ref<Salesman> ref(*s);
  // He may already be listed as an extra, and a second entry would have him withdrawn twice.
  if (std::find(m_ShowedNinja.begin(), m_ShowedNinja.end(), ref) == m_ShowedNinja.end())
    m_ShowedNinja.push_back(ref);
  // Turns an extra into staff, so the end of ninja time changes his look instead of hiding him.
  s->object().SetTag(salesmanTag);
}

void SalesmanGenerator::ShowNinja(float showTime, std::function<void()> complete) {
  m_NinjaTime = true;
  m_NinjaComplete = std::move(complete);
  // Stops at the first locked area, so unlocked areas behind it get no ninjas.
  for (int line = 0; line < salesmanLineCount && Unlocked(line); ++line) ShowNinja(line);
  ninjaRunning_ = true;
  ninjaStart_ = engine().time().time;
  ninjaShowTime_ = showTime;
}

// Shows as many as the larger of the two values. With 6 from ParkingSpacePriceArea and 4 staff,
// indexes 0 to 5 become ninjas; 4 and 5 keep their NinjaTag and so count as extras later.
void SalesmanGenerator::ShowNinja(int line) {
  if (line < 0 || line >= static_cast<int>(salesmen_.size())) return;
  const int c =
      std::max(ValueOf(AreaSkill("ParkingSpacePriceArea", line)), ValueOf(AreaSkill("StaffCountArea", line)));
  auto& row = salesmen_[static_cast<std::size_t>(line)];
  for (int i = 0; i < static_cast<int>(row.size()); ++i) {
    Salesman* s = row[static_cast<std::size_t>(i)].TryGet();
    if (!s) continue;
    const bool leader = i >= salesmanCountPerLine;
    if (!(leader ? showSalesmanLeader : i < c)) continue;
    Switch(*s, true);
    s->SwitchToNinja();
    s->ShowSomke();
    m_ShowedNinja.push_back(row[static_cast<std::size_t>(i)]);
  }
}

// Once the time is over this runs every frame until the list is empty; the callback comes in a
// frame after the last removal.
void SalesmanGenerator::Update() {
  if (!ninjaRunning_) return;
  if (engine().time().time - ninjaStart_ <= ninjaShowTime_) return;
  m_NinjaTime = false;
  if (m_ShowedNinja.empty()) {
    ShowNinjaComplete();
  } else {
    RemoveIdleNinja();
  }
}

// Staff get their normal look back at once, even while serving, but an extra is hidden only when
// idle, so his sale is not cut off. Refs to salesmen who are gone are dropped, or the list would
// never empty.
void SalesmanGenerator::RemoveIdleNinja() {
  for (auto it = m_ShowedNinja.begin(); it != m_ShowedNinja.end();) {
    Salesman* s = it->TryGet();
    if (!s) {
      it = m_ShowedNinja.erase(it);
      continue;
    }
    const bool extra = s->object().tag() == NinjaTag;
    if (s->isIdle()) {
      if (extra) {
        Switch(*s, false);
      } else {
        s->SwitchToSalesman();
      }
    } else if (!extra) {
      s->SwitchToSalesman();
    } else {
      ++it;  // an extra still serving stays until he is idle
      continue;
    }
    s->ShowSomke();
    it = m_ShowedNinja.erase(it);
  }
}

void SalesmanGenerator::ShowNinjaComplete() {
  ninjaRunning_ = false;
  // Moved out and cleared before the call, so the callback can start a new ninja time without its
  // state being overwritten here.
  auto complete = std::move(m_NinjaComplete);
  m_NinjaComplete = nullptr;
  if (complete) complete();
}

int SalesmanGenerator::GetNeededNinjaCount() const {
  int sum = 0;
  for (int line = 0; line < salesmanLineCount && Unlocked(line); ++line)
    sum += std::max(
        0, ValueOf(AreaSkill("ParkingSpacePriceArea", line)) - ValueOf(AreaSkill("StaffCountArea", line)));
  return sum;
}

// Salesmen who are switched off have no customer either, so the enabled test keeps them out of the
// count.
int SalesmanGenerator::GetIdleSalesmanCount(int line) const {
  if (line < 0 || line >= static_cast<int>(salesmen_.size())) return 0;
  int idle = 0;
  for (const Ref<Salesman>& ref : salesmen_[static_cast<std::size_t>(line)]) {
    const Salesman* s = ref.TryGet();
    if (s && s->isActiveAndEnabled() && s->isIdle()) ++idle;
  }
  return idle;
}

// Lines beyond the given counts are switched off entirely. Tags and looks stay as they are, and
// the next refresh of a line replaces what was set here.
void SalesmanGenerator::SetSalesmanCount(const std::vector<int>& counts) {
  for (int line = 0; line < static_cast<int>(salesmen_.size()); ++line) {
    const int count = line < static_cast<int>(counts.size()) ? counts[static_cast<std::size_t>(line)] : 0;
    auto& row = salesmen_[static_cast<std::size_t>(line)];
    for (int i = 0; i < static_cast<int>(row.size()); ++i)
      if (Salesman* s = row[static_cast<std::size_t>(i)].TryGet()) Switch(*s, i < count);
  }
}

}  // namespace tarnbury
