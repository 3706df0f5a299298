/*
 * Gets the time from three kinds of source: a JSON service and a web reply's Date header, both
 * through routines that answer by callback, and an SNTP server, through a blocking socket query
 * that returns its answer. The two routines deliver local time, the query universal time. Failures
 * end in the failure callback, or for the query in a log line and the device's own time. The last
 * functions drive the JSON request when frames may stop coming, either by handing its routine to
 * the web service or by stepping it to its end on the spot.
 */
#include "services/time/network_time.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstring>
#include <nlohmann/json.hpp>
#include <regex>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "services/web/endpoints.h"
#include "services/web/web_request.h"
#include "services/web/zor_rest_api.h"
#include "util/ext/time_extension.h"

namespace tarnbury {
namespace {

constexpr std::size_t kNtpPacket = 48;
// SNTP counts from 1900-01-01 00:00 universal time.
const DateTime kNtpEpoch{1900, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc};

// Widened to 32 unsigned bits before shifting, since a top byte of 0x80 or more shifted by 24
// would not fit a signed int. The bytes 00 00 01 02 give 258.
std::uint32_t ReadBigEndian(const unsigned char* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
         std::uint32_t{bytes[3]};
}

// Takes the number bare or quoted. stoll stops at the first character it cannot use, so the length
// check is what refuses "1.5", where it would read 1 and leave the rest. Both kinds of bad text
// throw, and GetNetworkTime turns that into a failure.
std::int64_t UnixSeconds(const nlohmann::json& value) {
  const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
  std::size_t used = 0;
  const long long seconds = std::stoll(text, &used);
  if (used != text.size()) throw std::invalid_argument("unix_time is not a whole number: " + text);
  return seconds;
}

// Closes the socket however the query ends.
struct Socket {
  int fd = -1;
  ~Socket() {
    if (fd >= 0) close(fd);
  }
};

}  // namespace

std::string NetworkTime::TIME_URL() { return Endpoint("timeUrl"); }
std::string NetworkTime::WEB_TIME_URL() { return Endpoint("webTimeUrl"); }
std::string NetworkTime::NTP_SERVER() { return Endpoint("ntpServer"); }

Routine NetworkTime::GetNetworkTime(OnFetched onFetched, OnFailed onFailed) {
  const auto fail = [&](const std::string& log, const std::string& error) {
    LogWarning("Failed to get network time: {}", log);
    if (onFailed) onFailed(error);
  };
  const std::string url = TIME_URL();
  auto request = WebRequest::Get(url);
  request->Send();
  const double start = WebRealTime();
  co_await WaitUntil([&] { return request->isDone() || WebRealTime() - start > kNetworkTimeout; });
  // Tested before the error and the text, which mean something only once the request is done;
  // Abort ends the one that is still running.
  if (!request->isDone()) {
    request->Abort();
    fail("no reply in time", "Network time request timed out.");
    co_return;
  }
  if (!request->error().empty()) {
    fail(request->error(), request->error());
    co_return;
  }
  if (request->text().empty()) {
    fail("empty response!", "Cannot get network time from time server.");
    co_return;
  }
  LogInfo("{}: {}", url, request->text());
  DateTime fetched;
  try {
    const auto reply = nlohmann::json::parse(request->text());
    fetched = LongExtension::ToDateTime(UnixSeconds(reply.at("data").at("unix_time")));
  } catch (const std::exception& error) {
    fail(error.what(), error.what());
    co_return;
  }
  // Called outside the try block, so an exception thrown by the callback is not reported as a
  // failure to read the time.
  if (onFetched) onFetched(fetched);
}

Routine NetworkTime::FetchNetTime(OnFetched onFetched, OnFailed onFailed) {
  const auto request = WebRequest::Get(WEB_TIME_URL());
  request->Send();
  co_await WaitUntil([&request] { return request->isDone(); });
  std::string failure;
  // Stays empty unless the whole chain below passes: its last branch is what fills it. One of the
  // two callbacks is therefore chosen at the end, and failure holds a text whenever local is
  // empty.
  std::optional<DateTime> local;
  if (!request->error().empty()) {
    failure = request->error();
  } else if (!request->responseHeaders()) {
    failure = "Response headers is empty!";
  } else if (const auto date = request->ResponseHeader("Date"); !date) {
    failure = "Invalid response headers of url: " + request->url();
  } else if (local = GMT2Local(*date); !local) {
    failure = "Cannot read the date of url: " + request->url();
  }
  if (local) {
    if (onFetched) onFetched(*local);
  } else if (onFailed) {
    onFailed(failure);
  }
}

std::optional<DateTime> NetworkTime::GMT2Local(const std::string& text) {
  // "GMT" before a signed offset only names the zone the offset is counted from.
  static const std::regex kOffsetForm(R"(\s*GMT\s*(?=[+-]\d{2}:?\d{2}\s*$))", std::regex::icase);
  static const std::regex kZoneForm(R"((GMT|[+-]\d{2}:?\d{2})\s*$)", std::regex::icase);
  // "09:45:55 GMT+0800" becomes "09:45:55 +0800", while a plain "GMT" at the end has no offset
  // after it and is kept for the parser.
  const std::string plain = std::regex_replace(text, kOffsetForm, " ");
  const auto parsed = DateTime::Parse(plain);
  if (!parsed) {
    LogWarning("Failed to convert GMT to local date time: cannot read \"{}\"", text);
    return std::nullopt;
  }
  if (!std::regex_search(plain, kZoneForm)) return parsed;
  // The parser may hand back universal time or a time already local; converting just the first
  // kind keeps the offset from being applied twice.
  return parsed->kind() == DateTimeKind::Utc ? parsed->ToLocalTime() : *parsed;
}

std::string NetworkTime::LocalToGMTString(DateTime local) {
  return local.ToUniversalTime().ToString("r").value_or("");
}

std::string NetworkTime::LocalToGMTFormat(DateTime local) {
  // Marked as local so that "zzz" gives the local offset whatever kind came in. "+08:00" loses its
  // colon and follows the "GMT" that "r" ends with, a form GMT2Local can read back.
  std::string offset = local.WithKind(DateTimeKind::Local).ToString("zzz").value_or("");
  std::erase(offset, ':');
  return local.ToString("r").value_or("") + offset;
}

std::uint32_t NetworkTime::SwapEndianness(std::uint64_t x) {
  // The upper 32 bits of x are dropped; 0x11223344 becomes 0x44332211.
  const auto low = static_cast<std::uint32_t>(x);
  return ((low & 0xFFu) << 24) | ((low & 0xFF00u) << 8) | ((low >> 8) & 0xFF00u) | (low >> 24);
}

std::optional<DateTime> NetworkTime::ReadNtpReply(const unsigned char* reply, std::size_t size) {
  constexpr int kServerMode = 4;
  // The size is checked first, as the reads below reach byte 47. The mode is the low three bits of
  // the first byte: 0x24 & 7 is 4.
  if (size < kNtpPacket || (reply[0] & 0x7) != kServerMode) return std::nullopt;
  const std::uint64_t seconds = ReadBigEndian(reply + 40);
  const std::uint64_t fraction = ReadBigEndian(reply + 44);
  if (seconds == 0 && fraction == 0) return std::nullopt;
  // The fraction counts 2^32nds of a second, so 0x80000000 gives 500 ms. The products need the
  // 64-bit operands.
  const std::uint64_t milliseconds = seconds * 1000 + (fraction * 1000) / 0x1'0000'0000ull;
  return kNtpEpoch + TimeSpan{static_cast<std::int64_t>(milliseconds) * TimeSpan::kTicksPerMillisecond};
}

DateTime NetworkTime::GetNTPTime() { return GetNTPTime(NTP_SERVER()); }

DateTime NetworkTime::GetNTPTime(const std::string& host, int port) {
  const DateTime fallback = DateTime::UtcNow();
  try {
    if (host.empty()) throw std::runtime_error("no time server is set");
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (const int failed = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found)) {
      throw std::runtime_error(fmt::format("cannot resolve {}: {}", host, gai_strerror(failed)));
    }
    sockaddr_in peer{};
    // Copied out because the list is freed next. The hints ask for AF_INET alone, so the first
    // entry is a sockaddr_in.
    std::memcpy(&peer, found->ai_addr, sizeof peer);
    freeaddrinfo(found);

    Socket socket{::socket(AF_INET, SOCK_DGRAM, 0)};
    if (socket.fd < 0) throw std::runtime_error("cannot open a datagram socket");
    std::array<unsigned char, kNtpPacket> query{};
    query[0] = 0x1B;  // leap indicator 0, version 3, client mode
    if (sendto(socket.fd, query.data(), query.size(), 0, reinterpret_cast<const sockaddr*>(&peer),
               sizeof peer) != static_cast<ssize_t>(query.size())) {
      throw std::runtime_error("cannot send the time query");
    }
    using Clock = std::chrono::steady_clock;
    // One deadline for the whole wait: stray packets use it up rather than start it anew, and a
    // steady clock ignores changes to the device's time.
    const auto deadline = Clock::now() + std::chrono::milliseconds(kNtpReceiveTimeoutMs);
    // Anything but a whole server answer from the peer asked is not the answer: wait on for that one.
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) throw std::runtime_error("the time server did not answer");
      pollfd wait{socket.fd, POLLIN, 0};
      // A time-out and an interrupted poll both go back to the deadline check, which decides
      // whether to give up.
      if (poll(&wait, 1, static_cast<int>(left)) <= 0) continue;
      std::array<unsigned char, 512> reply{};
      sockaddr_in from{};
      socklen_t fromSize = sizeof from;
      const ssize_t got =
          recvfrom(socket.fd, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), &fromSize);
      if (got < 0) continue;
      if (from.sin_addr.s_addr != peer.sin_addr.s_addr || from.sin_port != peer.sin_port) continue;
      if (auto time = ReadNtpReply(reply.data(), static_cast<std::size_t>(got))) return *time;
    }
  } catch (const std::exception& error) {
    LogError("Network time query failed: {}", error.what());
  }
  return fallback;
}

bool NetworkTime::FinishBeforeLeaving(Routine& routine) { return FinishWebRoutine(routine, kLeavingWait); }

NetworkTime::TimeSource NetworkTime::Source() {
  return [](OnFetched onFetched, OnFailed onFailed) {
    Engine::Current().Service<WebService>().Keep(GetNetworkTime(std::move(onFetched), std::move(onFailed)));
  };
}

void NetworkTime::FetchBeforeLeaving(OnFetched onFetched, OnFailed onFailed) {
  // Declared before the routine, whose callbacks refer to it. It keeps onFailed from being called
  // on top of an answer already given.
  bool answered = false;
  Routine routine = GetNetworkTime(
      [&](DateTime time) {
        answered = true;
        if (onFetched) onFetched(time);
      },
      [&](const std::string& error) {
        answered = true;
        if (onFailed) onFailed(error);
      });
  if (!FinishBeforeLeaving(routine) && !answered && onFailed) onFailed("No network time before leaving.");
}

}  // namespace tarnbury
