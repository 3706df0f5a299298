#include "engine/platform/life_cycle.h"

#include <gtest/gtest.h>

namespace tarnbury {
namespace {

using enum LifeEvent;

// One thing that happens to the window, at a time.
struct Happening {
  enum Kind { Start, Frame, Minimise, Restore, Close } kind;
  double time = 0;
};

// Feeds the happenings in turn and writes down what is delivered, with "|" where the clocks jump.
std::string Deliveries(const std::vector<Happening>& happenings) {
  static constexpr const char* kNames[] = {"lost", "pause", "resume", "focus", "quit"};
  std::string log;
  auto write = [&](const std::vector<LifeEvent>& events) {
    for (LifeEvent event : events)
      log += std::string(log.empty() ? "" : " ") + kNames[static_cast<int>(event)];
  };
  LifeCycle cycle;
  for (const Happening& happening : happenings) {
    switch (happening.kind) {
      case Happening::Start:
        write(cycle.Start(happening.time));
        break;
      case Happening::Minimise:
        write(cycle.Minimise());
        break;
      case Happening::Restore:
        write(cycle.Restore(happening.time));
        break;
      case Happening::Close:
        write(cycle.Close());
        break;
      case Happening::Frame: {
        const LifeCycle::Frame frame = cycle.BeginFrame(happening.time);
        write(frame.held);
        if (frame.away > 0) log += " |";
        write(frame.events);
        break;
      }
    }
  }
  return log;
}

TEST(LifeCycle, DeliversTheDesktopSequences) {
  using H = Happening;
  const std::vector<std::pair<std::vector<Happening>, std::string>> cases = {
      {{{H::Start}, {H::Frame, 0.1}}, "resume focus"},
      {{{H::Start}, {H::Minimise}, {H::Restore, 5}}, "resume focus lost pause resume focus"},
      // While minimised nothing more is sent, however often the window system repeats itself.
      {{{H::Start}, {H::Minimise}, {H::Minimise}, {H::Frame, 3}, {H::Restore, 5}, {H::Restore, 6}},
       "resume focus lost pause resume focus"},
      {{{H::Start}, {H::Frame, 0.1}, {H::Close}, {H::Close}, {H::Minimise}}, "resume focus lost pause quit"},
      // Already paused: closing only quits.
      {{{H::Start}, {H::Minimise}, {H::Close}, {H::Restore, 9}}, "resume focus lost pause quit"},
      {{{H::Close}, {H::Start}}, "quit"},
      // The machine slept between two frames.
      {{{H::Start}, {H::Frame, 1}, {H::Frame, 1 + LifeCycle::kSleepGap + 1}, {H::Frame, 70}},
       "resume focus lost pause | resume focus"},
      // A minute exactly, or a long time spent minimised, is no sleep.
      {{{H::Start}, {H::Frame, 1}, {H::Frame, 1 + LifeCycle::kSleepGap}}, "resume focus"},
      {{{H::Start}, {H::Frame, 1}, {H::Minimise}, {H::Restore, 500}, {H::Frame, 500.1}},
       "resume focus lost pause resume focus"},
  };
  for (const auto& [happenings, expected] : cases) EXPECT_EQ(Deliveries(happenings), expected);
}

TEST(LifeCycle, StepIsCappedAndLeavesOutTimePaused) {
  LifeCycle cycle;
  cycle.Start(10);
  EXPECT_NEAR(cycle.BeginFrame(10.02).step, 0.02, 1e-9);
  EXPECT_DOUBLE_EQ(cycle.BeginFrame(12).step, LifeCycle::kMaxStep);
  cycle.Minimise();
  EXPECT_EQ(cycle.BeginFrame(20).step, 0);
  cycle.Restore(40);
  EXPECT_NEAR(cycle.BeginFrame(40.05).step, 0.05, 1e-9);

  const LifeCycle::Frame slept = cycle.BeginFrame(200.05);
  EXPECT_DOUBLE_EQ(slept.away, 160);
  EXPECT_EQ(slept.step, 0);
  EXPECT_NEAR(cycle.BeginFrame(200.1).step, 0.05, 1e-9);
}

}  // namespace
}  // namespace tarnbury
