/*
 * Drives the card screens: a main-page button opens a panel with a collection page and a boxes
 * page, and a clicked card either levels up or opens its description. A box click travels from the
 * box to its page, which checks and takes the payment, opens the reveal panel and stores the new
 * counts; the box then redraws itself from them. Both pages build their rows by cloning a
 * prototype and reuse the clones on later calls. Card and box counts live in the managers and are
 * read anew at each refresh, while red dots are polled at an interval. A static time shared by the
 * panel and its cards holds the tabs still while a level-up plays.
 */
#include "meta/cards_panel.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/base/date_time.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/motion/animator.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/timers.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "meta/card_flip_panel.h"
#include "meta/card_manager.h"
#include "services/ads/user_category_manager.h"
#include "services/ads/zor_ads.h"
#include "services/analytics/zor_analytics.h"
#include "shell/data/data_manager.h"
#include "shell/data/game_data_manager.h"
#include "tutorial/guide_state_manager.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/digit.h"
#include "ui/widgets/toast.h"
#include "ui/widgets/ui_sparks.h"
#include "util/timing/zor_timing.h"

namespace tarnbury {

namespace {

// A level-up: the sound comes as the card lands its turn; the flag only starts the show, and the card keeps
// its old face until the show is over.
constexpr double kLevelUpSoundDelay = 0.7;
constexpr double kLevelUpFlagTime = 0.1;
// Counted from the end of the flag time, not from the click: the new face comes 0.1 + 1.6 = 1.7 s
// after it, one second after the sound at 0.7 s.
constexpr double kLevelUpRefreshDelay = 1.6;

// Asks whether the manager exists before touching instance(), so callers get null during shutdown
// or before it is made and must check for it.
CardManager* Cards() {
  return CardManager::HaveBeenDestroyedOrHaveNotInstantiated() ? nullptr : CardManager::instance();
}

// This helper and the two after it do nothing when the reference no longer resolves, so callers
// can fill a widget without testing it first.
void SetText(const Ref<Text>& text, std::string value) {
  if (Text* live = text.TryGet()) live->SetText(std::move(value));
}

void Show(const Ref<Object>& object, bool on) {
  if (Object* live = object.TryGet()) live->SetActive(on);
}

void Tint(const Ref<Image>& image, Color color) {
  if (Image* live = image.TryGet()) live->SetColor(color);
}

// False has two causes: the free card is still to be taken, or there is no guide manager to ask.
bool FreeCardTaken() {
  const GuideStateManager* guide = GuideStateManager::instance();
  return guide && guide->guideHaveGetFreeCard().Value();
}

// A missing data manager reads as no boxes, which keeps the dots off and the advert box disabled.
int AdBoxesLeft() {
  const GameDataManager* data = GameDataManager::instance();
  return data ? data->adsBoxNum->Value() : 0;
}

int FreeBoxes() {
  const GameDataManager* data = GameDataManager::instance();
  return data ? data->freeBoxNum->Value() : 0;
}

// The bonus line of a card: its format filled with the bonus, or "???" before the card grants one.
std::string BonusLine(const CardManager& cards, int id) {
  // Level 0 counts as no bonus too, in step with the "Unlock" label that RefreshCardDisplay gives
  // such a card.
  if (cards.GetCardLevelForID(id) <= 0) return "???";
  return Format(LocalizeUi(fmt::format("Card{}Info", id)), cards.GetCardPropertyForID(id));
}

// Opens a reveal panel and draws its cards at once.
void OpenReveal(std::string_view name) {
  // Callers take the payment or the free box before this runs. The panel may fail to open or lack
  // the component, and then only the sound plays.
  Panel* panel = Panel::Open(name);
  if (auto* reveal = panel ? panel->object().Get<CardFlipPanel>() : nullptr) reveal->LoadCardData();
  PlayUiSound("Cardbox_falling_down");
}

}  // namespace

double CardBarFill(int copies, int requirement) {
  // With no requirement, a single copy fills the bar. Otherwise 3 copies of 4 give 0.75 and 6 of 4
  // are held at 1; the cast comes before the division, which would otherwise drop the fraction.
  if (requirement <= 0) return copies > 0 ? 1 : 0;
  return std::clamp(static_cast<double>(copies) / requirement, 0.0, 1.0);
}

// --- the main page's button ---------------------------------------------------------------------------

std::shared_ptr<DateTimePersistentProperty> CardsPanelButtonArea::nextTimeAdBoxCouldOpen() {
  auto stored =
      MakeProperty<DateTimePersistentProperty>("NextTimeAdBoxCouldOpen", DateTime::MinValue(), false);
  // Reading also writes: the default MinValue or a time from an earlier day is raised to today's
  // midnight and stored. A cooldown that runs past midnight survives: 900 s from 23:50 is 00:05,
  // still later than the new day's midnight.
  if (stored->Value() <= DateTime::Today()) stored->SetValue(DateTime::Today());
  return stored;
}

void CardsPanelButtonArea::Start() {
  if (Button* button = cardsPanelButton.TryGet()) {
    button->onClick.Subscribe(this, [this] { OnClickedCardsPanelButton(); });
    // Stays hidden until Update finds the area's properties registered and CheckButtonShow
    // decides.
    button->object().SetActive(false);
  }
  // A first answer from the stored time alone; Update replaces it with one drawn from the box
  // counts and the collection's flag.
  Show(cardPanelButtonRedDot, DateTime::Now() >= nextTimeAdBoxCouldOpen()->Value());
}

void CardsPanelButtonArea::OnClickedCardsPanelButton() {
  PlayUiSound("ui_button_click");
  Panel::Open(CardsPanel::kPanelName);
}

void CardsPanelButtonArea::CheckButtonShow() {
  const double unlock2 = DoubleObservableProperty::GetValue("UnlockMoneyRequiredArea2");
  const std::string area = std::to_string(unlockRequireArea);
  const double unlock = DoubleObservableProperty::GetValue("UnlockMoneyRequiredArea" + area);
  const double level = DoubleObservableProperty::GetValue("TotalLevelArea" + area);
  // The cards button looks at area 2 and ignores unlockAreaLevel, while the other three follow the
  // configured area and level. With the defaults, area 2 and level 0, both tests come to the same.
  if (Button* button = cardsPanelButton.TryGet()) button->object().SetActive(unlock2 > 0 && level >= 0);
  const bool others = unlock > 0 && level >= unlockAreaLevel;
  for (const Ref<Button>* other : {&storePanelButton, &managerPanelButton, &moneyDoublePanelButton})
    if (Button* button = other->TryGet()) button->object().SetActive(others);
  // While the card tutorial shows its own copy of the button, the real one stays see-through.
  if (Image* image = cardsPanelButtonImage.TryGet())
    image->SetColor(FreeCardTaken() ? shownColor : Color{0, 0, 0, 0});
}

void CardsPanelButtonArea::Update() {
  // The properties may be registered after this component starts, so each frame looks again until
  // both exist. The flag then keeps the observers from being added a second time.
  if (!listening_) {
    const std::string area = std::to_string(unlockRequireArea);
    if (DoubleObservableProperty::IsRegistered("UnlockMoneyRequiredArea" + area) &&
        DoubleObservableProperty::IsRegistered("TotalLevelArea" + area)) {
      listening_ = true;
      for (const std::string& name : {"UnlockMoneyRequiredArea" + area,
                                      std::string("UnlockMoneyRequiredArea2"), "TotalLevelArea" + area})
        if (const auto property = DoubleObservableProperty::GetGlobal(name))
          property->AddObserver(this, [this](const double&) { CheckButtonShow(); });
      // Sets the buttons from the present values instead of waiting for the first change.
      CheckButtonShow();
    }
  }
  const double now = engine().time().unscaledTime;
  if (now < nextCheckRedDot) return;
  // Counted from now rather than from the time that was due, so a long frame is followed by one
  // check and not by a burst of late ones.
  nextCheckRedDot = now + redDotCheckInterval;
  const CardManager* cards = Cards();
  // Advert boxes light the dot only while a video is ready to play; a free box or a card waiting
  // in the collection lights it regardless.
  Show(cardPanelButtonRedDot, (AdBoxesLeft() > 0 && ZorAds::IsRewardedVideoReady()) || FreeBoxes() > 0 ||
                                  (cards && cards->showCollectRedPoint));
}

// --- the panel ----------------------------------------------------------------------------------------

double CardsPanel::nextCanSwitch = 0;

// The order matters: the page is chosen first, then both pages are filled, and RefreshButtonState
// comes last because it reads which page is active.
void CardsPanel::Start() {
  const char* fill = ZorAds::IsRewardedVideoReady() ? "Fill" : "UnFill";
  ZorAnalytics::LogEvent("AdsCardBox", fill, 0);
  ZorAnalytics::LogEvent("Ads", fill, 0);
  Panel::Start();
  if (Button* tab = cardCollectionButton.TryGet())
    tab->onClick.Subscribe(this, [this] { OnClickedCardCollectionButton(); });
  if (Button* tab = boxesButton.TryGet()) tab->onClick.Subscribe(this, [this] { OnClickedBoxesButton(); });
  if (Button* button = close.TryGet()) button->onClick.Subscribe(this, [this] { Close(); });
  if (CardManager* cards = Cards()) Show(collectionRedPoint, cards->CheckCollectRedPoint());
  // Opens on the boxes until the free card has been taken, and on the collection from then on.
  ShowPage(FreeCardTaken());
  if (CardPanelCollectionArea* page = cardCollectionArea.TryGet()) page->Init();
  if (CardPanelBoxesArea* page = boxesArea.TryGet()) page->Init();
  RefreshButtonState();
}

// Exactly one page is meant to show, and its own tab is made unclickable so that only the other
// one can be pressed.
void CardsPanel::ShowPage(bool collection) {
  if (CardPanelCollectionArea* page = cardCollectionArea.TryGet()) page->object().SetActive(collection);
  if (CardPanelBoxesArea* page = boxesArea.TryGet()) page->object().SetActive(!collection);
  if (Button* tab = cardCollectionButton.TryGet()) tab->SetInteractable(!collection);
  if (Button* tab = boxesButton.TryGet()) tab->SetInteractable(collection);
}

// Index 1 of each colour pair is the selected look. The choice is read from the collection page's
// active state, not from a stored flag, so ShowPage has to run before this.
void CardsPanel::RefreshButtonState() {
  const CardPanelCollectionArea* collection = cardCollectionArea.TryGet();
  const bool onCollection = collection && collection->object().activeSelf();
  Tint(cardCollectionButtonBg, tabColors[onCollection ? 1 : 0]);
  Tint(boxesButtonBg, tabColors[onCollection ? 0 : 1]);
  if (Text* text = cardCollectionButtonText.TryGet()) text->SetColor(textColors[onCollection ? 1 : 0]);
  if (Text* text = boxesButtonText.TryGet()) text->SetColor(textColors[onCollection ? 0 : 1]);
}

void CardsPanel::OnClickedCardCollectionButton() {
  // Returns before anything changes while a level-up holds the tabs; BlockForAWhile sets this
  // time.
  if (engine().time().unscaledTime < nextCanSwitch) return;
  CardPanelCollectionArea* page = cardCollectionArea.TryGet();
  if (page && !page->object().activeSelf()) {
    PlayUiSound("ui_button_click");
    ShowPage(true);
    // Filled anew at each switch, so cards won from boxes in the meantime appear and the order is
    // right again.
    page->Init();
  }
  RefreshButtonState();
}

void CardsPanel::OnClickedBoxesButton() {
  if (engine().time().unscaledTime < nextCanSwitch) return;
  CardPanelBoxesArea* page = boxesArea.TryGet();
  if (page && !page->object().activeSelf()) {
    PlayUiSound("ui_button_click");
    ShowPage(false);
    page->Init();
  }
  RefreshButtonState();
}

// A level-up at time 100 holds the tabs until 103.75. That outlasts the 1.7 s before the card
// shows its new level; a switch in between would run Init on the cards, whose refresh ends the
// wait early and may give a playing card another id.
void CardsPanel::BlockForAWhile(double now) { nextCanSwitch = now + 3.75; }

void CardsPanel::Update() {
  const double now = engine().time().unscaledTime;
  if (now < nextCheckRedDot) return;
  nextCheckRedDot = now + redDotCheckInterval;
  const CardManager* cards = Cards();
  Show(collectionRedPoint, cards && cards->showCollectRedPoint);
  // The same box test as the main page's dot, which joins it with the collection's; a change to
  // one belongs in both.
  Show(boxRedPoint, (AdBoxesLeft() > 0 && ZorAds::IsRewardedVideoReady()) || FreeBoxes() > 0);
}

void CardsPanel::Close() {
  // The flag is not cleared again, so repeated clicks during the delay schedule no second close.
  if (isClickClose_) return;
  isClickClose_ = true;
  PlayUiSound("ui_button_click");
  ZorTiming::CallDelayed(
      0.3,
      [self = Ref<CardsPanel>(*this)] {
        if (UserCategoryManager* players = UserCategoryManager::instance()) players->OnCloseFullScreenPanel();
        // Names the base's Close outright: a plain Close() would come back to this override and
        // stop at the flag. The reference is resolved again because the panel may be gone after
        // 0.3 s.
        if (CardsPanel* live = self.TryGet()) live->Panel::Close();
      },
      Segment::Update, {}, CallOwner(this));
}

// --- the collection -------------------------------------------------------------------------------------

bool CardPanelCollectionArea::CompareCardOrder(int left, int right) {
  // Ascending by level, then by copies: level 1 with 9 copies sorts before level 2 with 1. Equal
  // cards give false both ways, as std::stable_sort requires, and without a manager all cards
  // count as equal.
  const CardManager* cards = Cards();
  if (!cards) return false;
  const int l = cards->GetCardLevelForID(left), r = cards->GetCardLevelForID(right);
  if (l != r) return l < r;
  return cards->GetCardNumForID(left) < cards->GetCardNumForID(right);
}

void CardPanelCollectionArea::Init() {
  const CardManager* cards = Cards();
  CardsPanelCard* prototype = cardPrototype.TryGet();
  Object* area = cardArea.TryGet();
  if (!cards || !prototype || !area) return;
  // A copy, so sorting for display leaves the manager's own list as it was.
  std::vector<int> ids = cards->cardIds;
  std::stable_sort(ids.begin(), ids.end(), CompareCardOrder);
  // Turns the ascending order into best first. It also flips ties: equal cards listed as 1, 2 are
  // shown as 2, 1.
  std::reverse(ids.begin(), ids.end());
  // Only the shortfall is cloned. Clones belong to places in the grid and not to cards, so after a
  // new sort the same clone may show another id.
  while (cards_.size() < ids.size()) {
    Object& made = engine().Instantiate(prototype->object(), area);
    cards_.push_back(*made.Get<CardsPanelCard>());
  }
  for (std::size_t k = 0; k < ids.size(); ++k) {
    CardsPanelCard* card = cards_[k].TryGet();
    if (!card) continue;
    // Places are the centres of cells, counted right and down from the top left. With 4 columns
    // and cells of 230 by 330, k = 5 is column 1, row 1, at (345, -495). columns must be above 0.
    const int column = static_cast<int>(k) % columns, row = static_cast<int>(k) / columns;
    RectOf(card->object())
        .SetAnchoredPosition(
            {(static_cast<float>(column) + 0.5f) * cell.x, -(static_cast<float>(row) + 0.5f) * cell.y});
    card->Init(ids[k]);
  }
  prototype->object().SetActive(false);
  if (RectTransform* rect = area->Get<RectTransform>()) {
    // Division rounded up, so a part-filled last row gets its full height: 9 cards in 4 columns
    // give (9 + 3) / 4 = 3 rows, 990 units high at 330 a row.
    const float rows = static_cast<float>((ids.size() + static_cast<std::size_t>(columns) - 1) /
                                          static_cast<std::size_t>(columns));
    rect->SetSizeDelta({rect->sizeDelta().x, rows * cell.y});
    // Each build starts at the first row, where the best cards are.
    rect->SetAnchoredPosition({rect->anchoredPosition().x, 0});
  }
}

// --- one card in the collection --------------------------------------------------------------------------

void CardsPanelCard::Start() {
  // Only the front takes clicks, so a card that shows its back cannot be levelled or opened from
  // here.
  if (Button* front = cardFront.TryGet()) front->onClick.Subscribe(this, [this] { OnClickedCard(); });
}

// Runs again whenever the grid is rebuilt, often with a different id, so all that depends on the
// card has to be set here or in the refresh.
void CardsPanelCard::Init(int id) {
  object().SetName(fmt::format("Card{}", id));
  cardId = id;
  object().SetActive(true);
  if (Image* picture = icon.TryGet()) picture->SetSprite(pictures.Of(id));
  RefreshCardDisplay();
}

void CardsPanelCard::RefreshCardDisplay() {
  // Cleared ahead of the manager check, so a refresh that ends early cannot leave the card deaf to
  // clicks.
  levellingUp_ = false;
  const CardManager* cards = Cards();
  if (!cards) return;
  colorLevel = cards->GetCardLevelForID(cardId);
  cardCount = cards->GetCardNumForID(cardId);
  sliderMax = cards->GetCardNumMaxForID(cardId);
  if (Button* front = cardFront.TryGet()) front->object().SetActive(colorLevel >= 0);
  Show(cardBack, colorLevel < 0);
  Tint(bg, cards->GetCardBgColorByLevel(colorLevel));
  Tint(topBg, cards->GetCardCenterColorsByLevel(colorLevel));
  Tint(bottomBg, cards->GetCardCenterColorsByLevel(colorLevel));
  const auto found = cards->cardInfoDict.find(cardId);
  if (Image* label = newLabel.TryGet())
    label->object().SetActive(found != cards->cardInfoDict.end() && found->second.isNew->Value());
  SetText(nameText, LocalizeUi(fmt::format("Card{}Title", cardId)));
  SetText(descriptionText, BonusLine(*cards, cardId));
  if (Image* fill = sliderFill.TryGet())
    fill->SetFillAmount(static_cast<float>(CardBarFill(cardCount, sliderMax)));
  SetText(sliderText, fmt::format("{}/{}", cardCount, sliderMax));
  SetText(levelText, Format(LocalizeUi("CardLevel"), colorLevel));
  // Bar and button area are never shown together: 3 copies of 4 keep the bar, 4 of 4 bring the
  // button, and the top level shows the button area whatever the count. A requirement of 0 is
  // never ready.
  const bool ready = sliderMax > 0 && cardCount >= sliderMax;
  const bool max = colorLevel >= cards->maxLevel;
  Show(sliderArea, !ready && !max);
  Show(unlockButtonArea, ready || max);
  // The top level is tested first, so it reads "Max" even when enough copies are held.
  SetText(unlockButtonText, LocalizeUi(max ? "Max" : colorLevel <= 0 ? "Unlock" : "UpgradeButton"));
  if (Animator* beckon = unlockBtnAnimator.TryGet()) beckon->SetEnabled(!max);
}

void CardsPanelCard::OnClickedCard() {
  CardManager* cards = Cards();
  if (!cards) return;
  // A card that is still playing its level-up waits for it.
  if (levellingUp_) return;
  const double now = engine().time().unscaledTime;
  // The click tries to level up first, and only a refusal leads on to the description. On success
  // the manager's data changes at once; just the card's face waits for the show.
  if (cards->CardLevelUp(cardId)) {
    CardsPanel::BlockForAWhile(now);
    ZorAnalytics::LogEvent("Card", "Level", cards->GetCardLevelForID(cardId));
    engine().timers().After(this, kLevelUpSoundDelay, [this] {
      PlayUiSound("card_upgrade");
      if (UiSparks* stars = levelUpStars.TryGet()) stars->Play();
    });
    // The card turns and glows with its old face; it shows the new level once the show is over.
    levellingUp_ = true;
    if (Animator* show = levelUpAnimator.TryGet()) show->SetBool("levelup", true);
    engine().timers().After(this, kLevelUpFlagTime, [this] {
      if (Animator* show = levelUpAnimator.TryGet()) show->SetBool("levelup", false);
      engine().timers().After(this, kLevelUpRefreshDelay, [this] { RefreshCardDisplay(); });
    });
    return;
  }
  PlayUiSound("Card_click_open");
  CardInfo& info = cards->GetCardInfoForID(cardId);
  info.isNew->SetValue(false);
  Panel* panel = Panel::Open(CardDesPanel::kPanelName);
  if (auto* des = panel ? panel->object().Get<CardDesPanel>() : nullptr) des->Setup(info);
  // Takes the new label off the card, since the refresh reads the property cleared above.
  RefreshCardDisplay();
}

// --- the boxes ---------------------------------------------------------------------------------------------

void CardPanelBoxesArea::Awake() {
  // The open counts are stored, so the coin box's price carries over between sessions. The opening
  // methods use these pointers unchecked and rely on Awake having run.
  coinsBoxOpenTimes_ = MakeProperty<IntPersistentProperty>("CoinsBoxOpenTimes", 0, false);
  diamondBoxOpenTimes_ = MakeProperty<IntPersistentProperty>("DiamondBoxOpenTimes", 0, false);
  diamondBoxBigOpenTimes_ = MakeProperty<IntPersistentProperty>("DiamondBoxBigOpenTimes", 0, false);
  coinsBoxOpenTimes_->AddObserver(this, [this](const int& n) { CalculateCoinsBoxCost(n); });
  // Sets the price from the stored count; the observer above handles later changes.
  CalculateCoinsBoxCost(coinsBoxOpenTimes_->Value());
}

void CardPanelBoxesArea::CalculateCoinsBoxCost(int openTimes) {
  // With the defaults the first box costs 100000, the second 1000000 and the third 10000000.
  coinBoxCost_ = baseCoinBoxCost * std::pow(coinBoxMul, openTimes);
}

double CardPanelBoxesArea::CoinBoxCost() const { return coinBoxCost_; }

void CardPanelBoxesArea::Init() {
  CardPanelBox* prototype = boxPrototype.TryGet();
  Object* area = boxArea.TryGet();
  if (!prototype || !area) return;
  while (boxes.size() < boxIds.size()) {
    Object& made = engine().Instantiate(prototype->object(), area);
    boxes.push_back(*made.Get<CardPanelBox>());
  }
  prototype->object().SetActive(false);
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    CardPanelBox* box = boxes[k].TryGet();
    if (!box) continue;
    // If boxIds has become shorter since the last call, the surplus clones are hidden rather than
    // destroyed.
    box->object().SetActive(k < boxIds.size());
    if (k >= boxIds.size()) continue;
    box->object().SetActive(true);
    // One column, each box centred in its step: at 300 a step, k = 0 sits at -150 and k = 1 at
    // -450.
    RectOf(box->object()).SetAnchoredPosition({0, -(static_cast<float>(k) + 0.5f) * boxStep});
    box->Init(boxIds[k], *this);
  }
}

