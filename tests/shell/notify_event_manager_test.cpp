/*
 * Checks event dispatch to listeners registered by event type. Events are built by RedPoint and
 * sent through Dispatcher, and listeners from Hear append their name and the event's category to a
 * shared list. Besides plain order and removal, the tests cover a list that changes while it is
 * being walked and a listener that throws.
 */
#include "shell/notify_event_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "shell/shell_fixture.h"

namespace tarnbury {
namespace {

class NotifyEventManagerTest : public testing::ShellTest {
 protected:
  NotifyEventManager& events = engine.CreateObject("NotifyEventManager").Add<NotifyEventManager>();
  std::vector<std::string> heard;
  NotifyEventManager::Listener Hear(std::string who) {
    return [this, who](const EventData& evt) { heard.push_back(who + ":" + evt.Argument("SkillCategory")); };
  }
  // The category travels as a named argument and the affordable flag as the sender, so a listener
  // must cast the sender to bool.
  EventData RedPoint(std::string category, bool affordable) {
    return EventData(NotifyEventType::RedPoint, {{"SkillCategory", std::move(category)}}, affordable);
  }
};

TEST_F(NotifyEventManagerTest, ListenersHearInOrderAndRemoveByWhatTheyWereGiven) {
  const int first = events.AddEventListener(NotifyEventType::RedPoint, Hear("a"));
  const int second = events.AddEventListener(NotifyEventType::RedPoint, Hear("b"));
  const int third = events.AddEventListener(NotifyEventType::RedPoint, Hear("c"));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  events.Dispatcher(RedPoint("Area1", true));
  // Removing the first shifts the others' places; each is still removed by its own number less one.
  events.RemoveEventListener(NotifyEventType::RedPoint, first - 1);
  // Here c's number 3 gives 2, although after a's removal c stands at place 1 in the list.
  events.RemoveEventListener(NotifyEventType::RedPoint, third - 1);
  events.Dispatcher(RedPoint("Build", false));
  EXPECT_EQ(heard, (std::vector<std::string>{"a:Area1", "b:Area1", "c:Area1", "b:Build"}));
  events.RemoveAll();
  EXPECT_EQ(events.ListenerCount(NotifyEventType::RedPoint), 0);
}

TEST_F(NotifyEventManagerTest, DispatchWithoutListenersDoesNothing) {
  events.Dispatcher(RedPoint("unlock", true));
  // Removing from a type without listeners must pass quietly.
  events.RemoveEventListener(NotifyEventType::RedPoint, 0);
  EXPECT_TRUE(heard.empty());
}

TEST_F(NotifyEventManagerTest, ListenersMayChangeTheListDuringADispatch) {
  int late = 0;
  int removable = 0;
  // Captures by reference because removable gets its value only after this listener is registered.
  // At dispatch it is 2, so number 1 is removed before its turn comes.
  events.AddEventListener(NotifyEventType::RedPoint, [&](const EventData&) {
    events.AddEventListener(NotifyEventType::RedPoint, [&](const EventData&) { ++late; });
    events.RemoveEventListener(NotifyEventType::RedPoint, removable - 1);
  });
  removable = events.AddEventListener(NotifyEventType::RedPoint, Hear("removed"));
  events.Dispatcher(RedPoint("Wharf", true));
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(late, 0);
  // The listener added during the first dispatch runs now and raises late to 1; the one added
  // during this dispatch has to wait again.
  events.Dispatcher(RedPoint("Wharf", true));
  EXPECT_EQ(late, 1);
}

TEST_F(NotifyEventManagerTest, AFailingListenerEndsTheDispatchWithAWrappedError) {
  events.AddEventListener(NotifyEventType::RedPoint,
                          [](const EventData&) { throw std::runtime_error("bad row"); });
  events.AddEventListener(NotifyEventType::RedPoint, Hear("never"));
  try {
    events.Dispatcher(RedPoint("Management", true));
    // Reached only if Dispatcher returns normally; FAIL then leaves the test.
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    // The text joins the event type's name and the inner message, and ends in a space.
    EXPECT_STREQ(error.what(), "Error dispatcher eventRedPoint:bad row ");
    try {
      // Throws the listener's own exception if the wrapper carries one, and otherwise returns,
      // which leads to the failure below.
      std::rethrow_if_nested(error);
      FAIL() << "no inner error";
    } catch (const std::runtime_error& inner) {
      EXPECT_STREQ(inner.what(), "bad row");
    }
  }
  EXPECT_TRUE(heard.empty());
}

TEST_F(NotifyEventManagerTest, TheSenderCarriesWhetherTheCategoryIsAffordable) {
  bool affordable = false;
  events.AddEventListener(NotifyEventType::RedPoint,
                          [&](const EventData& evt) { affordable = std::any_cast<bool>(evt.sender); });
  events.Dispatcher(RedPoint("Area2", true));
  EXPECT_TRUE(affordable);
}

}  // namespace
}  // namespace tarnbury
