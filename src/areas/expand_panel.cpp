/*
 * Sells new areas and side businesses from a panel of two pages. A list links its records in order
 * and makes one row for each; a row reads its skill's level to see whether it is bought, and while
 * locked it refreshes its texts and button every frame. A click goes through Buy, which takes the
 * coins, raises the skill and marks the record that the list and the row share. After a purchase
 * the panel closes and the camera flies to what was bought. Businesses can then be raised further
 * with diamonds, whose level is kept in a property beside the skill.
 */
#include "areas/expand_panel.h"

#include <fmt/format.h>
#include <any>

#include "areas/management_rows.h"
#include "core/properties/typed_properties.h"
#include "engine/base/format.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "services/analytics/zor_analytics.h"
#include "shell/data/data_manager.h"
#include "shell/data/game_data.h"
#include "shell/message_manager.h"
#include "shell/notify_event_manager.h"
#include "sim/business/car_service.h"
#include "sim/business/car_service_manager.h"
#include "sim/business/shop_manager.h"
#include "sim/business/shop_site.h"
#include "sim/cars/scene_upgrade_button_manager.h"
#include "sim/scene/camera_mover_and_zoomer.h"
#include "sim/yard/parking_space.h"
#include "sim/yard/parking_space_managers.h"
#include "tutorial/guide_state_manager.h"
#include "ui/panels/panel_controller.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/digit.h"
#include "util/timing/zor_timing.h"

namespace tarnbury {
namespace {

constexpr std::string_view kClick = "ui_button_click";
constexpr std::string_view kPanelName = "ExpandPanel";
constexpr std::string_view kAreaSkill = "UnlockMoneyRequiredArea";
// Scene taps wait this long, in real seconds, while the camera flies to a new area.
constexpr float kTapPause = 3;

// An unset or vanished reference is skipped here and in the two helpers below, so a row may go
// without some of its parts.
void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* live = text.TryGet()) live->SetText(value);
}

void Show(const Ref<Object>& object, bool shown) {
  if (Object* live = object.TryGet()) live->SetActive(shown);
}

template <class T>
void ShowOf(const Ref<T>& component, bool shown) {
  if (T* live = component.TryGet()) live->object().SetActive(shown);
}

double Level(std::string_view skill) { return DoubleObservableProperty::GetValue(skill); }

// The router's hook: a tap on a side business's construction site shows the businesses' page.
const bool kRouted = [] {
  // This runs while the program's globals are initialised; the constant exists only to make it
  // run.
  YardTapActions::Get().switchExpandPage = [](Panel& panel, int page) {
    if (auto* expand = dynamic_cast<ExpandPanel*>(&panel)) expand->PageSwitch(page);
  };
  return true;
}();

// The -1 for a missing registry is not a price, so buyers must check for a negative cost before
// they compare it with the coins.
double SkillCost(std::string_view skill) {
  const GameData* data = GameData::instance();
  return data ? data->GetGameDataCostValue(skill, -1) : -1;
}

void SetFaceAvailable(Button& button, bool available, const std::shared_ptr<const Sprite>& on,
                      const std::shared_ptr<const Sprite>& off,
                      const std::function<void(Button&, bool)>& paint) {
  // A paint function takes over completely: the sprites and the interactable flag are then its
  // business.
  if (paint) {
    paint(button, available);
    return;
  }
  if (Image* face = button.object().Get<Image>()) {
    // Without a sprite for this state the button keeps the face it has.
    if (const auto& sprite = available ? on : off) face->SetSprite(sprite);
  }
  button.SetInteractable(available);
}

void SetCanClickExpand(bool can) {
  if (SceneUpgradeButtonManager* router = SceneUpgradeButtonManager::instance()) router->canClickExpand = can;
}