// Ids count from 0 but the text keys from 1, so box 0 reads "CardGet1Title" and box 3
// "CardGet4Title".
std::string CardPanelBoxesArea::GetTitleText(int boxId) const {
  if (boxId < 0 || boxId > 3) return "noooooooo";
  return LocalizeUi(fmt::format("CardGet{}Title", boxId + 1));
}

std::string CardPanelBoxesArea::GetButtonDesc(int boxId) const {
  switch (boxId) {
    case adBox:
      return LocalizeUi(FreeCardTaken() ? "GetReward" : "CardFree");
    case diamondBox:
      // Free boxes hide the price because OpenDiamondBox uses them up before it charges any
      // diamonds.
      return FreeBoxes() > 0 ? LocalizeUi("CardGet2Button") : std::to_string(diamondBoxCost);
    case coinBox:
      return Digit::Format(CoinBoxCost(), 3);
    case diamondBoxBig:
      return std::to_string(diamondBoxBigCost);
    default:
      return "No define";
  }
}

// The icon goes with a price. It is off where GetButtonDesc gives words instead: on the advert
// box, and on the diamond box while free ones remain.
bool CardPanelBoxesArea::GetButtonIconShow(int boxId) const {
  if (boxId == adBox) return false;
  if (boxId == diamondBox) return FreeBoxes() <= 0;
  return boxId == coinBox || boxId == diamondBoxBig;
}

