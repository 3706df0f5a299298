/*
 * Keeps one shared ServiceLinks, made on first use and emptied by core reset.
 */
#include "services/service_links.h"

#include "core/core_reset.h"

namespace tarnbury {

ServiceLinks& Links() {
  static ServiceLinks links = [] {
    detail::AddCoreReset([] { Links() = ServiceLinks{}; });
    return ServiceLinks{};
  }();
  return links;
}

}  // namespace tarnbury