// The camera target of an area row: the tutorial's anchor for that row, else the area's first spaces.
Object* AreaTarget(const ExpandCellData& data) {
  if (const GuideStateManager* guide = GuideStateManager::instance()) {
    const auto& targets = guide->unlockNewAreaTargets;
    if (data.index >= 0 && data.index < static_cast<int>(targets.size())) {
      // A tutorial target that is unset or gone is no failure; the search goes on with the area's
      // own spaces.
      if (Object* target = targets[data.index].TryGet()) return target;
    }
  }
  const std::string_view name = data.upgradeName;
  if (!name.starts_with(kAreaSkill)) return nullptr;
  // The digits after the prefix are the area number, counted from 1: "UnlockMoneyRequiredArea3"
  // gives 3 and so index 2 below. A name without digits gives 0, which the range check turns away.
  // The view runs to the end of upgradeName, so atoi finds the terminator it needs.
  const int area = std::atoi(name.substr(kAreaSkill.size()).data());
  const ParkingSpaceManagers* yards = ParkingSpaceManagers::instance();
  if (!yards || area < 1 || area > static_cast<int>(yards->tempParkingSpaces.size())) return nullptr;
  ParkingSpaceManager* yard = yards->tempParkingSpaces[area - 1].TryGet();
  if (!yard) return nullptr;
  // A new area opens with three spaces; the camera looks at the middle one.
  constexpr std::size_t kMiddleOfFirstSpaces = 1;
  const auto& slots = yard->parkingSpacePos;
  if (slots.empty()) return &yard->object();
  // With a single space the index is min(1, 0) = 0, with two or more it is 1. If that space is
  // gone, the yard itself is the target.
  Object* slot = slots[std::min(kMiddleOfFirstSpaces, slots.size() - 1)].TryGet();
  return slot ? slot : &yard->object();
}

Object* BusinessTarget(std::string_view skill, bool servicesOnly) {
  // The focus point stands at the building's own origin.
  if (!servicesOnly && ShopManager::Instance) {
    if (ShopSite* shop = ShopManager::Instance->GetShopByObserverKey(skill)) return &shop->object();
  }
  if (CarServiceManager::Instance) {
    if (CarService* service = CarServiceManager::Instance->GetServiceByObserverKey(skill))
      return &service->object();
  }
  return nullptr;
}

void Follow(Object* target, float snap, float stopAfter, float giveBack) {
  CameraMoverAndZoomer* camera = CameraMoverAndZoomer::instance();
  // A null target is accepted and moves nothing, so callers can pass the result of a lookup
  // straight in.
  if (camera && target) camera->FollowTarget(*target, snap, stopAfter, giveBack);
}

ExpandPanel* OpenExpandPanel() {
  PanelController* panels = PanelController::instance();
  return panels ? dynamic_cast<ExpandPanel*>(panels->GetPanel(kPanelName)) : nullptr;
}

}  // namespace

// Rows.

void ExpandCell::SetData(ExpandCellData& data) {
  // The row keeps a pointer to the record, not a copy, so what a purchase writes there is seen by
  // the list too. The record must outlive the row's use of it.
  data_ = &data;
  data.isUnlocked = data.isUnlocked || Level(data.upgradeName) > 0;
  // Before Start the record is only stored; Start then does the first Redraw.
  if (started_) Redraw();
}

void ExpandCell::Unlocked(bool isUnlocked) {
  Show(unlockedImg, isUnlocked);
  ShowOf(upgradeBtn, !isUnlocked);
}

void ExpandCell::Awake() {
  if (Button* button = upgradeBtn.TryGet()) button->onClick.Subscribe(this, [this] { UpgradeClick(); });
  // Kept before RefreshTexts can paint the title in its locked colour, so that the original can be
  // put back once the previous row is bought.
  if (Text* title = titleText.TryGet()) m_DefTitleColor = title->color();
  OnAwake();
}

void ExpandCell::Start() {
  started_ = true;
  if (Button* button = unLockBtn.TryGet()) button->onClick.Subscribe(this, [] { PlayUiSound(kClick); });
  Redraw();
  OnStart();
}

// A hidden row does not count as available until RefreshAvailability has run again.
void ExpandCell::OnDisable() { available_ = false; }

