/*
 * Exercises named message channels that hold posted messages until an update, or deliver them at
 * once when the last argument asks for it. Handlers made by the fixture append to one shared list,
 * so its contents show who heard a message and in what order. Delivery is driven by hand through
 * UpdateAll, except in the last test, where a component does it as the frame runs.
 */
#include "shell/message_channel.h"

#include <gtest/gtest.h>

#include "shell/shell_fixture.h"

namespace tarnbury {
namespace {

// Has the value 7 so that a handler registered under the enum meets the message sent with the
// plain integer 7.
enum class Scenery { TheEggs001 = 7 };

class MessageChannelTest : public testing::ShellTest {
 protected:
  std::vector<std::string> heard;
  // Records "who" for empty content and "who=text" otherwise. The content must hold a std::string:
  // any_cast throws for another type, and a bare literal would be stored as a const char pointer.
  Message::Handler Hear(std::string who) {
    return [this, who](const std::any& content) {
      heard.push_back(content.has_value() ? who + "=" + std::any_cast<std::string>(content) : who);
    };
  }
};

TEST_F(MessageChannelTest, QueuedMessagesReachEveryHandlerInOrderAtTheNextUpdate) {
  Message& main = Message::Main();
  EXPECT_EQ(&main, &Message::Get("Main"));
  main.AddListener("TheEggs001_Start", Hear("first"));
  main.AddListener("TheEggs001_Start", Hear("second"));
  main.AddListener(Scenery::TheEggs001, Hear("by enum"));
  main.SendMessage("TheEggs001_Start", std::string("go"));
  main.SendMessage(7);
  main.SendMessage("nobody listens");
  EXPECT_TRUE(heard.empty());
  Message::UpdateAll();
  // Integer ids are delivered before string ids.
  EXPECT_EQ(heard, (std::vector<std::string>{"by enum", "first=go", "second=go"}));
  // The first update used up the queue, so a second one adds nothing.
  Message::UpdateAll();
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(MessageChannelTest, RightNowDeliversAtOnceAndRemovedHandlersHearNothing) {
  Message& channel = Message::Get("Yard");
  const ListenerId gone = channel.AddListener(3, Hear("gone"));
  channel.AddListener(3, Hear("stays"));
  channel.RemoveListener(3, gone);
  channel.SendMessage(3, {}, true);
  EXPECT_EQ(heard, (std::vector<std::string>{"stays"}));
}

TEST_F(MessageChannelTest, AMessagePostedDuringDeliveryWaitsForTheNextUpdate) {
  Message& main = Message::Main();
  main.AddListener("ping", [&](const std::any&) {
    heard.push_back("ping");
    main.SendMessage("pong");
  });
  main.AddListener("pong", Hear("pong"));
  main.SendMessage("ping");
  Message::UpdateAll();
  EXPECT_EQ(heard, (std::vector<std::string>{"ping"}));
  Message::UpdateAll();
  EXPECT_EQ(heard, (std::vector<std::string>{"ping", "pong"}));
}

TEST_F(MessageChannelTest, AHandlerThatClearsItsChannelStopsTheRestOfTheDelivery) {
  Message& main = Message::Main();
  // Clears the channel while it is delivering. That drops both the second handler of this message
  // and the "after" message still waiting in the queue.
  main.AddListener("clear", [&](const std::any&) {
    heard.push_back("clear");
    main.Clear();
  });
  main.AddListener("clear", Hear("same list"));
  main.AddListener("after", Hear("after"));
  main.SendMessage("clear");
  main.SendMessage("after");
  Message::UpdateAll();
  EXPECT_EQ(heard, (std::vector<std::string>{"clear"}));
  EXPECT_TRUE(main.isClear());
}

TEST_F(MessageChannelTest, BroadcastReachesEveryChannelAndOwnedHandlersEndWithTheirOwner) {
  Object& prop = engine.CreateObject("Prop");
  auto& owner = prop.Add<BrellManager>();
  Message::Get("A").AddListener("hello", Hear("a"));
  // Passing the owner ties this handler to the component, so destroying the prop must remove it
  // before the broadcast.
  Message::Get("B").AddListener("hello", Hear("b"), &owner);
  DestroyImmediate(prop);
  Message::Broadcast("hello", {}, true);
  EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
}

TEST_F(MessageChannelTest, BrellManagerDeliversOnceAFrame) {
  engine.CreateObject("BrellManager").Add<BrellManager>();
  Message::Main().AddListener(1, Hear("delivered"));
  Message::Main().SendMessage(1);
  Frames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"delivered"}));
}

}  // namespace
}  // namespace tarnbury
