// Joins the preference store to the frame loop: each frame's writes are committed at its end, and pausing or
// quitting syncs them. Pausing refreshes the copy, and so do the frame that asks for it and every ten
// minutes of play, since an idle game may run for days without a pause.
#pragma once

#include <memory>

#include "engine/platform/preference_store.h"
#include "engine/scene/engine.h"

namespace tarnbury {

class PreferenceService : public EngineService {
 public:
  // Last, after everything else has written in the frame.
  static constexpr int kOrder = 1000;
  static constexpr double kBackupEverySeconds = 600;

  explicit PreferenceService(Engine& engine) : engine_(engine) {}

  // Throws FatalError as the store does.
  PreferenceStore& Open(std::filesystem::path folder);
  // Throws std::logic_error before Open.
  PreferenceStore& store();
  bool isOpen() const { return store_ != nullptr; }
  // Commits, syncs and closes, releasing the folder.
  void Close();

  void EndOfFrame() override;
  void OnPause(bool paused) override;
  void OnQuit() override;

 private:
  void Backup();

  Engine& engine_;
  std::unique_ptr<PreferenceStore> store_;
  // Play time of the last copy.
  double lastBackup_ = 0;
};

}  // namespace tarnbury