void ExpandCell::Redraw() {
  if (!data_) return;
  // Unlocking is one-way here: a level above 0 sets the flag, and a lower reading later does not
  // clear it.
  data_->isUnlocked = data_->isUnlocked || Level(data_->upgradeName) > 0;
  Unlocked(data_->isUnlocked);
  RefreshTexts();
  if (Image* icon = iconImg.TryGet()) {
    if (data_->icon) icon->SetSprite(data_->icon);
  }
  const GameData* registry = GameData::instance();
  if (registry && Level(data_->upgradeName) <= registry->GetGameDataMaxLevel(data_->upgradeName))
    SetText(costText, Digit::Format(SkillCost(data_->upgradeName)));
  RefreshAvailability();
  // A bought row no longer depends on the coins, so only a locked row on an active object starts
  // the per-frame check.
  if (!data_->isUnlocked && object().activeInHierarchy()) StartRoutine(AvailabilityCheck());
}

void ExpandCell::RefreshTexts() {
  if (!data_) return;
  const bool previous = data_->PreviousUnlocked();
  if (Text* title = titleText.TryGet()) {
    title->SetText(LocalizeUi(data_->titleKey));
    title->SetColor(previous ? m_DefTitleColor : data_->lockTitleColor);
  }
  SetText(descriptionText,
          previous ? LocalizeUi(data_->descriptionKey)
                   : Format(LocalizeUi(data_->lockDesckey), LocalizeUi(data_->prevCellData->titleKey)));
}

void ExpandCell::RefreshAvailability() {
  if (!data_) return;
  const double cost = SkillCost(data_->upgradeName);
  // The cost must be known as well as covered: without the check for a negative value, the -1 of a
  // missing registry would pass as affordable.
  available_ = !data_->isUnlocked && data_->PreviousUnlocked() && cost >= 0 &&
               cost <= DoubleObservableProperty::GetValue("DCoins");
  if (Button* button = upgradeBtn.TryGet())
    SetFaceAvailable(*button, available_, avaliableSprite, notAvaliableSprite, paintAvailable);
}

Routine ExpandCell::AvailabilityCheck() {
  // Ends by itself once Buy sets the flag. The texts are refreshed along with the button because
  // the previous row may be bought in the meantime, which changes both title colour and
  // description.
  while (data_ && !data_->isUnlocked) {
    RefreshTexts();
    RefreshAvailability();
    co_await NextFrame();
  }
}

bool ExpandCell::Buy() {
  // The record is asked again instead of available_, which is only as fresh as the last refresh. A
  // second click after the purchase stops here and costs nothing.
  if (!data_ || data_->isUnlocked || !data_->PreviousUnlocked()) return false;
  DataManager* wallet = DataManager::instance();
  GameData* registry = GameData::instance();
  const double cost = SkillCost(data_->upgradeName);
  // The order matters: CostCoins takes the money, so it comes last, when the wallet, the registry
  // and the price are known to be there. A negative return means that nothing was bought.
  if (!wallet || !registry || cost < 0 || wallet->CostCoins(cost, data_->upgradeName) < 0) return false;
  // Paid and raised in the same frame: the frame's writes reach the save as one, so a quit at any moment
  // leaves the purchase whole or absent, and a reopened panel reads it as bought.
  registry->GameDataLevelUp(data_->upgradeName);
  data_->isUnlocked = true;
  Unlocked(true);
  return true;
}

void ExpandCell::PlayEffect() {
  Object* effect = clickEfx.TryGet();
  if (!effect) return;
  // Switching it off and on again restarts the effect even when it is still active from an earlier
  // purchase.
  effect->SetActive(false);
  effect->SetActive(true);
}

void AreaExpandCell::UpgradeClick() {
  PlayUiSound(kClick);
  if (!Buy()) return;
  ExpandCellData data = *data_;
  // The copy outlives the panel, while this link points at a record inside the list, so it is
  // cleared before the delayed call takes the copy along.
  data.prevCellData = nullptr;
  if (ExpandPanel* panel = OpenExpandPanel()) panel->Close();
  // The camera flies over once the panel is out of the way; the row itself may be gone by then, and the
  // new area's spaces have opened.
  ZorTiming::CallDelayed(1.5, [data] { Follow(AreaTarget(data), 5, 3, 0); });
  if (MessageManager* messages = MessageManager::instance()) {
    messages->AddActionToQueueWithDelay(
        [] {
          SetCanClickExpand(true);
          if (GuideStateManager* guide = GuideStateManager::instance()) guide->guideCardsCanStart = true;
        },
        MessageManager::updateQueue, kTapPause);
    // Taps are blocked only when there is a queue to release them: the action queued above sets
    // the flag back after the pause. Blocking them without it would leave nothing here to undo it.
    SetCanClickExpand(false);
  }
  PlayEffect();
}

