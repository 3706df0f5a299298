#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/scene/engine.h"

namespace tarnbury {
namespace {

TEST(ParticleSystem, BurstsRatesAndLifetimesFollowTheCycle) {
  Engine engine;
  Object& fountain = engine.CreateObject("Fountain");
  fountain.transform().SetPosition({1, 2, 3});
  ParticleSystem& system = fountain.Add<ParticleSystem>();
  system.rate = 0;
  system.bursts = {{0, 5}, {0.6f, 2}};
  system.lifetime = {0.5f, 0.5f};
  system.speed = {2, 2};
  system.spread = 0;
  system.gravity = {0, 0, 0};
  system.duration = 1;

  system.Simulate(0.1f);
  ASSERT_EQ(system.particleCount(), 5);
  // Straight up at its speed, from where the system stands.
  EXPECT_LT(glm::distance(system.particles()[0].position, Vec3{1, 2, 3}), 1e-5);
  system.Simulate(0.1f);
  EXPECT_LT(glm::distance(system.particles()[0].position, Vec3{1, 2.2f, 3}), 1e-5);
  system.Simulate(0.45f);  // the first five die; the burst at 0.6 goes off
  EXPECT_EQ(system.particleCount(), 2);
  system.Simulate(0.4f);  // past the cycle's end: it loops, and the burst at 0 goes off again
  EXPECT_EQ(system.particleCount(), 7);

  system.looping = false;
  system.rate = 100;
  system.Simulate(1);
  EXPECT_FALSE(system.playing());
  system.Simulate(1);
  EXPECT_EQ(system.particleCount(), 0);
  system.maxParticles = 3;
  system.Emit(10);
  EXPECT_EQ(system.particleCount(), 3);
}

}  // namespace
}  // namespace tarnbury
