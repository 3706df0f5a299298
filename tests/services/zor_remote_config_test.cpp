/*
 * Checks how remote settings are fetched from a loopback server and laid over a set of defaults,
 * and how the shipped config table behaves. Init takes the defaults, requests the reply,
 * overwrites the keys it knows and then calls back once, whether the request succeeded, failed or
 * timed out. The number of time-outs is static and survives from one Init to the next, so the
 * fixture resets it around each test.
 */
#include "services/remote/zor_remote_config.h"

#include <gtest/gtest.h>

#include "web_fixture.h"

namespace tarnbury::testing {
namespace {

using Mode = LoopbackHttpServer::Mode;

class ZorRemoteConfigTest : public WebTest {
 protected:
  void SetUp() override {
    WebTest::SetUp();
    ZorRemoteConfig::ResetForRun();
    // Set after the base set-up, as the address comes from the loopback server.
    SetEndpoint("remoteConfigUrl", http.Url(""));
    // A reply can change just these four keys; promo_ids is left out so that a test can send it as
    // an unknown one.
    defaults = {{"rate_url", ZorVariant(std::string(), false)},
                {"rate_first", ZorVariant(0)},
                {"online", ZorVariant(false)},
                {"share_app_text", ZorVariant(std::string(), false)}};
  }
  void TearDown() override {
    ZorRemoteConfig::ResetForRun();
    WebTest::TearDown();
  }
  // Runs one whole fetch and returns how often the callback came, which should be 1 whatever the
  // reply. Run finishes before the return, so capturing the local counter by reference holds.
  int Update() {
    int updates = 0;
    EXPECT_TRUE(Run(ZorRemoteConfig::Init([&] { ++updates; }, defaults)));
    return updates;
  }
  ZorRemoteConfig::Dictionary defaults;
};

TEST(ZorRemoteConfigDefaultsTest, WithoutInitEverySettingIsItsDefault) {
  ZorRemoteConfig::ResetForRun();
  EXPECT_EQ(ZorRemoteConfig::rateUrl(), "");
  EXPECT_FALSE(ZorRemoteConfig::online());
  // Splitting an empty setting yields one empty text, not an empty list.
  EXPECT_EQ(ZorRemoteConfig::adRewardedVideoSources(), std::vector<std::string>{""});
  EXPECT_EQ(ZorRemoteConfig::updateUrl(), "");
}

TEST_F(ZorRemoteConfigTest, AReplyOverwritesOnlyTheKeysTheDefaultsHold) {
  // The number 4 is sent as text and must still read as 4. In the raw string, \\n is JSON for a
  // backslash followed by n, so turning it into a line break is the work of the settings and not
  // of the JSON parser.
  http.Answer("/remote", {200, R"({"code":0,"res":{"rate_url":"http://rate.test/x","rate_first":"4",
      "online":true,"share_app_text":"line one\\nline\\ttwo","promo_ids":"a,b"}})"});
  LogCapture log;
  EXPECT_EQ(Update(), 1);
  EXPECT_EQ(ZorRemoteConfig::rateUrl(), "http://rate.test/x");
  EXPECT_EQ(ZorRemoteConfig::rateFirst(), 4);
  EXPECT_TRUE(ZorRemoteConfig::online());
  EXPECT_EQ(ZorRemoteConfig::shareAppText(), "line one\nline\ttwo");
  EXPECT_EQ(ZorRemoteConfig::promoIds(), std::vector<std::string>{""});
  EXPECT_TRUE(Logged(log, "invalid config name: promo_ids"));
  // The query names this game, and every value in it is encoded.
  const std::string target = http.received().at(0).target;
  EXPECT_TRUE(target.starts_with("/remote?appid=")) << target;
  EXPECT_NE(target.find("&appver=1.0.0&os=Linux&lan="), std::string::npos) << target;
}

TEST_F(ZorRemoteConfigTest, RepliesThatSayNothingChangeNothingAndStillComplete) {
  // Four ways to say nothing: an error code beside a valid value, text that is not JSON, JSON that
  // is not an object, and a null value. An HTTP failure follows below.
  for (const char* reply : {R"({"code":1,"res":{"rate_url":"http://x.test"}})", "not json at all", "[1,2]",
                            R"({"code":0,"res":{"rate_url":null}})"}) {
    SCOPED_TRACE(reply);
    http.Answer("/remote", {200, reply});
    EXPECT_EQ(Update(), 1);
    EXPECT_EQ(ZorRemoteConfig::rateUrl(), "");
  }
  http.Answer("/remote", {500, "broken"});
  EXPECT_EQ(Update(), 1);
  EXPECT_EQ(engine.faults(), 0);
}

TEST_F(ZorRemoteConfigTest, TimeOutsRetryWithTheLongerWaitAndCompleteOnce) {
  http.Answer("/remote", {200, "", Mode::Silence});
  EXPECT_EQ(Update(), 1);
  // The first request and two retries all go unanswered, yet the callback comes once, after the
  // last.
  EXPECT_EQ(ZorRemoteConfig::timeoutCount(), 3);
  EXPECT_EQ(http.received().size(), 3u);
  // With three time-outs spent, the next one completes at once.
  EXPECT_EQ(Update(), 1);
  // The count still stands at 3, so this Init sends a single request, the fourth in all, and gives
  // up without a retry.
  EXPECT_EQ(http.received().size(), 4u);
}

TEST_F(ZorRemoteConfigTest, ARetryThatIsAnsweredCompletesTheFirstRequest) {
  http.Answer("/remote", {200, "", Mode::Silence});
  int updates = 0;
  // Started on the host instead of through Run, because the server's answer has to change while
  // the routine is still waiting.
  host->StartRoutine(ZorRemoteConfig::Init([&] { ++updates; }, defaults));
  ASSERT_TRUE(FramesUntil([&] { return ZorRemoteConfig::timeoutCount() == 1; }));
  http.Answer("/remote", {200, R"({"code":0,"res":{"rate_first":7}})"});
  ASSERT_TRUE(FramesUntil([&] { return updates > 0; }));
  // One more frame, in which a second completion, from the request that timed out, would show up.
  Frame();
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(ZorRemoteConfig::rateFirst(), 7);
}

TEST(ZorConfigTest, TheShippedRemoteConfigHoldsEveryDefault) {
  ZorConfig* shipped = ZorConfig::Load("Configs/RemoteConfig");
  ASSERT_NE(shipped, nullptr);
  EXPECT_EQ(shipped->Count(), 45u);
  EXPECT_FALSE((*shipped)["online"].boolValue());
  EXPECT_EQ((*shipped)["rate_url"].type, ZorVariant::Type::String);
  // A name without a table gives null, which the caller has to check for.
  EXPECT_EQ(ZorConfig::Load("Configs/Nothing"), nullptr);
}

// Three rows with two different keys count as 2, and a reads as 1, not 3. The rows are set before
// the log capture starts, so the captured warning comes from using the table, and comes once
// despite several lookups.
TEST(ZorConfigTest, TheFirstRowOfAKeyWins) {
  ZorConfig config;
  config.items = {{"a", ZorVariant(1)}, {"b", ZorVariant(2)}, {"a", ZorVariant(3)}};
  LogCapture log;
  EXPECT_EQ(config.Count(), 2u);
  EXPECT_EQ(config["a"].intValue(), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Duplicated config key: a"), 1);
  EXPECT_TRUE(config.ContainsValue(ZorVariant(2)));
  ZorVariant value;
  EXPECT_FALSE(config.TryGetValue("c", value));
  // Two ways to ask for a missing key: TryGetValue returns false, while the index operator throws.
  EXPECT_THROW(config["c"], std::out_of_range);
}

}  // namespace
}  // namespace tarnbury::testing
