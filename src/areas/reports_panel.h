// The reports panel: where the lot is held up. Five rows weigh the loop's flows against each other and
// colour the comparison; six rows show each open area's level, income and serving rate and mark the best
// and the worst area. The main-page button shows a red dot when the best or worst area changes.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/properties/typed_properties.h"
#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "ui/panels/animated_panel.h"

namespace tarnbury {

class Button;
class Image;
class Object;
class Sprite;
class Text;

using SpriteList = std::vector<std::shared_ptr<const Sprite>>;

class ReportsPanelRateLabel : public Component {
 public:
  Ref<Text> nameText;
  Ref<Image> iconImage;
  std::string valueFormarter;
  Ref<Text> valueText;
  Ref<Image> background;
  std::vector<double> rates;
  SpriteList bgSprites;
  // Tints of the backgrounds, one per threshold, when the backgrounds are one shape in several colours.
  std::vector<Color> bgTints;

  void Init(std::string_view labelNameKey, std::shared_ptr<const Sprite> icon,
            std::string_view valueFormarterKey, SpriteList sprites, std::vector<double> thresholds,
            DoubleObservableProperty& divided, DoubleObservableProperty& divisor);
  // The index of the background a ratio selects: the last threshold it meets, else the first.
  static int Choose(const std::vector<double>& thresholds, double ratio);
  // 3.14 for "G3", as the value texts write numbers.
  static std::string G3(double value);

 protected:
  void OnDestroy() override;

 private:
  void Refresh();
  void StopObserving();

  DoubleObservableProperty* divided_ = nullptr;
  DoubleObservableProperty* divisor_ = nullptr;
  ListenerId dividedId_{}, divisorId_{};
};

class ReportPanelAreaLabel : public Component {
 public:
  Ref<Image> areaIcon;
  Ref<Text> areaTitleText, areaLevelText;
  int areaId = 0;
  Ref<Text> earnSpeedText;
  std::string earnSpeedTextFormaterKey;
  Ref<Text> serveCustomerSpeedText;
  std::string serveCustomerSpeedTextFormaterKey;
  Ref<Object> best, worst;

  void Init(int areaId, std::shared_ptr<const Sprite> icon, std::string_view areaTitleKey);
  // 1 best, -1 worst, 0 neither.
  void SetBestWorst(int state);

 protected:
  void OnDestroy() override;

 private:
  void StopObserving();
  void ShowLevel();
  void ShowRates();

  struct Watch {
    std::weak_ptr<ObservableProperty<double>> property;
    ListenerId id{};
  };
  std::vector<Watch> watches_;
};

class ReportsPanel : public AnimatedPanel {
 public:
  static constexpr int totalAreaCount = 6;
  std::vector<double> divideRateColors{0, 5.0 / 7.0, 5.0 / 6.0};
  std::vector<double> selfRates{0, 0.1, 0.2, 0.8, 0.9};
  std::shared_ptr<const Sprite> red, yellow, blue;
  // The three backgrounds' colours, for rows whose background is a tinted shape.
  std::optional<std::array<Color, 3>> tints;
  Ref<Object> reportsPanelRateLabelsArea;
  Ref<ReportsPanelRateLabel> reportsPanelRateLabelPrefab;
  std::vector<std::string> rateLabelNameKeys;
  SpriteList rateLbelIcons;
  std::vector<std::string> rateLabelValueFormatKeys;
  std::vector<Ref<ReportsPanelRateLabel>> reportsPanelRateLabels;
  Ref<Object> reportsPanelAreaLabelsArea;
  Ref<ReportPanelAreaLabel> reportPanelAreaLabelPrefab;
  std::vector<Ref<ReportPanelAreaLabel>> reportPanelAreaLabels;
  SpriteList areaIcons;
  // Tints of the area icons, by area, when the icons are one picture in each area's colour.
  std::vector<Color> areaIconTints;
  std::vector<std::string> areaTitleKeys;
  Ref<Button> clostButton;

  void RefreshUnlockAreaLabels();
  void RefreshAreaBestWorst();

 protected:
  void Start() override;
  void OnDestroy() override;
  bool refreshesFloors() const override { return true; }

 private:
  struct Watch {
    std::weak_ptr<ObservableProperty<double>> property;
    ListenerId id{};
  };
  std::vector<Watch> areaWatches_;
  std::vector<std::pair<std::weak_ptr<ObservableProperty<int>>, ListenerId>> indexWatches_;
};

// The main-page button of the reports, with its red dot.
class ReportsPanelButtonArea : public Component {
 public:
  Ref<Button> reportsPanelButton;
  Ref<Object> redDot;
  int lastBest = 0;
  int lastWorst = 0;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Watch();
  void OnBest(int id);
  void OnWorst(int id);

  std::vector<std::pair<std::weak_ptr<ObservableProperty<int>>, ListenerId>> watches_;
};

}  // namespace tarnbury
