/*
 * Builds the customers, the salesmen and the area leader as templates, along with the controllers
 * that animate them. Each template is a root that carries the behaviour, with the visible figure
 * and its Animator on a child, so a figure can be scaled without touching the root. The templates
 * are registered while the program's globals are initialised and built when a Builder includes
 * them by path. Figures of a kind share one constant controller: customers are driven by two
 * bools, salesmen by one int. The line-up scene at the end includes the same templates and sets
 * those parameters by hand.
 */
#include "content/models/people/people_models.h"

#include <fmt/format.h>

#include "content/kit/palette.h"
#include "content/models/figure_model.h"
#include "engine/motion/animation_clip.h"
#include "engine/motion/animator.h"
#include "engine/navigation/nav_agent.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/scene/transform.h"
#include "sim/people/person.h"
#include "sim/people/person_move.h"
#include "sim/people/salesman.h"

namespace tarnbury {
namespace {

// People stand a little smaller than the street corner's strollers, so a car stays the bigger shape.
constexpr float kPersonScale = 0.8f;
// At 0.92 against 0.8 the leader stands 15 percent taller than the other salesmen.
constexpr float kLeaderScale = 0.92f;
// The stride length handed to WalkClip. The run takes 0.6 of it, so 0.6 becomes 0.36 and the legs
// go round faster.
constexpr float kStride = 0.6f;

// The position in the list is the look number used in the template's path, so reordering entries
// changes who "People/Customer3" is. The size comes from kCustomerLookCount: an entry too many
// does not compile, but one too few does, and leaves a default FigureLook at the end. The suit
// flag is left out here and stays false.
const std::array<FigureLook, kCustomerLookCount> kCustomerLooks = {{
    {.skin = Color::Hex(0xF1C9A5),
     .top = Color::Hex(0x3D7DCA),
     .legs = Color::Hex(0x3B4A6B),
     .hair = Color::Hex(0x6B3E26)},
    {.skin = Color::Hex(0xC68B59),
     .top = Color::Hex(0xE8B33A),
     .legs = Color::Hex(0x4A4A4A),
     .hair = Color::Hex(0x1E1B18)},
    {.skin = Color::Hex(0x8D5524),
     .top = Color::Hex(0x4CAF6A),
     .legs = Color::Hex(0x2F3E55),
     .hair = Color::Hex(0x14110F)},
    {.skin = Color::Hex(0xFFDBB4),
     .top = Color::Hex(0xE5533D),
     .legs = Color::Hex(0x6B5B4A),
     .hair = Color::Hex(0xD9A441)},
    {.skin = Color::Hex(0xE0AC69),
     .top = Color::Hex(0x9B59B6),
     .legs = Color::Hex(0x34495E),
     .hair = Color::Hex(0x3B2A20)},
    {.skin = Color::Hex(0xF1C9A5),
     .top = Color::Hex(0xF08FB0),
     .legs = Color::Hex(0x5D6D7E),
     .hair = Color::Hex(0xA0522D)},
    {.skin = Color::Hex(0xA86B3C),
     .top = Color::Hex(0x2EC4B6),
     .legs = Color::Hex(0x44403C),
     .hair = Color::Hex(0x2A2320)},
    {.skin = Color::Hex(0xFFE0BD),
     .top = Color::Hex(0xF39C12),
     .legs = Color::Hex(0x1F618D),
     .hair = Color::Hex(0x9E9E9E)},
}};

// Indexed by salesman look in the same way. The count leaves out the leader, who has a look and a
// template of his own.
const std::array<FigureLook, kSalesmanLookCount> kSalesmanLooks = {{
    {.skin = Color::Hex(0xC68B59),
     .top = Color::Hex(0x34495E),
     .legs = Color::Hex(0x2C3E50),
     .hair = Color::Hex(0x2D2A26),
     .suit = true},
    {.skin = Color::Hex(0xF1C9A5),
     .top = Color::Hex(0x2C3E70),
     .legs = Color::Hex(0x1F2A44),
     .hair = Color::Hex(0x7A4A2A),
     .suit = true},
    {.skin = Color::Hex(0x8D5524),
     .top = Color::Hex(0x4A4F55),
     .legs = Color::Hex(0x33373B),
     .hair = Color::Hex(0x121010),
     .suit = true},
}};

// The leader wears a burgundy suit; the ninja is all in black.
const FigureLook kLeaderLook{.skin = Color::Hex(0xE0AC69),
                             .top = Color::Hex(0x7B1E3A),
                             .legs = Color::Hex(0x3A1020),
                             .hair = Color::Hex(0x1E1B18),
                             .suit = true};
// One look for all: BuildSalesman gives this second body to each salesman and to the leader alike.
const FigureLook kNinjaLook{.skin = Color::Hex(0x23262B),
                            .top = Color::Hex(0x23262B),
                            .legs = Color::Hex(0x1A1C20),
                            .hair = Color::Hex(0x16181B)};

// Talking: one arm or both gesture, at a pace of the talk's own.
std::shared_ptr<AnimationClip> TalkClip(int variant) {
  // The variant runs from 1 to 3 and sets both the pace and the arms. Variant 1 lasts 1.15 s with
  // the right arm lifting 55 degrees and the left only 6; variant 2 lasts 1.4 s with 30 and 40;
  // variant 3 lasts 1.65 s with 55 and 40.
  auto clip = std::make_shared<AnimationClip>();
  clip->name = fmt::format("Talk{}", variant);
  clip->loop = true;
  const float length = 0.9f + 0.25f * static_cast<float>(variant);
  clip->length = length;
  const float right = variant == 2 ? 30.f : 55.f;
  const float left = variant == 1 ? 6.f : 40.f;
  // The arm goes from three tenths of its lift to the full lift at half time and back. For a lift
  // of 55 the keys are -16.5, -55 and -16.5 degrees. The first and last keys must stay equal, or
  // the arm would jump each time the clip loops.
  auto gesture = [length](std::string path, float lift) {
    return AnimationClip::TransformTrack{.path = std::move(path),
                                         .channel = AnimationClip::Channel::Rotation,
                                         .keys = {{0, Vec3{-lift * 0.3f, 0, 0}, Ease::SineInOut},
                                                  {length / 2, Vec3{-lift, 0, 0}, Ease::SineInOut},
                                                  {length, Vec3{-lift * 0.3f, 0, 0}}}};
  };
  // The legs swing by zero and the body keeps to its origin, so the talk itself states their
  // resting pose instead of leaving it to the clip that played before.
  clip->transforms = {gesture("ArmR", right),
                      gesture("ArmL", left),
                      Swing("LegL", 1, 0, length),
                      Swing("LegR", 1, 0, length),
                      {.path = "Body",
                       .channel = AnimationClip::Channel::Position,
                       .keys = {{0, Vec3{0}}, {length, Vec3{0}}}}};
  return clip;
}

// The model passed here must be the object that BuildFigure filled: the clips name joints by paths
// such as "ArmL", which lie directly under it and not under the template's root.
void Animate(Object& model, const std::shared_ptr<const AnimatorController>& controller) {
  auto& animator = model.Add<Animator>();
  // The limbs' places matter only to the picture, so they are posed when a frame is drawn.
  animator.SetController(controller);
}

// The look indexes kCustomerLooks unchecked, so it must lie in 0..7. The scale goes on the model
// alone, which leaves the root, where the agent and the person components sit, at its own size.
Object& BuildCustomer(Builder& b, int look) {
  Object& root = b.Root(fmt::format("Customer{}", look));
  root.SetTag(Person::kTag);
  Object& model = root.AddChild("Model");
  BuildFigure(model, kCustomerLooks[static_cast<std::size_t>(look)], Material::Lit());
  model.transform().SetLocalScale(Vec3{kPersonScale});
  Animate(model, CustomerAnimations());
  auto& agent = root.Add<NavAgent>();
  agent.speed = 2.6f;
  agent.angularSpeed = 540;
  root.Add<PersonMove>();
  root.Add<PersonPatrol>();
  root.Add<PersonAnimation>();
  root.Add<Person>();
  return root;
}

// Puts two complete bodies under one root, the suited one and the ninja, each with its own
// Animator on the shared controller. They get the same scale, so that a switch between them does
// not change the salesman's height. The child names matter: the line-up finds "SalesmanModel" by
// name.
Object& BuildSalesman(Builder& b, const std::string& name, const FigureLook& look, float scale) {
  Object& root = b.Root(name);
  root.SetTag("Salesman");
  Object& model = root.AddChild("SalesmanModel");
  BuildFigure(model, look, Material::Lit());
  model.transform().SetLocalScale(Vec3{scale});
  Animate(model, SalesmanAnimations());
  Object& ninja = root.AddChild("NinjaModel");
  BuildFigure(ninja, kNinjaLook, Material::Lit());
  // A red headband over the black hood.
  MeshBuilder band;
  // Given in the figure's unscaled measure. The band is a child of the ninja model and shrinks
  // with it: at scale 0.8 its height of 3.0 becomes 2.4, still level with the head.
  band.SetColor(palette::kRed).Box({0, 3.0f, 0}, {1.5f, 0.14f, 1.5f});
  Object& bandPart = ninja.AddChild("Band");
  bandPart.Add<MeshRenderer>(std::make_shared<Mesh>(band.Build()), Material::Lit());
  ninja.transform().SetLocalScale(Vec3{scale});
  Animate(ninja, SalesmanAnimations());
  // The salesman starts in his suit; the ninja body stays hidden until it is switched on, or both
  // figures would stand in the same spot.
  ninja.SetActive(false);
  root.AddChild("MiddlePos");
  root.Add<Salesman>();
  return root;
}

// The value is of no interest; initialising it is what runs the registrations. Each lambda
// captures the look by value, since the loop variable is gone once the loop ends, while the look
// tables it reads last as long as the program.
[[maybe_unused]] const bool kRegistered = [] {
  for (int look = 0; look < kCustomerLookCount; ++look)
    RegisterTemplate(CustomerTemplate(look),
                     [look](Builder& b) -> Object& { return BuildCustomer(b, look); });
  for (int look = 0; look < kSalesmanLookCount; ++look)
    RegisterTemplate(SalesmanTemplate(look), [look](Builder& b) -> Object& {
      return BuildSalesman(b, fmt::format("Salesman{}", look), kSalesmanLooks[static_cast<std::size_t>(look)],
                           kPersonScale);
    });
  // The leader is an ordinary salesman build with another look and scale, so whatever is added to
  // BuildSalesman reaches him too.
  RegisterTemplate(kLeaderTemplate, [](Builder& b) -> Object& {
    return BuildSalesman(b, "Leader", kLeaderLook, kLeaderScale);
  });
  return true;
}();

}  // namespace

// Registration, the line-up and AddPeople all get their paths from here, so a change to the format
// keeps them in step.
std::string CustomerTemplate(int look) { return fmt::format("People/Customer{}", look); }
std::string SalesmanTemplate(int look) { return fmt::format("People/Salesman{}", look); }

// Made on the first call and then shared; the static's initialisation runs once even if several
// threads arrive together.
std::shared_ptr<const AnimatorController> CustomerAnimations() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto made = std::make_shared<AnimatorController>();
    made->parameters = {{.name = "Idle", .type = AnimatorParameter::Bool},
                        {.name = "Walk", .type = AnimatorParameter::Bool}};
    made->states = {{.name = "Idle", .clip = IdleClip()},
                    {.name = "Walk", .clip = WalkClip("Walk", kStride, 32)}};
    // Each direction waits for its own bool. Clearing "Walk" does not stop a walking figure; it
    // returns to idle when "Idle" becomes true, so whoever drives it should keep the two opposite.
    made->transitions = {
        {.from = "Idle", .to = "Walk", .conditions = {{.parameter = "Walk"}}, .duration = 0.15f},
        {.from = "Walk", .to = "Idle", .conditions = {{.parameter = "Idle"}}, .duration = 0.2f}};
    made->defaultState = "Idle";
    return made;
  }();
  return controller;
}

