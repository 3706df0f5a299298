/*
 * Keeps the single ShellLinks, whose first use also registers the reset that empties it.
 */
#include "shell/data/shell_links.h"

#include "core/core_reset.h"

namespace tarnbury {

ShellLinks& Links() {
  static ShellLinks links = [] {
    detail::AddCoreReset([] { Links() = ShellLinks{}; });
    return ShellLinks{};
  }();
  return links;
}

}  // namespace tarnbury
