#include "content/lot/lot_show.h"

#include <memory>
#include <string>
#include <utility>

#include "content/kit/palette.h"
#include "content/lot/lot_models.h"
#include "content/lot/lot_plan.h"
#include "content/models/figure_model.h"
#include "engine/motion/animation_clip.h"
#include "engine/motion/animator.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/object.h"
#include "sim/cars/car_flames.h"
#include "sim/scene/yard_scenery.h"

namespace tarnbury::lot {
namespace {

using namespace palette;

constexpr Color kBunnyPink = Color::Hex(0xF47FB0);
constexpr Color kBunnyPinkDark = Color::Hex(0xC9527F);
constexpr Color kBlonde = Color::Hex(0xF5D469);
constexpr Color kFlameCore = Color::Hex(0xFFD54A);
constexpr Color kSparkleCore = Color::Hex(0xFFF3B0);
constexpr Color kFlameTip = Color::Hex(0xFF6A2B);

// She stands taller than the lot's people, so that she reads as the booth's replacement at the opening zoom.
constexpr float kBunnyScale = 1.9f;
// Where the refusal bubble floats while no buyer is hired: over the booth's window.
constexpr Vec3 kNoHireAnchor{0, 2.6f, 2.2f};
// The exhausts of a car facing +z, at its tail; every model is 8 to 9 units long.
constexpr float kExhaustZ = -4.3f;
constexpr float kExhaustX = 1.05f;
constexpr float kExhaustY = 0.55f;

// The quay's railing, along the water's edge on both sides of the wharf, with a flag on every post.
constexpr float kRailZ = 20.4f;
constexpr float kRailTop = 0.35f;
constexpr float kPostPitch = 10;
constexpr float kRailHeight = 1.3f;
struct RailRun {
  float from, to;
};
constexpr RailRun kRailRuns[] = {{-106, -25}, {25, 133}};

Object& Piece(Object& parent, std::string name, Mesh mesh, Vec3 at = Vec3{0}) {
  Object& piece = parent.AddChild(std::move(name));
  piece.transform().SetLocalPosition(at);
  piece.Add<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), LotMaterial());
  return piece;
}

// How a system's particles leave, live and look.
struct Spray {
  float rate;
  Vec2 lifetime, speed;
  float spread;
  Vec2 size;
  Color start, end;
  Vec3 gravity;
  int most;
};

ParticleSystem& Sprayed(ParticleSystem& system, const Spray& spray) {
  system.rate = spray.rate;
  system.lifetime = spray.lifetime;
  system.speed = spray.speed;
  system.spread = spray.spread;
  system.size = spray.size;
  system.startColor = spray.start;
  system.endColor = spray.end;
  system.gravity = spray.gravity;
  system.maxParticles = spray.most;
  return system;
}

// Waving to the street with her right hand, the left on her hip, bobbing on her heels.
std::shared_ptr<const AnimatorController> BunnyAnimations() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    constexpr float kLength = 0.9f;
    auto wave = std::make_shared<AnimationClip>();
    wave->name = "Wave";
    wave->loop = true;
    wave->length = kLength;
    wave->transforms = {
        {.path = "ArmR",
         .channel = AnimationClip::Channel::Rotation,
         .keys = {{0, Vec3{-150, 0, -18}, Ease::SineInOut},
                  {kLength / 2, Vec3{-150, 0, 18}, Ease::SineInOut},
                  {kLength, Vec3{-150, 0, -18}}}},
        {.path = "ArmL", .channel = AnimationClip::Channel::Rotation, .keys = {{0, Vec3{0, 0, 28}}}},
        Swing("LegL", 1, 0, kLength),
        Swing("LegR", 1, 0, kLength),
        {.path = "Body",
         .channel = AnimationClip::Channel::Position,
         .keys = {{0, Vec3{0}, Ease::SineInOut},
                  {kLength / 2, Vec3{0, 0.1f, 0}, Ease::SineInOut},
                  {kLength, Vec3{0}}}}};
    auto made = std::make_shared<AnimatorController>();
    made->states = {{.name = "Wave", .clip = wave}};
    made->defaultState = "Wave";
    return made;
  }();
  return controller;
}

