/*
 * Shows a box that drops in, opens at a tap, and gives out cards to turn one row at a time. A
 * row's button calls cellClick, which CardFlipCell::CellClick answers: it tells the panel through
 * OnCellClick and hands the row the count to show. The panel clears one bit of m_FlipFlag for each
 * row clicked, and once all are clear two more taps close it. Single rows and card faces run their
 * own animations in Update. CardFlip::Setup must come before SetCardSerial, which needs its card
 * and amount.
 */
#include "meta/card_flip_panel.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/base/format.h"
#include "engine/motion/animator.h"
#include "engine/platform/input.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/timers.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "meta/card_manager.h"
#include "tutorial/guide_state_manager.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/ui_sparks.h"

namespace tarnbury {

namespace {

// Null when the manager reports itself gone or not yet made; each caller here tests for it.
CardManager* Cards() {
  return CardManager::HaveBeenDestroyedOrHaveNotInstantiated() ? nullptr : CardManager::instance();
}

void SetText(const Ref<Text>& text, std::string value) {
  if (Text* live = text.TryGet()) live->SetText(std::move(value));
}

constexpr double kFallTime = 0.45;
constexpr double kCloseTime = 2.0;
// The box falls from above the window to its place.
constexpr float kFallHeight = 1400;

}  // namespace

// --- one card face ------------------------------------------------------------------------------------

void CardFlip::Setup(int id, int amount) {
  const CardManager* cards = Cards();
  if (!cards) return;
  cardId = id;
  const int level = cards->GetCardLevelForID(id);
  if (Image* picture = iconImg.TryGet()) picture->SetSprite(pictures.Of(id));
  const auto found = cards->cardInfoDict.find(id);
  if (Image* label = newIndicator.TryGet())
    label->object().SetActive(found != cards->cardInfoDict.end() && found->second.isNew->Value());
  SetText(nameText, LocalizeUi(fmt::format("Card{}Title", id)));
  SetText(descriptionText,
          level <= 0 ? std::string("???")
                     : Format(LocalizeUi(fmt::format("Card{}Info", id)), cards->GetCardPropertyForID(id)));
  for (const Ref<Image>& image : m_ColorGradeFront)
    if (Image* live = image.TryGet()) live->SetColor(cards->GetCardCenterColorsByLevel(level));
  for (const Ref<Image>& image : m_ColorGradeBack)
    if (Image* live = image.TryGet()) live->SetColor(cards->GetCardBgColorByLevel(level));
  m_Amount = amount;
  SetProgress(1);
}

void CardFlip::SetCardSerial(int serial) {
  const CardManager* cards = Cards();
  m_Serial = serial;
  int max = cards ? cards->GetCardNumMaxForID(cardId) : 0;
  // Stands in when no maximum is known, and keeps the divisions below from dividing by zero.
  if (max == 0) max = 4;
  m_MaxSerial = max;
  // serial is the count with this draw's copies already in it. With serial 3, amount 1 and max 4
  // the bar waits at 0.5, labelled 2/4, and is to grow to 0.75.
  const float from = static_cast<float>(serial - m_Amount) / static_cast<float>(max);
  const float to = static_cast<float>(serial) / static_cast<float>(max);
  SetProgress(from);
  // A bar already full at the start, as with serial 7 of 4, shows the final count at once;
  // ProgreeAnimate will have nothing to play.
  SetText(progressText, fmt::format("{}/{}", progress() >= 1 ? serial : serial - m_Amount, max));
  if (cards) SetText(levelText, Format(LocalizeUi("CardLevel"), cards->GetCardLevelForID(cardId)));
  m_ProgreeRange = {from, to};
}

float CardFlip::progress() const {
  const Image* image = progressImg.TryGet();
  return image ? image->fillAmount() : 0;
}

void CardFlip::SetProgress(float fill) {
  if (Image* image = progressImg.TryGet()) image->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
}

void CardFlip::PlayProgreeAnimate() { ProgreeAnimate(m_ProgreeRange.first, m_ProgreeRange.second, 0.6f); }

void CardFlip::ProgreeAnimate(float from, float to, float duration) {
  // A bar that is already full has nothing to show.
  if (std::abs(progress() - 1) <= 1e-6f) {
    SetText(progressText, fmt::format("{}/{}", m_Serial, m_MaxSerial));
    return;
  }
  from_ = from;
  to_ = to;
  // Update divides by the duration, so it is kept above 0.
  duration_ = std::max(duration, 1e-3f);
  left_ = duration_;
  // The next Update only clears this flag, so the bar starts to move on the one after.
  waitFrame_ = true;
}

void CardFlip::Update() {
  if (waitFrame_) {
    waitFrame_ = false;
    return;
  }
  if (left_ <= 0) return;
  const float step = static_cast<float>(engine().time().deltaTime);
  left_ -= step;
  const float low = std::min(from_, to_), high = std::max(from_, to_);
  // Adds to the fill now shown: from 0.5 to 0.75 in 0.6 s, a frame of 0.06 s adds 0.025. The clamp
  // to the range catches the overshoot of the last frame.
  SetProgress(std::clamp(progress() + step / duration_ * (to_ - from_), low, high));
  if (left_ <= 0) SetText(progressText, fmt::format("{}/{}", m_Serial, m_MaxSerial));
}

// The turn from d0 to d1 in degrees, counterclockwise in the xy plane: from +x to +y gives 90,
// from +y to +x 270. atan2 needs no unit vectors, and the sign of the cross product's z picks the
// side.
float GetDegAngle(Vec3 d0, Vec3 d1) {
  const Vec3 cross = glm::cross(d0, d1);
  const float angle = std::atan2(glm::length(cross), glm::dot(d0, d1)) * 180 / 3.14159265f;
  return d0.x * d1.y - d0.y * d1.x < 0 ? 360 - angle : angle;
}

// --- a row of the single box ------------------------------------------------------------------------------

void CardFlipRowCell::Start() {
  if (Button* button = btn.TryGet()) button->onClick.Subscribe(this, [this] { OnClick(); });
}

void CardFlipRowCell::SetData(int id) {
  if (CardFlip* card = m_Card.TryGet()) card->Setup(id, 1);
}

void CardFlipRowCell::SetCardSerial(int serial) {
  if (CardFlip* card = m_Card.TryGet()) card->SetCardSerial(serial);
}

void CardFlipRowCell::OnClick() {
  if (turned_) return;
  // StartFront first marks the row turned, then the listener sets the count, so the bar's range is
  // ready before the turn ends and plays it.
  StartFront();
  cellClick.Invoke(index);
}

// turned_ stays set for good while isActive lasts only for the turn, so a row turns once.
void CardFlipRowCell::StartFront() {
  if (isActive || turned_) return;
  isActive = true;
  turned_ = true;
  if (Button* button = btn.TryGet()) button->SetInteractable(false);
  turnStart_ = engine().time().time;
}

void CardFlipRowCell::Update() {
  if (!isActive) return;
  // The card turns about its upright: the back narrows away and the face widens in.
  const double t = std::clamp((engine().time().time - turnStart_) / mTime, 0.0, 1.0);
  // 1 at the start, 0 half way, 1 at the end; at a quarter about 0.71. The faces swap at t = 0.5,
  // when the width is 0 and the change cannot be seen.
  const float width = static_cast<float>(std::abs(std::cos(t * 3.14159265)));
  if (Object* face = back.TryGet()) {
    face->SetActive(t < 0.5);
    face->transform().SetLocalScale({width, 1, 1});
  }
  if (Object* card = m_CardTrans.TryGet()) {
    card->SetActive(t >= 0.5);
    card->transform().SetLocalScale({width, 1, 1});
  }
  if (t >= 1) {
    isActive = false;
    if (Object* card = m_CardTrans.TryGet()) card->transform().SetLocalScale({1, 1, 1});
    if (CardFlip* card = m_Card.TryGet()) card->PlayProgreeAnimate();
  }
}

// --- a row of the big box
// ------------------------------------------------------------------------------------

void CardFlipRowMultiCell::Start() {
  if (Button* button = btn.TryGet()) button->onClick.Subscribe(this, [this] { OnClick(); });
}

void CardFlipRowMultiCell::SetData(int id) {
  // Every card in the stack is set up for five copies, but only m_Top is given a count and a
  // moving bar.
  for (const Ref<CardFlip>& card : m_Cards)
    if (CardFlip* live = card.TryGet()) live->Setup(id, 5);
}

void CardFlipRowMultiCell::SetCardSerial(int serial) {
  if (CardFlip* top = m_Top.TryGet()) top->SetCardSerial(serial);
}

void CardFlipRowMultiCell::Open() {
  if (Animator* animator = m_Animator.TryGet()) animator->SetTrigger(OpenAni);
}

void CardFlipRowMultiCell::Flip() {
  if (flipped_) return;
  flipped_ = true;
  if (Animator* animator = m_Animator.TryGet()) animator->SetTrigger(FlipAni);
  if (Button* button = btn.TryGet()) button->SetInteractable(false);
  // Reads the range when the timer fires, so SetCardSerial must have run by then; RevealRow calls
  // it before Flip.
  engine().timers().After(this, kProgressDelay, [this] {
    if (CardFlip* top = m_Top.TryGet())
      top->ProgreeAnimate(top->m_ProgreeRange.first, top->m_ProgreeRange.second, 0.6f);
  });
}

void CardFlipRowMultiCell::Close() {
  if (Animator* animator = m_Animator.TryGet()) animator->SetTrigger(CloseAni);
}

void CardFlipRowMultiCell::StartFront() {
  // Waits one frame and does nothing: the stack turns in its animation.
}

void CardFlipRowMultiCell::OnClick() {
  // Unlike a single row, this one does not turn itself: the listener does it through RevealRow and
  // Flip.
  if (flipped_) return;
  cellClick.Invoke(index);
}

// --- the cells ---------------------------------------------------------------------------------------------

void CardFlipCell::Awake() {
  // The rows are the cell's direct children.
  rowCellViews.clear();
  // The order of the children gives the row numbers, and so which entry of cardData each row
  // shows.
  for (Object* child : object().children())
    if (CardFlipRowCell* row = child->Get<CardFlipRowCell>()) rowCellViews.push_back(*row);
  if (!m_Animator) {
    if (Animator* animator = object().Get<Animator>()) m_Animator = *animator;
  }
}

void CardFlipMultiCell::Awake() {
  multiRows.clear();
  for (Object* child : object().children())
    if (CardFlipRowMultiCell* row = child->Get<CardFlipRowMultiCell>()) multiRows.push_back(*row);
  if (!m_Animator) {
    if (Animator* animator = object().Get<Animator>()) m_Animator = *animator;
  }
}

void CardFlipCell::Enable(bool shown) { object().SetActive(shown); }

void CardFlipCell::SetData(const std::array<int, 4>& cards, int amount) {
  cardData = cards;
  amount_ = amount;
  const CardManager* manager = Cards();
  m_CardSerialDict.clear();
  // Each reveal shows the count after its own copy: the first of a card starts from what is held now, and
  // a card drawn again steps back by one reveal for every repeat.
  for (const int id : cardData) {
    // With cards 7, 3, 7, 9, amount 1 and five of card 7 held, its entry goes to 5, then 4. The
    // first 7 clicked shows 4 and moves the entry on to 5 for the second, whichever row is clicked
    // first.
    const auto found = m_CardSerialDict.find(id);
    if (found == m_CardSerialDict.end()) {
      m_CardSerialDict[id] = manager ? manager->GetCardNumForID(id) : 0;
    } else {
      found->second -= amount;
    }
  }
  for (int k = 0; k < rows() && k < static_cast<int>(cardData.size()); ++k)
    SetRow(k, cardData[static_cast<std::size_t>(k)]);
  // Hidden until the panel's lid has opened.
  Enable(false);
}

void CardFlipCell::SetRow(int k, int id) {
  CardFlipRowCell* row = rowCellViews[static_cast<std::size_t>(k)].TryGet();
  if (!row) return;
  row->index = k;
  row->SetData(id);
  if (Object* card = row->m_CardTrans.TryGet()) card->SetActive(false);
  row->cellClick.Subscribe(this, [this](int index) { CellClick(index); });
}

void CardFlipMultiCell::SetRow(int k, int id) {
  CardFlipRowMultiCell* row = multiRows[static_cast<std::size_t>(k)].TryGet();
  if (!row) return;
  row->index = k;
  row->SetData(id);
  row->cellClick.Subscribe(this, [this](int index) { CellClick(index); });
}

bool CardFlipCell::Turned(int k) const {
  const CardFlipRowCell* row = rowCellViews[static_cast<std::size_t>(k)].TryGet();
  return row && row->turned();
}

bool CardFlipMultiCell::Turned(int k) const {
  const CardFlipRowMultiCell* row = multiRows[static_cast<std::size_t>(k)].TryGet();
  return row && row->flipped();
}

void CardFlipCell::RevealRow(int k, int serial) {
  // The row has begun its turn already and only lacks its count.
  if (CardFlipRowCell* row = rowCellViews[static_cast<std::size_t>(k)].TryGet()) row->SetCardSerial(serial);
}

void CardFlipMultiCell::RevealRow(int k, int serial) {
  CardFlipRowMultiCell* row = multiRows[static_cast<std::size_t>(k)].TryGet();
  if (!row) return;
  row->SetCardSerial(serial);
  row->Flip();
}

void CardFlipCell::CellClick(int index) {
  if (index < 0 || index >= rows() || index >= static_cast<int>(cardData.size())) return;
  if (OnCellClick) OnCellClick(index);
  int& serial = m_CardSerialDict[cardData[static_cast<std::size_t>(index)]];
  RevealRow(index, serial);
  serial += amount_;
}

void CardFlipCell::RecycleAnimate() {
  if (Animator* animator = m_Animator.TryGet()) animator->SetTrigger(Recycle);
}

void CardFlipMultiCell::RecycleAnimate() {
  for (const Ref<CardFlipRowMultiCell>& row : multiRows)
    if (CardFlipRowMultiCell* live = row.TryGet()) live->Close();
}

void CardFlipMultiCell::OpenAnimate() {
  for (const Ref<CardFlipRowMultiCell>& row : multiRows)
    if (CardFlipRowMultiCell* live = row.TryGet()) live->Open();
}

// --- the panel ------------------------------------------------------------------------------------------

void CardFlipPanel::LoadCardData() {
  // Draws once. loaded_ is set only when there are cards to draw from, so an earlier call with
  // none can be repeated.
  if (loaded_) return;
  CardManager* cards = Cards();
  if (!cards || cards->cardIds.empty()) return;
  loaded_ = true;
  cardData = cards->GetRandomCardID(cardCountPerId);
}

void CardFlipPanel::Awake() {
  Panel::Awake();
  if (!m_CardFlip) {
    if (CardFlipCell* cell = object().GetInChildren<CardFlipCell>(true)) m_CardFlip = *cell;
  }
  if (CardFlipCell* cell = m_CardFlip.TryGet()) cell->OnCellClick = [this](int index) { CardClick(index); };
}

void CardFlipPanel::Start() {
  Panel::Start();
  LoadCardData();
  Setup();
  SetDescription(0);
  openedAt_ = engine().time().time;
  fallStart_ = openedAt_;
  BoxAppearSound();
}

void CardFlipPanel::Setup() {
  m_FlipFlag = 0;
  CardFlipCell* cell = m_CardFlip.TryGet();
  if (!cell) return;
  cell->SetData(cardData, cardCountPerId);
  // One bit for each row that has a card: four rows give 15. Without a cell the flag stays 0 and
  // no row holds up the closing.
  for (int k = 0; k < cell->rows() && k < static_cast<int>(cardData.size()); ++k)
    m_FlipFlag = static_cast<std::uint16_t>(m_FlipFlag | (1u << k));
}

// key indexes descriptionKeys: 0 before the box opens, 1 with the cards out, 2 once all are
// clicked.
void CardFlipPanel::SetDescription(int key) {
  SetText(descriptionText, LocalizeUi(descriptionKeys[static_cast<std::size_t>(key)]));
}

void CardFlipPanel::PlaySound(std::string_view name, float delay) {
  if (delay <= 0) {
    PlayUiSound(name);
    return;
  }
  // The name is copied, since the view may be gone when the timer fires; the delay runs in real
  // time.
  engine().timers().After(this, delay, [sound = std::string(name)] { PlayUiSound(sound); },
                          {.realtime = true});
}

void CardFlipPanel::BoxAppearSound() { PlaySound("Cardbox_falling_down", 0); }
void CardFlipPanel::BoxClickSound() { PlaySound("cardbox_clicked", 0); }
void CardFlipPanel::BoxOpenSound() { PlaySound("Cardbox_click_open", 0.2f); }
void CardFlipPanel::CardFilpSound() { PlaySound("Card_click_turn", 0); }
void CardFlipPanel::CloseSound() { PlaySound("Card_click_stash", 0); }

void CardFlipPanel::CardClick(int index) {
  rowClickedThisFrame_ = true;
  // From 15, a click on row 2 leaves 11.
  m_FlipFlag = static_cast<std::uint16_t>(m_FlipFlag & ~(1u << index));
  if (m_FlipFlag == 0) SetDescription(2);
  CardFilpSound();
}

void CardFlipPanel::Update() {
  const double now = engine().time().time;
  // The box falls in and settles.
  if (RectTransform* box = boxModel.TryGet()) {
    const double t = std::clamp((now - fallStart_) / kFallTime, 0.0, 1.0);
    // Squared, so the box slows as it lands: 1400 at the start, 350 half way, 0 at the end.
    const float drop = static_cast<float>((1 - t) * (1 - t)) * kFallHeight;
    if (!m_IsOpen) box->SetAnchoredPosition({0, drop});
  }
  // Start sets openedAt_ too, but it counts only once m_IsOpen is set and OnRelease has started it
  // afresh.
  if (m_IsOpen && openedAt_ >= 0) {
    const double t = std::clamp((now - openedAt_) / openTime, 0.0, 1.0);
    if (RectTransform* lid = boxLid.TryGet()) {
      lid->SetAnchoredPosition({static_cast<float>(t * 260), static_cast<float>(t * 520)});
      lid->object().transform().SetLocalEulerAngles({0, 0, static_cast<float>(-t * 40)});
    }
    if (t >= 1) {
      // Negative means the lid is done; OnRelease ignores taps until then.
      openedAt_ = -1;
      SetDescription(1);
      if (UiSparks* burst = openBoxPs.TryGet()) burst->Play();
      if (RectTransform* box = boxModel.TryGet()) box->object().SetActive(false);
      if (CardFlipCell* cell = m_CardFlip.TryGet()) cell->Enable(true);
    }
  }
  if (closeAt_ >= 0 && now >= closeAt_) {
    closeAt_ = -1;
    Close();
    return;
  }
  const Input& input = engine().Service<Input>();
  bool released = false;
  for (const Touch& touch : input.touches()) {
    if (touch.id != 0) continue;
    if (touch.phase == TouchPhase::Began) pressSeen_ = true;
    if (touch.phase == TouchPhase::Ended) released = true;
  }
  // A release counts as a tap on the panel only when its press began here and it turned no card: neither
  // the release that opened the panel nor the one that turned its last card moves it on.
  const bool rowTap = rowClickedThisFrame_;
  // Read and cleared here, so a row's click has to reach CardClick before this Update runs in the
  // frame of the release.
  rowClickedThisFrame_ = false;
  if (!released) return;
  const bool counts = pressSeen_ && !rowTap;
  pressSeen_ = false;
  if (counts) OnRelease();
}

void CardFlipPanel::OnRelease() {
  if (m_Complete) return;
  if (!m_IsOpen) {
    m_IsOpen = true;
    openedAt_ = engine().time().time;
    BoxClickSound();
    BoxOpenSound();
    return;
  }
  // Taps do nothing while a card is unturned or the lid still moves.
  if (m_FlipFlag != 0 || openedAt_ >= 0) return;
  // The first tap after the last card only sets m_CloseConfirm; the second plays the recycling and
  // closes.
  if (m_CloseConfirm) {
    m_Complete = true;
    CloseSound();
    if (CardFlipCell* cell = m_CardFlip.TryGet()) cell->RecycleAnimate();
    // Close waits 2 seconds so that the recycling can be seen; m_Complete keeps further taps from
    // starting it again.
    closeAt_ = engine().time().time + kCloseTime;
    return;
  }
  m_CloseConfirm = true;
}

void CardFlipPanel::Close() {
  if (GuideStateManager* guide = GuideStateManager::instance()) guide->guideHaveGotNewCard = true;
  Panel::Close();
}

}  // namespace tarnbury
