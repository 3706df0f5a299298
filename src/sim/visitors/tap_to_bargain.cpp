/*
 * Runs the bargaining game from the first tap to the purchase or the car's departure. Setup takes
 * the car's price from GoldCarController and draws a minimum; the first tap starts the clock,
 * later taps push the bar down and Update lets it creep up. Both movements pass through
 * ProgressUpdate, and the price is computed from the bar's position, so the bar holds the state of
 * the deal. GameOver, reached by the timer or by a bar end, freezes that position, after which
 * BuyBtnClick or CloseAction settles what happens to the car.
 */
#include "sim/visitors/tap_to_bargain.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/format.h"
#include "engine/motion/tweens.h"
#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "meta/collection_manager.h"
#include "services/analytics/zor_analytics.h"
#include "shell/audio_manager.h"
#include "shell/localization.h"
#include "sim/cars/car_links.h"
#include "sim/visitors/gold_car.h"
#include "ui/widgets/digit.h"
#include "ui/widgets/small_widgets.h"
#include "util/ext/string_extension.h"
#include "util/random_source.h"
#include "util/zor_random.h"

namespace tarnbury {
namespace {

constexpr std::string_view kCoins = "DCoins";
constexpr float kPressedScale = -0.15f;
constexpr float kPressSeconds = 0.21f;
constexpr int kClickParticles = 8;
// Any equal positive weight gives the shares the same chance; the size of the number does not
// matter.
constexpr int kEqualWeight = 10;

void Play(std::string_view sound) {
  if (!AudioManager::HaveBeenDestroyedOrHaveNotInstantiated()) AudioManager::instance()->PlaySound(sound);
}

GoldCarController* Visitors() { return GoldCarController::instance(); }

}  // namespace

// ---- TapToBargainProgress

float TapToBargainProgress::progress() const {
  // While the fill image exists, its amount is the bar's value; value_ answers only when there is
  // no image.
  const Image* fill = m_ProgressImg.TryGet();
  return fill ? fill->fillAmount() : value_;
}

void TapToBargainProgress::SetProgress(float value) {
  // The clamp keeps prices computed from the bar between the minimum and the full price.
  value_ = std::clamp(value, 0.f, 1.f);
  if (Image* fill = m_ProgressImg.TryGet()) fill->SetFillAmount(value_);
  // Must follow the fill's update, since the marker's place is read back through progress().
  IndicatorUpdate();
}

void TapToBargainProgress::Setup(float value, const std::string& min, const std::string& max) {
  if (Text* text = m_MinText.TryGet()) text->SetText(min);
  if (Text* text = m_MaxText.TryGet()) text->SetText(max);
  // The width has to be known before SetProgress, which places the marker by it.
  Init();
  SetProgress(value);
}

void TapToBargainProgress::Init() {
  // The template gives the width; a laid-out fill knows its own.
  if (const Image* fill = m_ProgressImg.TryGet()) {
    if (const RectTransform* rect = fill->object().Get<RectTransform>(); rect && rect->rect().width > 0)
      m_ProgressImgW = rect->rect().width;
  }
}

void TapToBargainProgress::IndicatorUpdate() {
  Object* marker = m_IndicatorImg.TryGet();
  RectTransform* rect = marker ? marker->Get<RectTransform>() : nullptr;
  if (!rect) return;
  Vec2 at = rect->anchoredPosition();
  // Measured from the middle of the bar: with a width of 400, progress 0.25 gives -100, 0.5 gives
  // 0 and 1 gives 200.
  at.x = m_ProgressImgW * progress() - m_ProgressImgW / 2;
  rect->SetAnchoredPosition(at);
}

void TapToBargainProgress::ShowCurPrice(const std::string& text) {
  if (Text* label = m_CurPriceText.TryGet()) label->SetText(text);
}

// ---- TapToBargainCountdown

void TapToBargainCountdown::Awake() {
  if (!m_CountdownText) {
    if (Text* text = object().GetInChildren<Text>(true)) m_CountdownText = *text;
  }
}

void TapToBargainCountdown::Enable(bool shown) {
  // Hiding also stops the count. Showing through here starts none; that is Show's job.
  if (!shown) tick_.Cancel();
  object().SetActive(shown);
}

void TapToBargainCountdown::Show(float seconds) {
  m_Time = seconds;
  object().SetActive(true);
  // Drops a count still under way, so that a second Show does not leave two chains of ticks
  // lowering m_Time.
  tick_.Cancel();
  Tick();
}

// Writes the time, then books the next tick a second later: 3 shows 3, 2, 1 and hides itself on
// reaching 0. It is display only; the game's end comes from the panel's own timer or the bar.
void TapToBargainCountdown::Tick() {
  CountdownUpdate(m_Time);
  if (TapToBargainPanel::Approximately(m_Time, 0) || m_Time < 0) {
    Enable(false);
    return;
  }
  tick_ = engine().timers().After(this, 1, [this] {
    m_Time -= 1;
    Tick();
  });
}

void TapToBargainCountdown::CountdownUpdate(float seconds) {
  if (Text* text = m_CountdownText.TryGet()) text->SetText(FormatNumber(seconds, "R"));
}

// ---- TapToBargainPanel

bool TapToBargainPanel::Approximately(float a, float b) {
  // The tolerance scales with the values, so against 1 it is about a millionth, but against 0 only
  // the tiny floor is left and practically just 0 itself matches. The end tests work because the
  // clamped bar lands exactly on 0 or 1.
  const float tolerance =
      std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::min() * 8);
  return std::fabs(a - b) < tolerance;
}

