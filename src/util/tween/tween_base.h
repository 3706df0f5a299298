// The base of the component tweens: a component that turns its settings into one table-configured tween on
// its own object when played, raises its events on the tween's steps and pass ends, counts the passes of a
// looping tween and destroys its object at the end when asked.
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"
#include "util/tween/hash_tween.h"

namespace tarnbury {

struct TweenEvents {
  using OnUpdateEvent = Event<Object&>;
  using OnCompleteEvent = Event<Object&>;
};

class TweenBase : public Component, public TweenReportReceiver {
 public:
  // Plays by itself before the component's first frame.
  bool playOnStart = true;
  // Destroys the whole object when a tween that does not loop completes.
  bool destroyOnComplete = false;
  // One pass, in seconds.
  float time = 1;
  // Counted by the tween once it is asked for.
  float delay = 0;
  // Waited by the component before it asks for the tween at all.
  float playDelay = 0;
  TweenEaseType easeType = TweenEaseType::linear;
  TweenLoopType loopType = TweenLoopType::none;
  // Pass ends after which a looping tween is stopped; 0 or less never stops it.
  int loopTimes = 0;
  // With the object, on every step of any tween on the object that reports steps by this name.
  TweenEvents::OnUpdateEvent onUpdate;
  // On the end of every pass of this component's tween.
  TweenEvents::OnCompleteEvent onComplete;
  // When a looping tween has reached `loopTimes`.
  TweenEvents::OnCompleteEvent onAllComplete;
  // Pass ends counted since the last start or stop.
  int playTimes = 0;

  // At once, or after `playDelay` seconds of game time by a routine of this component. A tween already
  // running is left running beside the new one.
  virtual void Play();
  // At once, whatever `playDelay` says.
  virtual void PlayNow() = 0;
  // The kind of tween it asks for; stopping, pausing and resuming act on every tween of this kind on the
  // object.
  virtual std::string_view Type() const = 0;
  void Stop();
  void Pause();
  void Resume();

  void ReceiveTweenReport(std::string_view method, const TweenArg& value) override;

 protected:
  using Operation = void (*)(Object&, const TweenArgs&);

  void Start() override;
  virtual void OnUpdate();
  // `tween` is the component whose pass ended: reports of other tweens on the object are passed over.
  virtual void OnComplete(TweenBase* tween);
  // The name the tween reports its steps by.
  virtual std::string_view UpdateMethod() const { return "OnUpdate"; }

  // "time", "delay", and "easetype" unless left out, then "looptype": the settings every tween shares.
  std::vector<TweenArg> Timing(bool withEase = true) const;
  // Adds the report settings to `settings` and asks for the tween on this object.
  void Run(Operation operation, std::vector<TweenArg> settings);

 private:
  Routine PlayAfterDelay();
};

}  // namespace tarnbury