std::shared_ptr<const AnimatorController> SalesmanAnimations() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    using Test = AnimatorController::Test;
    auto made = std::make_shared<AnimatorController>();
    // The default must be an idle value. Zero means run, so a salesman whose state nobody had set
    // yet would run on the spot.
    made->parameters = {{.name = "State", .type = AnimatorParameter::Int, .defaultValue = -2}};
    made->states = {{.name = "Idle", .clip = IdleClip()},
                    {.name = "Walk", .clip = WalkClip("Walk", kStride, 32)},
                    {.name = "Run", .clip = WalkClip("Run", kStride * 0.6f, 48)},
                    {.name = "Talk1", .clip = TalkClip(1)},
                    {.name = "Talk2", .clip = TalkClip(2)},
                    {.name = "Talk3", .clip = TalkClip(3)}};
    // Wraps one equality test on "State" as a condition list. The whole numbers used here are
    // exact as floats, so the comparison with an int is reliable.
    auto when = [](float value) {
      return std::vector<AnimatorController::Condition>{
          {.parameter = "State", .test = Test::Equals, .threshold = value}};
    };
    // The first five name no state to come from, so they apply whatever is playing: State 2 leads
    // to Talk2 from idle, walk or another talk. The two back to idle test for less than -1.5,
    // which lets both -2 and -3 through and keeps -1, the walk, out.
    made->transitions = {
        {.to = "Walk", .conditions = when(-1), .duration = 0.15f},
        {.to = "Run", .conditions = when(0), .duration = 0.1f},
        {.to = "Talk1", .conditions = when(1), .duration = 0.15f},
        {.to = "Talk2", .conditions = when(2), .duration = 0.15f},
        {.to = "Talk3", .conditions = when(3), .duration = 0.15f},
        // Idle after a walk or run only: a talk, set for one frame, plays on until the next walk.
        {.from = "Walk",
         .to = "Idle",
         .conditions = {{.parameter = "State", .test = Test::Less, .threshold = -1.5f}},
         .duration = 0.2f},
        {.from = "Run",
         .to = "Idle",
         .conditions = {{.parameter = "State", .test = Test::Less, .threshold = -1.5f}},
         .duration = 0.2f}};
    made->defaultState = "Idle";
    return made;
  }();
  return controller;
}

}  // namespace tarnbury