std::string TapToBargainPanel::Dollars(double value) const {
  // The prefix is a whole template: its {0} is replaced by the formatted amount.
  return StringFormat(m_DollorPrefix, Digit::Format(value));
}

void TapToBargainPanel::Awake() {
  Panel::Awake();
  // Stays true until the first game is started; TapBtnClick then clears it, so the tapping guide
  // is shown for that game only.
  m_IsFirstBargain = MakeProperty<BoolPersistentProperty>("IsFirstBargain", true, false);
  if (!m_Progress) {
    if (TapToBargainProgress* bar = object().GetInChildren<TapToBargainProgress>(true)) m_Progress = *bar;
  }
  Show(guideAnimate.TryGet(), false);
}

void TapToBargainPanel::Start() {
  Panel::Start();
  if (TypewriterEffect* writer = typewriter.TryGet()) {
    writer->OnFinish();
    writer->SetNewText(GetRandomDialog(LoadDialogStr(startDialogKey)));
  }
  ZorAnalytics::LogEvent("SpecialGameStart", "Start", 0);
  if (TapToBargainCountdown* clock = countdown.TryGet()) clock->Enable(false);
  if (Text* text = tapText.TryGet()) text->SetText(Localization::GetText("Start"));
  if (Button* buy = buyButton.TryGet()) {
    // Hidden until GameOver's delay has run, as there is no fixed price to buy at before that.
    buy->object().SetActive(false);
    buy->onClick.Subscribe(this, [this] { BuyBtnClick(); });
  }
  if (Button* tap = tapButton.TryGet()) tap->onClick.Subscribe(this, [this] { TapBtnClick(); });
  if (Button* close = closeButton.TryGet()) close->onClick.Subscribe(this, [this] { CloseAction(); });
}

void TapToBargainPanel::Setup(int car, float gameDuration) {
  // Comes first because the minimum is a share of the price it loads. A price of 2000 with a drawn
  // share of 0.25 gives a minimum of 500, and the bar's start at 0.5 shows 1250.
  InitCarInfo(car);
  m_GameDuration = gameDuration;
  const float discount = GetRandomDiscount();
  m_MinPrice = m_OriginalPrice * static_cast<double>(discount);
  m_AutoDecreaseProgress = GetDecreaseProgressPerSec(0);
  if (TapToBargainProgress* bar = m_Progress.TryGet()) {
    bar->Setup(m_OriginalProgress, Dollars(m_MinPrice), Dollars(m_OriginalPrice));
    // Only after the bar's Setup, since GetFinalPrice reads the bar's position.
    bar->ShowCurPrice(Dollars(GetFinalPrice()));
  }
}

void TapToBargainPanel::InitCarInfo(int car) {
  carId = car;
  const GoldCarController* visitors = Visitors();
  m_OriginalPrice = visitors ? visitors->GetCarPrice(car) : 0;
  if (Text* text = carNameText.TryGet()) text->SetText(visitors ? visitors->GetCarName(car) : std::string{});
  if (Text* text = priceText.TryGet()) text->SetText(Dollars(m_OriginalPrice));
  if (RawImage* icon = carIcon.TryGet()) {
    std::shared_ptr<const Texture> picture = visitors ? visitors->GetCarIcon(car) : nullptr;
    // Without a picture the widget is switched off. The test stands before the move below, which
    // empties the pointer.
    icon->SetEnabled(picture != nullptr);
    if (picture) icon->SetTexture(std::move(picture));
  }
}

