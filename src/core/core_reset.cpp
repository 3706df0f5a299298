#include "core/core_reset.h"

#include <vector>

namespace tarnbury {
namespace {
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void ResetCoreState() {
  // A reset may make another store of state known for the first time; index, since the list may grow.
  for (std::size_t i = 0; i < Resets().size(); ++i) Resets()[i]();
}

namespace detail {
void AddCoreReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }
}  // namespace detail

}  // namespace tarnbury
