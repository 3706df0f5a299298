/*
 * Follows the level of its unlock skill, reports to its receiver once when that level rises above
 * 0, and from then on shows the model in place of the m_GC object. Visit hides an arriving
 * customer and starts a wait; Update counts the waits and hands each customer back through
 * ShopingOver. The manager has to set the receiver before Start, or a shop that is already open
 * reports to nobody.
 */
#include "sim/business/shop_site.h"

#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "shell/data/game_data.h"

namespace tarnbury {

bool ShopSite::unlocked() const {
  const GameData* data = GameData::instance();
  return data && static_cast<int>(data->GetGameDataCurrentLevel(observerKey)) > 0;
}

Vec3 ShopSite::point() const {
  const Object* at = m_Point.TryGet();
  return at ? at->transform().position() : transform().position();
}

Transform* ShopSite::focusTrans() const {
  Object* focus = focus_.TryGet();
  return focus ? &focus->transform() : nullptr;
}

void ShopSite::Awake() {
  m_GC = object().Find("GC");
  m_Model = object().Find("Model");
  focus_ = object().Find("Focus");
  m_Point = object().Find("Point");
  m_Efx = object().GetInChildren<ParticleSystem>(true);
}

void ShopSite::Start() {
  if (const auto level = DoubleObservableProperty::GetGlobal(observerKey)) {
    level->AddObserver(this, [this](const double&) { OnUnlockChanged(); });
  }
  // A key that is already registered keeps its property, as a second registration would be refused
  // as a duplicate.
  if (!IntObservableProperty::IsRegistered(diamondLevelUpObserverKey)) {
    m_DiamondLevelUp = MakeProperty<IntPersistentProperty>(diamondLevelUpObserverKey, 0, true);
  }
  const bool open = unlocked();
  ShowUnlocked(open);
  if (open) {
    reported_ = true;
    if (reciver) reciver->ShopAvaliable(*this);
  }
}

void ShopSite::OnUnlockChanged() {
  // Later levels of the same skill also arrive here; reported_ keeps them from reporting the shop
  // and playing the effect again.
  if (!unlocked() || reported_) return;
  reported_ = true;
  if (reciver) reciver->ShopAvaliable(*this);
  ShowUnlocked(true);
  if (ParticleSystem* efx = m_Efx.TryGet()) efx->Play();
}

void ShopSite::ShowUnlocked(bool open) {
  if (Object* gc = m_GC.TryGet()) gc->SetActive(!open);
  if (Object* model = m_Model.TryGet()) model->SetActive(open);
}

void ShopSite::Visit(Object& person) {
  person.SetActive(false);
  // The wait is copied on entry, so changing waitTime affects later visitors only.
  m_PersonTimings.push_back({person, waitTime, 0});
}

void ShopSite::Update() {
  const float step = static_cast<float>(engine().time().deltaTime);
  for (auto visit = m_PersonTimings.begin(); visit != m_PersonTimings.end();) {
    visit->passed += step;
    // With a wait of 10 seconds and frames of 0.5, the customer leaves on the 20th frame, when
    // passed reaches 10.
    if (visit->passed < visit->time) {
      ++visit;
      continue;
    }
    // Erasing destroys the entry, so the reference is copied first. The entry is gone before the
    // receiver is called, so visiting() no longer counts this customer by then.
    const Ref<Object> person = visit->person;
    visit = m_PersonTimings.erase(visit);
    if (Object* done = person.TryGet(); done && reciver) reciver->ShopingOver(*done);
  }
}

}  // namespace tarnbury
