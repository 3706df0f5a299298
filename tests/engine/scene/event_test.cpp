/*
 * Exercises the order of calls, removal, owner lifetime and changes made during a dispatch of
 * Event. Listeners note what they hear in a local vector or counter, and the test compares that
 * with the calls it expects. Subscriptions tied to an owner object or component end with it, while
 * a plain one is removed by its handle.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/scene/event.h"

namespace tarnbury {
namespace {

using ::testing::ElementsAre;

struct Listener : Component {
  std::vector<int>* heard = nullptr;
  void Hear(int value) { heard->push_back(value); }
};

TEST(Event, CallsInOrderKeepsDuplicatesAndRemovesByHandleOrMethod) {
  Engine engine;
  std::vector<int> heard;
  Event<int> event;
  auto& listener = engine.CreateObject("L").Add<Listener>();
  listener.heard = &heard;
  event.Subscribe(&listener, &Listener::Hear);
  const ListenerId plain = event.Subscribe([&](int v) { heard.push_back(v * 10); });
  event.Subscribe(&listener, &Listener::Hear);
  event.Invoke(1);
  event.Unsubscribe(plain);
  // One call removes one of the two equal subscriptions, so the 2 below is heard once.
  event.Unsubscribe(&listener, &Listener::Hear);
  event.Invoke(2);
  EXPECT_THAT(heard, ElementsAre(1, 10, 1, 2));
}

TEST(Event, ListenersEndWithTheirOwner) {
  Engine engine;
  std::vector<int> heard;
  Event<int> event;
  Object& owner = engine.CreateObject("Owner");
  auto& listener = owner.Add<Listener>();
  listener.heard = &heard;
  event.Subscribe(&listener, &Listener::Hear);
  event.Subscribe(&owner, [&](int v) { heard.push_back(-v); });
  DestroyImmediate(owner);
  event.Invoke(5);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(event.count(), 0);
}

TEST(Event, AnEventNeverRaisedLetsGoOfListenersWhoseOwnersHaveGone) {
  // Panels that open and close again and again subscribe to a level that never changes: what their
  // listeners hold must go with them, not wait for a raise that does not come.
  Engine engine;
  Event<int> event;
  const auto held = std::make_shared<int>(0);
  for (int i = 0; i < 1000; ++i) {
    Object& row = engine.CreateObject("Row");
    // Each listener holds a copy of the pointer, so use_count shows how many are still kept.
    event.Subscribe(&row, [held](int) {});
    DestroyImmediate(row);
  }
  // Not exactly 1: clearing may lag behind, as long as it does not grow with the 1000 rows.
  EXPECT_LT(held.use_count(), 100);
  int heard = 0;
  Object& live = engine.CreateObject("Live");
  event.Subscribe(&live, [&](int v) { heard += v; });
  event.Invoke(2);
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(event.count(), 1);
}

TEST(Event, ChangesDuringADispatchAndReentryAreSafe) {
  Event<int> event;
  std::vector<std::string> heard;
  ListenerId second = 0;
  event.Subscribe([&](int depth) {
    heard.push_back("first " + std::to_string(depth));
    if (depth == 0) {
      // The outer dispatch has not reached this listener yet, and must skip it once it is removed.
      event.Unsubscribe(second);
      event.Subscribe([&](int d) { heard.push_back("late " + std::to_string(d)); });
      event.Invoke(1);
    }
  });
  second = event.Subscribe([&](int d) { heard.push_back("second " + std::to_string(d)); });
  event.Invoke(0);
  // The nested raise already sees the listener added before it; the outer one does not.
  EXPECT_THAT(heard, ElementsAre("first 0", "first 1", "late 1"));
  heard.clear();
  // A depth other than 0 adds no listener, so late is heard once.
  event.Invoke(2);
  EXPECT_THAT(heard, ElementsAre("first 2", "late 2"));
}

TEST(Event, ACopyStartsEmpty) {
  Event<> event;
  int calls = 0;
  event.Subscribe([&] { ++calls; });
  Event<> copy = event;
  copy.Invoke();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(copy.count(), 0);
}

}  // namespace
}  // namespace tarnbury