// Long ears leaning apart, white with pink insides, and a pink bow under the chin.
Mesh BunnyTrimmings() {
  MeshBuilder m;
  for (float side : {-1.f, 1.f}) {
    m.Place({side * 0.36f, 3.5f, -0.05f}, Euler(0, 0, -side * 16));
    m.SetColor(kWhite).Box({0, 0.6f, 0}, {0.46f, 1.3f, 0.2f}, 0.09f);
    m.SetColor(kBunnyPink).Box({0, 0.56f, 0.1f}, {0.24f, 0.95f, 0.05f});
  }
  m.ResetTransform();
  m.SetColor(kBunnyPinkDark);
  m.Box({-0.16f, 2.02f, 0.4f}, {0.26f, 0.2f, 0.08f}, 0.03f);
  m.Box({0.16f, 2.02f, 0.4f}, {0.26f, 0.2f, 0.08f}, 0.03f);
  return m.Build();
}

// The round pink stand she waves from, with a cream top and a gold step towards the street (-z).
Mesh BunnyStand() {
  MeshBuilder m;
  m.SetColor(kBunnyPink).Cylinder({0, 0.3f, 0}, 2.6f, 0.6f, {.segments = 14});
  m.SetColor(kCream).Cylinder({0, 0.64f, 0}, 2.3f, 0.1f, {.segments = 14});
  m.SetColor(kYellow).Box({0, 0.15f, -2.8f}, {2.4f, 0.3f, 0.9f}, 0.06f);
  return m.Build();
}

void BuildBunnyGirl(Object& girl) {
  Piece(girl, "Stand", BunnyStand());
  Object& figure = girl.AddChild("Figure");
  // She faces the street and the player, away from the booth's window.
  figure.transform().SetLocal({0, 0.7f, 0}, Euler(0, 180, 0), Vec3{kBunnyScale});
  BuildFigure(
      figure,
      {.skin = Color::Hex(0xFFDBB4), .top = kBunnyPink, .legs = Color::Hex(0x3A2E4A), .hair = kBlonde},
      LotMaterial());
  if (Object* body = figure.Find("Body")) Piece(*body, "Trimmings", BunnyTrimmings());
  figure.Add<Animator>().SetController(BunnyAnimations());
}

// Pink and gold sparkles bursting up round her, then drifting down for the rest of their two seconds.
void BuildBunnyEffect(Object& effect) {
  effect.transform().SetLocalPosition({0, 3, 0});
  auto& burst = Sprayed(effect.Add<ParticleSystem>(), {.rate = 24,
                                                       .lifetime = {0.8f, 1.4f},
                                                       .speed = {6, 11},
                                                       .spread = 70,
                                                       .size = {1.2f, 0.35f},
                                                       .start = kBunnyPinkDark,
                                                       .end = kYellow.WithAlpha(0),
                                                       .gravity = {0, -7, 0},
                                                       .most = 90});
  burst.looping = false;
  burst.duration = 1.2f;
  burst.bursts = {{0, 40}};
}

ParticleSystem& FlameSystem(Object& parent, const char* name, Vec3 at, const Spray& spray) {
  Object& holder = parent.AddChild(name);
  // Particles leave along the holder's up: turned to point out of the tail.
  holder.transform().SetLocal(at, Euler(-90, 0, 0));
  auto& system = Sprayed(holder.Add<ParticleSystem>(), spray);
  system.playOnEnable = false;
  return system;
}

