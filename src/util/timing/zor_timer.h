// A component that raises its event on a timer: a number of times, or for as long as it lives.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "util/timing/coroutine_handle.h"

namespace tarnbury {

class ZorTimer : public Component {
 public:
  using TimerEvent = Event<>;

  // Seconds between two firings.
  double interval = 5;
  // Number of firings; 0 or less fires for ever.
  int times = 1;
  bool runOnStart = true;
  TimerEvent onTimer;
  CoroutineHandle handle;

  // Fires once at once, then after every interval. A second run starts a second call and keeps the newest
  // handle.
  void Run();
  void OnTimer() { onTimer.Invoke(); }

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace tarnbury
