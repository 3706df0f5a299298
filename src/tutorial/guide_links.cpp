/*
 * Holds the links in one place, registering their reset on first use.
 */
#include "tutorial/guide_links.h"

#include "core/core_reset.h"

namespace tarnbury {

GuideLinks& guideLinks() {
  static GuideLinks links = [] {
    detail::AddCoreReset([] { guideLinks() = {}; });
    return GuideLinks{};
  }();
  return links;
}

}  // namespace tarnbury
