/*
 * Switches animator booleans to start a drone's flight and, kFlightSeconds later, to send it home.
 * Start caches one animator per drone, Fly picks from that cache by id, and WrjFlyAnima does the
 * switching and sets the timer.
 */
#include "sim/business/wrj_manager.h"

#include "engine/motion/animator.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"

namespace tarnbury {
namespace {

constexpr WrjAnimaTYPE kKinds[] = {WrjAnimaTYPE::HANBAN, WrjAnimaTYPE::COFFEE, WrjAnimaTYPE::WASH,
                                   WrjAnimaTYPE::REPAIR, WrjAnimaTYPE::GAS};
// The boolean that sends a drone home.
constexpr const char* kOver = "over";

}  // namespace

const char* WrjManager::BoolName(WrjAnimaTYPE kind) {
  switch (kind) {
    case WrjAnimaTYPE::HANBAN:
      return "hanbao";
    case WrjAnimaTYPE::COFFEE:
      return "coffee";
    case WrjAnimaTYPE::WASH:
      return "wash";
    case WrjAnimaTYPE::REPAIR:
      return "repair";
    case WrjAnimaTYPE::GAS:
      return "gas";
  }
  return "";
}

void WrjManager::Start() {
  for (int i = 0; i < kDroneCount; ++i) {
    Object* drone = Wrj[i].TryGet();
    animators_[i] = drone ? drone->GetInChildren<Animator>(true) : nullptr;
  }
}

void WrjManager::Fly(WrjAnimaTYPE kind, int wrjId) {
  // Ids count from one, so id 5 uses animators_[4].
  if (wrjId < 1 || wrjId > kDroneCount) return;
  if (Animator* animator = animators_[wrjId - 1].TryGet()) WrjFlyAnima(*animator, kind);
}

void WrjManager::WrjFlyAnima(Animator& animator, WrjAnimaTYPE kind) {
  for (WrjAnimaTYPE other : kKinds) {
    // The chosen boolean goes up before the others go down, so a change of flight has no moment
    // with all five false.
    if (other == kind) animator.SetBool(BoolName(other), true);
  }
  for (WrjAnimaTYPE other : kKinds) {
    if (other != kind) animator.SetBool(BoolName(other), false);
  }
  animator.SetBool(kOver, false);
  // Looked up again when the timer fires, so a drone destroyed in flight is skipped.
  Ref<Animator> target = animator;
  engine().timers().After(this, kFlightSeconds, [target] {
    Animator* flying = target.TryGet();
    if (!flying) return;
    for (WrjAnimaTYPE other : kKinds) flying->SetBool(BoolName(other), false);
    flying->SetBool(kOver, true);
  });
}

}  // namespace tarnbury
