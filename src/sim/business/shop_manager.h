// ShopManager: sends now and then a newly arrived customer to one of the bought shops before the yard.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/timers.h"
#include "sim/business/shop_site.h"

namespace tarnbury {

class Object;
class Transform;

class ShopManager : public Component, public IShopSite {
 public:
  static inline ShopManager* Instance = nullptr;

  // Set in the scene: seconds between two shop visits.
  float interval = 10;

  // How a customer walks: to a point, calling back on arrival; and on to the yard by the normal route.
  std::function<void(Object& person, Vec3 point, std::function<void()> arrived)> runTo;
  std::function<void(Object& person)> runToYard;

  ShopSite* GetShopByObserverKey(std::string_view observerKey) const;
  Transform* GetFocusPointByObserverKey(std::string_view observerKey) const;

  // A shop is open and a visit may start now.
  bool canVisit() const;
  // Sends a new customer to a random open shop.
  void SetPerson(Object& person);
  bool isReady() const { return m_IsReady; }
  void SetIsReady(bool ready);

  void ShopAvaliable(ShopSite& shop) override;
  void ShopingOver(Object& person) override;
  const std::vector<Ref<ShopSite>>& shops() const { return m_Shops; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<Ref<ShopSite>> m_Shops;
  std::vector<Ref<ShopSite>> m_AvaliableShop;
  TimerHandle m_Timer;
  bool m_IsReady = false;
};

}  // namespace tarnbury
