/*
 * Turns the store's notices and its current save problem into toasts, one at a time. Each frame it
 * queues the kinds not yet read, adds a lasting problem when its repeat is due, and shows the
 * front of the queue once the last toast has had its time. Without a store it does nothing.
 */
#include "ui/widgets/save_notices.h"

#include <algorithm>

#include "core/store/zor_prefs.h"
#include "engine/scene/engine.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/toast.h"

namespace tarnbury {

std::string_view SaveNotices::TextKey(SaveNotice::Kind kind) {
  switch (kind) {
    case SaveNotice::Kind::Restored:
      return "SaveRestored";
    case SaveNotice::Kind::StartedAfresh:
      return "SaveStartedAfresh";
    case SaveNotice::Kind::EntryRestored:
      return "SaveEntryRestored";
    case SaveNotice::Kind::EntryReset:
      return "SaveEntryReset";
    case SaveNotice::Kind::DiskFull:
      return "SaveDiskFull";
    case SaveNotice::Kind::NoAccess:
      return "SaveNoAccess";
    case SaveNotice::Kind::WriteFailed:
      return "SaveFailed";
    case SaveNotice::Kind::Resumed:
      return "SaveResumed";
  }
  return "SaveFailed";
}

void SaveNotices::Update() {
  const PreferenceStore* store = ZorPrefs::store();
  if (!store) return;
  // Many entries read in one go are one message.
  const auto& notices = store->notices();
  for (; told_ < notices.size(); ++told_) {
    if (std::ranges::find(waiting_, notices[told_].kind) == waiting_.end())
      waiting_.push_back(notices[told_].kind);
  }
  const double now = engine().time().unscaledTime;
  // A repeat waits for an empty queue, so it does not hold up news.
  if (const auto problem = store->saveProblem();
      problem && waiting_.empty() && now - lastProblemShown_ >= kRepeatProblemSeconds) {
    waiting_.push_back(*problem);
  }
  if (waiting_.empty() || now - lastShown_ < kSecondsBetween) return;
  const SaveNotice::Kind kind = waiting_.front();
  waiting_.pop_front();
  lastShown_ = now;
  if (kind == SaveNotice::Kind::DiskFull || kind == SaveNotice::Kind::NoAccess ||
      kind == SaveNotice::Kind::WriteFailed) {
    // Any problem toast restarts the wait: after one at 100 s the repeat comes no sooner than 160
    // s.
    lastProblemShown_ = now;
  }
  Toast::Show(LocalizeUi(TextKey(kind)));
}

}  // namespace tarnbury
