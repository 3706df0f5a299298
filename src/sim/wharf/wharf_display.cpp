/*
 * Runs a wharf where boxes appear on spots, a crane carries them to a ship, and each crane cycle
 * pays coins. WharfDisplay::Update drives it: when the crane is idle and the ship waits, the first
 * ready spot is handed to the crane. The crane's animation events move the box from spot to hook
 * to ship, and the end of its progress circle pays and frees it. A full ship sails out, is emptied
 * and returns. RefreshDisplay tears all this down and builds it again for a new style, keeping the
 * ship's cargo.
 */
#include "sim/wharf/wharf_display.h"

#include <charconv>
#include <cmath>

#include "core/properties/typed_properties.h"
#include "engine/base/format.h"
#include "engine/base/random.h"
#include "engine/motion/animator.h"
#include "engine/motion/path_follower.h"
#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "shell/data/data_manager.h"
#include "shell/data/game_data.h"
#include "sim/wharf/wharf_indicators.h"
#include "ui/indicators/money_indicator.h"

namespace tarnbury {
namespace {

constexpr int kBoxKinds = 5;
constexpr int kSpots = 4;

Object* ChildNamed(Object* parent, std::string_view path) { return parent ? parent->Find(path) : nullptr; }

// Position and rotation are reset after the change of parent, because they are relative to it.
// Scale is left alone.
void Seat(Object& box, Object& parent) {
  box.SetParent(&parent);
  box.transform().SetLocalPosition(Vec3{0});
  box.transform().SetLocalRotation(Quat{1, 0, 0, 0});
}

}  // namespace

double WharfValue(std::string_view skill) {
  const GameData* data = GameData::instance();
  // With no game data the value is 0, which callers must be ready for; WharfBox::Play falls back
  // to one second.
  return data ? data->GetGameDataValue(skill, -1) : 0;
}

int WharfLevel(std::string_view skill) {
  const GameData* data = GameData::instance();
  return data ? static_cast<int>(data->GetGameDataCurrentLevel(skill)) : 0;
}

// The animator's relay.

void WharfCraneAnimatorEvent::Start() {
  if (Animator* animator = object().Get<Animator>()) {
    animator->OnAnimationEvent("OnPick").Subscribe(this, [this] { OnPick(); });
    animator->OnAnimationEvent("OnPut").Subscribe(this, [this] { OnPut(); });
  }
}

void WharfCraneAnimatorEvent::OnPick() {
  // The action is empty until a crane sets it and again after ForceDestroy, while the animation
  // can still send its events.
  if (OnPickAction) OnPickAction();
}

void WharfCraneAnimatorEvent::OnPut() {
  if (OnPutAction) OnPutAction();
}

// A spot.

WharfBox::WharfBox(WharfDisplay& owner, Animator& spot) : animator(spot), display(&owner) {
  Object& holder = spot.object();
  // Looked up beside the holder, not below it. If it is missing, the crane works from where it
  // stands.
  if (Object* parent = holder.parent()) CranePos = ChildNamed(parent, "CranePos");
  // The template's stand-in box goes; the spot's own boxes come from the pool.
  if (holder.childCount() > 0) Destroy(*holder.child(0));
  Play();
}

void WharfBox::Play() {
  ready = false;
  Animator* spot = animator.TryGet();
  if (!spot || !display) return;
  spot->Play("Box_Birth", 0);
  if (Object* made = display->GetBox()) {
    Seat(*made, spot->object());
    box = made;
  }
  // The value is used as seconds per box, so a larger one means a slower spot.
  const double seconds = WharfValue("WharfSpeed");
  const float d = seconds > 0 ? static_cast<float>(seconds) : 1.f;
  // Stretches the birth animation over the making time: if d is twice animationDur, it plays at
  // speed 0.5.
  spot->speed = animationDur / d;
  ProgressUIPool* pool = ProgressUIPool::Instance();
  Object* over = spot->object().parent() ? spot->object().parent() : &spot->object();
  // The bar's end is what makes the box ready, so without a pool the box is ready at once and the
  // wharf keeps working.
  if (!pool) {
    ready = true;
    return;
  }
  progressUI = pool->Create(over, d, uiOffset, [this] {
    ready = true;
    // The bar is finished, and ForceDestroy must not recycle it a second time.
    progressUI = nullptr;
  });
}

void WharfBox::ForceDestroy() {
  ProgressUI* bar = progressUI;
  progressUI = nullptr;
  if (bar) bar->Recycle(true);
}

// The crane.

WharfCrane::WharfCrane(WharfDisplay& owner, Animator& body) : animator(body), display(&owner) {
  if (auto* relay = body.object().Get<WharfCraneAnimatorEvent>()) {
    _event = *relay;
    boxRoot = relay->BoxRoot;
    // Both actions hold a bare pointer to this crane, so ForceDestroy has to run before the crane
    // is freed.
    relay->OnPickAction = [this] { OnPick(); };
    relay->OnPutAction = [this] { OnPut(); };
  }
}

Object* WharfCrane::Body() const {
  const Animator* body = animator.TryGet();
  return body ? &body->object() : nullptr;
}

void WharfCrane::Move(WharfBox& box) {
  // A bare pointer into the display's list of spots. ForceDestroy clears it, and RefreshDisplay
  // calls that before emptying the list.
  curBox = &box;
  state = WharfCraneState::Move;
  Object* body = Body();
  const Object* stop = box.CranePos.TryGet();
  if (!body || !stop) {
    Work();
    return;
  }
  from_ = body->transform().position();
  to_ = stop->transform().position();
  // The time follows from the distance, so the crane keeps one speed for near and far spots. A
  // crane already in place goes straight to work.
  moveTime_ = length(to_ - from_) / kSpeed;
  moved_ = 0;
  if (moveTime_ <= 0) Work();
}

void WharfCrane::Tick(float seconds) {
  if (state != WharfCraneState::Move) return;
  Object* body = Body();
  if (!body) return;
  moved_ += seconds;
  // Capped at 1, so a long frame lands the crane on the stop and not past it.
  const float t = moveTime_ > 0 ? std::min(1.f, moved_ / moveTime_) : 1.f;
  body->transform().SetPosition(from_ + (to_ - from_) * t);
  if (t >= 1) Work();
}

void WharfCrane::Work() {
  state = WharfCraneState::Work;
  if (Animator* body = animator.TryGet()) body->SetTrigger(openTrigger);
  CircleUIPool* pool = CircleUIPool::Instance();
  // Without the circle there is nothing to time the work, so pick, put and pay run here in their
  // usual order.
  if (!pool) {
    OnPick();
    OnPut();
    Paid();
    return;
  }
  // Paid ends the Work state, and OnPick and OnPut ignore any other state. Both animation events
  // must therefore come before workAnimationDur is over.
  circleUI = pool->Create(Body(), workAnimationDur, uiOffset, [this] {
    circleUI = nullptr;
    Paid();
  });
}

void WharfCrane::OnPick() {
  if (state != WharfCraneState::Work || !curBox) return;
  Object* hook = boxRoot.TryGet();
  if (Object* made = curBox->Box()) {
    if (hook) Seat(*made, *hook);
    // The spot lets go of the box now on the hook; otherwise a rebuild could recycle the same box
    // from both places.
    curBox->box = {};
  }
  // The spot starts on its next box at once, while the crane is still carrying this one.
  curBox->Play();
}

void WharfCrane::OnPut() {
  if (state != WharfCraneState::Work) return;
  Object* hook = boxRoot.TryGet();
  if (hook && hook->childCount() > 0 && display && display->ship) display->ship->AddBox(*hook->child(0));
  curBox = nullptr;
}

void WharfCrane::Paid() {
  // The product of two game values, read at the moment of payment: 50 and 3 give 150 coins. An
  // upgrade made during the work already counts.
  const double coins = WharfValue("WharfValue") * WharfValue("WharfStyle");
  if (Object* body = Body()) MoneyIndicator::ShowMoneyIndicatorAddPos(coins, *body, uiOffset, false, false);
  if (DataManager* wallet = DataManager::instance()) wallet->GainCoins(coins, "Wharf");
  state = WharfCraneState::Idle;
}

void WharfCrane::ForceDestroy() {
  CircleUI* circle = circleUI;
  circleUI = nullptr;
  if (circle) circle->Recycle(false);
  // The old crane's animation must not reach back into a crane that is gone.
  if (WharfCraneAnimatorEvent* relay = _event.TryGet()) {
    relay->OnPickAction = nullptr;
    relay->OnPutAction = nullptr;
  }
  if (Object* hook = boxRoot.TryGet(); hook && display)
    while (hook->childCount() > 0) display->RecycleBox(*hook->child(0));
  curBox = nullptr;
  state = WharfCraneState::Idle;
}

// The ship.

WharfShip::WharfShip(WharfDisplay& owner, Object& body, std::string enter, std::string exit)
    : enterPath(std::move(enter)), exitPath(std::move(exit)), display(&owner) {
  PathFollower* follower = body.Get<PathFollower>();
  if (!follower) follower = &body.Add<PathFollower>();
  gps = *follower;
  // Points are named from 1 but stored from 0, to match boxCount. A missing point is left out of
  // the map.
  for (int k = 0; k < maxBoxCount; ++k)
    if (Object* point = body.Find(fmt::format("Ship/Root/{}", k + 1))) boxPoints[k] = *point;
  if (ProgressUIPool* pool = ProgressUIPool::Instance()) progressUI = pool->Create(&body, 0, uiOffset, {});
}

void WharfShip::AddBox(Object& box) {
  // boxCount is still the number aboard before this box, so the third box looks up index 2, the
  // point named 3.
  auto point = boxPoints.find(boxCount);
  if (point != boxPoints.end() && point->second.TryGet()) Seat(box, *point->second);
  boxes.push_back(box);
  ++boxCount;
  if (progressUI) progressUI->SetProgress(static_cast<float>(boxCount) / static_cast<float>(maxBoxCount));
  if (boxCount >= maxBoxCount) {
    // Set before SetPath, which may finish at once and run Unloaded inside the call. Leaving Wait
    // also stops the display from giving the crane more work.
    state = WharfShipState::Exit;
    SetPath(exitPath, [this] { Unloaded(); });
  }
}

void WharfShip::Unloaded() {
  for (auto& [k, point] : boxPoints)
    if (Object* slot = point.TryGet(); slot && slot->childCount() > 0 && display)
      display->RecycleBox(*slot->child(0));
  boxes.clear();
  boxCount = 0;
  if (progressUI) progressUI->SetProgress(0);
  // Enter has to be set first: if SetPath completes immediately it sets Wait, and a later
  // assignment would undo that and leave the crane idle for good.
  state = WharfShipState::Enter;
  SetPath(enterPath, [this] { state = WharfShipState::Wait; });
}

void WharfShip::SetPath(const std::string& path, std::function<void()> onComplete) {
  PathFollower* follower = gps.TryGet();
  // With no follower or no such path the voyage counts as finished, so the cycle of loading and
  // unloading goes on.
  if (!follower) {
    if (onComplete) onComplete();
    return;
  }
  follower->ClearWaypointListeners();
  if (!follower->Follow(path)) {
    if (onComplete) onComplete();
    return;
  }
  // The listener belongs to the follower's object, which can outlive this ship while the callback
  // still points to it. That is why ForceDestroy clears it.
  follower->OnLastWaypoint().Subscribe(&follower->object(), [done = std::move(onComplete)] {
    if (done) done();
  });
}

void WharfShip::ForceDestroy() {
  ProgressUI* bar = progressUI;
  progressUI = nullptr;
  if (bar) bar->Recycle(false);
  // A voyage under way would end on a ship that is gone.
  if (PathFollower* follower = gps.TryGet()) {
    follower->ClearWaypointListeners();
    follower->OnLastWaypoint().Clear();
    follower->Stop();
  }
}

// The display.

void WharfDisplay::Awake() { instance = this; }

void WharfDisplay::OnDestroy() {
  if (crane) crane->ForceDestroy();
  if (ship) ship->ForceDestroy();
  // Cleared only if it still names this display, so another one that has taken over keeps its
  // place.
  if (instance == this) instance = nullptr;
}

void WharfDisplay::Start() {
  RefreshDisplay();
  if (const auto style = DoubleObservableProperty::GetGlobal("WharfStyle"))
    style->AddObserver(this, [this](const double&) { pendingRebuild_ = kRebuildDelay; });
  if (const auto count = DoubleObservableProperty::GetGlobal("WharfCount"))
    count->AddObserver(this, [this](const double&) { OpenSpot(); });
}

Object* WharfDisplay::GetBox() {
  // The colour of a box is scenery: it draws from a source of its own so that the game's seeded draws
  // (arrivals, rarities) run the same with or without the wharf.
  static Random colours(0x77A4F);
  const int kind = colours.Range(0, kBoxKinds);
  auto& idle = boxPool[kind];
  // A pooled box may have been destroyed meanwhile; such entries are dropped until a live one
  // turns up.
  while (!idle.empty()) {
    Object* box = idle.front().TryGet();
    idle.erase(idle.begin());
    if (box) {
      box->SetActive(true);
      return box;
    }
  }
  if (kind >= static_cast<int>(boxPrefabs.size())) return nullptr;
  const Object* prefab = boxPrefabs[kind].TryGet();
  if (!prefab) return nullptr;
  Object& made = engine().Instantiate(*prefab);
  // The name records the kind, and RecycleBox reads it back to choose the shelf, so it must not be
  // changed.
  made.SetName(std::to_string(kind));
  made.SetActive(true);
  return &made;
}

void WharfDisplay::RecycleBox(Object& box) {
  if (!boxPoolRoot.TryGet()) {
    Object& root = engine().CreateObject("WharfBoxPool");
    root.SetParent(&object());
    boxPoolRoot = root;
  }
  box.SetParent(boxPoolRoot.TryGet());
  box.SetActive(false);
  // If the name does not start with a number, from_chars leaves this 0 and the box goes to the
  // first shelf.
  int kind = 0;
  const std::string& name = box.name();
  std::from_chars(name.data(), name.data() + name.size(), kind);
  boxPool[kind].push_back(box);
}

void WharfDisplay::RefreshDisplay() {
  const int style = WharfLevel("WharfStyle");
  // The first scenery is the fallback when no entry matches the style. A match with children
  // replaces it by its own first child.
  curObj = displayObjs.empty() ? Ref<Object>() : Ref<Object>(displayObjs.front().TryGet());
  for (int i = 0; i < static_cast<int>(displayObjs.size()); ++i) {
    Object* scenery = displayObjs[i].TryGet();
    if (!scenery) continue;
    scenery->SetActive(i == style);
    if (i == style && scenery->childCount() > 0) curObj = scenery->child(0);
  }

  for (auto& spot : boxes) {
    spot->ForceDestroy();
    // The box being made restarts on the new spot.
    if (Object* made = spot->Box()) RecycleBox(*made);
  }
  if (crane) crane->ForceDestroy();
  if (ship) {
    ship->ForceDestroy();
    for (Ref<Object>& carried : ship->boxes)
      if (Object* box = carried.TryGet()) {
        // Detached from the old ship so that the cargo does not vanish with the old scenery; it is
        // loaded onto the new ship below.
        box->SetParent(nullptr);
        savedBoxes.push_back(box);
      }
  }
  boxes.clear();
  crane.reset();
  ship.reset();

  Object* root = curObj.TryGet();
  const int open = static_cast<int>(WharfValue("WharfCount"));
  for (int i = 1; i <= kSpots; ++i) {
    Object* spot = ChildNamed(root, std::to_string(i));
    // With a count of 2, spots 1 and 2 are shown, and the placeholders at index 2 and 3 stand in
    // for spots 3 and 4.
    const bool opened = i - 1 < open;
    if (opened && spot && spot->childCount() > 0)
      if (Object* holder = spot->child(0)->Find("Box"))
        if (Animator* spotAnimator = holder->Get<Animator>())
          boxes.push_back(std::make_shared<WharfBox>(*this, *spotAnimator));
    if (spot) spot->SetActive(opened);
    if (i - 1 < static_cast<int>(countObjs.size()))
      if (Object* placeholder = countObjs[i - 1].TryGet()) placeholder->SetActive(!opened);
  }

  // Levels count from 0 and the scene's names from 1, so style 0 uses Crane1 and Ship1.
  const int k = style + 1;
  if (Object* body = ChildNamed(root, fmt::format("area/new/Crane{}", k)))
    if (Animator* craneAnimator = body->Get<Animator>())
      crane = std::make_shared<WharfCrane>(*this, *craneAnimator);
  if (Object* body = ChildNamed(root, fmt::format("area/new/Ship{}", k)))
    ship = std::make_shared<WharfShip>(*this, *body, enterPath, exitPath);

  std::vector<Ref<Object>> saved = std::move(savedBoxes);
  savedBoxes.clear();
  for (Ref<Object>& carried : saved)
    if (Object* box = carried.TryGet()) {
      if (ship)
        ship->AddBox(*box);
      else
        RecycleBox(*box);
    }
}

void WharfDisplay::OpenSpot() {
  const int n = static_cast<int>(WharfValue("WharfCount"));
  // Opens the one spot whose number equals the new count, without a rebuild, so work at the other
  // spots goes on.
  if (n < 1 || n > kSpots) return;
  Object* spot = ChildNamed(curObj.TryGet(), std::to_string(n));
  if (!spot || spot->childCount() == 0) return;
  // A spot already open keeps its box.
  for (const auto& open : boxes)
    if (const Animator* a = open->animator.TryGet(); a && a->object().parent() == spot->child(0)) return;
  if (Object* holder = spot->child(0)->Find("Box"))
    if (Animator* spotAnimator = holder->Get<Animator>())
      boxes.push_back(std::make_shared<WharfBox>(*this, *spotAnimator));
  spot->SetActive(true);
  if (n - 1 < static_cast<int>(countObjs.size()))
    if (Object* placeholder = countObjs[n - 1].TryGet()) placeholder->SetActive(false);
}

void WharfDisplay::Update() {
  const auto step = static_cast<float>(engine().time().deltaTime);
  // A negative value means no rebuild is due. The countdown ends on the frame that takes it below
  // zero, which also keeps it from firing again.
  if (pendingRebuild_ >= 0) {
    pendingRebuild_ -= step;
    if (pendingRebuild_ < 0) {
      RefreshDisplay();
      if (Object* sparkle = effect.TryGet()) {
        if (ParticleSystem* particles = sparkle->Get<ParticleSystem>()) particles->Play();
      }
    }
  }
  // Tested after the rebuild, which may have replaced the crane or found none.
  if (!crane) return;
  crane->Tick(step);
  // A spot stays ready until the crane picks its box, so the test for Idle is what keeps the same
  // box from being assigned twice.
  if (crane->State() != WharfCraneState::Idle || !ship || ship->State() != WharfShipState::Wait) return;
  for (const auto& spot : boxes) {
    if (spot->Ready()) {
      crane->Move(*spot);
      break;
    }
  }
}

}  // namespace tarnbury
