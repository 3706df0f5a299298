/*
 * Steps coroutines by polling: a suspended routine records in its promise what it waits for, and
 * StepHandle resumes it once that has come. A routine that awaits another records it as a child,
 * so a step on the outermost one travels down to the innermost one waiting.
 */
#include "engine/scene/routine.h"

namespace tarnbury {

bool Routine::Step(RoutinePass pass) { return handle_ && !handle_.done() && StepHandle(handle_, pass); }

bool Routine::StepHandle(Handle handle, RoutinePass pass) {
  using Kind = Waiting::Kind;
  Waiting& waiting = handle.promise().waiting;
  const bool endPass = pass == RoutinePass::EndOfFrame;
  bool ready = false;
  switch (waiting.kind) {
    case Kind::Child:
      // A child that finishes in this step lets its parent resume in the same step, with no frame
      // lost between them.
      ready = waiting.child.done() || !StepHandle(waiting.child, pass);
      break;
    case Kind::EndOfFrame:
      ready = endPass;
      break;
    case Kind::Nothing:
      ready = !endPass;
      break;
    case Kind::NextFrame:
      ready = !endPass && detail::RoutineFrame() > waiting.frame;
      break;
    case Kind::GameTime:
      ready =
          !endPass && detail::RoutineFrame() > waiting.frame && detail::RoutineGameTime() >= waiting.until;
      break;
    case Kind::RealTime:
      ready =
          !endPass && detail::RoutineFrame() > waiting.frame && detail::RoutineRealTime() >= waiting.until;
      break;
    case Kind::Until:
      ready = !endPass && waiting.condition();
      break;
    case Kind::While:
      ready = !endPass && !waiting.condition();
      break;
  }
  if (!ready) return true;
  // Cleared before resuming, because the resumed body may store its next wait here.
  waiting = {};
  handle.resume();
  return !handle.done();
}

bool Routine::ChildAwaiter::await_ready() {
  if (!child.handle_) return true;
  child.handle_.resume();
  return child.handle_.done();
}

void Routine::ChildAwaiter::await_resume() {
  if (auto error = child.error()) std::rethrow_exception(error);
}

}  // namespace tarnbury
