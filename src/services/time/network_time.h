// NetworkTime: the time told by the network, so that time away from the game is measured against a clock
// other than the device's: a JSON time service, the Date header of a web reply, or an SNTP query.
// Conversions of Unix seconds to local time use ZorTime::localBaseTime, whose offset is fixed at first use.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/base/date_time.h"
#include "engine/scene/routine.h"

namespace tarnbury {

class NetworkTime {
 public:
  using OnFetched = std::function<void(DateTime)>;
  using OnFailed = std::function<void(const std::string&)>;

  static constexpr float kNetworkTimeout = 10;
  static constexpr int kNtpPort = 123;
  static constexpr int kNtpReceiveTimeoutMs = 3000;
  // How long a pause or a quit waits for a record that needs the network time.
  static constexpr double kLeavingWait = 10;

  NetworkTime() = delete;

  // The endpoints, from the settings (empty in the shipped game).
  static std::string TIME_URL();
  static std::string WEB_TIME_URL();
  static std::string NTP_SERVER();

  // GETs the time service; onFetched gets local time. Fails after kNetworkTimeout seconds without a reply.
  static Routine GetNetworkTime(OnFetched onFetched, OnFailed onFailed);
  // The Date header of the web site's reply, as local time.
  static Routine FetchNetTime(OnFetched onFetched, OnFailed onFailed);
  // An SNTP query, blocking for up to the receive time-out. Universal time; the device's universal time
  // when the server cannot be asked or gives no usable answer.
  static DateTime GetNTPTime();
  static DateTime GetNTPTime(const std::string& host, int port = kNtpPort);

  // The local time of an HTTP date ("Fri, 18 Dec 2026 01:45:55 GMT", or with a signed offset such as GMT+0800
  // or -0500); a text in no other known form is returned as read; nullopt when it cannot be read.
  static std::optional<DateTime> GMT2Local(const std::string& text);
  static std::string LocalToGMTString(DateTime local);
  // The date unconverted, with its local offset: "Fri, 18 Dec 2026 09:45:55 GMT+0800".
  static std::string LocalToGMTFormat(DateTime local);
  static std::uint32_t SwapEndianness(std::uint64_t x);

  // Universal time of an SNTP reply, or nullopt when it is not a whole server answer with a time.
  static std::optional<DateTime> ReadNtpReply(const unsigned char* reply, std::size_t size);

  // Steps `routine` to its end while frames no longer come, kLeavingWait seconds at most: for a pause or a
  // quit whose record waits on GetNetworkTime. True when it ended.
  static bool FinishBeforeLeaving(Routine& routine);
  // GetNetworkTime as a time source, kept by the web service: stepped each frame, and to its end when the
  // game pauses or quits. This is the form an offline-time record takes its time from.
  using TimeSource = std::function<void(OnFetched, OnFailed)>;
  static TimeSource Source();
  static void FetchBeforeLeaving(OnFetched onFetched, OnFailed onFailed);
};

}  // namespace tarnbury
