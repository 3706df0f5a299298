// The reveal of a card box: the box falls, a tap opens it, four face-down cards appear and each tap turns
// one and fills its copies bar; two more taps put them away. The cards are drawn and credited when the box
// is opened, before any of this is shown.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "meta/cards_panel.h"
#include "ui/panels/panel.h"

namespace tarnbury {

class Animator;
class CardFlipPanel;
class UiSparks;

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
  // The bar's fill from the count before this reveal to the count after it, over 0.6 s.
  void PlayProgreeAnimate();
  // Fills the bar from `from` to `to` over `duration` seconds, from the next frame on.
  void ProgreeAnimate(float from, float to, float duration);
  float progress() const;
  void SetProgress(float fill);
  bool animating() const { return left_ > 0 || waitFrame_; }

 protected:
  void Update() override;

 private:
  float from_ = 0, to_ = 0, duration_ = 0, left_ = 0;
  bool waitFrame_ = false;
};

// The angle in degrees, 0 to 360, that turns `d0` onto `d1` about the upright: the rows' turn helper.
float GetDegAngle(Vec3 d0, Vec3 d1);

// One row of the single box's reveal: a face-down card that turns over on a tap.
class CardFlipRowCell : public Component {
 public:
  Event<int> cellClick;
  int index = 0;
  float mTime = 0.3f;
  bool isActive = false;
  Ref<Button> btn;
  // The child named "Card", its face, and the back it shows while face down.
  Ref<Object> m_CardTrans, back;
  Ref<CardFlip> m_Card;

  void SetData(int id);
  void SetCardSerial(int serial);
  void StartFront();
  void OnClick();
  bool turned() const { return turned_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  bool turned_ = false;
  double turnStart_ = -1;
};

// One row of the big box's reveal: a face-down stack of copies that flips over and fans out on a tap.
class CardFlipRowMultiCell : public Component {
 public:
  static constexpr std::string_view OpenAni = "Open", FlipAni = "Flip", CloseAni = "Close";
  // The wait from the flip to the top card's bar filling.
  static constexpr float kProgressDelay = 1.5f;

  Event<int> cellClick;
  int index = 0;
  bool isActive = false;
  Ref<Button> btn;
  // Every face of the stack, the last on top.
  std::vector<Ref<CardFlip>> m_Cards;
  Ref<CardFlip> m_Top;
  Ref<Animator> m_Animator;

  void SetData(int id);
  void SetCardSerial(int serial);
  void Open();
  void Flip();
  void Close();
  void StartFront();
  void OnClick();
  bool flipped() const { return flipped_; }

 protected:
  void Start() override;

 private:
  bool flipped_ = false;
};

// The four rows of a reveal, and the copy count each card shows at its next reveal.
class CardFlipCell : public Component {
 public:
  std::array<int, 4> cardData{};
  std::vector<Ref<CardFlipRowCell>> rowCellViews;
  std::function<void(int)> OnCellClick;
  Ref<Animator> m_Animator;
  static constexpr std::string_view Recycle = "Recycle";
  std::map<int, int> m_CardSerialDict;

  void Enable(bool shown);
  // Sets the rows up with the drawn cards, `amount` copies a reveal, and hides the cell.
  virtual void SetData(const std::array<int, 4>& cards, int amount);
  virtual void RecycleAnimate();
  void CellClick(int index);
  virtual int rows() const { return static_cast<int>(rowCellViews.size()); }

 protected:
  void Awake() override;
  virtual void SetRow(int k, int id);
  virtual void RevealRow(int k, int serial);
  // Rows the player has not turned yet say nothing of a tap.
  virtual bool Turned(int k) const;
  int amount_ = 1;
};

// The big box's cell: stacks instead of single cards.
class CardFlipMultiCell : public CardFlipCell {
 public:
  std::vector<Ref<CardFlipRowMultiCell>> multiRows;

  void RecycleAnimate() override;
  void OpenAnimate();
  int rows() const override { return static_cast<int>(multiRows.size()); }

 protected:
  void Awake() override;
  void SetRow(int k, int id) override;
  void RevealRow(int k, int serial) override;
  bool Turned(int k) const override;
};

class CardFlipPanel : public Panel {
 public:
  static constexpr std::string_view kSingle = "CardFlipPanel";
  static constexpr std::string_view kMulti = "CardFlipMultiPanel";
  // The reveal plays its own sounds, not the panels' opening and closing ones.
  CardFlipPanel() { openCloseSounds = false; }
  // The box falling and opening.
  Ref<RectTransform> boxModel, boxLid;
  Ref<Text> descriptionText;
  // Bursts as the box opens.
  Ref<UiSparks> openBoxPs;
  std::array<std::string, 3> descriptionKeys{"CardFlipTapBox", "CardFlipTapCards", "CardFlipTapAway"};
  Ref<CardFlipCell> m_CardFlip;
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

  // The reveal's own sounds.
  void BoxAppearSound();
  void BoxClickSound();
  void BoxOpenSound();
  void CardFilpSound();
  void CloseSound();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Setup();
  void OnRelease();
  void SetDescription(int key);
  void PlaySound(std::string_view name, float delay);
  bool loaded_ = false;
  // The press that ends in a release began while this panel was up, and on no card.
  bool pressSeen_ = false;
  bool rowClickedThisFrame_ = false;
  double openedAt_ = -1, fallStart_ = -1, closeAt_ = -1;
};

}  // namespace tarnbury