// Draws the part of the price that remains, not the part taken off: 10 means a minimum of a tenth.
// The defaults give nine shares from 10 to 50, each equally likely, and 25 is returned as 0.25.
float TapToBargainPanel::GetRandomDiscount() const {
  std::vector<int> shares;
  // A step of zero or less counts as 1, otherwise the loop would not end.
  for (int share = m_DiscountMin; share <= m_DiscountMax; share += std::max(1, m_Setp))
    shares.push_back(share);
  const std::vector<int> weights(shares.size(), kEqualWeight);
  const std::optional<int> drawn = WeightRandom<int>(&shares, &weights).GetData();
  // If nothing is drawn, the largest share stands in, which is the highest minimum price.
  return static_cast<float>(drawn.value_or(m_DiscountMax)) / 100.f;
}

double TapToBargainPanel::GetFinalPrice() const {
  const TapToBargainProgress* bar = m_Progress.TryGet();
  const double value = bar ? bar->progress() : m_OriginalProgress;
  // Linear between the two prices: with 500 and 2000, a bar at 0.2 gives 500 + 1500 * 0.2 = 800.
  return m_MinPrice + (m_OriginalPrice - m_MinPrice) * value;
}

void TapToBargainPanel::InputTestGameDuration(std::string_view value) {
  // Takes effect at the first tap, when the timer is set; a game already running keeps its length.
  m_GameDuration = StringExtension::To<float>(value, m_GameDuration);
}

// The first tap only starts the game and leaves the price alone; later ones lower it. Taps after
// the end or on a closing panel are ignored.
void TapToBargainPanel::TapBtnClick() {
  if (over_ || closing()) return;
  if (!m_IsStart) {
    if (Text* text = tapText.TryGet()) text->SetText(Localization::GetText("Discount"));
    m_IsStart = true;
    m_GameTimer.Cancel();
    m_GameTimer = engine().timers().After(this, m_GameDuration, [this] { GameOver(); });
    Show(dialog.TryGet(), false);
    if (TapToBargainCountdown* clock = countdown.TryGet()) clock->Show(m_GameDuration);
    if (m_IsFirstBargain && m_IsFirstBargain->Value()) {
      Show(guideAnimate.TryGet(), true);
      m_IsFirstBargain->SetValue(false);
    }
  } else {
    // Each tap takes off 0.03 while the bar regains 0.1 a second, so it takes more than three taps
    // a second to gain ground.
    ProgressUpdate(-m_IncressProgressPerTap);
  }
  if (Button* tap = tapButton.TryGet()) ClickAnimate(*tap);
  Play("click");
}

void TapToBargainPanel::Update() {
  // Scaled by frame time, so the climb does not depend on the frame rate. Untouched, the bar goes
  // from 0.5 to about 0.8 in three seconds.
  if (m_IsStart) ProgressUpdate(static_cast<float>(engine().time().deltaTime) * m_AutoDecreaseProgress);
}

void TapToBargainPanel::ProgressUpdate(float delta) {
  TapToBargainProgress* bar = m_Progress.TryGet();
  // Without a bar the price cannot move, and the timer alone ends the game.
  if (!bar) return;
  const float value = std::clamp(bar->progress() + delta, 0.f, 1.f);
  bar->SetProgress(value);
  bar->ShowCurPrice(Dollars(GetFinalPrice()));
  if (Approximately(value, 0) || Approximately(value, 1)) {
    // An end of the bar finishes the game early, so the pending timer is no longer needed.
    m_GameTimer.Cancel();
    GameOver();
  }
}

void TapToBargainPanel::GameOver() {
  // Both the timer and the bar can lead here; the flag lets the result be announced and logged
  // once.
  if (over_) return;
  over_ = true;
  if (Button* tap = tapButton.TryGet()) tap->object().SetActive(false);
  if (TapToBargainCountdown* clock = countdown.TryGet()) clock->Enable(false);
  Show(dialog.TryGet(), true);
  buyButtonTimer_ = engine().timers().After(this, kBuyButtonDelay, [this] {
    if (Button* buy = buyButton.TryGet()) buy->object().SetActive(true);
  });
  // Stops Update from moving the bar, so the price shown now is still the one BuyBtnClick reads
  // later.
  m_IsStart = false;
  m_FinalPrice = GetFinalPrice();
  const TapToBargainProgress* bar = m_Progress.TryGet();
  const float v = bar ? bar->progress() : m_OriginalProgress;
  if (Approximately(v, 0)) {
    // The lines for the two ends are used whole; those in between are drawn from "|" variants.
    ShowDialogLine(StringFormat(Localization::GetText(minDialogKey), Dollars(m_MinPrice)));
    ZorAnalytics::LogEvent("SpecialGameOver", "zero", 0);
  } else if (Approximately(v, 1)) {
    ShowDialogLine(StringFormat(Localization::GetText(maxDialogKey), Dollars(m_OriginalPrice)));
    ZorAnalytics::LogEvent("SpecialGameOver", "one", 0);
  } else if (v > 0.5f) {
    // A bar above the middle means the price came down little, hence the lessThan50 lines: at 0.8
    // it is still close to the full price. Below the middle the moreThan50 lines apply.
    ShowDialogLine(GetRandomDialog(LoadDialogStr(lessThan50DialogKey), Dollars(m_FinalPrice)));
    ZorAnalytics::LogEvent("SpecialGameOver", " ZeropointfiveR", 0);
  } else if (v < 0.5f) {
    ShowDialogLine(GetRandomDialog(LoadDialogStr(moreThan50DialogKey), Dollars(m_FinalPrice)));
    ZorAnalytics::LogEvent("SpecialGameOver", " ZeropointfiveL", 1);
  }
  Show(guideAnimate.TryGet(), false);
}

