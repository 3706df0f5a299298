// Turns a short tap on the 3D yard into the panel or action of what was tapped.
#pragma once

#include <functional>
#include <string>

#include "core/singleton.h"
#include "engine/base/math.h"

namespace tarnbury {

class Camera;
class Car;
class Object;
class Panel;

// The actions of later screens and visitors that a tap reaches; each one installs its own, and an empty
// hook does nothing.
struct YardTapActions {
  std::function<void(Panel& buyCarPanel, Car& car)> giveCarToBuyPanel;
  std::function<void(Panel& zonePanel, int carType)> switchZonePanel;
  std::function<void(Panel& expandPanel, int page)> switchExpandPage;
  std::function<void(Panel& tapToBargainPanel, int carId, int kind)> setupTapToBargain;
  std::function<void()> stopGoldCarOutTimer;
  std::function<void(Object& building)> collectBusiness;

  static YardTapActions& Get();
};

class SceneUpgradeButtonManager : public Singleton<SceneUpgradeButtonManager> {
 public:
  // The longest press, in seconds, and the farthest move, in pixels, that still count as a tap.
  float triggerTime = 0.5f;
  float triggerDistance = 3;
  Vec3 m_MouseDownPos{};
  float m_AccTime = 0;
  // Cleared while the camera glides to a newly unlocked area.
  bool canClickExpand = true;
  // The layer of the wharf room, set by the scene.
  std::string wharfLayer = "Wharf";

  bool IsAvaliable() const;
  // Runs the routing of a release at the pointer position; public so that tests can drive it.
  void Release(Vec2 pointer);

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace tarnbury
