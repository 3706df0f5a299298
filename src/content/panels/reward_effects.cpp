// content/panels/reward_effects.cpp: the coin and diamond fly-ins, on a canvas of their own above every
// panel.
#include "content/kit/kit.h"
#include "content/panels/main_page.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "ui/rewards/reward_effect.h"
#include "ui/rewards/reward_effect_spawners.h"

namespace tarnbury {
namespace {

// Above the interface canvas, so that icons fly over open panels.
constexpr int kRewardCanvasOrder = 10;
// The size before scaling. With the scales set in Spawner an icon appears between about 86 and 110
// wide and ends at about 58.
constexpr float kIconSize = 96;

// Makes one fly-in: S is the component that spawns, E the one that sits on each icon. The object's
// name is the counter's name plus the suffix that RewardEffectSpawners defines, so neither can be
// renamed alone.
template <class S, class E>
S& Spawner(Object& root, std::string counter, std::string_view icon, std::string_view targetPath) {
  Object& o = AddUiChild(root, counter + std::string(RewardEffectSpawners::kSpawnerSuffix));
  RectOf(o).Stretch();
  S& spawner = o.Add<S>();
  // The path leads to the counter on the main page where the icons land, and the same path is used
  // for the observer.
  spawner.targetPath = std::string(targetPath);
  spawner.targetObserverPath = std::string(targetPath);
  spawner.soundEffect = "get_coin";
  spawner.maxSpawnRadius = 300;
  spawner.minScale = 0.9f;
  spawner.maxScale = 1.15f;
  spawner.endScale = 0.6f;
  Object& item = AddUiChild(o, std::string(icon));
  RectOf(item).Place({0.5f, 0.5f}, {0, 0}, Vec2{kIconSize});
  Image& picture = item.Add<Image>();
  picture.SetSprite(kit::Icon(icon));
  picture.raycastTarget = false;
  item.Add<E>();
  // The icon placed here is the pattern, so it is hidden; otherwise it would sit in the middle of
  // the screen.
  item.SetActive(false);
  return spawner;
}

Object& BuildRewardEffectSpawners(Builder& b) {
  Object& root = b.Root("RewardEffectSpawners");
  root.SetLayer(kUiLayer);
  MakeCanvas(root).SetSortOrder(kRewardCanvasOrder);
  root.Add<RewardEffectSpawners>();
  Spawner<RewardDCoinEffectSpawner, RewardDCoinEffect>(root, "DCoins", "coin", mainpage::kCoinsValuePath);
  auto& diamonds = Spawner<RewardDiamondEffectSpawner, RewardDiamondEffect>(root, "Diamonds", "diamond",
                                                                            mainpage::kDiamondsValuePath);
  // Replaces the coin sound that Spawner sets for both kinds.
  diamonds.soundEffect = "get_diamond";
  return root;
}

}  // namespace

TARNBURY_TEMPLATE("RewardEffectSpawners", BuildRewardEffectSpawners);

}  // namespace tarnbury