void TapToBargainPanel::BuyBtnClick() {
  // One purchase per game, whatever the taps on a closing panel.
  if (!over_ || bought_ || closing()) return;
  // From here on CloseAction and Cancel do nothing, so a bought car cannot be sent away.
  bought_ = true;
  ZorAnalytics::LogEvent("SpecialGameComplete", "Buy", 0);
  GoldCarController* visitors = Visitors();
  // Fetched before SpecialCarIn, because the controller keeps this reference only until the car is
  // parked; the money feedback below still needs it.
  Object* car = visitors ? visitors->specialCar.TryGet() : nullptr;
  if (visitors) visitors->SpecialCarIn();
  const double price = GetFinalPrice();
  // The game does not ask whether the coins suffice: a special car may leave the balance below zero.
  if (auto coins = DoubleObservableProperty::GetGlobal(kCoins)) coins->SetValue(coins->Value() - price);
  CarIndicators& feedback = CarIndicators::Get();
  if (car && feedback.money) feedback.money(*car, -price, true);
  if (CollectionManager* album = CollectionManager::instance()) album->SetLowestBuyPrice(carId, price);
  if (Button* buy = buyButton.TryGet()) ClickAnimate(*buy);
  Close();
}

void TapToBargainPanel::CloseAction() {
  if (bought_ || closing()) return;
  // Works before, during and after the game, as long as nothing was bought.
  if (GoldCarController* visitors = Visitors()) visitors->GoldCarGetOut(true);
  ZorAnalytics::LogEvent("SpecialGameComplete", "Close", 0);
  // Keeps GameOver from firing on a panel that is already closing.
  m_GameTimer.Cancel();
  Close();
}

void TapToBargainPanel::Cancel() {
  // The back key sends the car off as the close button does, so that no visitor is left without an answer.
  if (bought_ || closing()) return;
  CloseAction();
}

void TapToBargainPanel::ClickAnimate(Button& button) {
  engine().Service<Tweens>().PunchScale(button.object(), Vec3{kPressedScale}, kPressSeconds);
  if (ParticleSystem* sparks = clickParticle.TryGet()) sparks->Emit(kClickParticles);
}

// Keeps empty pieces and returns at least one entry: "a|b" gives two, and an empty text gives one
// empty string.
std::vector<std::string> TapToBargainPanel::LoadDialogStr(std::string_view key) {
  const std::string all = Localization::GetText(key);
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = all.find('|', start);
    parts.push_back(all.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return parts;
}

std::string TapToBargainPanel::GetRandomDialog(const std::vector<std::string>& variants) {
  if (variants.empty()) return {};
  // Relies on Range leaving out its upper bound, so the last index drawn is size() - 1.
  return variants[static_cast<std::size_t>(GameRandom().Range(0, static_cast<int>(variants.size())))];
}

std::string TapToBargainPanel::GetRandomDialog(const std::vector<std::string>& variants,
                                               const std::string& argument) {
  return StringFormat(GetRandomDialog(variants), argument);
}

std::string TapToBargainPanel::StringFormat(std::string_view text, const std::string& argument) {
  return Format(text, argument);
}

void TapToBargainPanel::ShowDialogLine(const std::string& line) {
  if (TypewriterEffect* writer = typewriter.TryGet()) {
    // Ends the line in progress before the next is set. The plain label is used only when there is
    // no typewriter.
    writer->OnFinish();
    writer->SetNewText(line);
  } else if (Text* text = dialogText.TryGet()) {
    text->SetText(line);
  }
}

void TapToBargainPanel::Show(Object* object, bool shown) {
  // Accepts null, so callers can pass TryGet() results for widgets the template may lack.
  if (object) object->SetActive(shown);
}

}  // namespace tarnbury
