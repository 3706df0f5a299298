/*
 * Checks the ways NetworkTime learns the time: a JSON time service, the Date header of a web
 * reply, and an SNTP server, with the conversions between them. The web sources are routines that
 * report through one of two callbacks, which Fetch gathers into an Outcome. The SNTP query is a
 * plain call that always returns a time, so its failures show only in the log. Servers on the
 * loopback address supply good, broken and missing answers.
 */
#include "services/time/network_time.h"

#include <gtest/gtest.h>

#include "util/ext/time_extension.h"
#include "web_fixture.h"

namespace tarnbury::testing {
namespace {

using Mode = LoopbackHttpServer::Mode;

class NetworkTimeTest : public WebTest {
 protected:
  // Both fields are optional so that a callback that never ran differs from one that brought a
  // zero time or an empty text.
  struct Outcome {
    std::optional<DateTime> fetched;
    std::optional<std::string> failed;
  };
  // Takes a plain function pointer, as the two web sources share one signature. The callbacks
  // write to a local, so the routine has to finish inside Run. EXPECT is used because ASSERT
  // cannot stand in a function that returns a value.
  Outcome Fetch(Routine (*source)(NetworkTime::OnFetched, NetworkTime::OnFailed)) {
    Outcome outcome;
    EXPECT_TRUE(Run(source([&](DateTime time) { outcome.fetched = time; },
                           [&](const std::string& error) { outcome.failed = error; })));
    return outcome;
  }
};

// A case with seconds must succeed with that time, and a zero sent as text counts as a valid time.
// A case without them must fail with a text that begins as given; the JSON library's messages go
// on after their tag, and an empty beginning accepts whatever text a cut reply gives.
TEST_F(NetworkTimeTest, TimeServiceRepliesGiveLocalTimeOrAFailure) {
  struct Case {
    const char* what;
    LoopbackHttpServer::Route reply;
    std::optional<std::int64_t> seconds;  // else the start of the failure text
    std::string failure;
  };
  const std::vector<Case> cases = {
      {"text zero", {200, R"({"data":{"unix_time":"0"}})"}, 0, ""},
      {"number", {200, R"({"code":0,"data":{"unix_time":1797558355}})"}, 1797558355, ""},
      {"no unix_time", {200, R"({"data":{"other":1}})"}, std::nullopt, "[json.exception.out_of_range"},
      {"not json", {200, "<html>busy</html>"}, std::nullopt, "[json.exception.parse_error"},
      {"not a whole number", {200, R"({"data":{"unix_time":"12x"}})"}, std::nullopt, "unix_time is not"},
      {"empty", {200, ""}, std::nullopt, "Cannot get network time from time server."},
      {"error status", {503, "later"}, std::nullopt, "HTTP/1.1 503"},
      {"cut", {200, R"({"data":{"unix_time":)", Mode::Cut}, std::nullopt, ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    // Replaces the previous case's route, so one path serves them all.
    http.Answer("/time", test.reply);
    SetEndpoint("timeUrl", http.Url("/time"));
    const Outcome outcome = Fetch(NetworkTime::GetNetworkTime);
    if (test.seconds) {
      ASSERT_TRUE(outcome.fetched);
      EXPECT_FALSE(outcome.failed);
      EXPECT_EQ(*outcome.fetched, LongExtension::ToDateTime(*test.seconds));
    } else {
      EXPECT_FALSE(outcome.fetched);
      ASSERT_TRUE(outcome.failed);
      EXPECT_TRUE(outcome.failed->starts_with(test.failure)) << *outcome.failed;
    }
  }
}

TEST_F(NetworkTimeTest, ASilentOrUnsetTimeServiceFails) {
  http.Answer("/time", {200, "", Mode::Silence});
  SetEndpoint("timeUrl", http.Url("/time"));
  Outcome silent = Fetch(NetworkTime::GetNetworkTime);
  EXPECT_EQ(silent.failed, "Network time request timed out.");
  // The engine's clock must have run for the whole timeout, so the failure did not come early.
  EXPECT_GE(engine.time().realTime, NetworkTime::kNetworkTimeout);

  // An unset address must fail at once: within two frames and without opening a connection.
  SetEndpoint("timeUrl", "");
  const int opened = WebService::connectionsOpened();
  const double before = engine.time().realTime;
  Outcome unset = Fetch(NetworkTime::GetNetworkTime);
  EXPECT_EQ(unset.failed, "No address is set");
  EXPECT_LE(engine.time().realTime - before, 2 * kFrame);
  EXPECT_EQ(WebService::connectionsOpened(), opened);
}

TEST_F(NetworkTimeTest, DateHeaderOfAWebReply) {
  http.Answer("/", {200, "home", Mode::Reply, {{"Date", "Fri, 18 Dec 2026 01:45:55 GMT"}}});
  http.Answer("/nodate", {200, "home"});
  SetEndpoint("webTimeUrl", http.Url("/"));
  // The header gives universal time, while the callback receives local time, so the expected value
  // is converted too.
  const Outcome dated = Fetch(NetworkTime::FetchNetTime);
  ASSERT_TRUE(dated.fetched) << dated.failed.value_or("");
  EXPECT_EQ(*dated.fetched, DateTime(2026, 12, 18, 1, 45, 55, 0, DateTimeKind::Utc).ToLocalTime());

  SetEndpoint("webTimeUrl", http.Url("/nodate"));
  EXPECT_EQ(Fetch(NetworkTime::FetchNetTime).failed,
            "Invalid response headers of url: " + http.Url("/nodate"));
}

TEST_F(NetworkTimeTest, HttpDatesInEveryZoneForm) {
  // The five texts name one moment: 09:45:55 less 8 hours, 20:45:55 the day before plus 5 hours,
  // and 07:15:55 less 5 hours 30 minutes are each 01:45:55 on the 18th. The comparison is in
  // universal time, so the zone of the machine does not matter.
  const DateTime instant = DateTime(2026, 12, 18, 1, 45, 55, 0, DateTimeKind::Utc).ToLocalTime();
  for (const char* text : {"Fri, 18 Dec 2026 01:45:55 GMT", "Fri, 18 Dec 2026 09:45:55 GMT+0800",
                           "Thu, 17 Dec 2026 20:45:55 GMT-0500", "Thu, 17 Dec 2026 20:45:55 -0500",
                           "Fri, 18 Dec 2026 07:15:55 +05:30"}) {
    SCOPED_TRACE(text);
    const auto local = NetworkTime::GMT2Local(text);
    ASSERT_TRUE(local);
    EXPECT_EQ(local->ToUniversalTime(), instant.ToUniversalTime());
  }
  // No zone: read as it stands.
  EXPECT_EQ(NetworkTime::GMT2Local("2026-12-18 09:00:00"), DateTime(2026, 12, 18, 9));
  // A date that cannot be read is a failure, never the first day of year 1.
  LogCapture log;
  EXPECT_EQ(NetworkTime::GMT2Local("yesterday at noon"), std::nullopt);
  EXPECT_TRUE(Logged(log, "Failed to convert GMT to local date time"));
  // The form written here is the form read back.
  const DateTime local = DateTime::Now();
  // Takes off the part below a second, because the round trip through text is compared to the
  // exact tick.
  const DateTime whole = local - TimeSpan{local.ticks() % TimeSpan::kTicksPerSecond};
  EXPECT_EQ(NetworkTime::GMT2Local(NetworkTime::LocalToGMTFormat(whole)), whole);
  EXPECT_EQ(NetworkTime::GMT2Local(NetworkTime::LocalToGMTString(whole)), whole);
}

// Builds an SNTP reply: the first byte holds version and mode, bytes 40 to 43 the seconds and 44
// to 47 the fraction, highest byte first. The rest stays zero. Below 48 bytes only the first byte
// is written, as the time would not fit.
std::vector<unsigned char> NtpReply(unsigned char first, std::uint32_t seconds, std::uint32_t fraction,
                                    std::size_t size = 48) {
  std::vector<unsigned char> reply(size);
  if (size > 0) reply[0] = first;
  for (int i = 0; i < 4 && size >= 48; ++i) {
    reply[40 + i] = static_cast<unsigned char>(seconds >> (24 - 8 * i));
    reply[44 + i] = static_cast<unsigned char>(fraction >> (24 - 8 * i));
  }
  return reply;
}

// 2026-12-18 01:45:55 UTC, counted from 1900.
constexpr std::uint32_t kNtpSeconds = 4'006'547'155u;
constexpr unsigned char kServer = 0x1C;  // version 3, server mode

TEST_F(NetworkTimeTest, SntpAnswerFromTheServerAsked) {
  // The fraction counts parts of 2 to the 32nd, so 0x80000000 is half a second, the 500 ms
  // expected below.
  LoopbackTimeServer server(NtpReply(kServer, kNtpSeconds, 0x8000'0000u));
  const DateTime time = NetworkTime::GetNTPTime("127.0.0.1", server.port());
  EXPECT_EQ(time.kind(), DateTimeKind::Utc);
  EXPECT_EQ(time, DateTime(2026, 12, 18, 1, 45, 55, 500, DateTimeKind::Utc));
  EXPECT_EQ(server.queries(), 1);
}

TEST_F(NetworkTimeTest, SntpFallsBackToUniversalDeviceTimeOnAnyUnusableAnswer) {
  struct Case {
    const char* what;
    std::vector<unsigned char> reply;
    bool fromOther = false;
  };
  // Each reply breaks one condition: 0x1B is version 3 in client mode, 40 bytes end before the
  // time, zero seconds mean no time was set, and the last is a good reply from the wrong port.
  const std::vector<Case> cases = {
      {"silence", {}},
      {"client mode", NtpReply(0x1B, kNtpSeconds, 0)},
      {"short", NtpReply(kServer, kNtpSeconds, 0, 40)},
      {"no time", NtpReply(kServer, 0, 0)},
      {"another peer", NtpReply(kServer, kNtpSeconds, 0), true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    LoopbackTimeServer server(test.reply, test.fromOther);
    LogCapture log;
    const DateTime before = DateTime::UtcNow();
    const DateTime time = NetworkTime::GetNTPTime("127.0.0.1", server.port());
    EXPECT_EQ(time.kind(), DateTimeKind::Utc);
    // The device's time taken after the query lies at or past the one noted before it. The upper
    // bound also limits the wait on a silent server to less than 5 s.
    EXPECT_LE(before, time);
    EXPECT_LT(time - before, TimeSpan::FromSeconds(5));
    EXPECT_EQ(log.Count(LogLevel::Error, "Network time query failed"), 1);
  }
  EXPECT_EQ(NetworkTime::GetNTPTime("").kind(), DateTimeKind::Utc);
}

TEST_F(NetworkTimeTest, SwapEndiannessTakesTheLowFourBytes) {
  // The low four bytes are 55 66 77 88; reversed they give 88776655, and the upper four are
  // dropped.
  EXPECT_EQ(NetworkTime::SwapEndianness(0x1122'3344'5566'7788ull), 0x8877'6655u);
}

TEST_F(NetworkTimeTest, ARoutineFinishesWithoutFramesWhenTheGameLeaves) {
  // The slow reply is not complete when the routine starts, so FinishBeforeLeaving has to wait for
  // the second half with no frame run by the test.
  http.Answer("/time", {200, R"({"data":{"unix_time":"1797558355"}})", Mode::Slow});
  SetEndpoint("timeUrl", http.Url("/time"));
  std::optional<DateTime> fetched;
  Routine routine = NetworkTime::GetNetworkTime([&](DateTime time) { fetched = time; }, nullptr);
  EXPECT_TRUE(NetworkTime::FinishBeforeLeaving(routine));
  EXPECT_EQ(fetched, LongExtension::ToDateTime(1797558355));

  // A time server that keeps silent fails the record, once, after the wait.
  http.Answer("/silent", {200, "", Mode::Silence});
  SetEndpoint("timeUrl", http.Url("/silent"));
  std::vector<std::string> failures;
  // The success callback is null here, and the list shows that the failure is reported exactly
  // once.
  NetworkTime::FetchBeforeLeaving(nullptr, [&](const std::string& error) { failures.push_back(error); });
  EXPECT_EQ(failures, std::vector<std::string>{"No network time before leaving."});
}

}  // namespace
}  // namespace tarnbury::testing
