/*
 * Exercises layers, ray casts, overlap queries and trigger contacts through the Physics service of
 * a small engine. Make places an object with a collider, Listen attaches a ContactLog that writes
 * into the fixture's shared lines, and Take hands those lines over and empties them, so each check
 * sees only what happened since the last. Queries answer at once from the current state of the
 * objects, while contacts from movement are found during engine.Step. Contacts ended by
 * deactivation or immediate destruction are reported without waiting for a step.
 */
#include "engine/physics/physics.h"

#include "engine/base/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tarnbury {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

constexpr double kFrame = 1.0 / 30;
constexpr int kCarLayer = 8;
constexpr int kPersonLayer = 9;

// Writes "<own object> enter <other object>" and so on for each contact it hears of.
struct ContactLog : Component, TriggerListener {
  // Points at the fixture's list and does not own it. Listen sets it right after adding the
  // component, before a contact can write through it.
  std::vector<std::string>* lines = nullptr;
  // Off by default, so a lasting contact does not add a line in every step to tests that only care
  // about enter and exit.
  bool stays = false;

  void OnTriggerEnter(Collider& other) override { Write("enter", other); }
  void OnTriggerStay(Collider& other) override {
    if (stays) Write("stay", other);
  }
  void OnTriggerExit(Collider& other) override { Write("exit", other); }
  void Write(const char* what, Collider& other) {
    // With the log on the gate and the car coming in, this gives "Gate enter Car".
    lines->push_back(name() + " " + what + " " + other.name());
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Layer names belong to no particular engine, so naming them once for the suite is enough.
    SetLayerName(kCarLayer, "Car");
    SetLayerName(kPersonLayer, "Person");
  }

  template <class C = BoxCollider>
  C& Make(std::string name, Vec3 position, int layer = kDefaultLayer, bool trigger = false) {
    Object& object = engine.CreateObject(std::move(name));
    object.SetLayer(layer);
    object.transform().SetPosition(position);
    auto& collider = object.Add<C>();
    collider.SetTrigger(trigger);
    return collider;
  }
  ContactLog& Listen(Collider& collider) {
    auto& log = collider.object().Add<ContactLog>();
    log.lines = &lines;
    return log;
  }
  // The exchange leaves an empty list behind, so lines already checked cannot turn up in a later
  // check.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }

  // The fixed step equals the frame time the tests pass to Step, so each call makes one round of
  // contacts.
  void SetUp() override { engine.SetFixedDeltaTime(kFrame); }

  ManualClock clock;
  Engine engine{&clock};
  Physics& physics = engine.Service<Physics>();
  std::vector<std::string> lines;
};

TEST_F(PhysicsTest, LayersHaveNamesAndMasks) {
  EXPECT_EQ(LayerToName(kUiLayer), "UI");
  EXPECT_EQ(LayerToName(kCarLayer), "Car");
  EXPECT_EQ(LayerToName(31), "");
  EXPECT_EQ(NameToLayer("Ignore Raycast"), kIgnoreRaycastLayer);
  EXPECT_EQ(NameToLayer("Nothing"), -1);
  // An unknown name adds no bit, so the mask is 256 + 512 = 768 for layers 8 and 9.
  EXPECT_EQ(LayerMask::Get("Car", "Person", "Nothing").value, (1u << kCarLayer) | (1u << kPersonLayer));
  LogCapture refusals;
  // A built-in layer keeps its name, and a name already in use cannot be given to a second layer.
  EXPECT_FALSE(SetLayerName(kUiLayer, "Menus"));
  EXPECT_FALSE(SetLayerName(10, "Car"));
  EXPECT_FALSE(kDefaultRaycastLayers.Contains(kIgnoreRaycastLayer));
}

