/*
 * Assembles the "People" branch of a scene from the given places. The looks' templates are
 * included first under an inactive holder, and the customer pools and the salesman generator keep
 * references to them. Everything hangs under one root that stays inactive until the components'
 * fields are filled.
 */
#include "content/models/people/people_setup.h"

#include <fmt/format.h>

#include "content/models/people/people_models.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/scene/transform.h"
#include "sim/cars/car_type.h"
#include "sim/people/person.h"
#include "sim/people/person_move.h"
#include "sim/people/salesman.h"
#include "sim/people/salesman_generator.h"

namespace tarnbury::people {

void AddPeople(Scene& scene, Builder& builder, const PeoplePlaces& places) {
  Object& root = scene.CreateObject("People");
  root.SetActive(false);

  // The looks' templates wait inactive under the root, for the pools and the generator to copy.
  Object& templates = root.AddChild("Templates");
  templates.SetActive(false);
  auto include = [&](const std::string& path) -> Object& { return builder.Include(path, templates); };

  Object& spawnerObject = root.AddChild("PersonSpawner");
  spawnerObject.transform().SetPosition(places.spawnPoint);
  auto& pool = spawnerObject.Add<PersonPool>();
  // One pool per look, with 6 made ahead in each: 48 customers in all, more than the 40 at which
  // arrivals pause.
  for (int look = 0; look < kCustomerLookCount; ++look)
    pool.poolInfo.push_back({fmt::format("Customer{}", look), Ref<Object>(include(CustomerTemplate(look))),
                             kPoolSizePerLook, false});
  auto& spawner = spawnerObject.Add<PersonSpawner>();
  spawner.maxPersonCount = kMaxCustomers;

  Object& patrolObject = root.AddChild("PatrolPoints");
  patrolObject.AddChild("LeavePoint").transform().SetPosition(places.leavePoint);
  auto& patrol = patrolObject.Add<PatrolPoints>();
  // Stops at the shorter of the two counts, because the index is cast to a CarType. Names count
  // from 1 while types count from 0: area 0 becomes "Zone1" with "UnlockMoneyRequiredArea1".
  for (std::size_t area = 0; area < places.patrolPoints.size() && area < kCarTypeCount; ++area) {
    Object& zone = patrolObject.AddChild(fmt::format("Zone{}", area + 1));
    // The points become children in the order given, which must be kept, as the last one is the
    // area's gate.
    const auto& points = places.patrolPoints[area];
    for (std::size_t i = 0; i < points.size(); ++i)
      zone.AddChild(fmt::format("Point{}", i)).transform().SetPosition(points[i]);
    patrol.patrolInfos.push_back(
        {static_cast<CarType>(area), Ref<Object>(zone), fmt::format("UnlockMoneyRequiredArea{}", area + 1)});
  }

  Object& salesmen = root.AddChild("Salesmen");
  auto& controller = salesmen.Add<SalesmanController>();
  controller.streetStartPoints = places.streetStarts;
  controller.streetEndPoints = places.streetEnds;
  // The showrooms are tested on the ground: salesmen and customers stand at foot height.
  for (Vec3 p : places.showroomMins) controller.freeMoveAreaMinPoses.push_back({p.x, 0, p.z});
  for (Vec3 p : places.showroomMaxes) controller.freeMoveAreaMaxPoses.push_back({p.x, 0, p.z});
  auto& generator = salesmen.Add<SalesmanGenerator>();
  for (int look = 0; look < kSalesmanLookCount; ++look)
    generator.salesmanTemplates.emplace_back(include(SalesmanTemplate(look)));
  generator.leaderTemplate = Ref<Object>(include(kLeaderTemplate));

  // Must come last, so that no component wakes with half its fields set. The templates stay
  // asleep, as their holder has its own inactive flag.
  root.SetActive(true);
}

}  // namespace tarnbury::people
