/*
 * Keeps the one local-time epoch that both timestamp conversions count from.
 */
#include "util/ext/time_extension.h"

namespace tarnbury {

DateTime ZorTime::localBaseTime() {
  static const DateTime base = DateTime::FromUnixSeconds(0).ToLocalTime();
  return base;
}

}  // namespace tarnbury