bool CardPanelBoxesArea::ShowRedDot(int boxId) const {
  // No count is shown before the tutorial's free card is taken, as that card does not draw on the
  // advert boxes.
  if (boxId == adBox) return FreeCardTaken() && AdBoxesLeft() > 0;
  if (boxId == diamondBox) return FreeBoxes() > 0;
  return false;
}

std::string CardPanelBoxesArea::GetRedDotStr(int boxId) const {
  if (boxId == adBox) return std::to_string(AdBoxesLeft());
  if (boxId == diamondBox) return std::to_string(FreeBoxes());
  return {};
}

bool CardPanelBoxesArea::BoxEnable(int boxId) const { return boxId != adBox || AdBoxesLeft() > 0; }

// Only coins are checked ahead. The diamond boxes pass even when the player has too few, so the
// click reaches their opening method, which then shows the panel about missing diamonds.
bool CardPanelBoxesArea::BoxCanOpen(int boxId) const {
  if (boxId == coinBox) return DoubleObservableProperty::GetValue("DCoins") >= CoinBoxCost();
  return boxId >= 0 && boxId <= 3;
}

bool CardPanelBoxesArea::OnClickedBox(int boxId) {
  if (!BoxEnable(boxId) || !BoxCanOpen(boxId)) return false;
  switch (boxId) {
    case adBox:
      return OpenTimeBox();
    case diamondBox:
      return OpenDiamondBox();
    case coinBox:
      return OpenCoinBox();
    case diamondBoxBig:
      return OpenDiamondBoxBig();
    default:
      LogError("Unknow box type{}", boxId);
      return false;
  }
}

