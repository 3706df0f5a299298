/*
 * Announces a new car and, if the player asks for it, leads on to the photo panel. Setup stores
 * the car id and fills the texts, picture and chart; the chart component matches values to its
 * axes by type. Both buttons end in Close, which plays the closing animation first and does the
 * real closing, and any opening of the photo panel, when the delay runs out.
 */
#include "areas/unlock_car_panel.h"

#include "areas/radar_chart.h"
#include "areas/screenshot_panel.h"
#include "engine/base/format.h"
#include "engine/motion/animator.h"
#include "engine/motion/tweens.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "shell/data/car_prefab_manager.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/digit.h"
#include "util/timing/zor_timing.h"

namespace tarnbury {
namespace {

void SetText(const Ref<Text>& text, std::string value) {
  if (Text* live = text.TryGet()) live->SetText(std::move(value));
}

}  // namespace

std::vector<Car5DTableValue> CarDimensions(int carId) {
  const CarPrefabManager* catalog = CarPrefabManager::instance();
  if (!catalog) return {};
  // The catalog's dimension numbers follow neither this order nor the enum: Speed is dimension 2,
  // Horsepower 1, Comfort 4, Capacity 3 and Security 5.
  return {{Car5DTableType::Speed, catalog->GetCarDimension2(carId)},
          {Car5DTableType::Horsepower, catalog->GetCarDimension1(carId)},
          {Car5DTableType::Comfort, catalog->GetCarDimension4(carId)},
          {Car5DTableType::Capacity, catalog->GetCarDimension3(carId)},
          {Car5DTableType::Security, catalog->GetCarDimension5(carId)}};
}

// ---- UnlockCar5DTable ----

void UnlockCar5DTable::Awake() {
  if (!m_RadarChart) {
    if (RadarChart* chart = object().GetInChildren<RadarChart>(true)) m_RadarChart = *chart;
  }
  m_GroupDict.clear();
  for (const Car5DTableInfo& info : infos)
    m_GroupDict.emplace_back(info.type, LocalizeUi(info.groupLocalizationKey));
  // Label i gets the name of infos[i]; the shorter of the two lists ends the loop.
  for (std::size_t i = 0; i < axisLabels.size() && i < m_GroupDict.size(); ++i)
    SetText(axisLabels[i], m_GroupDict[i].second);
}

void UnlockCar5DTable::Setup(const std::vector<Car5DTableValue>& values) {
  RadarChart* chart = m_RadarChart.TryGet();
  if (!chart) return;
  // Axes are rebuilt on each call from the names Awake collected, so Awake must have run first;
  // with none collected the chart gets no axes.
  chart->ClearGroups();
  for (const auto& [type, name] : m_GroupDict) chart->AddGroup(name);
  for (const Car5DTableValue& value : values) {
    for (const auto& [type, name] : m_GroupDict)
      if (type == value.type) chart->SetValue(name, value.value);
  }
}

// ---- UnlockCarPanel ----

void UnlockCarPanel::Setup(int carId) {
  m_CarId = carId;
  const CarPrefabManager* catalog = CarPrefabManager::instance();
  const std::string name = catalog ? catalog->GetCarName(carId) : std::string();
  const double price = catalog ? catalog->GetCarPrice(carId) : 1000;
  SetText(carNameText, LocalizeUi("Model") + name);
  if (RawImage* icon = carIcon.TryGet()) {
    std::shared_ptr<const Texture> picture = catalog ? catalog->GetCarIcon(carId) : nullptr;
    icon->SetEnabled(picture != nullptr);
    if (picture) icon->SetTexture(std::move(picture));
  }
  SetText(carPriceText, Format("{0}:{1}", LocalizeUi(carPricePrefixKey), Digit::Format(price, 3)));
  Init5DTable(carId);
}

void UnlockCarPanel::Init5DTable(int carId) {
  if (UnlockCar5DTable* chart = m_5DTable.TryGet()) chart->Setup(CarDimensions(carId));
}

void UnlockCarPanel::Start() {
  Panel::Start();
  if (Button* button = closeBtn.TryGet()) {
    button->onClick.Subscribe(this, [this] {
      LogUiEvent("NewCar_Unlock", "TapClose", 0);
      Close();
    });
  }
  if (Button* button = screenShotBtn.TryGet()) {
    button->onClick.Subscribe(this, [this] {
      LogUiEvent("NewCar_Unlock", "TakePicture", 1);
      // Set before Close, but read only when the closing delay ends.
      m_IsOpenScreenShotPanel = true;
      Close();
    });
  }
  SetText(titleText, LocalizeUi(titleKey));
  // Only the photo button leads on at first, so that the new car is not tapped away unseen.
  if (Button* button = closeBtn.TryGet()) {
    button->object().SetActive(false);
    // The closure holds a Ref and not a raw pointer, because the button may be destroyed during
    // the two-second wait.
    Ref<Object> hidden(&button->object());
    engine().timers().After(this, kCloseButtonDelay, [hidden] {
      if (Object* shown = hidden.TryGet()) shown->SetActive(true);
    });
  }
}

void UnlockCarPanel::Close() {
  // Further taps during the 0.3 seconds of closing stop here, so the delayed step is scheduled
  // once.
  if (isClickClose) return;
  isClickClose = true;
  if (Animator* animator = uiAnimator.TryGet()) animator->SetBool("close", true);
  if (Object* target = closeTarget.TryGet())
    engine().Service<Tweens>().Scale(*target, 0.f, kCloseSeconds).SetEase(Ease::BackIn).SetOwner(*this);
  ZorTiming::CallDelayed(
      kCloseSeconds,
      [this] {
        if (m_IsOpenScreenShotPanel) {
          if (auto* photo = dynamic_cast<ScreenshotPanel*>(Panel::Open(ScreenshotPanel::kPanelName)))
            photo->Setup(m_CarId);
        }
        // The qualified call is essential: a plain Close() would dispatch back to this override
        // and return at the isClickClose guard, leaving the panel open.
        Panel::Close();
      },
      Segment::Update, {}, this);
}

}  // namespace tarnbury
