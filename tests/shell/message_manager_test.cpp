/*
 * Checks the action queues that are worked off in the fixed, normal and late update phases.
 * Actions from the fixture note their name and the frame they ran in, so one list of strings shows
 * order and timing together. The tests fill queues directly, with a delay in turns or seconds,
 * from inside a running action and from other threads, then step frames to let them drain.
 */
#include "shell/message_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/base/log.h"
#include "shell/shell_fixture.h"

namespace tarnbury {
namespace {

class MessageManagerTest : public testing::ShellTest {
 protected:
  MessageManager& manager = engine.CreateObject("MessageManager").Add<MessageManager>();
  std::vector<std::string> ran;
  MessageManager::Action Note(std::string what) {
    // The frame number is read when the action runs, not when it is queued.
    return [this, what] { ran.push_back(what + "@" + std::to_string(engine.time().frameCount)); };
  }
};

TEST_F(MessageManagerTest, EachQueueRunsOneActionPerPhaseInOrder) {
  for (const char* name : {"a", "b", "c"}) manager.AddActionToQueue(Note(name), MessageManager::updateQueue);
  manager.AddActionToQueue(Note("fixed"), MessageManager::fixedUpdateQueue);
  manager.AddActionToQueue(Note("late"), MessageManager::lateUpdateQueue);
  Frames(4);
  // Each queue gives up one action a frame: fixed, a and late share frame 1, while b and c wait
  // for frames 2 and 3.
  EXPECT_EQ(ran, (std::vector<std::string>{"fixed@1", "a@1", "late@1", "b@2", "c@3"}));
  EXPECT_EQ(manager.QueuedCount(MessageManager::updateQueue), 0);
}

TEST_F(MessageManagerTest, DelayCyclePassesThroughTheQueueOnceMoreEachTurn) {
  // Two delay cycles use up the turns of frames 1 and 2, so the action runs in frame 3.
  manager.AddActionToQueueWithDelayCycle(Note("late"), MessageManager::updateQueue, 2);
  Frames(3);
  EXPECT_EQ(ran, (std::vector<std::string>{"late@3"}));
}

TEST_F(MessageManagerTest, AnActionAddedByARunningActionWaitsForALaterTurn) {
  manager.AddActionToQueue(
      [&] {
        Note("outer")();
        manager.AddActionToQueue(Note("inner"), MessageManager::updateQueue);
      },
      MessageManager::updateQueue);
  Frames(2);
  EXPECT_EQ(ran, (std::vector<std::string>{"outer@1", "inner@2"}));
}

TEST_F(MessageManagerTest, DelayCountsRealTimeThroughAPause) {
  manager.AddActionToQueueWithDelay(Note("delayed"), MessageManager::updateQueue, 1.0f);
  // With game time stopped, a delay measured in scaled time would never end.
  engine.SetTimeScale(0);
  Frames(30);
  EXPECT_TRUE(ran.empty());
  Frames(2);
  EXPECT_EQ(ran.size(), 1u);
}

TEST_F(MessageManagerTest, RefusesNullActionsAndUnknownQueues) {
  LogCapture log;
  manager.AddActionToQueue(nullptr, 0);
  manager.AddActionToQueue(Note("lost"), 3);
  manager.AddActionToQueueWithDelay(Note("lost"), -1, 1);
  EXPECT_EQ(
      log.Count(LogLevel::Warning, "[MessageManager] The Action Is Null, Which Will Be Added To Queue0"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "[MessageManager] Action Will Added To Unknow QueueId: 3"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "Unknow QueueId: -1"), 1);
  Frames(3);
  EXPECT_TRUE(ran.empty());
}

TEST_F(MessageManagerTest, AFailingActionIsAFaultAndTheQueueGoesOn) {
  LogCapture log;
  // The throwing action still uses up frame 1, which is why the next one is noted at frame 2.
  manager.AddActionToQueue([] { throw std::runtime_error("boom"); }, MessageManager::updateQueue);
  manager.AddActionToQueue(Note("after"), MessageManager::updateQueue);
  Frames(2);
  EXPECT_EQ(engine.faults(), 1);
  EXPECT_EQ(ran, (std::vector<std::string>{"after@2"}));
}

TEST_F(MessageManagerTest, ActionsHandedOverFromOtherThreadsAllRunOnTheMainThread) {
  constexpr int kEach = 50;
  const auto main = std::this_thread::get_id();
  int onMain = 0;
  std::vector<std::thread> senders;
  for (int t = 0; t < 3; ++t) {
    senders.emplace_back([&] {
      for (int i = 0; i < kEach; ++i) {
        // The counter needs no lock, because the actions run one after another while this thread
        // steps frames. An action run elsewhere would add 0 and leave the total short.
        manager.AddActionToQueue([&] { onMain += std::this_thread::get_id() == main; }, 0);
      }
    });
  }
  for (auto& sender : senders) sender.join();
  // At one action a frame, 3 * 50 = 150 queued actions need 150 frames.
  Frames(3 * kEach);
  EXPECT_EQ(onMain, 3 * kEach);
}

}  // namespace
}  // namespace tarnbury