TEST_F(PhysicsTest, RayHitsTheNearestColliderOnTheAskedLayers) {
  // Along +z: a person at 5, a car at 10, a trigger zone at 15 and a hidden marker at 20.
  Make("Person", {0, 0, 5}, kPersonLayer);
  Make("Car", {0, 0, 10}, kCarLayer);
  Make("Zone", {0, 0, 15}, kDefaultLayer, true);
  Make("Marker", {0, 0, 20}, kIgnoreRaycastLayer);
  // The direction has length 2 on purpose: distances must still come out in world units, as the
  // 9.5 below shows.
  const Ray ray{{0, 0, 0}, {0, 0, 2}};
  struct Case {
    LayerMask mask;
    bool hitTriggers;
    // Null means that the ray must hit nothing.
    const char* expected;
  };
  const Case cases[] = {{kDefaultRaycastLayers, true, "Person"},
                        {LayerMask::Get("Car"), true, "Car"},
                        {LayerMask::Get("Car", "Default"), true, "Car"},
                        {LayerMask::Of(kDefaultLayer), true, "Zone"},
                        {LayerMask::Of(kDefaultLayer), false, nullptr},
                        {LayerMask::Of(kIgnoreRaycastLayer), true, "Marker"},
                        {LayerMask{}, true, nullptr}};
  for (const Case& c : cases) {
    const auto hit = physics.Raycast(ray, Physics::kUnlimited, c.mask, c.hitTriggers);
    // Stops the test when hit and expectation disagree, so the name below is never compared with a
    // null.
    ASSERT_EQ(hit.has_value(), c.expected != nullptr) << c.mask.value;
    if (hit) {
      EXPECT_EQ(hit->collider->name(), c.expected) << c.mask.value;
    }
  }
  const auto hit = physics.Raycast(ray, 100, LayerMask::Get("Car"));
  ASSERT_TRUE(hit);
  // The car is centred at 10 and one unit deep, so its near face is at 9.5; a reach of 9 falls
  // short of it.
  EXPECT_FLOAT_EQ(hit->distance, 9.5f);
  EXPECT_LT(glm::distance(hit->point, Vec3{0, 0, 9.5f}), 1e-5);
  EXPECT_EQ(hit->normal, Vec3(0, 0, -1));
  EXPECT_FALSE(physics.Raycast(ray, 9, LayerMask::Get("Car")));

  std::vector<std::string> all;
  // The hits come back ordered by distance, and the mask for everything brings in the marker that
  // the default mask leaves out.
  for (const RaycastHit& h : physics.RaycastAll(ray, 100, kEverything)) all.push_back(h.collider->name());
  EXPECT_THAT(all, ElementsAre("Person", "Car", "Zone", "Marker"));
  all.clear();
  for (const RaycastHit& h : physics.RaycastAll(ray, 12, kDefaultRaycastLayers, false)) {
    all.push_back(h.collider->name());
  }
  EXPECT_THAT(all, ElementsAre("Person", "Car"));
}

TEST_F(PhysicsTest, CollidersFollowTheirObjectAndItsState) {
  auto& car = Make("Car", {0, 0, 10}, kCarLayer);
  // Size and centre put the car between y = 0 and 2 and between z = 6 and 14, so the ray down at z
  // = 13 meets its top at 2.
  car.SetSize({4, 2, 8});
  car.SetCenter({0, 1, 0});
  const Ray down{{0, 50, 13}, -kUp};
  auto hit = physics.Raycast(down);
  ASSERT_TRUE(hit);
  EXPECT_FLOAT_EQ(hit->point.y, 2);

  // Turned a quarter about y, the car is 8 wide along x and 4 long along z: z = 13 misses it.
  car.transform().SetRotation(Euler(0, 90, 0));
  EXPECT_FALSE(physics.Raycast(down));
  car.object().SetParent(&engine.CreateObject("Lift"), false);
  // Only the parent moves. The car's centre goes to z = 13, where its turned width covers 11 to
  // 15, and its top rises to 3 + 2 = 5.
  car.object().parent()->transform().SetPosition({0, 3, 3});
  hit = physics.Raycast(down);
  ASSERT_TRUE(hit);
  EXPECT_FLOAT_EQ(hit->point.y, 5);
  // Doubled, the lift carries the car twice as far out and makes it twice as tall.
  car.object().parent()->transform().SetLocalScale(Vec3{2});
  // Scaling acts about the lift at (0, 3, 3): the centre goes to z = 3 + 2 * 10 = 23 and the top
  // to y = 3 + 2 * 2 = 7.
  const Ray downOnCar{{0, 50, 23}, -kUp};
  EXPECT_FLOAT_EQ(physics.Raycast(downOnCar).value().point.y, 7);

  // No step runs between these changes and the casts, so switching the collider or its parent must
  // show in queries straight away.
  car.SetEnabled(false);
  EXPECT_FALSE(physics.Raycast(downOnCar));
  car.SetEnabled(true);
  car.object().parent()->SetActive(false);
  EXPECT_FALSE(physics.Raycast(downOnCar));
  car.object().parent()->SetActive(true);
  EXPECT_TRUE(physics.Raycast(downOnCar));
  Destroy(car.object());
  // Destroy leaves the object to be removed in the course of the step, after which its collider is
  // no longer counted.
  engine.Step(kFrame);
  EXPECT_FALSE(physics.Raycast(downOnCar));
  EXPECT_EQ(physics.colliderCount(), 0);
}