// The railing, and for `opened` > 0 a pennant on every post in the accents of the areas open so far, in
// turn along the quay.
Mesh QuayRailing(int opened) {
  MeshBuilder m;
  int post = 0;
  for (const RailRun& run : kRailRuns) {
    m.SetColor(kWhite).Box({(run.from + run.to) / 2, kRailTop + kRailHeight, kRailZ},
                           {run.to - run.from, 0.16f, 0.16f});
    for (float x = run.from; x <= run.to + 0.01f; x += kPostPitch, ++post) {
      // A flag post stands a mast's height over the rail; its pennant faces the street.
      const float height = opened > 0 ? kRailHeight + 2.2f : kRailHeight;
      const float top = kRailTop + height;
      m.SetColor(kWhite).Box({x, top - height / 2, kRailZ}, {0.3f, height, 0.3f});
      if (opened <= 0) continue;
      const float front = kRailZ - 0.2f;
      m.SetColor(Area(post % opened).accent)
          .Triangle({x + 0.15f, top, front}, {x + 0.15f, top - 0.8f, front}, {x + 1.5f, top - 0.4f, front},
                    {0, 0, -1});
    }
  }
  return m.Build();
}

}  // namespace

void AddLotFence(Object& unlockProps) {
  Object& fence = unlockProps.AddChild("QuayRailing");
  // Static: merged with the quay and culled by chunk, so that a view pays only for the stretch it shows.
  for (int opened = 0; opened <= kAreaCount; ++opened)
    Piece(fence, "Look" + std::to_string(opened), QuayRailing(opened)).Get<MeshRenderer>()->isStatic = true;
  fence.Add<FenceUnlock>();
}

void AddBuyPointSparkle(Object& marker) {
  // A fountain of gold sparks over the waiting car's roof that falls back onto the ring round it.
  Object& holder = marker.AddChild("Sparkle");
  holder.transform().SetLocalPosition({0, 3.6f, 0});
  Sprayed(holder.Add<ParticleSystem>(), {.rate = 30,
                                         .lifetime = {1.0f, 1.4f},
                                         .speed = {6, 9},
                                         .spread = 45,
                                         .size = {1.5f, 0.5f},
                                         .start = kSparkleCore,
                                         .end = kYellow.WithAlpha(0),
                                         .gravity = {0, -10, 0},
                                         .most = 40});
}

void AddBoothShow(Object& booth, BuildManager& buildings) {
  Object& marker = booth.AddChild("NoHire");
  marker.transform().SetLocalPosition(kNoHireAnchor);
  buildings.noHire = marker;

  Object& girl = booth.AddChild("BunnyGirl");
  BuildBunnyGirl(girl);
  girl.SetActive(false);
  buildings.bunyGirl = girl;

  Object& effect = booth.AddChild("BunnyGirlEffect");
  BuildBunnyEffect(effect);
  effect.SetActive(false);
  buildings.bunyGirlEffect = effect;
}

Object& AddCarFlames(Object& parent) {
  // Active, as its copies must be: it has no car of its own, so it never burns.
  Object& flames = parent.AddChild("CarFir");
  flames.Add<CarFlames>();
  // Child 0: the flame from one exhaust pipe, rising a little as it cools.
  FlameSystem(flames, "Flame", {kExhaustX, kExhaustY, kExhaustZ},
              {.rate = 45,
               .lifetime = {0.15f, 0.3f},
               .speed = {6, 10},
               .spread = 12,
               .size = {1.7f, 0.5f},
               .start = kFlameCore,
               .end = kFlameTip.WithAlpha(0),
               .gravity = {0, 1.5f, 0},
               .most = 16});
  // Child 1: the backfire from the other pipe, a puff of sparks as the car sets off.
  FlameSystem(flames, "Backfire", {-kExhaustX, kExhaustY, kExhaustZ},
              {.rate = 0,
               .lifetime = {0.3f, 0.5f},
               .speed = {4, 9},
               .spread = 35,
               .size = {1.8f, 0.3f},
               .start = kYellow,
               .end = kFlameTip.WithAlpha(0),
               .gravity = {0, 1.5f, 0},
               .most = 12});
  return flames;
}

}  // namespace tarnbury::lot
