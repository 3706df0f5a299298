// ShopSite: a shop building (coffee, burger) where a newly arrived customer spends a while before going on
// to the yard; and IShopSite, through which it reports to its manager.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "core/properties/persistent_property.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace tarnbury {

class Object;
class ParticleSystem;
class Transform;
class ShopSite;

class IShopSite {
 public:
  virtual void ShopAvaliable(ShopSite& shop) = 0;
  virtual void ShopingOver(Object& person) = 0;

 protected:
  ~IShopSite() = default;
};

class ShopSite : public Component {
 public:
  // Set in the scene.
  float waitTime = 10;
  std::string observerKey;
  std::string diamondLevelUpObserverKey;

  IShopSite* reciver = nullptr;

  // A customer who has reached the point: hidden and kept for `waitTime` seconds.
  void Visit(Object& person);
  Vec3 point() const;
  bool unlocked() const;
  Transform* focusTrans() const;
  int visiting() const { return static_cast<int>(m_PersonTimings.size()); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  struct Visitor {
    Ref<Object> person;
    float time = 0;
    float passed = 0;
  };
  void OnUnlockChanged();
  void ShowUnlocked(bool unlocked);

  Ref<Object> m_Point, focus_;
  Ref<Object> m_GC, m_Model;
  Ref<ParticleSystem> m_Efx;
  std::list<Visitor> m_PersonTimings;
  std::shared_ptr<IntPersistentProperty> m_DiamondLevelUp;
  bool reported_ = false;
};

}  // namespace tarnbury
