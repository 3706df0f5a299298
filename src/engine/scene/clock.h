// The one injected clock: real seconds for frame steps and calendar seconds for dates, and the frame's times.
#pragma once

namespace tarnbury {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds on a steady clock with an arbitrary origin.
  virtual double RealSeconds() const = 0;
  // Seconds since 1970-01-01 UTC, with fractions.
  virtual double CalendarSeconds() const = 0;
};

// The machine's clocks.
class SystemClock final : public Clock {
 public:
  double RealSeconds() const override;
  double CalendarSeconds() const override;
};

// A clock that moves only when told to: tests and the driver run on it.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(double calendarSeconds = 1799053200) : calendar_(calendarSeconds) {}
  double RealSeconds() const override { return real_; }
  double CalendarSeconds() const override { return calendar_; }
  void Advance(double seconds) {
    real_ += seconds;
    calendar_ += seconds;
  }
  void SetCalendar(double seconds) { calendar_ = seconds; }

 private:
  double real_ = 0;
  double calendar_;
};

// Reads another clock only when told to, so that everything in between sees one moment: the desktop samples
// it at each frame and each return, and the pause after a sleep sees the clocks of the last frame.
class SampledClock final : public Clock {
 public:
  explicit SampledClock(const Clock& source) : source_(source) { Sample(); }
  void Sample() {
    real_ = source_.RealSeconds();
    calendar_ = source_.CalendarSeconds();
  }
  double RealSeconds() const override { return real_; }
  double CalendarSeconds() const override { return calendar_; }

 private:
  const Clock& source_;
  double real_ = 0;
  double calendar_ = 0;
};

// The times of the frame being run.
struct FrameTime {
  // Game time: scaled and capped steps since the engine started.
  double time = 0;
  double deltaTime = 0;
  // The same without the time scale.
  double unscaledTime = 0;
  double unscaledDeltaTime = 0;
  // The clock's real seconds at the frame's start.
  double realTime = 0;
  double fixedDeltaTime = 0.02;
  // Inside FixedUpdate, the game time of the fixed step.
  double fixedTime = 0;
  double timeScale = 1;
  long frameCount = 0;
};

}  // namespace tarnbury
