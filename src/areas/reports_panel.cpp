/*
 * Builds a panel of live rows from two row templates, and lights a dot on the button that opens
 * it. ReportsPanel::Start copies the templates and hands the copies their icons, text keys and
 * observable properties. After that, property changes drive the display: a rate row recomputes the
 * ratio of its two values and picks a background for it, an area row rewrites its level and
 * speeds, and the panel shows or hides area rows and places the best and worst marks. An area
 * row's place in the list stands for its area, area n at index n - 1.
 */
#include "areas/reports_panel.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/base/format.h"
#include "engine/motion/animator.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "meta/quest_record_manager.h"
#include "shell/data/game_data_manager.h"
#include "sim/business/expected_earn_coin_speed_text.h"
#include "ui/panels/panel.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/digit.h"

namespace tarnbury {
namespace {

void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* live = text.TryGet()) live->SetText(value);
}

void Show(const Ref<Object>& object, bool shown) {
  if (Object* live = object.TryGet()) live->SetActive(shown);
}

// The name of the global property that tells whether an area is unlocked; area 3 gives
// "UnlockMoneyRequiredArea3". Start watches it and RefreshUnlockAreaLabels reads it, so both must
// build it here.
std::string UnlockSkill(int area) { return fmt::format("UnlockMoneyRequiredArea{}", area); }

// A copy of a row template under `parent`, at the parent's origin.
template <class T>
T* MakeRow(const Ref<T>& prefab, const Ref<Object>& parent) {
  T* original = prefab.TryGet();
  Object* under = parent.TryGet();
  // Callers take null as the end of their loop: with the template or the parent missing, the next
  // copy would fail as well.
  if (!original || !under) return nullptr;
  Object& made = original->engine().Instantiate(original->object(), under);
  made.transform().SetLocalPosition({0, 0, 0});
  made.transform().SetLocalScale({1, 1, 1});
  made.SetActive(true);
  return made.template Get<T>();
}

}  // namespace

// Rate rows.

int ReportsPanelRateLabel::Choose(const std::vector<double>& thresholds, double ratio) {
  // A ratio of 0 / 0 meets no threshold and keeps the first.
  for (int i = static_cast<int>(thresholds.size()) - 1; i >= 0; --i)
    if (ratio >= thresholds[i]) return i;
  // Also reached by a ratio below every threshold. The thresholds must rise, since the search runs
  // from the top and stops at the first one met: with {0, 0.5, 1}, a ratio of 0.7 fails 1, meets
  // 0.5 and gives 1.
  return 0;
}

std::string ReportsPanelRateLabel::G3(double value) { return FormatNumber(value, "G3"); }

// Binds the row to a pair of properties and paints it at once. Both properties are held as plain
// pointers, so they must live as long as the row observes them. A null icon leaves the image as
// the template has it.
void ReportsPanelRateLabel::Init(std::string_view labelNameKey, std::shared_ptr<const Sprite> icon,
                                 std::string_view valueFormarterKey, SpriteList sprites,
                                 std::vector<double> thresholds, DoubleObservableProperty& divided,
                                 DoubleObservableProperty& divisor) {
  SetText(nameText, LocalizeUi(labelNameKey));
  if (Image* image = iconImage.TryGet(); image && icon) image->SetSprite(std::move(icon));
  valueFormarter = LocalizeUi(valueFormarterKey);
  rates = std::move(thresholds);
  bgSprites = std::move(sprites);
  // Must come before the pointers are replaced: the stored ids belong to the old pair, and a row
  // initialised twice would otherwise keep listening to it.
  StopObserving();
  divided_ = &divided;
  divisor_ = &divisor;
  dividedId_ = divided.AddObserver(this, [this](const double&) { Refresh(); });
  divisorId_ = divisor.AddObserver(this, [this](const double&) { Refresh(); });
  Refresh();
}

void ReportsPanelRateLabel::Refresh() {
  if (!divided_ || !divisor_) return;
  const double divided = divided_->Value();
  const double divisor = divisor_->Value();
  // A divisor of 0 does not trap in floating point: a positive value over 0 is infinite and takes
  // the top band.
  const double ratio = divided / divisor;
  SetText(valueText, Format(valueFormarter, G3(divided), G3(divisor), ratio));
  const int chosen = Choose(rates, ratio);
  Image* image = background.TryGet();
  if (!image) return;
  // Sprite and tint are looked up separately, so a row may have either, both or neither. A band
  // beyond the end of a list leaves that part of the background as it was.
  if (chosen < static_cast<int>(bgSprites.size()) && bgSprites[chosen]) image->SetSprite(bgSprites[chosen]);
  if (chosen < static_cast<int>(bgTints.size())) image->SetColor(bgTints[chosen]);
}

