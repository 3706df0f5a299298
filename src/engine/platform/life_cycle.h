// When the game is told that it pauses, resumes, loses or gains focus, or quits: the window's life on a
// desktop reduced to a small state machine that knows nothing of the window system.
#pragma once

#include <vector>

namespace tarnbury {

enum class LifeEvent { FocusLost, Pause, Resume, FocusGained, Quit };

// Times are seconds on one steady clock. Each call returns the events to deliver, in order.
class LifeCycle {
 public:
  // A longer wait between two frames means the machine slept: it is taken as a minimise and a restore.
  static constexpr double kSleepGap = 60;
  // The longest step a frame reports, so that one slow frame does not throw the game forward.
  static constexpr double kMaxStep = 0.25;

  struct Frame {
    // Delivered with the clocks still at the last frame.
    std::vector<LifeEvent> held;
    // How far the real and calendar clocks move on after `held`: the time the machine slept.
    double away = 0;
    // Delivered after the clocks moved on, before the frame.
    std::vector<LifeEvent> events;
    // The frame's real delta, capped, leaving out time spent paused.
    double step = 0;
  };

  // The end of start-up.
  std::vector<LifeEvent> Start(double now);
  std::vector<LifeEvent> Minimise();
  std::vector<LifeEvent> Restore(double now);
  // The close button, SIGINT or SIGTERM.
  std::vector<LifeEvent> Close();
  // Before each frame; frames are not run while minimised.
  Frame BeginFrame(double now);

  bool minimised() const { return state_ == State::Minimised; }
  bool quit() const { return state_ == State::Quit; }

 private:
  enum class State { Starting, Running, Minimised, Quit };

  State state_ = State::Starting;
  // The time from which the next frame's step counts: the last frame, or the last resume if later.
  double since_ = 0;
};

}  // namespace tarnbury
