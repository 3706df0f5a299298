/*
 * Keeps a building-site sign in step with the coin balance, the final guide's flag and the levels
 * of this store and the one before. CheckCoins decides the colour and CheckShown the visibility,
 * independently of each other, so a hidden sign already has its colour when it appears. Start
 * subscribes both and also runs each once for the values that already stand.
 */
#include "areas/store_lock_sign.h"

#include <fmt/format.h>

#include "core/properties/typed_properties.h"
#include "engine/motion/animator.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "shell/data/game_data.h"
#include "tutorial/guide_state_manager.h"

namespace tarnbury {
namespace {

std::string StoreSkill(int id) { return fmt::format("BuildStore{}", id); }

}  // namespace

bool GcScript::shown() const {
  const Image* image = unLock.TryGet();
  return image && image->enabled();
}

void GcScript::Start() {
  if (Animator* live = animator.TryGet()) live->SetInteger("State", 0);
  if (const auto coins = DoubleObservableProperty::GetGlobal("DCoins"))
    coins->AddObserver(this, [this](const double&) { CheckCoins(); });
  CheckCoins();
  if (GuideStateManager* guide = GuideStateManager::instance())
    guide->guideHavePassFinalGuideFinishDialog().AddObserver(this, [this](const bool&) { CheckShown(); });
  // The previous store's level shows the sign; this store's own level hides it once built.
  for (int store : {id - 1, id}) {
    // Store 1 has no predecessor, so a sign with id 1 watches BuildStore1 alone.
    if (store < 1) continue;
    if (const auto level = DoubleObservableProperty::GetGlobal(StoreSkill(store)))
      level->AddObserver(this, [this](const double&) { CheckShown(); });
  }
  CheckShown();
}

void GcScript::CheckCoins() {
  const GameData* data = GameData::instance();
  const double cost = data ? data->GetGameDataCostValue(StoreSkill(id), -1) : -1;
  // The fallback cost of -1 never counts as affordable. With a cost of 500, a balance of exactly
  // 500 does.
  affordable_ = cost >= 0 && DoubleObservableProperty::GetValue("DCoins") >= cost;
  if (Animator* live = animator.TryGet()) live->SetInteger("State", affordable_ ? 1 : 0);
  if (Image* image = unLock.TryGet()) {
    if (const auto& sprite = affordable_ ? greenLock : normalLock) image->SetSprite(sprite);
  }
}

void GcScript::CheckShown() {
  Image* image = unLock.TryGet();
  if (!image) return;
  const GuideStateManager* guide = GuideStateManager::instance();
  const bool passed = guide && guide->guideHavePassFinalGuideFinishDialog().Value();
  // For id 3, BuildStore2 at 1 and BuildStore3 at 0 show the sign once the guide has passed.
  const bool previousBuilt = id <= 1 || DoubleObservableProperty::GetValue(StoreSkill(id - 1)) >= 1;
  const bool built = DoubleObservableProperty::GetValue(StoreSkill(id)) >= 1;
  image->SetEnabled(passed && previousBuilt && !built);
}

}  // namespace tarnbury
