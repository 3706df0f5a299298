/*
 * Builds a blocky person from boxes and balls, and supplies the idle and walk animations that move
 * it. BuildFigure hangs a body, two arms and two legs under the root as named children, and the
 * clips find them by those same names, so a child renamed in one place must be renamed in the
 * other. Each part carries a bevelled mesh and a plain one for the far view. BuildFigure attaches
 * no animator itself; the controller from FigureAnimations is shared by its users and switches on
 * the boolean "Walking".
 */
#include "content/models/figure_model.h"

#include "content/kit/palette.h"
#include "engine/motion/animation_clip.h"
#include "engine/motion/animator.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/projection.h"
#include "engine/scene/object.h"

namespace tarnbury {
namespace {

// The sole lies 1.06 below the hip joint, so this height puts the feet on y = 0 to within a
// hundredth. Change it together with the leg's boxes.
constexpr float kHipHeight = 1.05f;
constexpr float kShoulderHeight = 2.0f;
constexpr float kHeadRadius = 0.78f;
// One stride, there and back, in seconds, and how far the limbs swing either way.
constexpr float kStride = 0.6f;
constexpr float kSwing = 32;

// Below this many pixels to a world unit a bevel on a limb is under a pixel wide, and the figure draws its
// parts as plain boxes: a crowd costs half the triangles.
constexpr float kFarPixels = 16;

// `build` makes the part's mesh, with bevels or (for the far stand-in) without.
template <class Build>
void Part(Object& parent, const char* name, Vec3 at, Build build,
          const std::shared_ptr<const Material>& material) {
  // `build` runs twice, with 1 for full bevels and 0 for none, so it must give the same part both
  // times and use its argument only to scale bevels.
  Object& part = parent.AddChild(name);
  part.transform().SetLocalPosition(at);
  auto& renderer = part.Add<MeshRenderer>(std::make_shared<Mesh>(build(1.f)), material);
  renderer.farMesh = std::make_shared<Mesh>(WithoutUndersides(build(0.f), kLotCameraUnseenNormalY));
  renderer.farPixels = kFarPixels;
}

}  // namespace

// The colours go into the meshes, so figures of different looks can share one material.
void BuildFigure(Object& root, const FigureLook& look, const std::shared_ptr<const Material>& material) {
  auto body = [&](float bevel) {
    MeshBuilder b;
    b.SetColor(look.top).Box({0, 1.55f, 0}, {1.1f, 1.05f, 0.7f}, 0.12f * bevel);
    // The shirt front stands 0.01 proud of the torso's face at z = 0.35 and the tie a little
    // further out, so neither is hidden or shares a plane with what lies behind.
    if (look.suit) {
      b.SetColor(kWhite).Box({0, 1.75f, 0.33f}, {0.36f, 0.6f, 0.06f});
      b.SetColor(palette::kRed).Box({0, 1.7f, 0.37f}, {0.14f, 0.5f, 0.05f});
    }
    b.SetColor(look.skin).Ball({0, kShoulderHeight + 0.75f, 0}, kHeadRadius, 4, 8);
    // The hair is a smaller ball, set higher and further back than the head: it rises about 0.17
    // above the crown but reaches only z = 0.64 against the head's 0.78, which leaves the face
    // clear.
    b.SetColor(look.hair).Ball({0, kShoulderHeight + 0.98f, -0.08f}, kHeadRadius * 0.92f, 3, 8);
    b.SetColor(palette::kInk);
    for (float x : {-0.27f, 0.27f})
      b.Box({x, kShoulderHeight + 0.8f, kHeadRadius - 0.06f}, {0.14f, 0.2f, 0.1f});
    return b.Build();
  };
  // The body rests at the origin because the clips key its position from zero. The limbs are its
  // siblings, not its children, so the bob of the walk leaves them where they are.
  Part(root, "Body", {0, 0, 0}, body, material);

  // Limbs hang from their joints, so that turning a joint about x swings the limb.
  for (auto [name, x] : {std::pair{"ArmL", -0.72f}, std::pair{"ArmR", 0.72f}}) {
    Object& joint = root.AddChild(name);
    joint.transform().SetLocalPosition({x, kShoulderHeight - 0.1f, 0});
    // The sleeve's top is at the joint and its centre 0.4 below, so the arm turns about the
    // shoulder and not about its own middle. The hand overlaps the sleeve by 0.01 to close the
    // seam.
    auto arm = [&](float bevel) {
      MeshBuilder b;
      b.SetColor(look.top).Box({0, -0.4f, 0}, {0.32f, 0.8f, 0.36f}, 0.08f * bevel);
      b.SetColor(look.skin).Box({0, -0.92f, 0}, {0.3f, 0.26f, 0.3f}, 0.06f * bevel);
      return b.Build();
    };
    Part(joint, "Arm", {0, 0, 0}, arm, material);
  }
  for (auto [name, x] : {std::pair{"LegL", -0.28f}, std::pair{"LegR", 0.28f}}) {
    Object& joint = root.AddChild(name);
    joint.transform().SetLocalPosition({x, kHipHeight, 0});
    auto leg = [&](float bevel) {
      MeshBuilder b;
      b.SetColor(look.legs).Box({0, -0.48f, 0}, {0.42f, 0.95f, 0.44f}, 0.08f * bevel);
      b.SetColor(palette::kInk).Box({0, -0.98f, 0.08f}, {0.44f, 0.16f, 0.62f}, 0.05f * bevel);
      return b.Build();
    };
    Part(joint, "Leg", {0, 0, 0}, leg, material);
  }
}

// Goes from one extreme to the other at half time and back. First and last keys are equal, so the
// loop has no jump: a sign of 1, an amount of 32 and a length of 0.6 give 32, then -32 at 0.3,
// then 32 again. An amount of 0 holds the joint straight.
AnimationClip::TransformTrack Swing(std::string path, float sign, float amount, float length) {
  return {.path = std::move(path),
          .channel = AnimationClip::Channel::Rotation,
          .keys = {{0, Vec3{sign * amount, 0, 0}, Ease::SineInOut},
                   {length / 2, Vec3{-sign * amount, 0, 0}, Ease::SineInOut},
                   {length, Vec3{sign * amount, 0, 0}}}};
}

std::shared_ptr<AnimationClip> WalkClip(const char* name, float stride, float swing) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->loop = true;
  clip->length = stride;
  // Each arm has the sign of the opposite leg, so left arm and right leg swing together as in a
  // natural walk.
  clip->transforms = {Swing("ArmL", 1, swing, stride),
                      Swing("ArmR", -1, swing, stride),
                      Swing("LegL", -1, swing, stride),
                      Swing("LegR", 1, swing, stride),
                      // A little bob on each step.
                      {.path = "Body",
                       .channel = AnimationClip::Channel::Position,
                       .keys = {{0, Vec3{0}, Ease::SineOut},
                                {stride / 4, Vec3{0, 0.12f, 0}, Ease::SineIn},
                                {stride / 2, Vec3{0}, Ease::SineOut},
                                {stride * 3 / 4, Vec3{0, 0.12f, 0}, Ease::SineIn},
                                {stride, Vec3{0}}}}};
  return clip;
}