// Businesses.

int OtherExpandCell::diamondLevel() const {
  if (!data_) return 0;
  const int level = IntObservableProperty::GetValue(data_->upgradeName + "Diamond");
  // The stored number is used as an index into the profit and cost tables, so it is held between 0
  // and the maximum.
  return std::clamp(level, 0, kMaxDiamondLevel);
}

std::string OtherExpandCell::IncomeText(int level) {
  return fmt::format("{}% {}", Profits.at(std::clamp(level, 0, kMaxDiamondLevel)), LocalizeUi(ProfitLK));
}

void OtherExpandCell::SetData(ExpandCellData& data) {
  ExpandCell::SetData(data);
  // A row handed a new record keeps its one binding of the diamond button.
  if (!diamondBound_) {
    if (Button* button = diamondLevelUpBtn.TryGet()) {
      button->onClick.Subscribe(this, [this] { DiamondLevelUp(); });
      diamondBound_ = true;
    }
  }
  // Before Start this is left to OnStart, which runs after the base row has drawn itself.
  if (started_) RefreshDiamond();
}

void OtherExpandCell::Start() { ExpandCell::Start(); }

void OtherExpandCell::OnStart() { RefreshDiamond(); }

// A business row has three states where an area row has two: for sale, bought with diamond levels
// left, and at the top level. The button to buy, the diamond button and the unlocked mark each
// belong to one of them, so that no two show together.
void OtherExpandCell::Unlocked(bool isUnlocked) {
  ShowOf(upgradeBtn, !isUnlocked);
  const int level = diamondLevel();
  Show(unlockedImg, isUnlocked && level >= kMaxDiamondLevel);
  ShowOf(diamondLevelUpBtn, isUnlocked && level < kMaxDiamondLevel);
  Show(diamondLevelUpIcon, isUnlocked);
  if (Text* badge = diamondLevelText.TryGet()) {
    if (Object* parent = badge->object().parent()) parent->SetActive(isUnlocked);
    // The stored level counts from 0 and the badge from 1, so a business just bought shows 1.
    badge->SetText(std::to_string(level + 1));
  }
  if (!isUnlocked) {
    SetText(diamondLevelUpDescText, "");
    return;
  }
  SetText(diamondLevelUpDescText, IncomeText(level));
  if (level < kMaxDiamondLevel) {
    if (Button* button = diamondLevelUpBtn.TryGet()) button->SetInteractable(true);
    // The entry at the present level is the price of the next one, so it is read only below the
    // maximum.
    SetText(diamondAmountText, std::to_string(DiamondCost[level]));
  }
}

void OtherExpandCell::RefreshDiamond() {
  if (!data_) return;
  Unlocked(data_->isUnlocked);
  const int level = diamondLevel();
  // At diamond level 0 the row keeps its ordinary description. From level 1 the key is built from
  // the row and level counted from 1: index 2 at level 1 uses 3 and 2.
  if (data_->isUnlocked && level > 0)
    SetText(descriptionText, Format(LocalizeUi(fmt::format(DesLK, data_->index + 1, level + 1))));
}

void OtherExpandCell::UpgradeClick() {
  PlayUiSound(kClick);
  if (!Buy()) return;
  // Copied so that finding the camera's target after the panel has closed does not depend on the
  // record.
  const std::string skill = data_->upgradeName;
  const int index = data_->index;
  ZorAnalytics::LogEvent("BuildStore", skill, std::int32_t{0});
  ZorAnalytics::LogEvent(fmt::format(AnalysisPrefix, index + 1), "1");
  // Buy has marked the record by now, so this brings the row into its diamond state.
  RefreshDiamond();
  if (ExpandPanel* panel = OpenExpandPanel()) panel->Close();
  Follow(BusinessTarget(skill, false), 5, 1.5f, 1);
  ZorTiming::CallDelayed(1, [] { PlayUiSound("AreaUnlock"); });
  PlayEffect();
}

