// A parking space as the lot's template builds one, small enough for tests: its way in and out, its visit
// point and its centre.
#pragma once

#include "engine/scene/templates.h"
#include "sim/yard/parking_space.h"
#include "util/zor_upgrade_object.h"

namespace tarnbury::testing {

// Children of a spaces parent ahead of the made spaces, which the upgrade object's visibility pass counts.
inline constexpr int kLeadingChildren = 25;

inline Object& BuildTestSpace(Builder& b, Vec3 visitPoint) {
  Object& root = b.Root("Space");
  root.Add<ParkingSpace>();
  root.Add<ZorUpgradeObjectItem>();
  Object& in = root.AddChild("WayIn");
  in.AddChild("In0").transform().SetLocalPosition({0, 0, 8});
  in.AddChild("In1").transform().SetLocalPosition({0, 0, 0});
  root.AddChild("WayOut").AddChild("Out0").transform().SetLocalPosition({-3, 0, 8});
  root.AddChild("VisitPoint").transform().SetLocalPosition(visitPoint);
  root.AddChild("CenterPoint");
  return root;
}

}  // namespace tarnbury::testing