void ReportsPanelRateLabel::StopObserving() {
  if (divided_) divided_->RemoveObserver(dividedId_);
  if (divisor_) divisor_->RemoveObserver(divisorId_);
  divided_ = divisor_ = nullptr;
}

// The properties outlive the panel (they belong to the income-rate component), but the row's own
// listeners end with the row anyway, as they are owned by it.
void ReportsPanelRateLabel::OnDestroy() { divided_ = divisor_ = nullptr; }

// Area rows.

void ReportPanelAreaLabel::Init(int id, std::shared_ptr<const Sprite> icon, std::string_view areaTitleKey) {
  // Drops the watches of an earlier area before areaId changes, as their callbacks refresh this
  // same row.
  StopObserving();
  areaId = id;
  object().SetName(fmt::format("LabelOfArea{}", id));
  // Area ids start at 1. Anything lower would index before the first area below, so such a row
  // gets its name and nothing more.
  if (id <= 0) return;
  if (Image* image = areaIcon.TryGet(); image && icon) image->SetSprite(std::move(icon));
  SetText(areaTitleText, LocalizeUi(areaTitleKey));
  // Registers one member function as the refresh for a property, and keeps the id for
  // StopObserving. A null property is skipped; ShowLevel then writes "0" in its place.
  const auto watch = [this](const std::shared_ptr<DoubleObservableProperty>& property, auto refresh) {
    if (!property) return;
    watches_.push_back(
        {property, property->AddObserver(this, [this, refresh](const double&) { (this->*refresh)(); })});
  };
  if (const auto* quests = TarnburyIdleQuestRecordManager::instance()) {
    watch(quests->totalLevelAreas().at(id - 1), &ReportPanelAreaLabel::ShowLevel);
  }
  if (const ExpectedEarnCoinSpeedText* rates = ExpectedEarnCoinSpeedText::instance()) {
    auto& earn = rates->expectedEarnSpeedsByArea(id - 1);
    auto& serve = rates->serveCustomerSpeeds(id - 1);
    watches_.push_back({{}, earn.AddObserver(this, [this](const double&) { ShowRates(); })});
    watches_.push_back({{}, serve.AddObserver(this, [this](const double&) { ShowRates(); })});
  }
  ShowLevel();
  ShowRates();
}

void ReportPanelAreaLabel::ShowLevel() {
  const auto* quests = TarnburyIdleQuestRecordManager::instance();
  if (!quests || areaId <= 0) return;
  const auto& level = quests->totalLevelAreas().at(areaId - 1);
  SetText(areaLevelText, level ? FormatNumber(level->Value()) : "0");
}

void ReportPanelAreaLabel::ShowRates() {
  const ExpectedEarnCoinSpeedText* rates = ExpectedEarnCoinSpeedText::instance();
  if (!rates || areaId <= 0) return;
  SetText(earnSpeedText, Format(LocalizeUi(earnSpeedTextFormaterKey),
                                Digit::Format(rates->expectedEarnSpeedsByArea(areaId - 1).Value(), 3)));
  SetText(serveCustomerSpeedText,
          Format(LocalizeUi(serveCustomerSpeedTextFormaterKey),
                 ReportsPanelRateLabel::G3(rates->serveCustomerSpeeds(areaId - 1).Value())));
}

// A positive state shows the best mark, a negative one the worst, and 0 hides both, so the two
// never show together.
void ReportPanelAreaLabel::SetBestWorst(int state) {
  Show(best, state > 0);
  Show(worst, state < 0);
}

void ReportPanelAreaLabel::StopObserving() {
  for (Watch& watch : watches_) {
    // The entry does not keep its property alive. If the property has already gone, there is
    // nothing to remove and the entry is simply dropped.
    if (const auto property = watch.property.lock()) property->RemoveObserver(watch.id);
  }
  watches_.clear();
}

void ReportPanelAreaLabel::OnDestroy() { StopObserving(); }

// The panel.