TEST_F(PhysicsTest, OverlapQueriesTakeMasksAndTriggers) {
  Make<SphereCollider>("Ball", {0, 0, 0}, kPersonLayer);
  auto& capsule = Make<CapsuleCollider>("Pole", {3, 0, 0}, kCarLayer);
  capsule.SetDirection(CapsuleCollider::Axis::X);
  capsule.SetHeight(4);
  Make("Zone", {0, 0, 3}, kDefaultLayer, true);
  const auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (const Collider* collider : found) out.push_back(collider->name());
    return out;
  };
  // The pole reaches from x = 1 to x = 5.
  EXPECT_THAT(names(physics.OverlapSphere({0, 0, 0}, 1.1f)), ElementsAre("Ball", "Pole"));
  // The pole's tip is 1 unit away, so a radius of 0.9 misses it where 1.1 reached it.
  EXPECT_THAT(names(physics.OverlapSphere({0, 0, 0}, 0.9f)), ElementsAre("Ball"));
  // The ball and the zone are within this sphere too; the mask alone keeps them out.
  EXPECT_THAT(names(physics.OverlapSphere({0, 0, 1}, 2, LayerMask::Get("Car"))), ElementsAre("Pole"));
  // From z = 0.4, just inside the ball, to 3.6, past the zone.
  EXPECT_THAT(names(physics.OverlapBox({0, 0, 2}, {0.5f, 0.5f, 1.6f})), ElementsAre("Ball", "Zone"));
  EXPECT_THAT(names(physics.OverlapBox({0, 0, 2}, {0.5f, 0.5f, 1.6f}, kNoRotation, kEverything, false)),
              ElementsAre("Ball"));
  // Turned, a box beside the ball reaches it.
  EXPECT_THAT(names(physics.OverlapBox({2, 0, 0}, {0.5f, 0.5f, 1.6f})), ElementsAre("Pole"));
  // A quarter turn lays the half length of 1.6 along x, so the box starts at 2 - 1.6 = 0.4 and
  // overlaps the ball, which ends at 0.5.
  EXPECT_THAT(names(physics.OverlapBox({2, 0, 0}, {0.5f, 0.5f, 1.6f}, Euler(0, 90, 0))),
              ElementsAre("Ball", "Pole"));
  EXPECT_THAT(physics.OverlapBox({0, 5, 0}, {10, 1, 10}), IsEmpty());
}

TEST_F(PhysicsTest, TriggerContactsReachBothSides) {
  auto& gate = Make("Gate", {0, 0, 0}, kDefaultLayer, true);
  auto& car = Make("Car", {0, 0, -5}, kCarLayer);
  // Touching the car, but neither is a trigger.
  auto& wall = Make("Wall", {0, 0, -6});
  Listen(gate);
  // The car alone records stays, which is why the second step below yields one line and not two.
  Listen(car).stays = true;
  Listen(wall);
  engine.Step(kFrame);
  EXPECT_THAT(Take(), IsEmpty());

  // The car now spans z from -1 to 0 and the gate from -0.5 to 0.5, so they overlap, and the wall
  // is left behind.
  car.transform().SetPosition({0, 0, -0.5f});
  engine.Step(kFrame);
  EXPECT_THAT(Take(), UnorderedElementsAre("Gate enter Car", "Car enter Gate"));
  engine.Step(kFrame);
  EXPECT_THAT(Take(), ElementsAre("Car stay Gate"));
  // The pair counts as one contact although both sides hear of it.
  EXPECT_EQ(physics.contactCount(), 1);

  // Nothing moves here. A contact lasts only while one of the two is a trigger, so the change of
  // flag ends it, and changing it back starts a new one.
  gate.SetTrigger(false);
  engine.Step(kFrame);
  EXPECT_THAT(Take(), UnorderedElementsAre("Gate exit Car", "Car exit Gate"));
  gate.SetTrigger(true);
  engine.Step(kFrame);
  EXPECT_THAT(Take(), UnorderedElementsAre("Gate enter Car", "Car enter Gate"));

  car.transform().SetPosition({0, 0, 5});
  engine.Step(kFrame);
  EXPECT_THAT(Take(), UnorderedElementsAre("Gate exit Car", "Car exit Gate"));
  EXPECT_EQ(physics.contactCount(), 0);
  EXPECT_EQ(wall.name(), "Wall");
}