bool CardPanelBoxesArea::OpenTimeBox() {
  GuideStateManager* guide = GuideStateManager::instance();
  if (guide && !guide->guideHaveGetFreeCard().Value()) {
    // Marked before the reveal opens, so the next click takes the counted path below. This card
    // leaves adsBoxNum alone and sets a wait of 10 s instead of adBoxCdSeconds.
    guide->guideHaveGetFreeCard().SetValue(true);
    OpenReveal(CardFlipPanel::kSingle);
    CardsPanelButtonArea::nextTimeAdBoxCouldOpen()->SetValue(DateTime::Now().AddSeconds(10));
    ZorAnalytics::LogEvent("Guide", "Card", "Get");
    return true;
  }
  GameDataManager* data = GameDataManager::instance();
  if (!data || data->adsBoxNum->Value() <= 0) return false;
  // Labelled as an advert reward, the box opens at once.
  data->adsBoxNum->SetValue(data->adsBoxNum->Value() - 1);
  // Worked out after the decrement, so this box is included: if the allowance were 5 and all were
  // left, the first would log 1.
  ZorAnalytics::LogEvent(
      "CardBox_Ads", "show",
      static_cast<std::int32_t>(GameDataManager::kDailyAdBoxes - data->adsBoxNum->Value()));
  OpenReveal(CardFlipPanel::kSingle);
  CardsPanelButtonArea::nextTimeAdBoxCouldOpen()->SetValue(DateTime::Now().AddSeconds(adBoxCdSeconds));
  return true;
}

