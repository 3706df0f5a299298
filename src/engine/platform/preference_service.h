// Joins the preference store to the frame loop: each frame's writes are committed at its end, and pausing or
// quitting syncs them (pausing also refreshes the copy).
#pragma once

#include <memory>

#include "engine/platform/preference_store.h"
#include "engine/scene/engine.h"

namespace tarnbury {

class PreferenceService : public EngineService {
 public:
  // Last, after everything else has written in the frame.
  static constexpr int kOrder = 1000;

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
  std::unique_ptr<PreferenceStore> store_;
};

}  // namespace tarnbury
