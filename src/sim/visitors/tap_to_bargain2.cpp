/*
 * Runs a bargaining panel in which a value swings between 0 and 1 until a tap turns it into a
 * price. Setup draws the lowest price and the starting value, Update moves the value while
 * running_ holds, and GetFinalPrice maps it to money for both the moving label and the tap.
 * TapBtnClick then sets over_, fixes finalPrice_ and swaps the tap button for the buy button,
 * whose state follows the coin balance. CurvyProgress shows the value the panel hands it, while
 * TapToBargain2Progress sweeps a value of its own and announces it through an event.
 */
#include "sim/visitors/tap_to_bargain2.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "shell/audio_manager.h"
#include "shell/localization.h"
#include "sim/visitors/gold_car.h"
#include "sim/visitors/tap_to_bargain.h"
#include "ui/widgets/digit.h"
#include "ui/widgets/small_widgets.h"
#include "util/random_source.h"
#include "util/zor_random.h"

namespace tarnbury {
namespace {

constexpr std::string_view kCoins = "DCoins";
constexpr int kEqualWeight = 10;

void Play(std::string_view sound) {
  if (!AudioManager::HaveBeenDestroyedOrHaveNotInstantiated()) AudioManager::instance()->PlaySound(sound);
}

// Rewrites z alone, so a tilt given to the object on x or y survives the turn.
void TurnZ(Object* object, float degrees) {
  if (!object) return;
  Vec3 angles = object->transform().localEulerAngles();
  angles.z = degrees;
  object->transform().SetLocalEulerAngles(angles);
}

void PlaceMarker(Object* marker, float width, float value) {
  RectTransform* rect = marker ? marker->Get<RectTransform>() : nullptr;
  if (!rect) return;
  Vec2 at = rect->anchoredPosition();
  // Positions count from the middle of the bar: with a width of 400, a value of 0.25 gives 100 -
  // 200 = -100, and 0 to 1 spans -200 to 200.
  at.x = width * value - width / 2;
  rect->SetAnchoredPosition(at);
}

// One step of the sweep: the value moves and turns back at either end.
float Sweep(float value, int& direction, float step) {
  // The clamp drops any overshoot: from 0.95 with a step of 0.1 the result is 1, not a bounce back
  // to 0.95. It also returns the bounds exactly, which the equality test below relies on.
  const float next = std::clamp(value + step * static_cast<float>(direction), 0.f, 1.f);
  if (next == 0 || next == 1) direction = -direction;
  return next;
}

}  // namespace

// ---- CurvyProgress

void CurvyProgress::SetProgress(float value) {
  progress_ = std::clamp(value, 0.f, 1.f);
  // The angle shrinks as the value grows: at 0.25 with a maxAngle of 67 it is 0.75 * 67 = 50.25
  // degrees.
  const float degrees = (1 - progress_) * maxAngle;
  TurnZ(fill.TryGet(), degrees);
  TurnZ(indicator.TryGet(), degrees);
}

void CurvyProgress::Setup(const std::string& left, const std::string& right, float value) {
  if (Text* text = leftText.TryGet()) text->SetText(left);
  if (Text* text = rightText.TryGet()) text->SetText(right);
  SetProgress(value);
}

void CurvyProgress::SetIndicatorText(const std::string& text) {
  if (Text* label = indicatorText.TryGet()) label->SetText(text);
}

// ---- TapToBargain2Progress

void TapToBargain2Progress::SetProgress(float value) {
  progress_ = std::clamp(value, 0.f, 1.f);
  if (Image* bar = m_ProgressImg.TryGet()) bar->SetFillAmount(progress_);
  PlaceMarker(m_IndicatorImg.TryGet(), m_ProgressImgW, progress_);
  // Fires on every call, also from Setup and when the value has not changed, so a listener must
  // not take it as a sign of movement.
  onProgressChanged.Invoke(progress_);
}

void TapToBargain2Progress::Setup(float value, int direction, const std::string& min,
                                  const std::string& max) {
  // Reduced to a sign because Sweep multiplies the step by it; a direction of 3 would triple the
  // speed. Zero counts as forward.
  direction_ = direction < 0 ? -1 : 1;
  if (Text* text = m_MinText.TryGet()) text->SetText(min);
  if (Text* text = m_MaxText.TryGet()) text->SetText(max);
  SetProgress(value);
}

void TapToBargain2Progress::ShowCurPrice(const std::string& text) {
  if (Text* label = m_CurPriceText.TryGet()) label->SetText(text);
}

void TapToBargain2Progress::Update() {
  if (m_Control == 0) return;
  // With speed 10 and speedFactor 1, a frame of 0.02 seconds moves the value by 0.2, so a full
  // crossing takes five frames.
  const float step = static_cast<float>(engine().time().deltaTime) * speed * speedFactor;
  SetProgress(Sweep(progress_, direction_, step));
}

// ---- TapToBargain2Panel

std::string TapToBargain2Panel::Dollars(double value) const {
  return TapToBargainPanel::StringFormat(m_DollorPrefix, Digit::Format(value));
}

void TapToBargain2Panel::Start() {
  Panel::Start();
  // Opened by name with no car given, it offers the special car waiting on the lot, if one is.
  if (const GoldCarController* visitors = GoldCarController::instance();
      !running_ && !over_ && visitors && visitors->specialCar)
    Setup(visitors->specialCarId, -1);
  // One key is drawn per opening, and its lines supply both the first remark and those the timer
  // brings later.
  if (!dialogLocalKeys.empty()) {
    const auto pick =
        static_cast<std::size_t>(GameRandom().Range(0, static_cast<int>(dialogLocalKeys.size())));
    dialogs_ = TapToBargainPanel::LoadDialogStr(dialogLocalKeys[pick]);
  }
  ShowRandomDialog();
  dialogTimer_ =
      engine().timers().After(this, kDialogSeconds, [this] { ShowRandomDialog(); }, {.repeat = true});
  if (Button* buy = buyButton.TryGet()) {
    buy->object().SetActive(false);
    buy->onClick.Subscribe(this, [this] { BuyBtnClick(); });
  }
  if (Button* tap = tapButton.TryGet()) {
    tap->object().SetActive(true);
    tap->onClick.Subscribe(this, [this] { TapBtnClick(); });
  }
  if (Text* text = tapText.TryGet()) text->SetText(Localization::GetText("Start"));
  if (Button* close = closeButton.TryGet()) close->onClick.Subscribe(this, [this] { Close(); });
  // The balance can change while the panel is open, so the buy button is tested again on each
  // change.
  if (auto coins = DoubleObservableProperty::GetGlobal(kCoins))
    coins->AddObserver(this, [this](double) { RefreshBuyButton(); });
}

void TapToBargain2Panel::Setup(int car, float startProgress) {
  carId = car;
  const GoldCarController* visitors = GoldCarController::instance();
  originalPrice_ = visitors ? visitors->GetCarPrice(car) : 0;
  if (Text* text = carNameText.TryGet()) text->SetText(visitors ? visitors->GetCarName(car) : std::string{});
  if (Text* text = priceText.TryGet()) text->SetText(Dollars(originalPrice_));
  if (RawImage* icon = carIcon.TryGet()) {
    std::shared_ptr<const Texture> picture = visitors ? visitors->GetCarIcon(car) : nullptr;
    // With no picture the icon is switched off, so it does not show a texture left from before.
    icon->SetEnabled(picture != nullptr);
    if (picture) icon->SetTexture(std::move(picture));
  }
  std::vector<int> shares;
  // The shares are percentages of the original price that remain to be paid. With 10, 50 and 5 the
  // list runs 10, 15 and so on to 50, nine entries. A step below 1 is raised to 1, without which
  // the loop would not advance.
  for (int share = m_DiscountMin; share <= m_DiscountMax; share += std::max(1, m_Setp))
    shares.push_back(share);
  const std::vector<int> weights(shares.size(), kEqualWeight);
  // A draw of 30 on a price of 20000 puts the lowest price at 6000. If the draw yields nothing,
  // m_DiscountMax is used.
  minPrice_ = originalPrice_ * WeightRandom<int>(&shares, &weights).GetData().value_or(m_DiscountMax) / 100.0;
  if (startProgress < 0) {
    value_ = GameRandom().Range(progressRandomMin, progressRandomMax);
    direction_ = GameRandom().Range(0, 2) == 0 ? 1 : -1;
  } else {
    value_ = startProgress;
    direction_ = 1;
  }
  if (CurvyProgress* bar = curvyProgress.TryGet()) {
    bar->Setup(Dollars(minPrice_), Dollars(originalPrice_), value_);
    bar->SetIndicatorText(Dollars(GetFinalPrice()));
  }
  running_ = true;
}

// The range is flat at both ends and linear between. With prices of 6000 and 20000, a value of
// 0.04 gives 6000, 0.5 gives 13000 and 0.96 gives 20000.
double TapToBargain2Panel::GetFinalPrice() const {
  if (value_ <= kLowEnd) return minPrice_;
  if (value_ >= kHighEnd) return originalPrice_;
  return minPrice_ + (originalPrice_ - minPrice_) * value_;
}

void TapToBargain2Panel::Update() {
  if (!running_) return;
  // While m_Control is 0 the step is zero: the value stands still, but running_ stays set and a
  // tap still counts.
  const float step =
      static_cast<float>(engine().time().deltaTime) * speed * speedFactor * static_cast<float>(m_Control);
  value_ = Sweep(value_, direction_, step);
  if (CurvyProgress* bar = curvyProgress.TryGet()) {
    bar->SetProgress(value_);
    bar->SetIndicatorText(Dollars(GetFinalPrice()));
  }
}

void TapToBargain2Panel::TapBtnClick() {
  if (over_ || !running_) return;
  over_ = true;
  Play("ui_button_click");
  if (Button* tap = tapButton.TryGet()) tap->object().SetActive(false);
  if (Button* buy = buyButton.TryGet()) buy->object().SetActive(true);
  Stop();
  // Cancelled before the closing line is set, or the repeating timer would replace that line
  // within two seconds.
  StopShowDialog();
  finalPrice_ = GetFinalPrice();
  std::string key;
  // Exact comparison works because GetFinalPrice returns these very fields at the ends. Between
  // them value_ decides: above 0.5 the price is in the upper half and the saving small, hence
  // lessThan50DialogKey. At exactly 0.5 the key stays empty and the dialog is left as it is.
  if (finalPrice_ == minPrice_) {
    key = minDialogKey;
  } else if (finalPrice_ == originalPrice_) {
    key = maxDialogKey;
  } else if (value_ > 0.5f) {
    key = lessThan50DialogKey;
  } else if (value_ < 0.5f) {
    key = moreThan50DialogKey;
  }
  if (!key.empty()) {
    const std::string text =
        TapToBargainPanel::GetRandomDialog(TapToBargainPanel::LoadDialogStr(key), Dollars(finalPrice_));
    if (TypewriterEffect* writer = typewriter.TryGet()) {
      writer->OnFinish();
      writer->SetNewText(text);
    } else if (Text* label = dialogText.TryGet()) {
      label->SetText(text);
    }
  }
  RefreshBuyButton();
}

void TapToBargain2Panel::RefreshBuyButton() {
  // Before the tap finalPrice_ is still 0, which even an empty balance would cover.
  if (!over_) return;
  const bool payable = DoubleObservableProperty::GetValue(kCoins) >= finalPrice_;
  if (Button* buy = buyButton.TryGet()) buy->SetInteractable(payable);
  if (Image* face = buyFace.TryGet()) face->SetColor(payable ? btnOn : btnOff);
}

void TapToBargain2Panel::BuyBtnClick() {
  Play("ui_button_click");
  Close();
}

void TapToBargain2Panel::Stop() { running_ = false; }
void TapToBargain2Panel::StopShowDialog() { dialogTimer_.Cancel(); }

void TapToBargain2Panel::ShowRandomDialog() {
  if (dialogs_.empty()) return;
  const std::string line = TapToBargainPanel::GetRandomDialog(dialogs_);
  if (TypewriterEffect* writer = typewriter.TryGet()) {
    writer->OnFinish();
    writer->SetNewText(line);
  } else if (Text* label = dialogText.TryGet()) {
    label->SetText(line);
  }
}

}  // namespace tarnbury
