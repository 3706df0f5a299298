// content/panels/main_page.cpp: the main page over the lot: the counters on top, round buttons along the
// bottom, and the debug shortcuts.
#include "content/panels/main_page.h"

#include "content/kit/kit.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/panels/setting_panel.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/number_text.h"
#include "ui/widgets/open_panel_button.h"

namespace tarnbury {
namespace {

constexpr float kTopMargin = 28;
constexpr float kPillHeight = 104;
constexpr float kPillIcon = 124;
constexpr float kRoundButton = 150;
constexpr float kBottomMargin = 64;
constexpr float kShortcutStep = kit::kMinTarget + 16;
const Color kPillBack{0.11f, 0.12f, 0.19f, 0.62f};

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
  return value;
}

void CoinCounter(Object& top) {
  Object& value = PillValue(Pill(top, "Coins", {0, 1}, 20, 392, "coin")).object();
  value.Add<BigNumberText>();
  value.Add<ObserverBigNumberText>().observableName = "DCoins";
}

void IncomeCounter(Object& top) {
  Object& value = PillValue(Pill(top, "Income", {0.5f, 1}, 44, 356, "income")).object();
  value.Get<Text>()->SetFontSize(44);
  auto& rate = value.Add<BigNumberText>();
  rate.formatKey = "IncomePerMinute";
  value.Add<ObserverBigNumberText>().observableName = "ExpectedEarnCoinSpeed";
}

void DiamondCounter(Object& top) {
  Object& value = PillValue(Pill(top, "Diamonds", {1, 1}, -20, 250, "diamond")).object();
  value.Add<IntText>().format = "{0:N0}";
  value.Add<ObserverIntText>().observableName = "Diamonds";
}

Button& RoundButton(Object& parent, std::string name, std::string_view icon, std::string_view caption) {
  Button& button = kit::IconButton(parent, std::move(name), kRoundButton, icon,
                                   {.face = kit::kCream, .shape = kit::Shape::Disc, .lip = 10});
  if (!caption.empty()) {
    Text& label = kit::Label(button.object(), "Caption", LocalizeUi(caption), kit::OnColour(32));
    RectOf(label.object()).Place({0.5f, 0}, {0, -24}, {200, 48});
  }
  return button;
}

void BottomButtons(Object& page) {
  Object& left = AddUiChild(page, "BottomLeft");
  RectOf(left).Place({0, 0}, {24 + kRoundButton / 2, kBottomMargin + kRoundButton / 2}, Vec2{kRoundButton});
  Button& setting = RoundButton(left, "SettingButton", "settings", "");
  RectOf(setting.object()).Stretch();

  Object& bottom = AddUiChild(page, "Bottom");
  constexpr float kGap = 28;
  const struct {
    const char* name;
    const char* icon;
    const char* caption;
    const char* panel;
  } buttons[] = {{"ShopButton", "shop", "MainShop", "ShopPanel"},
                 {"QuestButton", "quests", "MainQuests", "DailyQuestPanel"},
                 {"CardButton", "cards", "MainCards", "CardPanel"},
                 {"CollectionButton", "collection", "MainCars", "CollectionPanel"}};
  const float width = 4 * kRoundButton + 3 * kGap;
  RectOf(bottom).Place({0.5f, 0}, {90, kBottomMargin + kRoundButton / 2}, {width, kRoundButton});
  float x = -width / 2 + kRoundButton / 2;
  for (const auto& entry : buttons) {
    Button& button = RoundButton(bottom, entry.name, entry.icon, entry.caption);
    RectOf(button.object()).SetAnchoredPosition({x, 0});
    button.object().Add<OpenPanelButton>().panelName = entry.panel;
    x += kRoundButton + kGap;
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

Object& BuildMainPage(Builder& b) {
  Object& page = b.Root("MainPage");
  page.SetLayer(kUiLayer);
  page.Add<RectTransform>().Stretch();
  Object& top = AddUiChild(page, "Top");
  RectOf(top).Stretch();
  CoinCounter(top);
  IncomeCounter(top);
  DiamondCounter(top);
  BottomButtons(page);
  auto& home = page.Add<HomeUI>();
  DebugShortcuts(page, home);
  return page;
}

}  // namespace

TARNBURY_TEMPLATE("MainPage", BuildMainPage);

}  // namespace tarnbury
