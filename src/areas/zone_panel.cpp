/*
 * Builds and runs the area panel's pages. ZonePanel::Start hands page k the area number k + 1, and
 * the page's Init passes that number on to its lines and rows, which build their skill names from
 * it. After that the pages are driven by observers: a change of a skill's level redraws the values
 * that depend on it. SwitchTo picks the one active page and sets the title, flag and arrows around
 * it. Each page also owns a car model that lives outside the panel's object tree, so the page has
 * to destroy it itself.
 */
#include "areas/zone_panel.h"

#include <algorithm>
#include <limits>

#include "areas/area_terms.h"
#include "areas/upgrade_item_label.h"
#include "areas/zor_upgrade_skill_button.h"
#include "core/properties/observable_property.h"
#include "engine/base/format.h"
#include "engine/motion/animator.h"
#include "engine/motion/tweens.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "engine/widgets/ui_model.h"
#include "meta/collection_panel.h"
#include "services/ads/user_category_manager.h"
#include "services/analytics/zor_analytics.h"
#include "shell/data/car_prefab_manager.h"
#include "shell/data/data_manager.h"
#include "shell/data/game_data.h"
#include "shell/data/game_data_manager.h"
#include "sim/cars/car.h"
#include "sim/cars/scene_upgrade_button_manager.h"
#include "sim/scene/yard_scenery.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/digit.h"
#include "util/timing/zor_timing.h"

