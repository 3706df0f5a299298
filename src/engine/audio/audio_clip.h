// A sound held in memory: mono samples between -1 and 1, made in code.
#pragma once

#include <string>
#include <vector>

namespace tarnbury {

inline constexpr int kSampleRate = 44100;

struct AudioClip {
  std::string name;
  std::vector<float> samples;
  int sampleRate = kSampleRate;

  double length() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0; }
};

}  // namespace tarnbury
