// A component that writes each callback it receives into a shared journal, for checking their order.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/engine.h"

namespace tarnbury::testing {

struct Journal {
  std::vector<std::string> lines;
  void Write(std::string line) { lines.push_back(std::move(line)); }
  // Takes what has been written so far.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

class Recorder : public Component {
 public:
  Journal* journal = nullptr;
  std::string label = "r";

 protected:
  void Awake() override { Write("Awake"); }
  void OnEnable() override { Write("OnEnable"); }
  void Start() override { Write("Start"); }
  void Update() override { Write("Update"); }
  void LateUpdate() override { Write("LateUpdate"); }
  void OnDisable() override { Write("OnDisable"); }
  void OnDestroy() override { Write("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Write(paused ? "Pause" : "Resume"); }

 private:
  void Write(const char* what) {
    if (journal) journal->Write(label + "." + what);
  }
};

}  // namespace tarnbury::testing
