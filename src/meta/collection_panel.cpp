/*
 * The album runs from the main page button through tabs and a grid down to the details of one
 * model. CollectionPanel::Start numbers the tabs from 1 and calls SwitchTo, which recolours the
 * tabs and hands the area to the grid; the grid looks up the area's model ids in the car catalog
 * and deals them out to its cells. Cells keep no unlock record of their own: they read the flags
 * from CollectionManager whenever they redraw. A tap on a cell takes a waiting reward or opens an
 * info panel, and for normal models the tab's red dot is then recounted.
 */
#include "meta/collection_panel.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/properties/persistent_property.h"
#include "core/properties/typed_properties.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "meta/collection_manager.h"
#include "services/ads/user_category_manager.h"
#include "shell/data/car_prefab_manager.h"
#include "shell/data/data_manager.h"
#include "ui/rewards/reward_effect_spawners.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/digit.h"
#include "util/timing/zor_timing.h"

namespace tarnbury {

namespace {

// Null while there is no manager, so callers test the result. Unlocked and Rewarded then both
// answer false, and a normal model draws as locked.
CollectionManager* Album() {
  return CollectionManager::HaveBeenDestroyedOrHaveNotInstantiated() ? nullptr
                                                                     : CollectionManager::instance();
}

const CarPrefabManager* Catalog() {
  return CarPrefabManager::HaveBeenDestroyedOrHaveNotInstantiated() ? nullptr : CarPrefabManager::instance();
}

void SetText(const Ref<Text>& text, std::string value) {
  if (Text* live = text.TryGet()) live->SetText(std::move(value));
}

void Show(const Ref<Image>& image, bool on) {
  if (Image* live = image.TryGet()) live->object().SetActive(on);
}

// Wraps the catalog's texture in a new 160 by 160 sprite on each call. Without a catalog or a
// texture the result is null, and the callers pass that on to SetSprite.
SpriteHandle IconOf(int carId) {
  const CarPrefabManager* catalog = Catalog();
  std::shared_ptr<const Texture> texture = catalog ? catalog->GetCarIcon(carId) : nullptr;
  if (!texture) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = std::move(texture);
  sprite->size = {160, 160};
  return sprite;
}

bool Unlocked(int id) {
  const CollectionManager* album = Album();
  return album && album->GetUnlockedState(id);
}

bool Rewarded(int id) {
  const CollectionManager* album = Album();
  return album && album->GetHaveGotUnlockReward(id);
}

}  // namespace

void CollectionPanelButtonArea::Start() {
  if (Button* button = collectionPanelButton.TryGet())
    button->onClick.Subscribe(this, [] {
      PlayUiSound("ui_button_click");
      Panel::Open(CollectionPanel::kPanelName);
    });
  CollectionManager* album = Album();
  if (!album) return;
  album->haveCarRecentUnlockAndNotGotReward().AddObserver(this, [this](const bool& waiting) {
    if (Object* dot = redDot.TryGet()) dot->SetActive(waiting);
  });
  // The observer above follows later changes; this draws the value that already stands when the
  // button area starts.
  if (Object* dot = redDot.TryGet()) dot->SetActive(album->haveCarRecentUnlockAndNotGotReward().Value());
}

// --- tabs -------------------------------------------------------------------------------------------------

void CollectionTab::Init(int newCarType, const std::string& carTypeKey, CollectionPanel& panel) {
  carType = newCarType;
  SetText(carTypeText, LocalizeUi(carTypeKey));
  collectionPanel = panel;
}

void CollectionTab::Start() {
  if (Button* button = tabButton.TryGet())
    button->onClick.Subscribe(this, [this] {
      if (CollectionPanel* panel = collectionPanel.TryGet()) panel->SwitchTo(carType);
    });
}

void CollectionTab::ReciveBroadcastState(int pushdownCarType) {
  // Each tab compares the broadcast area with its own, so the tab that was down before comes back
  // up without anyone remembering which it was.
  const bool down = pushdownCarType == carType;
  if (Image* image = tabImg.TryGet()) image->SetColor(down ? pushdownBg : popupBg);
  if (Text* text = carTypeText.TryGet()) text->SetColor(down ? pushdownTextColor : popupTextColor);
}

void CollectionTab::SetRedDot(bool on) {
  if (Object* dot = redDot.TryGet()) dot->SetActive(on);
}

// --- the album
// ----------------------------------------------------------------------------------------------

void CollectionPanel::Start() {
  Panel::Start();
  if (Button* button = closeButton.TryGet()) button->onClick.Subscribe(this, [this] { Close(); });
  // Stops at the shorter of the two lists. Area ids count from 1: the tab at index 0 is given area
  // 1, and RefreshRedDotByAreaId takes the 1 off again.
  for (std::size_t i = 0; i < collectionTabs.size() && i < carTypeKeys.size(); ++i) {
    if (CollectionTab* tab = collectionTabs[i].TryGet())
      tab->Init(static_cast<int>(i) + 1, carTypeKeys[i], *this);
    RefreshRedDotByAreaId(static_cast<int>(i) + 1);
  }
  // The grid's own area starts at 0, so opening on area 1 counts as a change and fills it.
  SwitchTo(currentCarType);
}

void CollectionPanel::SwitchTo(int carType) {
  for (const Ref<CollectionTab>& tab : collectionTabs)
    if (CollectionTab* live = tab.TryGet()) live->ReciveBroadcastState(carType);
  if (CollectionPanelSliderArea* grid = collectionPanelSliderArea.TryGet()) grid->SwitchTo(carType, *this);
  currentCarType = carType;
  PlayUiSound("ui_button_click");
}

bool CollectionPanel::GetHaveGotUnlockRewardStateInArea(int areaId) {
  const CarPrefabManager* catalog = Catalog();
  if (!catalog) return false;
  const auto found = catalog->idByCategories.find(areaId);
  if (found == catalog->idByCategories.end()) return false;
  // One unlocked model with its reward untaken is enough to light the dot; a locked model never
  // counts.
  return std::any_of(found->second.begin(), found->second.end(),
                     [](int id) { return Unlocked(id) && !Rewarded(id); });
}

void CollectionPanel::RefreshRedDotByAreaId(int areaId) {
  // With six tabs, area 6 maps to index 5, while 0 and 7 are ignored instead of reading outside
  // the list.
  if (areaId < 1 || areaId > static_cast<int>(collectionTabs.size())) return;
  if (CollectionTab* tab = collectionTabs[static_cast<std::size_t>(areaId - 1)].TryGet())
    tab->SetRedDot(GetHaveGotUnlockRewardStateInArea(areaId));
}

void CollectionPanel::Close() {
  PlayUiSound("ui_button_click");
  // Further taps during the 0.3 second wait still play the sound but schedule nothing more.
  if (isClickClose_) return;
  isClickClose_ = true;
  ZorTiming::CallDelayed(
      0.3,
      [self = Ref<CollectionPanel>(*this)] {
        if (DataManager* wallet = DataManager::instance(); wallet && wallet->changeCarLevel)
          wallet->changeCarLevel->SetValue(true);
        if (UserCategoryManager* players = UserCategoryManager::instance()) players->OnCloseFullScreenPanel();
        // The call names Panel::Close because the override would see isClickClose_ set and return
        // at once. The panel is looked up again through the reference, since it may be gone by the
        // time the delay ends.
        if (CollectionPanel* live = self.TryGet()) live->Panel::Close();
      },
      Segment::Update, {}, CallOwner(this));
}

// --- the grid
// ------------------------------------------------------------------------------------------------

bool CollectionPanelSliderArea::SwitchTo(int carType, CollectionPanel& panel) {
  collectionPanel = panel;
  if (carType == currentCarType) return false;
  // The grid remembers what it holds, so that choosing the same area again leaves it as it is.
  currentCarType = carType;
  const CarPrefabManager* catalog = Catalog();
  CollectionPanelSliderCell* prototype = collectionPanelSliderCellPrototype.TryGet();
  Object* area = collectionPanelSliderCellsArea.TryGet();
  if (!catalog || !prototype || !area) return true;
  const auto found = catalog->idByCategories.find(carType);
  // Stands in for an area the catalog does not list. It has to live as long as the reference
  // below, and it leaves every cell without a model, so the grid shows empty.
  const std::vector<int> none;
  const std::vector<int>& ids = found == catalog->idByCategories.end() ? none : found->second;
  // The pool of cells only grows. After an area of 8 models, one of 12 makes 4 more; going back to
  // 8 keeps those 4 and hides them.
  while (collectionPanelSliderCells.size() < ids.size()) {
    Object& made = engine().Instantiate(prototype->object(), area);
    collectionPanelSliderCells.push_back(*made.Get<CollectionPanelSliderCell>());
  }
  for (std::size_t i = 0; i < collectionPanelSliderCells.size(); ++i) {
    CollectionPanelSliderCell* cellView = collectionPanelSliderCells[i].TryGet();
    if (!cellView) continue;
    // Cells fill row by row from the top left and are placed by their centres. With 3 columns and
    // a 290 by 330 cell, index 4 is column 1, row 1, so it sits at x = 1.5 * 290 = 435 and y =
    // -1.5 * 330 = -495.
    const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    RectOf(cellView->object())
        .SetAnchoredPosition(
            {(static_cast<float>(column) + 0.5f) * cell.x, -(static_cast<float>(row) + 0.5f) * cell.y});
    // Cells beyond the area's models get -1, which RefreshDisplay turns into an inactive object.
    cellView->Init(i < ids.size() ? ids[i] : -1, panel, carType);
  }
  if (RectTransform* rect = area->Get<RectTransform>()) {
    // Rounds up to whole rows: 7 models in 3 columns give (7 + 2) / 3 = 3 rows, 990 high at 330 a
    // row, and no models give 0.
    const float rows = static_cast<float>((ids.size() + static_cast<std::size_t>(columns) - 1) /
                                          static_cast<std::size_t>(columns));
    rect->SetSizeDelta({rect->sizeDelta().x, rows * cell.y});
    // Puts the vertical offset back to 0, so that a scroll position from the previous area does
    // not carry over.
    rect->SetAnchoredPosition({rect->anchoredPosition().x, 0});
  }
  // Cells do not depend on the prototype's active state, because RefreshDisplay sets their own.
  prototype->object().SetActive(false);
  return true;
}

// --- one model
// -----------------------------------------------------------------------------------------------

void CollectionPanelSliderCell::Start() {
  if (Button* button = cellButton.TryGet())
    button->onClick.Subscribe(this, [this] { OnClickedCellButton(); });
}

void CollectionPanelSliderCell::Init(int id, CollectionPanel& panel, int area) {
  carId = id;
  collectionPanel = panel;
  areaId = area;
  // RefreshDisplay turns this icon on but never off, so a reused cell would otherwise keep it from
  // an earlier VIP model.
  Show(vipIcon, false);
  RefreshDisplay();
}

void CollectionPanelSliderCell::RefreshDisplay() {
  if (carId <= 0) {
    object().SetActive(false);
    return;
  }
  object().SetActive(true);
  const CarPrefabManager* catalog = Catalog();
  const SpriteHandle icon = IconOf(carId);
  if (Image* image = iconLocked.TryGet()) image->SetSprite(icon);
  if (Image* image = iconUnlocked.TryGet()) image->SetSprite(icon);
  const bool u = Unlocked(carId), r = Rewarded(carId);
  Show(iconUnlocked, u && r);
  Show(iconLocked, !(u && r));
  Show(diamondImg, u && !r);
  const bool waiting = u && !r;
  if (Image* image = bg.TryGet()) image->SetColor(waiting ? bgReward : bgNormal);
  Show(lightImg, waiting);
  // One endless turn, however often the cell is refreshed.
  turning_ = waiting;
  const bool vip = catalog && catalog->isVipCar(carId);
  const bool openVip = vip && catalog->isVipCarResetNum0(carId);
  // Has to follow the normal drawing, since it overrides it: the VIP colour replaces even the
  // reward colour, and an open VIP shows its picture whatever its flags say.
  if (vip) {
    Show(vipIcon, true);
    if (Image* image = bg.TryGet()) image->SetColor(bgVip);
  }
  if (openVip) {
    Show(iconLocked, false);
    Show(iconUnlocked, true);
  }
  const std::string name = catalog ? catalog->GetCarName(carId) : std::string{};
  SetText(nameText, u && r ? name : openVip ? name : "???");
  // An open VIP that is not collected shows its name but no stars.
  SetStar(u && r && catalog ? catalog->GetCarStarCount(carId) : 0);
}

void CollectionPanelSliderCell::SetStar(float value) {
  for (std::size_t i = 0; i < stars.size(); ++i)
    if (Image* star = stars[i].TryGet()) {
      // Each star takes its own unit of the value: 3.5 gives fills of 1, 1, 1, 0.5 and 0, and the
      // last star is hidden. Values below 0 or above 5 clamp to no stars or all five.
      const float fill = std::clamp(value - static_cast<float>(i), 0.0f, 1.0f);
      star->SetFillAmount(fill);
      star->object().SetActive(fill > 0);
    }
}

void CollectionPanelSliderCell::Update() {
  if (!turning_) return;
  // The angle comes from the engine clock and not from a running sum, so a redraw does not restart
  // it and all turning lights agree. It runs from 0 towards -180 over 12.36 seconds and starts
  // again; 6.18 seconds in, it is -90.
  if (Image* light = lightImg.TryGet())
    light->object().transform().SetLocalEulerAngles(
        {0, 0, static_cast<float>(-std::fmod(engine().time().time / 12.36, 1.0) * 180)});
}

void CollectionPanelSliderCell::OnClickedCellButton() {
  const CarPrefabManager* catalog = Catalog();
  CollectionManager* album = Album();
  if (!catalog || !album || carId <= 0) return;
  const bool u = Unlocked(carId), r = Rewarded(carId);
  const bool vip = catalog->isVipCar(carId);
  // A waiting reward comes before everything else, also for a VIP model, so the first tap takes
  // the diamond and a later one opens the details.
  if (u && !r) {
    // Recorded before the diamond flies, so that a second tap finds nothing to take.
    album->SetHaveGotUnlockReward(carId, true);
    if (RewardEffectSpawners* effects = RewardEffectSpawners::instance())
      effects->ClaimDiamondsWithSpecificCount(1, 1, object().Get<RectTransform>(), "Quest");
    // Reads the flag just set, so the cell turns from waiting to collected at once.
    RefreshDisplay();
  } else if (u && r) {
    Panel* panel = Panel::Open(vip ? CollectionInfoPanel::kVipPanelName : CollectionInfoPanel::kPanelName);
    if (auto* info = panel ? panel->object().Get<CollectionInfoPanel>() : nullptr) info->Setup(carId);
  } else if (vip && catalog->isVipCarResetNum0(carId)) {
    Panel* panel = Panel::Open(CollectionInfoPanel::kVipPanelName);
    if (auto* info = panel ? panel->object().Get<CollectionInfoPanel>() : nullptr) info->Setup(carId);
  }
  // Recounts the whole area after the flag is recorded, so the dot stays on while another model
  // there is still waiting.
  if (!vip)
    if (CollectionPanel* panel = collectionPanel.TryGet()) panel->RefreshRedDotByAreaId(areaId);
}

// --- the info panels
// ------------------------------------------------------------------------------------------

void CollectionInfoPanel::Start() {
  Panel::Start();
  if (Button* button = closeBtn.TryGet()) button->onClick.Subscribe(this, [this] { Close(); });
}

// A negative price stands for one never recorded; 0 is a real price and is formatted.
std::string CollectionInfoPanel::PriceText(double price) { return price < 0 ? "-" : Digit::Format(price, 3); }

std::string CollectionInfoPanel::IncomeText(double cost, double sale) {
  // Without both prices the ratio means nothing.
  if (cost <= 0 || sale < 0) return "-";
  // The best sale as a percentage of the cheapest purchase: bought for 2000 and sold for 3000
  // gives 150. A cost of 0 has already returned above, so there is no division by zero.
  return Digit::Format(sale / cost * 100, 3) + "%";
}

void CollectionInfoPanel::Setup(int carId) {
  const CarPrefabManager* catalog = Catalog();
  const CollectionManager* album = Album();
  if (!catalog || !album) return;
  if (Image* image = iconImg.TryGet()) image->SetSprite(IconOf(carId));
  SetText(carNameText, catalog->GetCarName(carId));
  SetText(yearText, std::to_string(catalog->GetCarYear(carId)));
  const double cost = album->GetLowestBuyPrice(carId), sale = album->GetHighestSalePrice(carId);
  SetText(costText, PriceText(cost));
  SetText(saleText, PriceText(sale));
  SetText(incomeText, IncomeText(cost, sale));
  if (saleNumText) {
    // The counter is found by this exact text, suffix spelling included; changing either part
    // would look up a different counter.
    const std::string key = catalog->GetCarName(carId) + "SlaeNum";
    auto counter = DoubleObservableProperty::GetGlobal(key);
    if (!counter) {
      // Made as the sale count makes it, from 0: a model never sold has sold none.
      static std::vector<std::shared_ptr<DoublePersistentProperty>> made;
      // The static list keeps an owner for the rest of the run, so the property outlives this call
      // and the panel.
      made.push_back(MakeProperty<DoublePersistentProperty>(key, 0.0, true));
      counter = made.back();
    }
    // The count is held as a double, and the cast drops the fraction so that it prints as a whole
    // number.
    SetText(saleNumText, fmt::format("{}", static_cast<long long>(counter->Value())));
  }
}

void CollectionInfoPanel::Close() {
  // Works as the album's Close does, without the sound: the first call starts the delay, and the
  // delayed step calls the base version to get past this flag.
  if (isClickClose_) return;
  isClickClose_ = true;
  ZorTiming::CallDelayed(
      0.3,
      [self = Ref<CollectionInfoPanel>(*this)] {
        if (CollectionInfoPanel* live = self.TryGet()) live->Panel::Close();
      },
      Segment::Update, {}, CallOwner(this));
}

}  // namespace tarnbury
