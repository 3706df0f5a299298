/*
 * Owns the preference store and decides at the end of a frame, on pause and on quit whether to
 * commit or also to refresh the copy.
 */
#include "engine/platform/preference_service.h"

#include <stdexcept>

namespace tarnbury {

PreferenceStore& PreferenceService::Open(std::filesystem::path folder) {
  // The old store must go first: it holds the folder's lock, and reopening the same folder would
  // fail.
  store_.reset();
  store_ = std::make_unique<PreferenceStore>(std::move(folder));
  lastBackup_ = engine_.time().unscaledTime;
  return *store_;
}

PreferenceStore& PreferenceService::store() {
  if (!store_) throw std::logic_error("The preference store is not open");
  return *store_;
}

void PreferenceService::Close() { store_.reset(); }

void PreferenceService::Backup() {
  // Set before the attempt, so that a failed copy is not tried again every frame.
  lastBackup_ = engine_.time().unscaledTime;
  store_->Backup();
}

void PreferenceService::EndOfFrame() {
  if (!store_) return;
  if (store_->backupRequested() || engine_.time().unscaledTime - lastBackup_ >= kBackupEverySeconds) {
    Backup();
  } else {
    store_->Commit();
  }
}

void PreferenceService::OnPause(bool paused) {
  if (store_ && paused) Backup();
}

void PreferenceService::OnQuit() {
  if (store_) store_->Commit(PreferenceStore::Sync::Yes);
}

}  // namespace tarnbury
