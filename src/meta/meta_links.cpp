/*
 * Holds the run's one set of callbacks and calls them for the managers, answering false, -1,
 * nullopt or nothing while a callback is unset.
 */
#include "meta/meta_links.h"

#include "core/core_reset.h"
#include "core/properties/observable_property.h"

namespace tarnbury {

MetaLinks& metaLinks() {
  static MetaLinks links = [] {
    // Registered once, by the first call. The reset assigns an empty value to the same object, so
    // references already handed out stay valid.
    detail::AddCoreReset([] { metaLinks() = {}; });
    return MetaLinks{};
  }();
  return links;
}

namespace meta {

bool SkillRegistryReady() {
  const auto& ready = metaLinks().skillRegistryReady;
  return ready && ready();
}

double SkillValue(std::string_view skill, int index) {
  const auto& value = metaLinks().skillValue;
  return value ? value(skill, index) : -1;
}

double SkillLevel(std::string_view skill) {
  const auto level = ObservableProperty<double>::GetGlobal(skill);
  return level ? level->Value() : -1;
}

std::optional<std::map<int, std::vector<int>>> IdByCategories() {
  const auto& categories = metaLinks().idByCategories;
  return categories ? categories() : std::nullopt;
}

void LogEvent(std::string_view name, std::string_view key, int value) {
  if (const auto& log = metaLinks().logEvent) log(name, key, value);
}

}  // namespace meta
}  // namespace tarnbury
