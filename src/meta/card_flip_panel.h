// The reveal of a card box: the box falls, a tap opens it, four face-down cards appear and each tap turns
// one and fills its copies bar; two more taps put them away. The cards are drawn and credited when the box
// is opened, before any of this is shown.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "meta/cards_panel.h"
#include "ui/panels/panel.h"

namespace tarnbury {

class CardFlipPanel;

// One card face: picture, name, bonus line, level colours and the copies bar.
class CardFlip : public Component {
 public:
  Ref<Image> iconImg, newIndicator, progressImg;
  Ref<Text> nameText, descriptionText, progressText, levelText;
  std::vector<Ref<Image>> m_ColorGradeFront, m_ColorGradeBack;
  CardPictures pictures;
  int cardId = 0;
  std::pair<float, float> m_ProgreeRange{0, 0};
  int m_Serial = 0, m_MaxSerial = 0, m_Amount = 1;

  void Setup(int id, int amount);
  void SetCardSerial(int serial);
  // Fills the bar from the first value of the range to the second over `duration`.
  void ProgreeAnimate(float duration);
  float progress() const;

 protected:
  void Update() override;

 private:
  double animStart_ = -1, animEnd_ = -1;
};

// One row of the reveal: the face-down card that turns on a tap.
class CardFlipRowCell : public Component {
 public:
  Ref<Button> btn;
  Ref<Object> back;
  Ref<CardFlip> m_Card;
  Ref<CardFlipPanel> panel;
  int index = 0;
  float mTime = 0.3f;
  bool isActive = false;
  bool turned = false;

  void StartFront();
  void OnClick();

 protected:
  void Start() override;
  void Update() override;

 private:
  double turnStart_ = -1;
};

class CardFlipPanel : public Panel {
 public:
  static constexpr std::string_view kSingle = "CardFlipPanel";
  static constexpr std::string_view kMulti = "CardFlipMultiPanel";
  // The box falling and opening.
  Ref<RectTransform> boxModel, boxLid;
  Ref<Text> descriptionText;
  std::array<std::string, 3> descriptionKeys{"CardFlipTapBox", "CardFlipTapCards", "CardFlipTapAway"};
  Ref<Object> cardCell;
  std::vector<Ref<CardFlipRowCell>> rows;
  // Copies credited per pick, and per reveal.
  int cardCountPerId = 1;
  std::array<int, 4> cardData{};
  bool m_IsOpen = false, m_Complete = false, m_CloseConfirm = false;
  std::uint16_t m_FlipFlag = 0;
  float openTime = 1.6f;

  // Draws and credits the four cards once; the box's buyer calls it at once, so that nothing paid for
  // waits on the reveal.
  void LoadCardData();
  bool loaded() const { return loaded_; }
  void CardClick(int index);
  void Close() override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Setup();
  void OnRelease();
  void SetDescription(int key);
  bool loaded_ = false;
  // The press that ends in a release began while this panel was up, and on no card.
  bool pressSeen_ = false;
  bool rowClickedThisFrame_ = false;
  std::map<int, int> m_CardSerialDict;
  double openedAt_ = -1, fallStart_ = -1, closeAt_ = -1;
};

}  // namespace tarnbury