void OtherExpandCell::DiamondLevelUp() {
  PlayUiSound(kClick);
  if (!data_ || !data_->isUnlocked) return;
  const auto property = IntObservableProperty::GetGlobal(data_->upgradeName + "Diamond");
  const int level = diamondLevel();
  // Checked before any payment, so that a missing property or a full level cannot cost diamonds.
  if (!property || level >= kMaxDiamondLevel) return;
  DataManager* wallet = DataManager::instance();
  // The condition itself pays. When it fails the level stays as it is and the player is told
  // through another panel.
  if (!wallet || wallet->CostDiamonds(DiamondCost[level], data_->upgradeName + "Diamond") < 0) {
    Panel::Open("DiamondNotEnoughPanel");
    return;
  }
  property->SetValue(level + 1);
  RefreshDiamond();
  PlayEffect();
  const std::string skill = data_->upgradeName;
  // Only the first diamond level, from 0 to 1, leads the camera away, and only for a service. For
  // a shop no target is found and the panel stays open.
  if (level + 1 == 1) {
    if (Object* target = BusinessTarget(skill, true)) {
      Follow(target, 5, 1.5f, 1);
      ZorTiming::CallDelayed(1, [] { PlayUiSound("AreaUnlock"); });
      if (ExpandPanel* panel = OpenExpandPanel()) panel->Close();
    }
  }
  // The purchase itself was logged as "1", so the step from diamond level 0 to 1 logs "2", and so
  // on upwards.
  ZorAnalytics::LogEvent(fmt::format(AnalysisPrefix, data_->index + 1), std::to_string(level + 2));
}

// Lists.

void ExpandUpgrade::Awake() {
  if (ScrollRect* scroller = object().GetInChildren<ScrollRect>(true)) m_Scroller = *scroller;
  // The links are addresses of elements in cellData. Growing or reordering the list after this
  // would leave them pointing at the wrong place, so the records must be complete before waking.
  for (std::size_t i = 0; i < cellData.size(); ++i) {
    cellData[i].index = static_cast<int>(i);
    cellData[i].prevCellData = i == 0 ? nullptr : &cellData[i - 1];
  }
}

void ExpandUpgrade::Start() {
  // The pattern row stays hidden; GetCellView switches on the copies it makes.
  if (Object* prefab = cellPrefab.TryGet()) prefab->SetActive(false);
  for (int i = 0; i < GetNumberOfCells(); ++i) GetCellView(i);
  if (Object* list = content.TryGet()) {
    if (RectTransform* rect = list->Get<RectTransform>()) {
      const Vec2 size = rect->sizeDelta();
      // The content is made as high as all its slots together, which is the height ScrollToNext
      // reckons with.
      rect->SetSizeDelta({size.x, GetNumberOfCells() * kCellViewSize});
    }
  }
  // The viewport has its size once the frame's layout has run.
  StartRoutine([](ExpandUpgrade* self) -> Routine {
    co_await NextFrame();
    self->ScrollToNext();
  }(this));
}

void ExpandUpgrade::ScrollToNext() {
  ScrollRect* scroller = m_Scroller.TryGet();
  RectTransform* view = scroller ? scroller->viewport.TryGet() : nullptr;
  if (!view) return;
  int next = 0;
  while (next < GetNumberOfCells() && cellData[next].isUnlocked) ++next;
  const float hidden = GetNumberOfCells() * kCellViewSize - view->rect().height;
  // All rows fit into the view, so there is nothing to scroll, and the division below is kept from
  // a zero or negative divisor.
  if (hidden <= 0) return;
  // The row above the next one stays in view, so the order reads at a glance.
  const float top = std::max(0, next - 1) * kCellViewSize;
  // Position 1 is the top and 0 the bottom. With ten slots of 200 in a view of 800, 1200 are
  // hidden; if row 5 is next, row 4 starts at 800 and the position is 1 - 800 / 1200, about 0.33.
  // The clamp keeps late rows from scrolling past the end.
  scroller->SetNormalizedPosition({0, 1 - std::clamp(top / hidden, 0.f, 1.f)});
}