TEST_F(PhysicsTest, LeavingByDeactivationOrDestructionEndsContacts) {
  auto& zone = Make("Zone", {0, 0, 0}, kDefaultLayer, true);
  Listen(zone);
  auto& first = Make<SphereCollider>("First", {0, 0, 0.5f}, kPersonLayer);
  auto& second = Make<SphereCollider>("Second", {0, 0, -0.5f}, kPersonLayer);
  Listen(first);
  Listen(second);
  engine.Step(kFrame);
  // Two pairs with two listeners each make four lines. The spheres are no triggers, so they report
  // nothing about each other.
  EXPECT_EQ(Take().size(), 4u);
  EXPECT_EQ(physics.contactCount(), 2);

  first.object().SetActive(false);
  // The exits arrive during SetActive itself; the step after it must not report them again.
  EXPECT_THAT(Take(), UnorderedElementsAre("Zone exit First", "First exit Zone"));
  engine.Step(kFrame);
  EXPECT_THAT(Take(), IsEmpty());
  first.object().SetActive(true);
  engine.Step(kFrame);
  EXPECT_THAT(Take(), UnorderedElementsAre("Zone enter First", "First enter Zone"));

  Destroy(second.object());
  engine.Step(kFrame);
  EXPECT_THAT(Take(), UnorderedElementsAre("Zone exit Second", "Second exit Zone"));
  // Destroys the collider alone and at once. Both exits must be delivered before it is gone, as
  // the listeners still read its name.
  DestroyImmediate(zone);
  EXPECT_THAT(Take(), UnorderedElementsAre("Zone exit First", "First exit Zone"));
  EXPECT_EQ(physics.contactCount(), 0);
}

// Puts away whatever enters it, as a pool's collector takes people back.
struct Collector : Component, TriggerListener {
  // Ends the contact from inside its own enter callback, while the engine is still delivering the
  // events of that step.
  void OnTriggerEnter(Collider& other) override { other.object().SetActive(false); }
};

TEST_F(PhysicsTest, AListenerMayEndTheContactItHears) {
  auto& exit = Make("Exit", {0, 0, 0}, kDefaultLayer, true);
  exit.object().Add<Collector>();
  std::vector<Object*> people;
  for (int i = 0; i < 3; ++i) {
    // The people stand 0.1 apart, so all three enter in the same step and the list of contacts
    // shrinks while it is being worked through.
    auto& person = Make<SphereCollider>("Person", {0.1f * i, 0, 0}, kPersonLayer);
    Listen(person).stays = true;
    people.push_back(&person.object());
  }
  engine.Step(kFrame);
  // A second step would bring out a late stay or a repeated exit, if the ended contacts were still
  // held.
  engine.Step(kFrame);
  // Each heard its enter, and then the exit its deactivation caused; none heard a stay.
  std::vector<std::string> expected;
  for (int i = 0; i < 3; ++i) expected.insert(expected.end(), {"Person enter Exit", "Person exit Exit"});
  // Compared in order: each person's enter comes directly before its exit, and the people follow
  // the order in which they were made.
  EXPECT_EQ(Take(), expected);
  for (Object* person : people) EXPECT_FALSE(person->activeSelf());
  EXPECT_EQ(physics.contactCount(), 0);
  EXPECT_EQ(engine.faults(), 0);
}

}  // namespace
}  // namespace tarnbury
