// content/panels/main_page.cpp: the main page over the lot: the counters on top, the offers and reports
// down the right side, round buttons along the bottom, the signs over the business sites, and the debug
// shortcuts.
#include "content/panels/main_page.h"

#include <fmt/format.h>

#include <iterator>

#include "areas/reports_panel.h"
#include "areas/store_lock_sign.h"
#include "content/cards/card_art.h"
#include "content/kit/kit.h"
#include "engine/base/format.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "engine/widgets/text_layouter.h"
#include "engine/widgets/ui_events.h"
#include "meta/cards_panel.h"
#include "meta/collection_panel.h"
#include "meta/invest.h"
#include "shell/localization.h"
#include "ui/main_page_hud.h"
#include "ui/panels/setting_panel.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/digit.h"
#include "ui/widgets/number_text.h"
#include "ui/widgets/open_panel_button.h"
#include "ui/world_pin.h"

namespace tarnbury {
namespace {

constexpr float kTopMargin = 28;
constexpr float kPillHeight = 104;
constexpr float kPillIcon = 124;
constexpr float kRoundButton = 150;
constexpr float kBottomMargin = 64;
constexpr float kShortcutStep = kit::kMinTarget + 16;
constexpr float kSideButton = 132;
constexpr float kSideStep = kSideButton + 64;
constexpr float kSideTop = 300;
constexpr Vec2 kSignSize{150, 150};
const Color kPillBack{0.11f, 0.12f, 0.19f, 0.62f};
const Color kNegative = Color::Hex(0xFF6B6B);

// A counter: a dark pill with the icon overlapping its left end and the value beside it.
Object& Pill(Object& top, std::string name, Vec2 anchor, float x, float width, std::string_view icon) {
  Object& pill = AddUiChild(top, std::move(name));
  RectTransform& rect = RectOf(pill);
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot({anchor.x, 1});
  rect.SetAnchoredPosition({x, -kTopMargin - (kPillIcon - kPillHeight) / 2});
  rect.SetSizeDelta({width, kPillHeight});
  Object& back = AddUiChild(pill, "Back");
  RectOf(back).Stretch({kPillIcon / 2, 0}, {0, 0});
  Image& backImage = back.Add<Image>();
  backImage.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  backImage.SetType(Image::Type::Sliced);
  backImage.SetColor(kPillBack);
  Image& picture = kit::Picture(pill, "Icon", icon);
  RectOf(picture.object()).Place({0, 0.5f}, {kPillIcon / 2 - 8, 0}, Vec2{kPillIcon});
  return pill;
}

Text& PillValue(Object& pill) {
  Text& value = kit::Label(pill, "Value", "0",
                           {.size = 52,
                            .color = kit::kWhite,
                            .alignment = Alignment::MiddleLeft,
                            .outline = 3,
                            .outlineColor = kit::kInk});
  RectOf(value.object()).Stretch({kPillIcon + 4, 4}, {24, 4});
  // A long number shrinks to fit its pill rather than breaking.
  value.SetWrap(false);
  return value;
}

void CoinCounter(Object& top) {
  Object& pill = Pill(top, "Coins", {0, 1}, 20, 392, "coin");
  Text& text = PillValue(pill);
  Object& value = text.object();
  value.Add<BigNumberText>();
  value.Add<ObserverBigNumberText>().observableName = "DCoins";
  auto& counter = pill.Add<TotalCoins>();
  counter.coinIcon = RectOf(*pill.Find("Icon"));
  counter.coinText = text;
  counter.positiveColor = kit::kWhite;
  counter.negativeColor = kNegative;
}

// The income figure, which the expected income rate writes; a gold glow swells behind it when the figure
// changes.
void IncomeCounter(Object& top) {
  Object& pill = Pill(top, "Income", {0.5f, 1}, 44, 356, "income");
  Text& value = PillValue(pill);
  value.SetFontSize(44);
  Object& glow = AddUiChild(pill, "Highlight");
  glow.SetAsFirstSibling();
  // A gold rim round the pill's dark back.
  constexpr float kRim = 10;
  RectOf(glow).Stretch({kPillIcon / 2 - kRim, -kRim}, {-kRim, -kRim});
  Image& glowImage = glow.Add<Image>();
  glowImage.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  glowImage.SetType(Image::Type::Sliced);
  glowImage.SetColor(kit::kGold);
  glowImage.raycastTarget = false;
  glow.Add<IncomeRateHighlight>();
  glow.SetActive(false);
  auto& view = pill.Add<IncomeRateView>();
  view.label = value;
  view.highlight = glow;
}

void DiamondCounter(Object& top) {
  Object& pill = Pill(top, "Diamonds", {1, 1}, -20, 250, "diamond");
  Text& text = PillValue(pill);
  Object& value = text.object();
  // Grouped digits up to a million, then the short form the coins use, so that it fits its pill.
  constexpr int kShortFrom = 1'000'000;
  value.Add<IntText>().formatter = [](int count) {
    return count < kShortFrom ? FormatNumber(static_cast<long long>(count), "N0") : Digit::Format(count);
  };
  value.Add<ObserverIntText>().observableName = "Diamonds";
  auto& counter = pill.Add<TotalDiamonds>();
  counter.coinIcon = RectOf(*pill.Find("Icon"));
  counter.coinText = text;
}

Button& RoundButton(Object& parent, std::string name, std::string_view icon, std::string_view caption,
                    float size = kRoundButton) {
  Button& button = kit::IconButton(parent, std::move(name), size, icon,
                                   {.face = kit::kCream, .shape = kit::Shape::Disc, .lip = 10});
  if (!caption.empty()) {
    Text& label = kit::Label(button.object(), "Caption", LocalizeUi(caption), kit::OnColour(32));
    RectOf(label.object()).Place({0.5f, 0}, {0, -24}, {200, 48});
  }
  return button;
}

Object& BottomButtons(Builder& b, Object& page) {
  Object& left = AddUiChild(page, "BottomLeft");
  RectOf(left).Place({0, 0}, {24 + kRoundButton / 2, kBottomMargin + kRoundButton / 2}, Vec2{kRoundButton});
  Button& setting = RoundButton(left, "SettingButton", "settings", "");
  RectOf(setting.object()).Stretch();
  // The daily check-in sits over the settings.
  Object& checkIn = b.Include("CheckInButton", left);
  RectOf(checkIn).Place({0.5f, 1}, {0, kRoundButton / 2 + 70}, Vec2{kRoundButton});

  Object& bottom = AddUiChild(page, "Bottom");
  constexpr float kGap = 28;
  const struct {
    const char* name;
    const char* icon;
    const char* caption;
  } buttons[] = {{"ShopButton", "shop", "MainShop"},
                 {"CardsPanelButton", "cards", "MainCards"},
                 {"CollectionButton", "collection", "MainCars"}};
  // The quests have their strip under the counters.
  constexpr int kCount = static_cast<int>(std::size(buttons));
  const float width = kCount * kRoundButton + (kCount - 1) * kGap;
  RectOf(bottom).Place({0.5f, 0}, {90, kBottomMargin + kRoundButton / 2}, {width, kRoundButton});
  float x = -width / 2 + kRoundButton / 2;
  for (const auto& entry : buttons) {
    Button& button = RoundButton(bottom, entry.name, entry.icon, entry.caption);
    RectOf(button.object()).SetAnchoredPosition({x, 0});
    if (std::string_view(entry.name) == "ShopButton") {
      button.object().Add<ShopPanelButtonArea>().cardsPanelButton = button;
    } else if (std::string_view(entry.name) == "CollectionButton") {
      auto& album = button.object().Add<CollectionPanelButtonArea>();
      album.collectionPanelButton = button;
      album.redDot = kit::Badge(button.object(), "RedDot");
    } else if (std::string_view(entry.name) == "CardsPanelButton") {
      // The area that shows the cards button sits beside it, so that it still runs while the button hides.
      auto& cardsArea = bottom.Add<CardsPanelButtonArea>();
      cardsArea.cardsPanelButton = button;
      cardsArea.cardPanelButtonRedDot = kit::Badge(button.object(), "RedDot");
      if (Image* face = kit::FaceOf(button).Get<Image>()) {
        cardsArea.cardsPanelButtonImage = *face;
        cardsArea.shownColor = face->color();
      }
    }
    x += kRoundButton + kGap;
  }
  return bottom;
}

// One button of the right-hand column, `slot` steps below its top.
Button& SideButton(Object& side, std::string name, std::string_view icon, std::string_view caption,
                   int slot) {
  Button& button = RoundButton(side, std::move(name), icon, caption, kSideButton);
  RectOf(button.object()).Place({0.5f, 1}, {0, -kSideButton / 2 - slot * kSideStep}, Vec2{kSideButton});
  return button;
}

// The double-income button: the x2 coin, with a label that slides out to its left.
Object& DoubleIncomeButton(Object& side) {
  Button& button = SideButton(side, "RewardGainMulButton", "double_income", "", 0);
  Object& root = button.object();
  auto& slider = root.Add<RewardGainMulButton>();
  slider.button = button;
  Object& label = AddUiChild(root, "TimeLabel");
  RectTransform& labelRect = RectOf(label);
  labelRect.SetAnchors({0, 0.5f}, {0, 0.5f});
  labelRect.SetPivot({1, 0.5f});
  labelRect.SetAnchoredPosition({8, 0});
  labelRect.SetSizeDelta({330, 92});
  Image& back = label.Add<Image>();
  back.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  back.SetType(Image::Type::Sliced);
  back.SetColor(kPillBack);
  back.raycastTarget = false;
  slider.timeTextLabel = back;
  Text& time = kit::Label(label, "Text", LocalizeUi("DoubleIncomePermanent"), kit::OnColour(32));
  RectOf(time.object()).Stretch({20, 6}, {60, 6});
  time.SetWrap(true);
  slider.timeText = time;
  // The face's icon sits centred while the label is in, and nudges right when it slides out.
  Object& in = AddUiChild(root, "IconIn");
  RectOf(in).Place({0.5f, 0.5f}, {0, 0}, Vec2{10});
  Object& out = AddUiChild(root, "IconOut");
  RectOf(out).Place({0.5f, 0.5f}, {0, 4}, Vec2{10});
  slider.iconInPos = RectOf(in);
  slider.iconOutPos = RectOf(out);
  slider.icon = *kit::FaceOf(button).Find("Icon")->Get<Image>();
  return root;
}

Object& SideButtons(Object& page) {
  Object& side = AddUiChild(page, "Right");
  RectOf(side).Place({1, 1}, {-24 - kSideButton / 2, -kSideTop - 2 * kSideStep},
                     {kSideButton, 4 * kSideStep});
  RectOf(side).SetPivot({0.5f, 0.5f});
  DoubleIncomeButton(side);

  Button& reports = SideButton(side, "ReportsButton", "reports", "MainReports", 1);
  auto& reportsArea = reports.object().Add<ReportsPanelButtonArea>();
  reportsArea.reportsPanelButton = reports;
  reportsArea.redDot = kit::Badge(reports.object(), "RedDot");

  Button& manage = SideButton(side, "ManageButton", "manage", "MainManage", 2);
  manage.object().Add<OpenPanelButton>().panelName = "ManagmentPanel";

  Button& rank = SideButton(side, "RankButton", "rank", "MainRank", 3);
  auto& rankArea = side.Add<RankBtnArea>();
  rankArea.rankingButton = rank;
  rankArea.redDot = kit::Badge(rank.object(), "RedDot");
  rankArea.redDot->SetActive(false);

  Button& invest = SideButton(side, "InvestButton", "income", "MainInvest", 4);
  auto& investArea = invest.object().Add<InvestPanelButtonArea>();
  investArea.investPanelButton = invest;
  investArea.redDot = kit::Badge(invest.object(), "RedDot");
  return side;
}

// The signs over the business sites: the next store to build, green once the coins cover it.
void StoreSigns(Object& page) {
  Object& signs = AddUiChild(page, "StoreSigns");
  RectOf(signs).Stretch();
  for (int id = 1; id <= 5; ++id) {
    Object& sign = AddUiChild(signs, fmt::format("Sign{}", id));
    RectOf(sign).Place({0.5f, 0.5f}, {0, 0}, kSignSize);
    Image& image = sign.Add<Image>();
    image.SetSprite(kit::Icon("sign_lock"));
    image.SetPreserveAspect(true);
    image.raycastTarget = false;
    image.SetEnabled(false);
    auto& script = sign.Add<GcScript>();
    script.unLock = image;
    script.greenLock = kit::Icon("sign_ready");
    script.normalLock = kit::Icon("sign_lock");
    script.id = id;
    auto& pin = sign.Add<WorldPin>();
    pin.targetPath = fmt::format("Lot/BusinessSites/Site{}", id);
    pin.worldOffset = {0, 7, 0};
  }
}

void DebugShortcuts(Object& page, HomeUI& home) {
  Object& column = AddUiChild(page, "Debug");
  RectOf(column).Place({0, 0.5f}, {24 + 120, 0}, {240, 4 * kShortcutStep});
  const std::pair<Ref<Button>*, const char*> shortcuts[] = {{&home.unLockCarWashBtn, "DebugCarWash"},
                                                            {&home.unLockFixBtn, "DebugRepair"},
                                                            {&home.tunvlangBtn, "DebugBunny"},
                                                            {&home.feidieBtn, "DebugUfo"}};
  float y = 3 * kShortcutStep / 2;
  for (const auto& [slot, key] : shortcuts) {
    Button& button = kit::TextButton(column, key, {240, kit::kMinTarget}, LocalizeUi(key),
                                     {.face = kit::kHaggle, .lip = 8});
    RectOf(button.object()).SetAnchoredPosition({0, y});
    *slot = button;
    y -= kShortcutStep;
  }
}

// Has the glyphs of the language's texts and the card pictures made in the background a moment after the
// lot first shows, so that no panel's first opening stops to draw them.
class PrepareAhead : public Component {
 protected:
  // A game that draws nothing, as in tests and long runs, has nothing to wait for.
  void Start() override {
    if (engine().Service<Renderer>().device()) StartRoutine(Prepare());
  }

