/*
 * Runs a panel with two pages behind two tabs, and the introduction texts of those pages. A tab
 * reports its index to PageSwitch, which shows one page's objects and hides the other's. A
 * red-point listener registered at wake drives the expansion dot until the panel closes or is
 * destroyed.
 */
#include "areas/management_panel.h"

#include <any>

#include "areas/management_rows.h"
#include "core/properties/typed_properties.h"
#include "engine/base/format.h"
#include "engine/scene/object.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "shell/data/data_manager.h"
#include "shell/data/game_data.h"
#include "shell/notify_event_manager.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* live = text.TryGet()) live->SetText(value);
}

void Show(const Ref<Object>& object, bool shown) {
  if (Object* live = object.TryGet()) live->SetActive(shown);
}

// The pointer form of any_cast gives null for a sender of another type, so such an event counts as
// false instead of throwing.
bool SenderFlag(const EventData& event) {
  const bool* flag = std::any_cast<bool>(&event.sender);
  return flag && *flag;
}

}  // namespace

// The skill's value is a gap in seconds, so the rate is 60 divided by it: 8 seconds gives "7.5". A
// zero or negative value, or no game data, gives "0.0" and avoids the division.
std::string ArrivalsPerMinuteText(std::string_view skill) {
  const GameData* data = GameData::instance();
  const float seconds = data ? static_cast<float>(data->GetGameDataValue(skill, -1)) : 0.f;
  const float perMinute = seconds > 0 ? 60.f / seconds : 0.f;
  return Format(LocalizeUi("ManagementTab1Bar"), FormatNumber(perMinute, "F1"));
}

void ManagmentPanel::Awake() {
  Panel::Awake();
  CheckRedPoint();
}

void ManagmentPanel::CheckRedPoint() {
  Show(recyclerImage, false);
  if (NotifyEventManager* events = NotifyEventManager::instance()) {
    // Dropping an earlier registration first keeps a repeated call from leaving two listeners, of
    // which only the last could be removed.
    StopRedPoint();
    Ref<ManagmentPanel> self(this);
    notifyEventManagerIndex =
        events->AddEventListener(NotifyEventType::RedPoint, [self](const EventData& event) {
          ManagmentPanel* panel = self.TryGet();
          if (!panel || event.Argument("SkillCategory") != "unlock") return;
          Show(panel->expandImage, SenderFlag(event));
        });
  }
  // Every coin observer, the red points among them, runs once with the balance unchanged.
  DataManager::NotifyCoinsListeners();
}

void ManagmentPanel::Start() {
  Panel::Start();
  for (ManagmentSwitchButton* tab : {recycleBtn.TryGet(), expandBtn.TryGet()}) {
    if (tab) tab->onClick = [this](int index) { PageSwitch(index); };
  }
  // Applies whatever m_PageIndex held before the start, so a page chosen earlier is the one shown
  // first.
  PageSwitch(m_PageIndex);
  if (Button* back = backBtn.TryGet()) back->onClick.Subscribe(this, [this] { Close(); });
  SetText(titleText, LocalizeUi(titleKey));
}

void ManagmentPanel::PageSwitch(int index) {
  // An index other than 0 or 1 leaves both pages and m_PageIndex as they were.
  if (index != 0 && index != 1) return;
  m_PageIndex = index;
  const bool first = index == 0;
  if (ManagmentSwitchButton* tab = recycleBtn.TryGet()) tab->IsOn(first);
  if (ManagmentSwitchButton* tab = expandBtn.TryGet()) tab->IsOn(!first);
  Show(recycleIntroduce, first);
  Show(recycleUpgrade, first);
  Show(expandIntroduce, !first);
  Show(expandUpgrade, !first);
}

void ManagmentPanel::Close() {
  Panel::Close();
  StopRedPoint();
}

// Covers a panel destroyed without Close; after Close the stored index is already 0 and this does
// nothing.
void ManagmentPanel::OnDestroy() { StopRedPoint(); }

void ManagmentPanel::StopRedPoint() {
  // The field holds the listener's index plus one, which leaves 0 free to mean that nothing is
  // registered.
  if (notifyEventManagerIndex == 0) return;
  if (NotifyEventManager* events = NotifyEventManager::instance())
    events->RemoveEventListener(NotifyEventType::RedPoint, notifyEventManagerIndex - 1);
  notifyEventManagerIndex = 0;
}

void ManagmentRecycleIntroduce::Start() {
  SetText(introduceText, LocalizeUi(introduceKey));
  SetText(info0Title, LocalizeUi(info0TitleKey));
  SetText(info1Title, LocalizeUi(info1TitleKey));
  // Either skill redraws both lines, so one Refresh serves the two observers.
  for (const std::string* skill : {&m_Info0UpgradeName, &m_Info1UpgradeName}) {
    if (const auto level = DoubleObservableProperty::GetGlobal(*skill))
      level->AddObserver(this, [this](const double&) { Refresh(); });
  }
  Refresh();
}

void ManagmentRecycleIntroduce::Refresh() {
  SetText(info0Value, ArrivalsPerMinuteText(m_Info0UpgradeName));
  SetText(info1Value, ArrivalsPerMinuteText(m_Info1UpgradeName));
}

void ManagmentExpandIntroduce::Start() { SetText(introduceText, LocalizeUi(introduceKey)); }

}  // namespace tarnbury
