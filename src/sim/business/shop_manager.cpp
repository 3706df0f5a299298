/*
 * Lets at most one new customer per interval visit a shop. People code asks canVisit and calls
 * SetPerson through PeopleHooks; SetPerson uses up the readiness, restarts the wait and walks the
 * customer to a random open shop. The shop reports back through ShopingOver, which sends the
 * customer on to the yard. m_IsReady and m_Timer work as a pair: the timer is paused while a visit
 * may start and runs while it may not.
 */
#include "sim/business/shop_manager.h"

#include <algorithm>

#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "sim/people/people_hooks.h"
#include "sim/people/person.h"
#include "util/zor_random.h"

namespace tarnbury {

void ShopManager::Awake() {
  Instance = this;
  for (Object* child : object().children()) {
    if (auto* shop = child->Get<ShopSite>()) {
      shop->reciver = this;
      m_Shops.emplace_back(*shop);
    }
  }
}

void ShopManager::Start() {
  // Customers walk as customers do, unless the scene says otherwise.
  if (!runTo) {
    runTo = [](Object& person, Vec3 point, std::function<void()> arrived) {
      if (Person* walker = person.Get<Person>()) walker->Run(point, std::move(arrived));
    };
  }
  if (!runToYard) {
    runToYard = [](Object& person) {
      if (Person* walker = person.Get<Person>()) walker->Run();
    };
  }
  // The hooks go through Instance and hold no pointer to this manager, so they find nothing once
  // it has been cleared.
  PeopleHooks::shopCanVisit = [] { return Instance && Instance->canVisit(); };
  PeopleHooks::shopSetPerson = [](Person& person) {
    if (Instance) Instance->SetPerson(person.object());
  };
  m_Timer = engine().timers().After(this, interval,
                                    [this] {
                                      // The repeating timer pauses itself at its first tick, so
                                      // time without customers does not count towards the next
                                      // wait; SetPerson resumes it.
                                      m_Timer.Pause();
                                      m_IsReady = true;
                                    },
                                    {.repeat = true});
}

void ShopManager::OnDestroy() {
  m_Timer.Cancel();
  // If a later manager has taken over Instance, the hooks serve that one and must stay.
  if (Instance == this) {
    Instance = nullptr;
    PeopleHooks::shopCanVisit = nullptr;
    PeopleHooks::shopSetPerson = nullptr;
  }
}

bool ShopManager::canVisit() const { return !m_AvaliableShop.empty() && m_IsReady; }

void ShopManager::SetIsReady(bool ready) {
  m_IsReady = ready;
  if (ready) {
    m_Timer.Pause();
  } else {
    m_Timer.Resume();
  }
}

void ShopManager::SetPerson(Object& person) {
  // Readiness is spent before a shop is looked for, so a customer who ends up going straight to
  // the yard also starts a new wait.
  SetIsReady(false);
  if (m_AvaliableShop.empty()) {
    if (runToYard) runToYard(person);
    return;
  }
  // The upper bound is excluded: three open shops give 0, 1 or 2.
  const int pick = ZorRandom::generator().Range(0, static_cast<int>(m_AvaliableShop.size()));
  ShopSite* shop = m_AvaliableShop[pick].TryGet();
  if (!shop || !runTo) {
    if (runToYard) runToYard(person);
    return;
  }
  Ref<ShopSite> site = *shop;
  Ref<Object> visitor = person;
  // Customer and shop may both disappear during the walk, so they are looked up again on arrival.
  // Without the shop the customer goes on to the yard; without the customer nothing is left to do.
  runTo(person, shop->point(), [this, site, visitor] {
    ShopSite* at = site.TryGet();
    Object* who = visitor.TryGet();
    if (!who) return;
    if (at) {
      at->Visit(*who);
    } else if (runToYard) {
      runToYard(*who);
    }
  });
}

void ShopManager::ShopAvaliable(ShopSite& shop) {
  // A shop listed twice would be picked twice as often.
  if (std::find(m_AvaliableShop.begin(), m_AvaliableShop.end(), &shop) == m_AvaliableShop.end()) {
    m_AvaliableShop.emplace_back(shop);
  }
}

void ShopManager::ShopingOver(Object& person) {
  // Undoes the hiding done by ShopSite::Visit, before the customer is set walking again.
  person.SetActive(true);
  if (runToYard) runToYard(person);
}

ShopSite* ShopManager::GetShopByObserverKey(std::string_view observerKey) const {
  for (const Ref<ShopSite>& shop : m_Shops) {
    if (ShopSite* found = shop.TryGet(); found && found->observerKey == observerKey) return found;
  }
  return nullptr;
}

Transform* ShopManager::GetFocusPointByObserverKey(std::string_view observerKey) const {
  const ShopSite* shop = GetShopByObserverKey(observerKey);
  return shop ? shop->focusTrans() : nullptr;
}

}  // namespace tarnbury