void ReportsPanel::Start() {
  AnimatedPanel::Start();
  if (Animator* animator = object().Get<Animator>()) uiAnimator = *animator;
  if (Button* close = clostButton.TryGet()) close->onClick.Subscribe(this, [this] { Close(); });

  const ExpectedEarnCoinSpeedText* speeds = ExpectedEarnCoinSpeedText::instance();
  const GameDataManager* data = GameDataManager::instance();
  const auto* quests = TarnburyIdleQuestRecordManager::instance();
  // The rate rows need all of these sources, as the table below takes references into each.
  // Without one of them the panel still opens with its area rows.
  if (speeds && data && data->inParkingSpaceCarNum && quests) {
    // Listed by band, lowest ratio first, to match the index Choose returns.
    const SpriteList flow{red, yellow, blue};
    // Here the middle band is blue and both ends are red: a ratio too low or too high is marked
    // alike, while in the flow rows a higher ratio only moves towards blue.
    const SpriteList parking{red, yellow, blue, yellow, red};
    // The value shown comes first, what it is measured against second. The first four rows are two
    // pairs seen from both sides, so 6 against 3 gives a ratio of 2 in one row and 0.5 in its
    // partner. The order must match rateLabelNameKeys and the icon and format lists, which share
    // the index.
    DoubleObservableProperty* rows[5][2] = {
        {&speeds->customerComeSpeed(), &speeds->serveCustomerSpeed()},
        {&speeds->serveCustomerSpeed(), &speeds->customerComeSpeed()},
        {&speeds->carComeSpeed(), &speeds->buyCarSpeed()},
        {&speeds->buyCarSpeed(), &speeds->carComeSpeed()},
        {data->inParkingSpaceCarNum.get(), &quests->totalParkingSpaceCount()},
    };
    for (std::size_t i = 0; i < rateLabelNameKeys.size() && i < 5; ++i) {
      ReportsPanelRateLabel* row = MakeRow(reportsPanelRateLabelPrefab, reportsPanelRateLabelsArea);
      if (!row) break;
      const bool last = i == 4;
      // Set before Init, because Init ends in Refresh, which already picks a tint. The last row
      // needs five tints, in step with its five sprites.
      if (tints) {
        const auto& [r, y, b] = *tints;
        row->bgTints = last ? std::vector<Color>{r, y, b, y, r} : std::vector<Color>{r, y, b};
      }
      row->Init(rateLabelNameKeys[i], i < rateLbelIcons.size() ? rateLbelIcons[i] : nullptr,
                i < rateLabelValueFormatKeys.size() ? rateLabelValueFormatKeys[i] : "", last ? parking : flow,
                last ? selfRates : divideRateColors, *rows[i][0], *rows[i][1]);
      reportsPanelRateLabels.push_back(*row);
    }
  }
  for (int area = 1; area <= totalAreaCount; ++area) {
    ReportPanelAreaLabel* row = MakeRow(reportPanelAreaLabelPrefab, reportsPanelAreaLabelsArea);
    if (!row) break;
    // Areas count from 1 and the lists from 0. A list that is too short yields no icon or an empty
    // key rather than a read past its end.
    row->Init(area, area - 1 < static_cast<int>(areaIcons.size()) ? areaIcons[area - 1] : nullptr,
              area - 1 < static_cast<int>(areaTitleKeys.size()) ? areaTitleKeys[area - 1] : "");
    reportPanelAreaLabels.push_back(*row);
    if (area - 1 < static_cast<int>(areaIconTints.size())) {
      if (Image* icon = row->areaIcon.TryGet()) icon->SetColor(areaIconTints[area - 1]);
    }
    if (const auto unlock = DoubleObservableProperty::GetGlobal(UnlockSkill(area)))
      areaWatches_.push_back(
          {unlock, unlock->AddObserver(this, [this](const double&) { RefreshUnlockAreaLabels(); })});
  }
  // Hidden only after the copying is done; MakeRow activates each copy itself, so the templates'
  // state does not matter to the rows.
  if (ReportsPanelRateLabel* prefab = reportsPanelRateLabelPrefab.TryGet()) prefab->object().SetActive(false);
  if (ReportPanelAreaLabel* prefab = reportPanelAreaLabelPrefab.TryGet()) prefab->object().SetActive(false);
  for (const char* name : {ExpectedEarnCoinSpeedText::bestUnlockedExpectedEarnSpeedAreaStr,
                           ExpectedEarnCoinSpeedText::worstUnlockedExpectedEarnSpeedAreaStr}) {
    if (const auto index = IntObservableProperty::GetGlobal(name))
      indexWatches_.emplace_back(index,
                                 index->AddObserver(this, [this](const int&) { RefreshAreaBestWorst(); }));
  }
  // Both are run once here so that the first display does not depend on a later change.
  RefreshUnlockAreaLabels();
  RefreshAreaBestWorst();
}

