/*
 * Checks the request helpers against a loopback server that can answer, cut a reply short, send
 * garbage or stay silent. Each call gives a routine, which Run carries through to its end before
 * the callbacks' results are compared. An outcome reaches one callback: the body, an error text
 * or, for the timed form, the time-out. The log is checked too, since plain and timed requests
 * word their errors differently.
 */
#include "services/web/zor_rest_api.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "web_fixture.h"

namespace tarnbury::testing {
namespace {

using Mode = LoopbackHttpServer::Mode;

using ZorRestApiTest = WebTest;

TEST_F(ZorRestApiTest, GetDeliversTheBodyAndLogsTheExchange) {
  http.Answer("/hello", {200, "hi there"});
  LogCapture log;
  std::string body, error;
  ASSERT_TRUE(Run(ZorRestApi::Get(
      http.Url("/hello"), [&](const std::string& text) { body = text; },
      [&](const std::string& text) { error = text; })));
  EXPECT_EQ(body, "hi there");
  EXPECT_EQ(error, "");
  EXPECT_TRUE(Logged(log, "Requesting url: " + http.Url("/hello")));
  EXPECT_TRUE(Logged(log, "Request success: hi there"));
}

// Three addresses reach the server and fail there; the last two are turned down before anything is
// sent. All of them have to arrive at the error callback in the same way.
TEST_F(ZorRestApiTest, FailuresReachOnErrorWithTheAddressInTheWarning) {
  http.Answer("/missing", {404, "gone"});
  http.Answer("/cut", {200, "half of a reply", Mode::Cut});
  http.Answer("/garbage", {200, "", Mode::Garbage});
  struct Case {
    std::string url;
    std::string error;  // the start of the error text, or empty for any
  };
  const std::vector<Case> cases = {
      {http.Url("/missing"), "HTTP/1.1 404 Not Found"},
      {http.Url("/cut"), ""},
      {http.Url("/garbage"), ""},
      {"", "No address is set"},
      {"file:///etc/hostname", "Only http and https addresses are requested"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.url);
    LogCapture log;
    bool succeeded = false;
    std::string error;
    ASSERT_TRUE(Run(ZorRestApi::Get(
        test.url, [&](const std::string&) { succeeded = true; },
        [&](const std::string& text) { error = text; })));
    EXPECT_FALSE(succeeded);
    // Needed because any text starts with an empty prefix: without it, the cases that leave the
    // error open would pass with no error at all.
    ASSERT_FALSE(error.empty());
    EXPECT_TRUE(error.starts_with(test.error)) << error;
    EXPECT_TRUE(Logged(log, fmt::format("Request error: {} of url: {}", error, test.url)));
  }
  // Neither the empty nor the file address went out.
  EXPECT_EQ(http.received().size(), 3u);
}

// Success and error share one counter, so 0 rules out both after the time-out.
TEST_F(ZorRestApiTest, TimedGetOfASilentServerTimesOutOnceAndAborts) {
  http.Answer("/silent", {200, "never", Mode::Silence});
  LogCapture log;
  int timeouts = 0, answers = 0;
  ASSERT_TRUE(Run(ZorRestApi::Get(
      http.Url("/silent"), 2.5f, [&](const std::string&) { ++answers; },
      [&](const std::string&) { ++answers; }, [&] { ++timeouts; })));
  EXPECT_EQ(timeouts, 1);
  EXPECT_EQ(answers, 0);
  EXPECT_TRUE(Logged(log, "Reqest timeout: 2.5 seconds of url: " + http.Url("/silent")));
  // No request may stay active: the silent one has to be dropped when the wait of 2.5 seconds
  // ends.
  EXPECT_EQ(engine.Service<WebService>().active(), 0);
}

TEST_F(ZorRestApiTest, TimedGetReportsAnErrorWithoutTheAddress) {
  http.Answer("/missing", {404, "gone"});
  LogCapture log;
  std::string error;
  bool timedOut = false;
  // The success callback may be null. The wait of 3 seconds is not used up, since the 404 arrives
  // as an error first.
  ASSERT_TRUE(Run(ZorRestApi::Get(
      http.Url("/missing"), 3, nullptr, [&](const std::string& text) { error = text; },
      [&] { timedOut = true; })));
  EXPECT_FALSE(timedOut);
  EXPECT_TRUE(Logged(log, "Request error: HTTP/1.1 404 Not Found"));
  // The timed form leaves the address out of its warning, unlike the plain one above.
  EXPECT_FALSE(Logged(log, "of url:"));
}

TEST_F(ZorRestApiTest, PostsSendFormsAndBodies) {
  http.Answer("/post", {200, "ok"});
  const std::string url = http.Url("/post");
  // Without a form, the address itself is posted as the single field "url". Null callbacks are
  // accepted in all three forms.
  ASSERT_TRUE(Run(ZorRestApi::Post(url, nullptr, nullptr)));
  ASSERT_TRUE(Run(ZorRestApi::Post(url, ZorRestApi::TextMap{{"a", "1 2"}, {"b", "x&y"}}, nullptr, nullptr)));
  ASSERT_TRUE(Run(ZorRestApi::Post(url, std::string("raw bytes"), {{"X-Kind", "test"}}, nullptr, nullptr)));
  const auto received = http.received();
  ASSERT_EQ(received.size(), 3u);
  for (const auto& request : received) EXPECT_EQ(request.method, "POST");
  // Cuts five characters after the last colon, which relies on a five-digit port such as 49152.
  // Colons and slashes are encoded in the form body.
  EXPECT_EQ(received[0].body,
            "url=http%3A%2F%2F127.0.0.1%3A" + url.substr(url.rfind(':') + 1, 5) + "%2Fpost");
  // A space becomes %20 and not a plus, and the & inside a value becomes %26 so that it does not
  // split the field.
  EXPECT_EQ(received[1].body, "a=1%202&b=x%26y");
  // A raw body is sent as it is, without form encoding, and carries the extra header along.
  EXPECT_EQ(received[2].body, "raw bytes");
  EXPECT_NE(received[2].headers.find("X-Kind: test"), std::string::npos);
}

}  // namespace
}  // namespace tarnbury::testing