// A line-up of every look on a strip of pavement, for judging the people by eye.
namespace tarnbury {
namespace {

void BuildPeopleLineup(Scene& scene, Builder& b) {
  Object& world = scene.CreateObject("World");
  MeshBuilder ground;
  // Centred at -0.1 and 0.2 thick, so its top lies at y = 0, where the figures' feet are.
  ground.SetColor(Color::Hex(0xC9CDD2)).Box({0, -0.1f, 0}, {40, 0.2f, 16});
  world.AddChild("Ground").Add<MeshRenderer>(std::make_shared<Mesh>(ground.Build()), Material::Lit());
  for (int look = 0; look < kCustomerLookCount; ++look) {
    Object& person = b.Include(CustomerTemplate(look), world);
    // Eight customers 4 apart run from x = -14 to 14. The half turn makes them face -z, as figures
    // are built facing +z.
    person.transform().SetLocal({-14 + 4.0f * static_cast<float>(look), 0, 3}, Euler(0, 180, 0));
    // Every other one walks on the spot.
    if (look % 2 == 1)
      if (auto* animator = person.GetInChildren<Animator>(true)) animator->SetBool("Walk", true);
  }
  // Runs one step past the last look on purpose: look 3 stands for the leader. The row lies at x =
  // -10, -5.5, -1 and 3.5.
  for (int look = 0; look <= kSalesmanLookCount; ++look) {
    const bool leader = look == kSalesmanLookCount;
    Object& salesman = b.Include(leader ? std::string(kLeaderTemplate) : SalesmanTemplate(look), world);
    salesman.transform().SetLocal({-10 + 4.5f * static_cast<float>(look), 0, -3}, Euler(0, 180, 0));
    // The animator is taken from the suited body by name, because the hidden ninja body has one as
    // well. With look - 1 as the state, the three salesmen walk, run and play Talk1, and the
    // leader plays Talk2.
    if (auto* animator = salesman.Find("SalesmanModel")->Get<Animator>())
      animator->SetInteger("State", look - 1);
  }
  // The first salesman's template once more, switched to its other body, so that both can be
  // compared in one picture.
  Object& ninja = b.Include(SalesmanTemplate(0), world);
  ninja.transform().SetLocal({10, 0, -3}, Euler(0, 180, 0));
  ninja.Get<Salesman>()->IsNinja = true;
  ninja.Get<Salesman>()->SwitchToNinja();

  Object& rig = scene.CreateObject("CameraRig");
  AddLotCamera(rig, 19);
}

}  // namespace
}  // namespace tarnbury

// Stands outside the namespace, hence the qualified name. The function is in an unnamed namespace,
// so it can be named this way only within this source file.
TARNBURY_SCENE("PeopleLineup", tarnbury::BuildPeopleLineup);
