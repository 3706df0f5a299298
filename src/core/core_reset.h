// One reset of everything the core keeps for the whole run (property registries, manager instances, cached
// ciphers and the application key), so that a test can start the game afresh in one process.
#pragma once

#include <functional>

namespace tarnbury {

// Empties every registry, forgets every manager and singleton instance and drops the cached ciphers. The
// properties and objects themselves are untouched.
void ResetCoreState();

namespace detail {
// Keeps `reset` to be run by ResetCoreState; each store of run-long state adds one on its first use.
void AddCoreReset(std::function<void()> reset);
}  // namespace detail

}  // namespace tarnbury