void ReportsPanel::RefreshUnlockAreaLabels() {
  for (std::size_t i = 0; i < reportPanelAreaLabels.size(); ++i) {
    ReportPanelAreaLabel* row = reportPanelAreaLabels[i].TryGet();
    if (!row) continue;
    const std::string skill = UnlockSkill(static_cast<int>(i) + 1);
    // Registration is tested first, so the value is read only for a known name. An area without
    // the property counts as locked, and so does one whose value is 0.
    row->object().SetActive(DoubleObservableProperty::IsRegistered(skill) &&
                            DoubleObservableProperty::GetValue(skill) > 0);
  }
}

void ReportsPanel::RefreshAreaBestWorst() {
  const int best =
      IntObservableProperty::GetValue(ExpectedEarnCoinSpeedText::bestUnlockedExpectedEarnSpeedAreaStr);
  const int worst =
      IntObservableProperty::GetValue(ExpectedEarnCoinSpeedText::worstUnlockedExpectedEarnSpeedAreaStr);
  for (std::size_t i = 0; i < reportPanelAreaLabels.size(); ++i) {
    ReportPanelAreaLabel* row = reportPanelAreaLabels[i].TryGet();
    if (!row) continue;
    const int index = static_cast<int>(i);
    // Equal indexes mark no row, since one area cannot be told apart as both best and worst. With
    // best 2 and worst 0, row 2 gets 1, row 0 gets -1 and row 1 gets 0.
    row->SetBestWorst(best == worst ? 0 : index == best ? 1 : index == worst ? -1 : 0);
  }
}

void ReportsPanel::OnDestroy() {
  for (Watch& watch : areaWatches_) {
    if (const auto property = watch.property.lock()) property->RemoveObserver(watch.id);
  }
  for (auto& [property, id] : indexWatches_) {
    if (const auto live = property.lock()) live->RemoveObserver(id);
  }
  areaWatches_.clear();
  indexWatches_.clear();
}

// The main-page button.

void ReportsPanelButtonArea::Start() {
  if (Button* button = reportsPanelButton.TryGet()) {
    button->onClick.Subscribe(this, [this] {
      Panel::Open("ReportsPanel");
      Show(redDot, false);
    });
  }
  StartRoutine(Watch());
}

// Runs as a routine because the two properties may be registered after this button starts; looking
// them up earlier would find nothing to observe. The worst index is awaited only after the best
// one is watched.
Routine ReportsPanelButtonArea::Watch() {
  const char* bestName = ExpectedEarnCoinSpeedText::bestUnlockedExpectedEarnSpeedAreaStr;
  const char* worstName = ExpectedEarnCoinSpeedText::worstUnlockedExpectedEarnSpeedAreaStr;
  co_await WaitUntil([bestName] { return IntObservableProperty::IsRegistered(bestName); });
  if (const auto best = IntObservableProperty::GetGlobal(bestName))
    watches_.emplace_back(best, best->AddObserver(this, [this](const int& id) { OnBest(id); }));
  co_await WaitUntil([worstName] { return IntObservableProperty::IsRegistered(worstName); });
  if (const auto worst = IntObservableProperty::GetGlobal(worstName))
    watches_.emplace_back(worst, worst->AddObserver(this, [this](const int& id) { OnWorst(id); }));
  // Clears a dot lit while the observers were being attached, so that the first values do not
  // count as news.
  Show(redDot, false);
}

void ReportsPanelButtonArea::OnBest(int id) {
  // A notification that repeats the last index is ignored; otherwise a dot cleared by opening the
  // panel would come back with no new best area.
  if (id == lastBest) return;
  lastBest = id;
  Show(redDot, true);
}

void ReportsPanelButtonArea::OnWorst(int id) {
  if (id == lastWorst) return;
  lastWorst = id;
  Show(redDot, true);
}

void ReportsPanelButtonArea::OnDestroy() {
  for (auto& [property, id] : watches_) {
    if (const auto live = property.lock()) live->RemoveObserver(id);
  }
  watches_.clear();
}

}  // namespace tarnbury
