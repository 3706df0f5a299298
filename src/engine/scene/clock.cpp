/*
 * Reads the standard library's steady clock for intervals and its system clock for dates, both as
 * fractional seconds.
 */
#include "engine/scene/clock.h"

#include <chrono>

namespace tarnbury {

double SystemClock::RealSeconds() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double SystemClock::CalendarSeconds() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace tarnbury
