/*
 * Runs the tutorials from loading to completion. GuideManager creates the guides hidden, polls
 * their Check and starts one at a time by switching its object on. A running Guide walks through
 * its child steps by index, and switching a step's object on or off is what shows or ends it. Each
 * GuideStep finds its targets, waits until they hold still on the screen, hands them to the one
 * shared GuideCanvas and cleans up when its IsCompleted turns true. A finished guide is saved in
 * ZorPrefs under its object's name.
 */
#include "tutorial/guide.h"

#include <algorithm>
#include <cmath>

#include "core/properties/typed_properties.h"
#include "core/resource_manager.h"
#include "core/store/zor_prefs.h"
#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/widgets/rect_transform.h"
#include "shell/data/data_manager.h"
#include "shell/data/game_data.h"
#include "tutorial/guide_canvas.h"
#include "tutorial/guide_state_manager.h"
#include "ui/panels/panel.h"

namespace tarnbury {

namespace {
// A world target counts as still when it has moved less than this on the screen since the last frame.
constexpr float kSettledPixels = 0.5f;

double Coins() { return DoubleObservableProperty::GetValue("DCoins"); }

double CostOf(std::string_view skill) {
  GameData* data = GameData::instance();
  // Without game data the cost is 0, so nothing is credited.
  return data ? data->GetGameDataCostValue(skill, -1) : 0;
}

void Credit(double amount) {
  // Written as a negation so that NaN is turned away along with zero and negative amounts.
  if (!(amount > 0)) return;
  if (DataManager* wallet = DataManager::instance()) wallet->GainCoins(amount, "Guide");
}
}  // namespace

// Pays the full cost whatever the player holds, and more if the balance is below zero. With a cost
// of 100, holding 30 gives 100 and holding -20 gives 120.
void CreditNextLevelCost(std::string_view skill) {
  const double cost = CostOf(skill);
  Credit(std::max(cost, cost - Coins()));
}

// Pays just the difference. With a cost of 100, holding 30 gives 70 and holding 150 gives nothing.
void TopUpToCost(std::string_view skill) {
  const double cost = CostOf(skill);
  Credit(std::max(0.0, cost - Coins()));
}

// ---- steps

bool GuideStep::IsReady() const { return !active && highlightTargets.size() >= targetPaths.size(); }

// Steps whose target is picked at run time override this and resolve a placeholder instead of a
// scene path.
Object* GuideStep::FindTarget(const std::string& path) const { return engine().FindByPath(path); }

// The number of targets found is also the index of the next path, so targets stay in path order. A
// miss ends the pass, and the next call resumes at that path.
void GuideStep::CollectTargets() {
  while (highlightTargets.size() < targetPaths.size()) {
    const std::string& path = targetPaths[highlightTargets.size()];
    Object* found = FindTarget(path);
    if (!found) {
      LogError("Not found: {}", path);
      return;
    }
    highlightTargets.emplace_back(*found);
  }
}

// Compares with the previous call, so it has to run once per frame. The first call with a visible
// world target returns false, as there is nothing to compare with; a step with only interface
// targets has two empty lists and is settled at once.
bool GuideStep::WorldTargetsSettled() {
  std::vector<Rect> rects;
  for (const Ref<Object>& target : highlightTargets) {
    if (const Object* object = target.TryGet(); object && !object->Get<RectTransform>()) {
      if (const std::optional<Rect> rect = GuideCanvas::ScreenRectOfWorldObject(*object))
        rects.push_back(*rect);
    }
  }
  const bool settled =
      rects.size() == lastScreenRects_.size() &&
      std::equal(rects.begin(), rects.end(), lastScreenRects_.begin(), [](const Rect& a, const Rect& b) {
        // Size counts as well as position, so a zooming camera also delays the highlight.
        return std::abs(a.x - b.x) < kSettledPixels && std::abs(a.y - b.y) < kSettledPixels &&
               std::abs(a.width - b.width) < kSettledPixels && std::abs(a.height - b.height) < kSettledPixels;
      });
  lastScreenRects_ = std::move(rects);
  return settled;
}

void GuideStep::ShowHighlight() {
  // Makes IsReady false, so the highlight is not shown again on the next frame.
  active = true;
  std::vector<Object*> targets;
  for (const Ref<Object>& target : highlightTargets) {
    if (Object* object = target.TryGet()) {
      OnHighlightTarget(*object);
      targets.push_back(object);
    }
  }
  if (GuideCanvas* canvas = GuideCanvas::instance()) canvas->Show(targets, hintPrefabPath);
}

void GuideStep::EndStep() {
  if (GuideCanvas* canvas = GuideCanvas::instance()) {
    // With another step to follow, the canvas stays up and only its content is cleared.
    if (!hasNextGuide) canvas->Hide();
    canvas->Clear();
  }
  object().SetActive(false);
  for (const Ref<Object>& target : highlightTargets) {
    if (Object* object = target.TryGet()) OnUnhighlightTarget(*object);
  }
  // A step that is shown again has to look its targets up afresh.
  highlightTargets.clear();
}

void GuideStep::ForceComplete() {
  // Steps with reverseShowHide are ended by their own Update, so the guide's call does nothing to
  // them.
  if (reverseShowHide) return;
  EndStep();
}

bool GuideStep::ClearViewOfTheLot() {
  const bool onTheLot =
      std::any_of(highlightTargets.begin(), highlightTargets.end(), [](const Ref<Object>& target) {
        const Object* object = target.TryGet();
        return object && !object->Get<RectTransform>();
      });
  // A step that points at the interface must not close the panel its target may lie on.
  if (!onTheLot) return true;
  // A panel left open would lie over the lit spot and take the tap meant for the lot.
  if (Panel* top = Panel::top()) {
    // A panel already on its way out is not closed again. The step then waits, and any panel
    // beneath gets its turn on a later frame.
    if (!top->closing()) top->Close();
    return false;
  }
  return true;
}

void GuideStep::Update() {
  // In this mode Update handles only the ending; the highlight is shown from LateUpdate.
  if (reverseShowHide) {
    if (IsCompleted()) EndStep();
    return;
  }
  CollectTargets();
  // A highlight over the lot is placed once, so it waits until the camera and its target hold still.
  if (IsReady() && ClearViewOfTheLot() && WorldTargetsSettled()) {
    ShowHighlight();
    return;
  }
  if (IsCompleted()) ForceComplete();
}

void GuideStep::LateUpdate() {
  if (!reverseShowHide) return;
  CollectTargets();
  if (IsReady() && ClearViewOfTheLot() && WorldTargetsSettled()) ShowHighlight();
}

// ---- tutorials

void Guide::Awake() {
  // The order in which the steps are found is the order they are played in.
  steps = object().GetAllInChildren<GuideStep>(true);
  for (GuideStep* step : steps) step->object().SetActive(false);
}

void Guide::OnEnable() {
  if (GuideStep* step = currentStep()) step->object().SetActive(true);
}

// nullptr means that the guide has run past its last step or has none.
GuideStep* Guide::currentStep() const {
  return stepIndex >= 0 && stepIndex < static_cast<int>(steps.size())
             ? steps[static_cast<std::size_t>(stepIndex)]
             : nullptr;
}

bool Guide::running() const { return object().activeSelf() && currentStep(); }

bool Guide::Check() { return !IsCompleted(); }

bool Guide::IsCompleted() {
  // The key is the object's name, the same one OnComplete writes, so renaming the object makes a
  // passed tutorial count as new.
  if (ZorPrefs::GetBool(object().name(), false, true)) return true;
  // A guide without steps counts as completed, since all_of is true for an empty list.
  return std::all_of(steps.begin(), steps.end(), [](GuideStep* step) { return step->IsCompleted(); });
}

void Guide::OnComplete() { ZorPrefs::SetBool(object().name(), true, true); }

void Guide::Update() {
  if (!delaysMade_) {
    delayGuideTimes.assign(delayGuideStepNames.size(), 0.f);
    delaysMade_ = true;
  }
  GuideStep* step = currentStep();
  if (!step) return;
  const bool stepShown = step->object().activeSelf();
  // A step that its own Update has already ended is hidden by now, and the guide goes straight on
  // to the next one.
  if (stepShown) {
    if (!step->IsCompleted()) return;
    // A step that can show gets its frame on the screen first, so that its hint's effects take place.
    if (!step->active && !step->reverseShowHide && step->IsReady()) return;
    step->ForceComplete();
  }
  // False while the next step sits out its delay. Without it the index would move on every frame
  // and skip the waiting step.
  if (canNext) {
    ++stepIndex;
    if (!currentStep()) {
      // The last step may have left the canvas up for a step that never came.
      if (GuideCanvas* canvas = GuideCanvas::instance(); canvas && GuideCanvas::guiding()) {
        canvas->Hide();
        canvas->Clear();
      }
      object().SetActive(false);
      OnComplete();
      return;
    }
  }
  GuideStep* next = currentStep();
  const auto listed =
      std::find(delayGuideStepNames.begin(), delayGuideStepNames.end(), next->object().name());
  if (listed == delayGuideStepNames.end()) {
    next->object().SetActive(true);
    return;
  }
  const auto i = static_cast<std::size_t>(listed - delayGuideStepNames.begin());
  // If step 3 is listed with a delay of 1 s, the index stays at 3 while unscaled time adds up, and
  // the step is shown once the sum reaches 1.
  delayGuideTimes[i] += static_cast<float>(engine().time().unscaledDeltaTime);
  canNext = false;
  if (delayGuideTimes[i] < delayGuideTime) return;
  canNext = true;
  next->object().SetActive(true);
  // Costs pair with the delayed names by position. The credit comes once, in the frame that shows
  // the step; a shorter list or an empty entry gives none.
  if (i < delayGuideCostNames.size() && !delayGuideCostNames[i].empty())
    CreditNextLevelCost(delayGuideCostNames[i]);
}

// ---- the manager

void GuideManager::Initialize() {
  BaseManager::Initialize();
  LinkAnchors();
  // Must come before the routine, whose loop ends as soon as it finds no guides.
  LoadGuides();
  StartRoutine(CheckGuides());
}

void GuideManager::LinkAnchors() {
  GuideStateManager* flags = GuideStateManager::instance();
  Object* anchors = object().Find("Anchors");
  if (!flags || !anchors) return;
  const std::pair<const char*, Ref<Object>*> named[] = {
      {"bornPos", &flags->bornPos},
      {"entrancePos", &flags->entrancePos},
      {"firstGuestBornPos", &flags->firstGuestBornPos},
      {"carParkingPos", &flags->carParkingPos},
      {"mainBuildingPos", &flags->mainBuildingPos},
      {"adTabletPos", &flags->adTabletPos},
      {"specialCarPos", &flags->specialCarPos},
  };
  for (const auto& [name, slot] : named) {
    // A name without a matching child leaves its reference untouched.
    if (Object* anchor = anchors->Find(name)) *slot = *anchor;
  }
}

void GuideManager::LoadGuides() {
  ResourceManager* resources = ResourceManager::instance();
  if (!resources) return;
  for (const std::string& path : guidePaths) {
    Guide* guide = resources->Instantiate<Guide>(path, &object());
    if (!guide) continue;
    // Stays hidden until CheckOnce starts it. The order of guidePaths decides which guide is asked
    // first.
    guide->object().SetActive(false);
    guides.push_back(guide);
  }
}

Guide* GuideManager::runningGuide() const {
  for (const Ref<Guide>& guide : started_) {
    if (Guide* running = guide.TryGet(); running && running->running()) return running;
  }
  return nullptr;
}

Routine GuideManager::CheckGuides() {
  // Guides leave the list when they start, so polling goes on as long as one has not started.
  while (!guides.empty()) {
    co_await Wait(kCheckInterval);
    CheckOnce();
  }
}

void GuideManager::CheckOnce() {
  for (auto it = guides.begin(); it != guides.end(); ++it) {
    Guide* guide = *it;
    if (!guide->Check()) continue;
    // Tutorials share one canvas and would destroy each other's hints: the next waits for the running one.
    if (runningGuide()) return;
    // Erasing invalidates the iterator, which is why the pointer was copied first and the loop is
    // left right after the start.
    guides.erase(it);
    started_.emplace_back(*guide);
    guide->object().SetActive(true);
    return;
  }
}

}  // namespace tarnbury