 private:
  Routine Prepare() {
    co_await Wait(1);
    std::vector<std::string> texts = Localization::AllTexts();
    // Numbers are made at run time, of digits and signs.
    std::string signs;
    for (char c = '!'; c <= '~'; ++c) signs += c;
    texts.push_back(std::move(signs));
    engine().Service<UiEvents>().textLayouter().Prepare(std::move(texts));
    cards::PrepareArt();
  }
};

Object& BuildMainPage(Builder& b) {
  Object& page = b.Root("MainPage");
  page.SetLayer(kUiLayer);
  page.Add<RectTransform>().Stretch();
  StoreSigns(page);
  Object& top = AddUiChild(page, "Top");
  RectOf(top).Stretch();
  CoinCounter(top);
  IncomeCounter(top);
  DiamondCounter(top);
  // The active quest, under the counters.
  b.Include("QuestHud", page);
  Object& bottom = BottomButtons(b, page);
  Object& side = SideButtons(page);
  // The bottom row waits for the first tutorials; the offers down the side for the last one.
  page.Add<MainPageShowHideOnGuide>().objs = {bottom};
  page.Add<MainPageShowHideAfterAllGuide>().objs = {side};
  auto& home = page.Add<HomeUI>();
  DebugShortcuts(page, home);
  page.Add<PrepareAhead>();
  return page;
}

}  // namespace

TARNBURY_TEMPLATE("MainPage", BuildMainPage);

}  // namespace tarnbury
