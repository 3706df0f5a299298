// A change of a saved property as the game makes it: key and value encrypted, the entry queued for the
// frame's commit, and ten listeners told.
#include <stdlib.h>

#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/core_reset.h"
#include "core/properties/persistent_property.h"
#include "core/store/zor_prefs.h"
#include "engine/platform/preference_store.h"

namespace tarnbury {
namespace {

void PersistentChangeWithTenListeners(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  {
    PreferenceStore store(pattern);
    ZorPrefs::UseStore(&store);
    auto coins = MakeProperty<IntPersistentProperty>("Coins", 0, true);
    int heard = 0;
    for (int i = 0; i < 10; ++i) coins->AddObserver([&heard](int value) { heard += value & 1; });
    int value = 0;
    for (auto _ : state) {
      coins->SetValue(++value);
      benchmark::DoNotOptimize(heard);
    }
    ZorPrefs::UseStore(nullptr);
    ResetCoreState();
  }
  std::filesystem::remove_all(pattern);
}
BENCHMARK(PersistentChangeWithTenListeners);

}  // namespace
}  // namespace tarnbury
