#include "meta/card_flip_panel.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/base/format.h"
#include "engine/platform/input.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "meta/card_manager.h"
#include "tutorial/guide_state_manager.h"
#include "ui/ui_hooks.h"

namespace tarnbury {

namespace {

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
  if (Image* fill = progressImg.TryGet()) fill->SetFillAmount(1);
}

void CardFlip::SetCardSerial(int serial) {
  const CardManager* cards = Cards();
  m_Serial = serial;
  int max = cards ? cards->GetCardNumMaxForID(cardId) : 0;
  if (max == 0) max = 4;
  m_MaxSerial = max;
  const float from = static_cast<float>(serial - m_Amount) / static_cast<float>(max);
  const float to = static_cast<float>(serial) / static_cast<float>(max);
  const float fill = std::clamp(from, 0.0f, 1.0f);
  if (Image* image = progressImg.TryGet()) image->SetFillAmount(fill);
  SetText(progressText, fmt::format("{}/{}", fill >= 1 ? serial : serial - m_Amount, max));
  if (const CardManager* live = Cards())
    SetText(levelText, Format(LocalizeUi("CardLevel"), live->GetCardLevelForID(cardId)));
  m_ProgreeRange = {from, to};
}

float CardFlip::progress() const {
  const Image* image = progressImg.TryGet();
  return image ? image->fillAmount() : 0;
}

void CardFlip::ProgreeAnimate(float duration) {
  // A bar that is already full has nothing to show.
  if (progress() >= 1 - 1e-6f) {
    SetText(progressText, fmt::format("{}/{}", m_Serial, m_MaxSerial));
    return;
  }
  animStart_ = engine().time().time;
  animEnd_ = animStart_ + duration;
}

void CardFlip::Update() {
  if (animEnd_ < 0) return;
  const double now = engine().time().time;
  const float t = static_cast<float>(std::clamp((now - animStart_) / (animEnd_ - animStart_), 0.0, 1.0));
  const auto [from, to] = m_ProgreeRange;
  if (Image* image = progressImg.TryGet())
    image->SetFillAmount(std::clamp(from + (to - from) * t, 0.0f, 1.0f));
  if (t >= 1) {
    animEnd_ = -1;
    SetText(progressText, fmt::format("{}/{}", m_Serial, m_MaxSerial));
  }
}

// --- one row --------------------------------------------------------------------------------------------

void CardFlipRowCell::Start() {
  if (Button* button = btn.TryGet()) button->onClick.Subscribe(this, [this] { OnClick(); });
}

void CardFlipRowCell::OnClick() {
  if (turned) return;
  StartFront();
  if (CardFlipPanel* live = panel.TryGet()) live->CardClick(index);
}

void CardFlipRowCell::StartFront() {
  if (isActive || turned) return;
  isActive = true;
  turned = true;
  if (Button* button = btn.TryGet()) button->SetInteractable(false);
  turnStart_ = engine().time().time;
}

void CardFlipRowCell::Update() {
  if (!isActive) return;
  // The card turns about its upright axis: the back narrows away and the face widens in.
  const double t = std::clamp((engine().time().time - turnStart_) / mTime, 0.0, 1.0);
  const float width = static_cast<float>(std::abs(std::cos(t * 3.14159265)));
  if (Object* face = back.TryGet()) {
    face->SetActive(t < 0.5);
    face->transform().SetLocalScale({width, 1, 1});
  }
  if (CardFlip* card = m_Card.TryGet()) {
    card->object().SetActive(t >= 0.5);
    card->object().transform().SetLocalScale({width, 1, 1});
  }
  if (t >= 1) {
    isActive = false;
    if (CardFlip* card = m_Card.TryGet()) {
      card->object().transform().SetLocalScale({1, 1, 1});
      card->ProgreeAnimate(0.6f);
    }
  }
}

// --- the panel ------------------------------------------------------------------------------------------

void CardFlipPanel::LoadCardData() {
  if (loaded_) return;
  CardManager* cards = Cards();
  if (!cards || cards->cardIds.empty()) return;
  loaded_ = true;
  cardData = cards->GetRandomCardID(cardCountPerId);
}

void CardFlipPanel::Start() {
  Panel::Start();
  LoadCardData();
  Setup();
  SetDescription(0);
  openedAt_ = engine().time().time;
  fallStart_ = openedAt_;
  if (Object* cell = cardCell.TryGet()) cell->SetActive(false);
}

void CardFlipPanel::Setup() {
  const CardManager* cards = Cards();
  m_CardSerialDict.clear();
  // Each reveal shows the count after its own copy: the first of a card starts from what is held now, and
  // a card drawn again steps back by one reveal for every repeat.
  for (std::size_t k = 0; k < cardData.size(); ++k) {
    const int id = cardData[k];
    const auto found = m_CardSerialDict.find(id);
    if (found == m_CardSerialDict.end()) {
      m_CardSerialDict[id] = cards ? cards->GetCardNumForID(id) : 0;
    } else {
      found->second -= cardCountPerId;
    }
  }
  m_FlipFlag = 0;
  for (std::size_t k = 0; k < rows.size() && k < cardData.size(); ++k) {
    CardFlipRowCell* row = rows[k].TryGet();
    if (!row) continue;
    row->index = static_cast<int>(k);
    row->panel = *this;
    if (CardFlip* card = row->m_Card.TryGet()) {
      card->Setup(cardData[k], cardCountPerId);
      card->object().SetActive(false);
    }
    m_FlipFlag = static_cast<std::uint16_t>(m_FlipFlag | (1u << k));
  }
  PlayUiSound("Cardbox_falling_down");
}

void CardFlipPanel::SetDescription(int key) {
  SetText(descriptionText, LocalizeUi(descriptionKeys[static_cast<std::size_t>(key)]));
}

void CardFlipPanel::CardClick(int index) {
  rowClickedThisFrame_ = true;
  m_FlipFlag = static_cast<std::uint16_t>(m_FlipFlag & ~(1u << index));
  if (m_FlipFlag == 0) SetDescription(2);
  PlayUiSound("Card_click_turn");
  CardFlipRowCell* row = rows[static_cast<std::size_t>(index)].TryGet();
  CardFlip* card = row ? row->m_Card.TryGet() : nullptr;
  if (!card) return;
  int& serial = m_CardSerialDict[cardData[static_cast<std::size_t>(index)]];
  card->SetCardSerial(serial);
  serial += cardCountPerId;
}

void CardFlipPanel::Update() {
  const double now = engine().time().time;
  // The box falls in and settles.
  if (RectTransform* box = boxModel.TryGet()) {
    const double t = std::clamp((now - fallStart_) / kFallTime, 0.0, 1.0);
    const float drop = static_cast<float>((1 - t) * (1 - t)) * kFallHeight;
    if (!m_IsOpen) box->SetAnchoredPosition({0, drop});
  }
  if (m_IsOpen && openedAt_ >= 0) {
    const double t = std::clamp((now - openedAt_) / openTime, 0.0, 1.0);
    if (RectTransform* lid = boxLid.TryGet()) {
      lid->SetAnchoredPosition({static_cast<float>(t * 260), static_cast<float>(t * 520)});
      lid->object().transform().SetLocalEulerAngles({0, 0, static_cast<float>(-t * 40)});
    }
    if (t >= 1) {
      openedAt_ = -1;
      SetDescription(1);
      if (RectTransform* box = boxModel.TryGet()) box->object().SetActive(false);
      if (Object* cell = cardCell.TryGet()) cell->SetActive(true);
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
    PlayUiSound("cardbox_clicked");
    PlayUiSound("Cardbox_click_open");
    return;
  }
  if (m_FlipFlag != 0 || openedAt_ >= 0) return;
  if (m_CloseConfirm) {
    m_Complete = true;
    PlayUiSound("Card_click_stash");
    if (Object* cell = cardCell.TryGet()) cell->SetActive(false);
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