namespace tarnbury {
namespace {

// Added above and below the line in RefreshStage, so that equal requirements give a full bar
// instead of 0 / 0; against any ordinary difference it is too small to change the result.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
// Degrees per second of game time.
constexpr float kCarTurnSpeed = 10;
// Far below the lot, where the lot's camera never looks; the panel frames the model wherever it stands.
constexpr Vec3 kModelStand{0, -1000, 0};

void SetText(const Ref<Text>& text, std::string value) {
  if (Text* live = text.TryGet()) live->SetText(std::move(value));
}

void Show(const Ref<Object>& target, bool shown) {
  if (Object* live = target.TryGet()) live->SetActive(shown);
}

// Does nothing when no global property has that name. Callers draw their first value themselves
// and use this only for later changes.
template <class Owner, class F>
void Observe(const Owner* owner, std::string_view name, F&& listener) {
  if (auto property = DoubleObservableProperty::GetGlobal(name))
    property->AddObserver(owner, std::forward<F>(listener));
}

// The layer is set object by object, so each child down the tree needs its own call.
void SetLayerRecursively(Object& object, int layer) {
  object.SetLayer(layer);
  for (Object* child : object.children()) SetLayerRecursively(*child, layer);
}

// Takes the area number, which is the 0-based page id plus one.
bool Unlocked(int areaId) { return SkillLevel(AreaSkill("UnlockMoneyRequired", areaId)) > 0; }

// The router's hook: a tap on an area's ground shows that area's page.
const bool kRouted = [] {
  // Set while static objects are initialised, before any panel can open. The carType goes to
  // SwitchTo unchanged, so it has to be a 0-based page id; a panel of another type is ignored.
  YardTapActions::Get().switchZonePanel = [](Panel& panel, int carType) {
    if (auto* zone = dynamic_cast<ZonePanel*>(&panel)) zone->SwitchTo(carType);
  };
  return true;
}();

}  // namespace

// ---- InfoAreaTextLine ----

void InfoAreaTextLine::Init(int typeId, const std::string& nameKey, const std::string& value,
                            const std::string& format, bool floorPrice) {
  // A value of "Foo" for area 2 becomes "FooArea2". Start chooses the skill to observe from the
  // fields set here, so they have to be filled before it runs.
  valueStr = value + "Area" + std::to_string(typeId);
  SetText(nameText, LocalizeUi(nameKey));
  formater = format;
  isFloorPrice = floorPrice;
  carTypeId = typeId;
}

void InfoAreaTextLine::Start() {
  Show();
  // A price range depends on the area's stage, so that line follows StageLevel; the others follow
  // the level of their own skill.
  Observe(this, isFloorPrice ? AreaSkill("StageLevel", carTypeId) : valueStr,
          [this](const double&) { Show(); });
}

void InfoAreaTextLine::Show() {
  if (!isFloorPrice) {
    const int level = static_cast<int>(SkillLevel(valueStr));
    const double atMax = SkillValue(valueStr, static_cast<int>(SkillMaxLevel(valueStr)));
    SetText(valueText, Format(formater, SkillValue(valueStr, level), atMax));
    return;
  }
  // Without the data, the catalog or any price, the text keeps what it showed before.
  const GameData* data = GameData::instance();
  const CarPrefabManager* catalog = CarPrefabManager::instance();
  if (!data || !catalog) return;
  const std::string list = data->GetGameDataValueString(AreaSkill("Type", carTypeId), AreaStage(carTypeId));
  const std::vector<double> prices = catalog->GetPrices(list, carTypeId);
  if (prices.empty()) return;
  // The first and last entries stand for the ends of the range, so the line relies on the order in
  // which GetPrices returns them.
  SetText(valueText, Format(formater, Digit::Format(prices.front(), 3), Digit::Format(prices.back(), 3)));
}

// ---- InfoAreaSliderLine ----

void InfoAreaSliderLine::Start() {
  Show(particle, false);
  // Unscaled time keeps the spark's short delay independent of the game's time scale.
  startTime = static_cast<float>(engine().time().unscaledTime);
}

void InfoAreaSliderLine::SetFillAndShowParticle(float rate, double levelRequire) {
  if (Image* bar = fill.TryGet()) bar->SetFillAmount(rate);
  if (Object* spark = particle.TryGet(); spark && left && right) {
    // The spark sits at the end of the fill: at rate 0.25, with the markers at x = 0 and x = 200,
    // it stands at x = 50. Its rate is clamped, so it never leaves the stretch between the
    // markers.
    const Vec3 from = left->transform().localPosition();
    const Vec3 to = right->transform().localPosition();
    spark->transform().SetLocalPosition(from + (to - from) * std::clamp(rate, 0.f, 1.f));
    // Hidden for the first 0.1 s after Start, so the bar's opening fill shows no spark; it appears
    // with the first refresh after that.
    spark->SetActive(engine().time().unscaledTime - startTime > 0.1);
  }
  // A requirement of 0 or less means that no further stage exists, and the maximum text replaces
  // the number.
  SetText(requireLevel, levelRequire < 2 * kEpsilon
                            ? LocalizeUi("RequireLevelMax")
                            : Format(LocalizeUi("RequireLevelIs"), static_cast<long long>(levelRequire)));
}

// ---- ZonePanelCenter ----

void ZonePanelCenter::Init(int area) {
  // Set before anything else, since every skill name below is built from it.
  id = area;
  SetIcon(AreaStage(id));
  Observe(this, AreaSkill("StageLevel", id),
          [this](const double& stage) { SetIcon(static_cast<int>(stage)); });
  // The lists run in parallel by index, and at() throws if one is shorter than the lines or rows
  // it describes. The third line, i == 2, is the one that shows the price range.
  for (std::size_t i = 0; i < infoAreaTextLines.size(); ++i) {
    if (InfoAreaTextLine* line = infoAreaTextLines[i].TryGet())
      line->Init(id, infoTextLineNames.at(i), infoTextValueStrBase.at(i), infoTextValueFormater.at(i),
                 i == 2);
  }
  RefreshServeRate();
  for (std::size_t i = 0; i < upgradeItemLabels.size(); ++i) {
    UpgradeItemLabel* row = upgradeItemLabels[i].TryGet();
    if (!row) continue;
    row->index = static_cast<int>(i);
    row->Init(upgradeItemKeys.at(i), locationKey.at(i), id, upgradeItemShowSlider.at(i));
    // The button gets the same skill as its row, so what is bought is what the row shows.
    if (ZorUpgradeSkillButton* button = row->zorUpgradeSkillButton.TryGet())
      button->skillName = AreaSkill(upgradeItemKeys.at(i), id);
  }
  if (RebuildItemLabel* rebuild = rebuildItemLabel.TryGet()) rebuild->Init(id, false);
  // A level bought in any of these skills can move the area's level, so the listener goes through
  // RefreshTotalValue, which redraws the stage bar as well.
  for (std::string_view base : kAreaUpgrades)
    Observe(this, AreaSkill(base, id), [this](const double&) { RefreshTotalValue(); });
  Observe(this, AreaSkill("StageLevel", id),
          [this](const double& stage) { RefreshStage(static_cast<int>(stage)); });
  for (std::string_view base : {"StaffSpeed", "StaffCount"})
    Observe(this, AreaSkill(base, id), [this](const double&) { RefreshServeRate(); });
  // Draws the bonus, the level and the stage bar for the first time; the observers above cover
  // later changes.
  RefreshTotalValue();
}

void ZonePanelCenter::Start() {
  SetText(levelText, FormatNumber(std::max(0.0, AreaLevel(id))));
  if (Button* button = collectionPanelButton.TryGet()) {
    // The album opens on this area once it exists; until then the button is not shown.
    const bool albumExists = FindTemplateFunction("CollectionPanel") != nullptr;
    button->object().SetActive(albumExists);
    button->onClick.Subscribe(this, [this] {
      if (auto* album = dynamic_cast<CollectionPanel*>(Panel::Open(CollectionPanel::kPanelName)))
        album->SwitchTo(id);
    });
  }
}

void ZonePanelCenter::RefreshTotalValue() {
  // The skill's value is a fraction: 0.25 is shown as +25%.
  SetText(totalValueTextNum, "+" + FormatNumber(SkillValue(AreaSkill("StaffValue", id)) * 100) + "%");
  RefreshStage(AreaStage(id));
}

// The bar measures the area's level between this stage's requirement and the next one's. With a
// base of 20, a next requirement of 40 and level 30 it is (30 - 20) / (40 - 20), half full.
void ZonePanelCenter::RefreshStage(int stage) {
  const double level = AreaLevel(id);
  const std::string stageSkill = AreaSkill("StageLevel", id);
  const double require = NextStageRequirement(id, stage);
  const double base = SkillValue(stageSkill, std::max(0, stage));
  if (InfoAreaSliderLine* slider = infoAreaSliderLine.TryGet())
    slider->SetFillAndShowParticle(
        static_cast<float>((level - base + kEpsilon) / (require - base + kEpsilon)), require);
  SetText(levelText, FormatNumber(std::max(0.0, level)));
}

void ZonePanelCenter::RefreshServeRate() {
  // StaffSpeed is used as seconds per customer: 4 seconds and a StaffCount value of 3 give 60 / 4
  // * 3 = 45 a minute. A speed of 0 or less gives 0 and avoids the division.
  const double speed = SkillValue(AreaSkill("StaffSpeed", id));
  const double perMinute = speed > 0 ? 60 / speed * SkillValue(AreaSkill("StaffCount", id)) : 0;
  SetText(totaServerTextNum, Format(LocalizeUi("ManagementTab1Bar"), Digit::Format(perMinute, 3)));
}

void ZonePanelCenter::SetIcon(int stage) {
  // The old model goes first, so an early return below leaves the stand empty rather than showing
  // the car of another stage.
  if (Object* shown = carPreGo.TryGet()) Destroy(*shown);
  carPreGo.Reset();
  const CarPrefabManager* catalog = CarPrefabManager::instance();
  if (!catalog) return;
  const int carId = static_cast<int>(SkillValue(AreaSkill("show", id), stage));
  const std::string path = catalog->GetPrefabPath(carId);
  // Every model ships with the game, so the downloaded groups are never waited for: a model that is
  // missing simply leaves the stand empty.
  if (path.empty() || !engine().LoadTemplate(path)) return;
  // A root object of its own, so that the panel's layout never moves or scales it; it goes with the page.
  Object* model = engine().Instantiate(path, nullptr);
  if (!model) return;
  // Every page keeps its model at the same time, so the areas stand 12 units apart: area 3 is at x
  // = 36.
  model->transform().SetPosition(kModelStand + Vec3{12.f * id, 0, 0});
  model->transform().SetRotation(Euler(0, 180, 0));
  if (Car* car = model->Get<Car>()) car->SetEnabled(false);
  if (CarShakeAnim* shake = model->GetInChildren<CarShakeAnim>(true)) shake->carShakeState = 0;
  SetLayerRecursively(*model, kPanelModelLayer);
  // Kept for the next SetIcon, the turning in Update and the removal in OnDestroy.
  carPreGo = *model;
  if (UiModel* view = carView.TryGet()) view->model = *model;
}

void ZonePanelCenter::OnDestroy() {
  // The model has no parent, so it would outlive the page if it were not destroyed here.
  if (Object* shown = carPreGo.TryGet()) Destroy(*shown);
}

void ZonePanelCenter::Update() {
  if (Object* model = carPreGo.TryGet())
    model->transform().Rotate({0, kCarTurnSpeed * static_cast<float>(engine().time().deltaTime), 0});
}

// ---- ZonePanel ----

void ZonePanel::Start() {
  Panel::Start();
  // A layout that fills in only the single page is treated as a list of one, so the code below
  // handles lists only.
  if (zonePanelCenters.empty() && zonePanelCenter) zonePanelCenters.push_back(zonePanelCenter);
  for (std::size_t k = 0; k < zonePanelCenters.size(); ++k) {
    if (ZonePanelCenter* page = zonePanelCenters[k].TryGet()) page->Init(static_cast<int>(k) + 1);
  }
  if (Object* bottom = bottomArea.TryGet()) bottom->SetAsLastSibling();
  const auto pages = [this] { return static_cast<int>(zonePanelCenters.size()); };
  if (Button* left = leftSwitchButton.TryGet())
    left->onClick.Subscribe(this, [this, pages] {
      PlayUiSound("ui_button_click", 1);
      // Adding pages() - 1 steps back without a negative remainder: from page 0 of 6 it gives 5.
      SwitchTo((currentCenterId + pages() - 1) % pages());
    });
  if (Button* right = rightSwitchButton.TryGet())
    right->onClick.Subscribe(this, [this, pages] {
      PlayUiSound("ui_button_click", 1);
      SwitchTo((currentCenterId + 1) % pages());
    });
  if (Button* back = backButton.TryGet()) back->onClick.Subscribe(this, [this] { Close(); });
  // Comes last, once the pages are set up, and applies a page id that was chosen before Start ran.
  SwitchTo(currentCenterId);
}

void ZonePanel::SwitchTo(int id) {
  const int pages = static_cast<int>(zonePanelCenters.size());
  // With neither pages nor titles there is nothing to clamp against, so the id is only remembered
  // and Start applies it.
  if (pages == 0 && titleKeys.empty()) {
    currentCenterId = id;
    return;
  }
  // Titles count as well as pages, so an id can be kept while the page list is still empty: with
  // no pages and 6 titles, 7 becomes 5.
  id = std::clamp(id, 0, std::max(pages, static_cast<int>(titleKeys.size())) - 1);
  currentCenterId = id;
  const int renovation = static_cast<int>(SkillValue(AreaSkill("ResetNum", id + 1)));
  if (Image* image = flag.TryGet()) {
    // Renovation value 1 shows entry 0; a value of 0, or one beyond the list, hides the flag.
    const bool shown = renovation - 1 >= 0 && renovation - 1 < static_cast<int>(flagSprites.size());
    image->object().SetActive(shown);
    if (shown && setSprite) setSprite(*image, flagSprites[renovation - 1]);
  }
  for (int k = 0; k < pages; ++k) {
    if (ZonePanelCenter* page = zonePanelCenters[k].TryGet()) page->object().SetActive(k == id);
  }
  if (id < static_cast<int>(titleKeys.size())) SetText(topTitle, LocalizeUi(titleKeys[id]));
  // Each arrow needs its neighbour to exist and be unlocked. On page 2, which is area 3, the left
  // one asks for area 2 and the right one for area 4.
  const bool leftShown = id - 1 >= 0 && Unlocked(id);
  const bool rightShown = id + 1 < pages && Unlocked(id + 2);
  if (Button* left = leftSwitchButton.TryGet()) left->object().SetActive(leftShown);
  if (Button* right = rightSwitchButton.TryGet()) right->object().SetActive(rightShown);
  if (Text* bottom = bottomTitle.TryGet()) bottom->object().SetActive(leftShown || rightShown);
  const GameDataManager* data = GameDataManager::instance();
  if (data && id >= 3) {
    static constexpr const char* kFails[] = {"FourthFail", "FifthFail", "SixthFail"};
    const auto& downloaded = id == 3   ? data->isDownloadResourSuccesCar4
                             : id == 4 ? data->isDownloadResourSuccesCar5
                                       : data->isDownloadResourSuccesCar6;
    // Pages 3 to 5 map to entries 0 to 2, and the upper bound keeps a higher id from reading past
    // the array. An event is logged only if the download property exists and is false.
    if (id <= 5 && downloaded && !downloaded->Value()) LogUiEvent("Down", kFails[id - 3], 0);
  }
}

void ZonePanel::Close() {
  PlayUiSound("ui_button_click", 1);
  if (isClickClose) return;
  // Set at the first press, so presses during the closing animation start neither a second tween
  // nor a second delayed close.
  isClickClose = true;
  if (Animator* animator = uiAnimator.TryGet()) animator->SetBool("close", true);
  if (Object* target = closeTarget.TryGet())
    engine().Service<Tweens>().Scale(*target, 0.f, kCloseSeconds).SetEase(Ease::BackIn).SetOwner(*this);
  // Waits as long as the shrink takes, so the panel stays until the animation has played.
  ZorTiming::CallDelayed(
      kCloseSeconds,
      [this] {
        // The notifications go out before Panel::Close, while the panel is still open.
        if (DataManager* wallet = DataManager::instance(); wallet && wallet->changeCarLevel)
          wallet->changeCarLevel->SetValue(true);
        if (UserCategoryManager* users = UserCategoryManager::instance()) users->OnCloseFullScreenPanel();
        Panel::Close();
      },
      Segment::Update, {}, this);
}

}  // namespace tarnbury
