// The cost of stepping a lot's worth of scene without drawing: 10,000 objects, 300 of them driving round
// loops with path followers, the rest standing still as scenery does.
#include <benchmark/benchmark.h>

#include "engine/motion/path_follower.h"
#include "engine/scene/engine.h"

namespace tarnbury {
namespace {

constexpr double kFrame = 1.0 / 30;
constexpr int kObjects = 10'000;
constexpr int kMovers = 300;
// Scenery stands in blocks, as a lot's props do under their area.
constexpr int kPropsPerBlock = 100;
constexpr int kLoops = 6;

// A rounded rectangle of road about `size` across, smoothed through its corners.
std::shared_ptr<const Path> Loop(int index) {
  const float size = 20.f + 4.f * static_cast<float>(index);
  const Vec3 at{static_cast<float>(index) * 30.f, 0, 0};
  return std::make_shared<Path>(std::vector<Vec3>{at + Vec3{0, 0, 0}, at + Vec3{size, 0, 0},
                                                  at + Vec3{size, 0, size}, at + Vec3{0, 0, size}},
                                PathShape::Smooth, /*closed=*/true);
}

void SteppingALot(benchmark::State& state) {
  ManualClock clock;
  Engine engine(&clock);
  std::vector<std::shared_ptr<const Path>> loops;
  for (int i = 0; i < kLoops; ++i) loops.push_back(Loop(i));

  std::vector<PathFollower*> followers;
  for (int i = 0; i < kMovers; ++i) {
    Object& car = engine.CreateObject("Car");
    auto& follower = car.Add<PathFollower>();
    followers.push_back(&follower);
    follower.speed = 6.f + static_cast<float>(i % 7);
    follower.Follow(loops[static_cast<std::size_t>(i % kLoops)], {.loop = PathLoop::Restart});
  }
  int made = kMovers;
  while (made < kObjects) {
    Object& block = engine.CreateObject("Block");
    ++made;
    for (int i = 0; i < kPropsPerBlock - 1 && made < kObjects; ++i, ++made) {
      block.AddChild("Prop").transform().SetLocalPosition({static_cast<float>(i), 0, 0});
    }
  }
  // Scenes and starts settle in the first frames; the benchmark measures the steady state.
  for (int i = 0; i < 3; ++i) engine.Step(kFrame);

  const Vec3 before = followers.front()->object().transform().position();
  for (auto _ : state) {
    clock.Advance(kFrame);
    engine.Step(kFrame);
  }
  // A figure is only worth having if the cars really drove.
  const auto moving = std::ranges::count_if(followers, [](const PathFollower* f) { return f->moving(); });
  if (moving != kMovers || followers.front()->object().transform().position() == before)
    state.SkipWithError("the cars stood still");
  state.counters["objects"] = made;
  state.counters["faults"] = engine.faults();
}
BENCHMARK(SteppingALot)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarnbury
