#include "util/timing/zor_timer.h"

#include "util/timing/zor_timing.h"

namespace tarnbury {

void ZorTimer::Start() {
  if (runOnStart) Run();
}

void ZorTimer::Run() {
  if (times >= 1) {
    handle = ZorTiming::CallAtTimes(
        times, interval, [this] { OnTimer(); }, {}, Segment::Update, {}, this);
  } else {
    handle = ZorTiming::CallForever(
        interval, [this] { OnTimer(); }, Segment::Update, {}, this);
  }
}

void ZorTimer::OnDestroy() { ZorTiming::KillCoroutines(handle); }

}  // namespace tarnbury