bool CardPanelBoxesArea::OpenDiamondBox() {
  GameDataManager* data = GameDataManager::instance();
  // Free boxes go first. They cost nothing and do not add to diamondBoxOpenTimes_, which counts
  // paid ones.
  if (data && data->freeBoxNum->Value() > 0) {
    data->freeBoxNum->SetValue(data->freeBoxNum->Value() - 1);
    OpenReveal(CardFlipPanel::kSingle);
    ZorAnalytics::LogEvent("CardBox", "CheckIn", "CheckIn");
    return true;
  }
  DataManager* wallet = DataManager::instance();
  // A negative result is taken as a refused payment, and nothing is revealed or counted then.
  if (!wallet || wallet->CostDiamonds(diamondBoxCost, "CardBox") < 0) {
    Panel::Open("DiamondNotEnoughPanel");
    return false;
  }
  OpenReveal(CardFlipPanel::kSingle);
  // Logged before the count rises, so the first paid box reports 0.
  ZorAnalytics::LogEvent("CardBox", "Diamond", diamondBoxOpenTimes_->Value());
  diamondBoxOpenTimes_->SetValue(diamondBoxOpenTimes_->Value() + 1);
  return true;
}

bool CardPanelBoxesArea::OpenCoinBox() {
  DataManager* wallet = DataManager::instance();
  if (!wallet || wallet->CostCoins(CoinBoxCost(), "CardBox") < 0) return false;
  OpenReveal(CardFlipPanel::kSingle);
  ZorAnalytics::LogEvent("CardBox", "Cash", coinsBoxOpenTimes_->Value());
  // Raising the count makes the observer from Awake set the next price, so it must follow the
  // payment: done first, the opening box would cost 1000000 instead of 100000.
  coinsBoxOpenTimes_->SetValue(coinsBoxOpenTimes_->Value() + 1);
  return true;
}