ExpandCell* ExpandUpgrade::GetCellView(int dataIndex) {
  if (dataIndex < 0 || dataIndex >= GetNumberOfCells()) return nullptr;
  // Grown to the index asked for, so rows can be requested in any order; the gaps hold empty
  // references.
  if (static_cast<int>(cells_.size()) <= dataIndex) cells_.resize(dataIndex + 1);
  ExpandCell* cell = cells_[dataIndex].TryGet();
  if (!cell) {
    Object* prefab = cellPrefab.TryGet();
    Object* list = content.TryGet();
    if (!prefab || !list) return nullptr;
    Object& made = engine().Instantiate(*prefab, list);
    made.SetName(fmt::format("Cell {}", dataIndex));
    // Rows sit one cell size apart from the content's top, each centred in its slot.
    if (RectTransform* rect = made.Get<RectTransform>()) {
      // With slots of 200 and a row 180 high the margin is 10, so row 2 sits at -200 * 2 - 10 =
      // -410.
      const float margin = (kCellViewSize - rect->sizeDelta().y) / 2;
      rect->SetAnchoredPosition({rect->anchoredPosition().x, -kCellViewSize * dataIndex - margin});
    }
    cell = made.Get<ExpandCell>();
    if (!cell) return nullptr;
    cells_[dataIndex] = *cell;
    made.SetActive(true);
  }
  // An existing row is not made again but does get its record anew. The callback below runs then
  // too, so it has to cope with being called more than once for the same row.
  cell->SetData(cellData[dataIndex]);
  if (onCellMade) onCellMade(*cell, cellData[dataIndex]);
  return cell;
}

// The panel.

void ExpandPanel::Start() {
  AnimatedPanel::Start();
  if (Button* back = backBtn.TryGet()) back->onClick.Subscribe(this, [this] { Close(); });
  SetText(introduceText, LocalizeUi(introduceKey));
  SetText(introduce1Text, LocalizeUi(introduce1Key));
  for (ManagmentSwitchButton* tab : {tab0.TryGet(), tab1.TryGet()}) {
    if (tab) tab->onClick = [this](int index) { PageSwitch(index); };
  }
  PageSwitch(m_PageIndex);
  Show(tab0RedPoint, false);
  Show(tab1RedPoint, false);
  if (NotifyEventManager* events = NotifyEventManager::instance()) {
    // The listener holds a reference that can be found empty, not a bare pointer, so an event that
    // comes after the panel is gone does nothing.
    Ref<ExpandPanel> self(this);
    redPointEventNum = events->AddEventListener(NotifyEventType::RedPoint, [self](const EventData& event) {
      ExpandPanel* panel = self.TryGet();
      if (!panel) return;
      // The pointer form of any_cast gives null for a sender of another type instead of throwing,
      // and the red point is then hidden.
      const bool* flag = std::any_cast<bool>(&event.sender);
      const std::string category = event.Argument("SkillCategory");
      if (category == "unlock") Show(panel->tab0RedPoint, flag && *flag);
      if (category == "Build") Show(panel->tab1RedPoint, flag && *flag);
    });
    listening_ = true;
  }
  // Last in line, so that a red-point event set off by this call would find the listener in place
  // and the points already reset.
  DataManager::NotifyCoinsListeners();
}

void ExpandPanel::PageSwitch(int index) {
  PlayUiSound(kClick);
  // Another number still plays the click but leaves the page as it was.
  if (index != 0 && index != 1) return;
  m_PageIndex = index;
  const bool first = index == 0;
  if (ManagmentSwitchButton* tab = tab0.TryGet()) tab->IsOn(first);
  if (ManagmentSwitchButton* tab = tab1.TryGet()) tab->IsOn(!first);
  Show(introduce0, first);
  Show(upgrade0, first);
  Show(introduce1, !first);
  Show(upgrade1, !first);
  const ManagmentSwitchButton* shown = first ? tab0.TryGet() : tab1.TryGet();
  if (shown) SetText(titleText, LocalizeUi(shown->localizationKey));
}

void ExpandPanel::OnAnimatedClose() { updateLevelEvent.Invoke(); }

void ExpandPanel::OnDestroy() {
  // A panel that never started, or found no event manager when it did, has no listener to remove.
  if (!listening_) return;
  if (NotifyEventManager* events = NotifyEventManager::instance())
    events->RemoveEventListener(NotifyEventType::RedPoint, redPointEventNum - 1);
  listening_ = false;
}

}  // namespace tarnbury
