// What the progression managers need of the shell (the skill registry and the car catalog) and of analytics,
// as callbacks that start-up connects. A link left empty answers as its neighbour does before it exists.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnbury {

struct MetaLinks {
  // The skill registry and the game-state manager exist and are active and enabled; empty: not yet.
  std::function<bool()> skillRegistryReady;
  // The entry of a skill's value table at an index (below 0: the current level); -1 without a table.
  std::function<double(std::string_view skill, int index)> skillValue;
  // The catalog's model ids by category (1 to 6), in catalog order; nullopt while there is no catalog.
  std::function<std::optional<std::map<int, std::vector<int>>>()> idByCategories;
  // One analytics event with an integer value.
  std::function<void(std::string_view name, std::string_view key, int value)> logEvent;
};

// The links of this run, emptied by ResetCoreState.
MetaLinks& metaLinks();

namespace meta {
bool SkillRegistryReady();
double SkillValue(std::string_view skill, int index);
// The current level of a skill: the global double of its name, -1 when none is registered.
double SkillLevel(std::string_view skill);
std::optional<std::map<int, std::vector<int>>> IdByCategories();
void LogEvent(std::string_view name, std::string_view key, int value);
}  // namespace meta

}  // namespace tarnbury