bool CardPanelBoxesArea::OpenDiamondBoxBig() {
  DataManager* wallet = DataManager::instance();
  if (!wallet || wallet->CostDiamonds(diamondBoxBigCost, "CardBox") < 0) {
    Panel::Open("DiamondNotEnoughPanel");
    return false;
  }
  // Same course as the small diamond box, but with the multi-card reveal, its own counter and no
  // free boxes.
  OpenReveal(CardFlipPanel::kMulti);
  ZorAnalytics::LogEvent("CardBox", "DiamondBig", diamondBoxBigOpenTimes_->Value());
  diamondBoxBigOpenTimes_->SetValue(diamondBoxBigOpenTimes_->Value() + 1);
  return true;
}

// --- one box
// ------------------------------------------------------------------------------------------------

void CardPanelBox::Start() {
  if (Button* live = button.TryGet()) live->onClick.Subscribe(this, [this] { OnClickedButton(); });
  // The disabled look is a separate object with its own button, which only explains by a toast;
  // CheckNow decides which of the two shows.
  if (Object* other = disabledButton.TryGet())
    if (Button* live = other->Get<Button>())
      live->onClick.Subscribe(this, [] { Toast::Show(LocalizeUi("ADGemOver")); });
}

void CardPanelBox::Init(int boxId, CardPanelBoxesArea& area) {
  id = boxId;
  // Has to be set before RefreshBox, which takes its colours, texts and states from the area.
  cardPanelBoxesArea = area;
  object().SetName(fmt::format("Box{}", boxId));
  RefreshBox();
}

