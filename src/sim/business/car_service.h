// CarService: a car-service building on the service road (car wash, repair, gas) that takes in a passing car,
// hides it for a while and sends it off; and ICarService, through which it reports to its manager.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "core/properties/persistent_property.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Object;
class Path;
class ParticleSystem;
class Transform;
class CarService;

class ICarService {
 public:
  virtual void ServiceAvaliable(CarService& cs) = 0;
  virtual void ServicesCompleted(CarService& cs) = 0;

 protected:
  ~ICarService() = default;
};

class CarService : public Component {
 public:
  static constexpr double kDiamondSwapDelay = 1;

  // Set in the scene.
  int weight = 30;
  std::string entranceName, exitName;
  float waitTime = 10;
  Ref<Object> defaultModel, diamondModel;
  std::string observerKey;
  std::string diamondLevelUpObserverKey;

  ICarService* reciver = nullptr;

  // Takes a car (an object with a path follower) off the service road.
  void ReceiveCar(Object& car);
  bool unlocked() const;
  Transform* focusTrans() const;
  // Cars inside, hidden.
  int staying() const { return static_cast<int>(m_Timings.size()); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  struct Stay {
    Ref<Object> car;
    float time = 0;
    float passed = 0;
  };
  void OnUnlockChanged();
  void OnDiamondLevelChanged(int level);
  void ShowUnlocked(bool unlocked);
  void PlayEfx();
  void SendOff(Object& car);

  Ref<Object> focus_;
  Ref<Object> m_GC, m_Model;
  Ref<ParticleSystem> m_Efx;
  std::shared_ptr<const Path> m_EntrancePath, m_ExitPath;
  std::list<Stay> m_Timings;
  std::shared_ptr<IntPersistentProperty> m_DiamondLevelUp;
  bool reported_ = false;
};

}  // namespace tarnbury