std::shared_ptr<AnimationClip> IdleClip() {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Idle";
  clip->loop = true;
  clip->length = 2;
  // Keys the same five paths as the walk, even those that stay still, so that each part the walk
  // moves has a resting pose to blend back to.
  clip->transforms = {
      Swing("ArmL", 1, 4, 2),
      Swing("ArmR", -1, 4, 2),
      Swing("LegL", 1, 0, 2),
      Swing("LegR", 1, 0, 2),
      {.path = "Body", .channel = AnimationClip::Channel::Position, .keys = {{0, Vec3{0}}, {2, Vec3{0}}}}};
  return clip;
}

// The controller is made on the first call and the same one is returned afterwards, so a crowd
// shares one set of clips.
std::shared_ptr<const AnimatorController> FigureAnimations() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    const auto walk = WalkClip("Walk", kStride, kSwing);
    const auto idle = IdleClip();

    auto made = std::make_shared<AnimatorController>();
    made->parameters = {{.name = "Walking", .type = AnimatorParameter::Bool}};
    made->states = {{.name = "Idle", .clip = idle}, {.name = "Walk", .clip = walk}};
    // The names in `from`, `to` and `defaultState` must match the states above exactly. The two
    // conditions are opposites, so the figure walks just as long as "Walking" is set, with a short
    // blend each way.
    made->transitions = {
        {.from = "Idle", .to = "Walk", .conditions = {{.parameter = "Walking"}}, .duration = 0.15f},
        {.from = "Walk",
         .to = "Idle",
         .conditions = {{.parameter = "Walking", .test = AnimatorController::Test::IfNot}},
         .duration = 0.2f}};
    made->defaultState = "Idle";
    return made;
  }();
  return controller;
}

}  // namespace tarnbury