void CardPanelBox::RefreshBox() {
  const CardPanelBoxesArea* area = cardPanelBoxesArea.TryGet();
  // The id starts at -1 and boxBgs has four entries, so the range is tested before indexing.
  if (area && id >= 0 && id <= 3) Tint(bg, area->boxBgs[static_cast<std::size_t>(id)]);
  CheckNow();
}

// Everything shown is asked of the area again. The box watches no counts itself: it is redrawn by
// Init and after its own click, and a change from elsewhere needs another call.
void CardPanelBox::CheckNow() {
  const CardPanelBoxesArea* area = cardPanelBoxesArea.TryGet();
  if (!area) return;
  SetText(titleText, area->GetTitleText(id));
  if (area->boxBody)
    if (Image* image = boxIcon.TryGet()) image->SetSprite(area->boxBody(id));
  if (area->boxLid)
    if (Image* image = boxLid.TryGet()) image->SetSprite(area->boxLid(id));
  if (Image* icon = buttonIcon.TryGet()) icon->object().SetActive(area->GetButtonIconShow(id));
  SetText(buttonText, area->GetButtonDesc(id));
  Show(adsNumGo, area->ShowRedDot(id));
  SetText(adsNum, area->GetRedDotStr(id));
  const bool enabled = area->BoxEnable(id);
  if (Button* live = button.TryGet()) live->object().SetActive(enabled);
  Show(disabledButton, !enabled);
  if (!enabled) SetText(buttonDisableText, id < 0 || id > 3 ? "not define" : LocalizeUi("GetReward"));
  // Among the four known boxes only the coin box can turn to the disabled colour, when coins fall
  // short of its price.
  Tint(buttonImage, area->BoxCanOpen(id) ? buttonEnabled : buttonDisabled);
}

