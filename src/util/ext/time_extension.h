// Unix seconds and local date-times, counted from the Unix epoch as the device's local time.
#pragma once

#include <cstdint>

#include "engine/base/date_time.h"

namespace tarnbury {

struct ZorTime {
  // 1970-01-01 00:00 universal time in the device's local time, taken once on first use.
  static DateTime localBaseTime();
};

struct LongExtension {
  static DateTime ToDateTime(std::int64_t unixTimeStamp) {
    return ZorTime::localBaseTime() + TimeSpan{unixTimeStamp * TimeSpan::kTicksPerSecond};
  }
};

struct DateTimeExtension {
  // Whole seconds from the epoch, truncated toward zero; negative before it.
  static std::int64_t ToUnixTimeStamp(DateTime self) {
    return (self - ZorTime::localBaseTime()).ticks() / TimeSpan::kTicksPerSecond;
  }
};

}  // namespace tarnbury
