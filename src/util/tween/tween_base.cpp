/*
 * Turns the component's settings into a list of names and values, hands it to a tween operation on
 * its object, and receives that tween's reports back by name. Play leads to PlayNow, which derived
 * classes supply; Timing and Run are the pieces for building the request. The reference Run adds
 * to the settings is what later lets OnComplete recognise its own passes.
 */
#include "util/tween/tween_base.h"

#include <string>

#include "engine/scene/object.h"

namespace tarnbury {

void TweenBase::Start() {
  if (!playOnStart) return;
  playTimes = 0;
  Play();
}

void TweenBase::Play() {
  if (playDelay > 0) {
    StartRoutine(PlayAfterDelay());
  } else {
    PlayNow();
  }
}

Routine TweenBase::PlayAfterDelay() {
  co_await Wait(playDelay);
  PlayNow();
}

void TweenBase::Stop() {
  playTimes = 0;
  HashTween::Stop(object(), Type());
}

void TweenBase::Pause() { HashTween::Pause(object(), Type()); }
void TweenBase::Resume() { HashTween::Resume(object(), Type()); }

void TweenBase::ReceiveTweenReport(std::string_view method, const TweenArg& value) {
  if (method == "OnUpdate") {
    OnUpdate();
  } else if (method == "OnComplete") {
    // A value of another kind, or a reference to something else, becomes null here, and OnComplete
    // drops it because null never equals this.
    const auto* from = std::get_if<Ref<Component>>(&value);
    OnComplete(from ? dynamic_cast<TweenBase*>(from->TryGet()) : nullptr);
  }
}

void TweenBase::OnUpdate() { onUpdate.Invoke(object()); }

void TweenBase::OnComplete(TweenBase* tween) {
  if (tween != this) return;
  onComplete.Invoke(object());
  if (loopType != TweenLoopType::none) {
    if (loopTimes <= 0) return;
    // With loopTimes 3, the first two pass ends return here and the third stops the tween; Stop
    // also sets playTimes back to 0 before onAllComplete is raised.
    if (++playTimes < loopTimes) return;
    Stop();
    onAllComplete.Invoke(object());
  } else if (destroyOnComplete) {
    Destroy(object());
  }
}

std::vector<TweenArg> TweenBase::Timing(bool withEase) const {
  std::vector<TweenArg> settings{std::string("time"), time, std::string("delay"), delay};
  if (withEase) {
    settings.emplace_back(std::string("easetype"));
    settings.emplace_back(static_cast<int>(easeType));
  }
  settings.emplace_back(std::string("looptype"));
  settings.emplace_back(static_cast<int>(loopType));
  return settings;
}

void TweenBase::Run(Operation operation, std::vector<TweenArg> settings) {
  for (TweenArg& arg : std::vector<TweenArg>{std::string("onupdate"), std::string(UpdateMethod()),
                                             std::string("oncomplete"), std::string("OnComplete"),
                                             std::string("oncompleteparams"), Ref<Component>(*this)}) {
    settings.push_back(std::move(arg));
  }
  if (std::optional<TweenArgs> args = TweenArgs::Hash(std::move(settings))) operation(object(), *args);
}

}  // namespace tarnbury