void CardPanelBox::OnClickedButton() {
  CardPanelBoxesArea* area = cardPanelBoxesArea.TryGet();
  if (!area) return;
  area->OnClickedBox(id);
  // Redrawn whether or not a box opened, as the count, price or label may have moved.
  RefreshBox();
}

// --- the description
// ------------------------------------------------------------------------------------------

void CardDesPanel::Start() {
  Panel::Start();
  if (Button* button = closeButton.TryGet())
    button->onClick.Subscribe(this, [this] {
      PlayUiSound("Card_click_close");
      Close();
    });
}

void CardDesPanel::Setup(const CardInfo& info) {
  const CardManager* cards = Cards();
  if (!cards) return;
  const int id = static_cast<int>(info.carId);
  // Kept for PlayProgreeAnimate, which adds a copy to this card; Setup must therefore come before
  // it.
  cardId_ = id;
  const int level = cards->GetCardLevelForID(id);
  if (Image* picture = iconImg.TryGet()) picture->SetSprite(pictures.Of(id));
  if (Image* label = newIndicator.TryGet()) label->object().SetActive(info.isNew->Value());
  SetText(nameText, LocalizeUi(fmt::format("Card{}Title", id)));
  SetText(descriptionText, LocalizeUi(fmt::format("Card{}Desc", id)));
  SetText(levelText, Format(LocalizeUi("CardLevel"), level));
  // The bar stands one copy below the count it reads, as it always has.
  int count = cards->GetCardNumForID(id);
  // An empty count becomes 1 and, below, a missing requirement 4, so the start is never negative
  // and nothing is divided by 0. Both at 0 show "1/4" with the bar going from 0 to 0.25.
  if (count == 0) count = 1;
  int max = cards->GetCardNumMaxForID(id);
  if (max == 0) max = 4;
  SetText(progressText, fmt::format("{}/{}", count, max));
  // For 3 copies of 4 the text reads "3/4", the bar stands at 0.5 and the stored range runs from
  // 0.5 to 0.75.
  const float from = static_cast<float>(count - 1) / static_cast<float>(max);
  SetProgress(from);
  m_ProgreeRange = {from, static_cast<float>(count) / static_cast<float>(max)};
  for (const Ref<Image>& image : m_ColorGradeFront) Tint(image, cards->GetCardCenterColorsByLevel(level));
  for (const Ref<Image>& image : m_ColorGradeBack) Tint(image, cards->GetCardBgColorByLevel(level));
}

float CardDesPanel::progress() const {
  const Image* image = progressImg.TryGet();
  return image ? image->fillAmount() : 0;
}

void CardDesPanel::SetProgress(float fill) {
  if (Image* image = progressImg.TryGet()) image->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
}

void CardDesPanel::PlayProgreeAnimate() {
  ProgreeAnimate(m_ProgreeRange.first, m_ProgreeRange.second, 0.6f);
  // The copy is added as the animation starts, not when the bar arrives, so closing the panel
  // midway does not lose it.
  if (CardManager* cards = Cards()) cards->AddCarNum(cardId_);
}

void CardDesPanel::ProgreeAnimate(float from, float to, float duration) {
  from_ = from;
  to_ = to;
  // The floor keeps Update from dividing by 0; a duration of 0 becomes one millisecond.
  duration_ = std::max(duration, 1e-3f);
  left_ = duration_;
  waitFrame_ = true;
}

void CardDesPanel::Update() {
  // Skips the frame in which the animation was asked for, so that frame's time does not move the
  // bar.
  if (waitFrame_) {
    waitFrame_ = false;
    return;
  }
  if (left_ <= 0) return;
  const float step = static_cast<float>(engine().time().deltaTime);
  left_ -= step;
  // Moves on from the bar's present fill, not from from_, so Setup's first fill matters. From 0.5
  // to 0.75 over 0.6 s, a frame of 0.06 s adds 0.025. The clamp stops a long last frame at to_,
  // and min and max let the range run downwards too.
  SetProgress(
      std::clamp(progress() + step / duration_ * (to_ - from_), std::min(from_, to_), std::max(from_, to_)));
}

void CardDesPanel::Close() {
  // As in CardsPanel::Close, one delayed close however often it is clicked, but without telling
  // the user category manager.
  if (isClickClose_) return;
  isClickClose_ = true;
  ZorTiming::CallDelayed(
      0.3,
      [self = Ref<CardDesPanel>(*this)] {
        if (CardDesPanel* live = self.TryGet()) live->Panel::Close();
      },
      Segment::Update, {}, CallOwner(this));
}

}  // namespace tarnbury
