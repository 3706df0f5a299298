// content/panels/ranking_panel.cpp: the leaderboard dialog: the league's title, the rows of rivals in a
// clipped view with the player's own row, the moving label of the climb, the diamonds due and the claims.
#include "meta/ranking_panel.h"

#include "meta/ranking_list_manager.h"

#include "content/kit/kit.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/mask.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

constexpr Vec2 kDialogSize{960, 1560};
constexpr float kRowWidth = 860;
constexpr float kViewHigh = 930;
constexpr float kCellHigh = 125;
const Color kMuted = Color::Hex(0x6B7088);

Object& Slot(Object& parent, std::string name, float y, Vec2 size) {
  Object& slot = AddUiChild(parent, std::move(name));
  RectOf(slot).Place({0.5f, 1}, {0, -y - size.y / 2}, size);
  return slot;
}

Image& Fill(Object& object, Color color, kit::Shape shape = kit::Shape::Rounded) {
  Image& image = object.Add<Image>();
  image.SetSprite(kit::ShapeSprite(shape));
  image.SetType(Image::Type::Sliced);
  image.SetColor(color);
  image.raycastTarget = false;
  return image;
}

// One row: rank, flag, name and assets on a rounded strip.
RankingPanelRecord& Row(Object& parent, std::string name) {
  Object& row = AddUiChild(parent, std::move(name));
  RectTransform& rect = RectOf(row);
  rect.SetAnchors({0.5f, 1}, {0.5f, 1});
  rect.SetSizeDelta({kRowWidth, kCellHigh});
  auto& record = row.Add<RankingPanelRecord>();
  record.bg = Fill(row, kit::kWhite);

  Object& rank = AddUiChild(row, "Rank");
  RectOf(rank).Place({0, 0.5f}, {70, 0}, Vec2{96});
  Object& medal = AddUiChild(rank, "Medal");
  RectOf(medal).Stretch();
  record.rankIcon = Fill(medal, kit::kGold, kit::Shape::Disc);
  record.rankImg = medal;
  kit::Picture(medal, "Star", "max_star").raycastTarget = false;
  record.rankNum = kit::Label(rank, "Number", "", {.size = 44});

  Object& flag = AddUiChild(row, "Flag");
  RectOf(flag).Place({0, 0.5f}, {180, 0}, {84, 60});
  for (int i = 0; i < 3; ++i) {
    Object& stripe = AddUiChild(flag, "Stripe" + std::to_string(i));
    RectOf(stripe).Place({0.5f, 1}, {0, -10 - 20.0f * i}, {84, 20});
    Image& image = stripe.Add<Image>();
    image.SetColor(kit::kWhite);
    image.raycastTarget = false;
    record.flagStripes[static_cast<std::size_t>(i)] = image;
  }

  Text& title = kit::Label(row, "Name", "", {.size = 38, .alignment = Alignment::MiddleLeft});
  RectOf(title.object()).Stretch({240, 10}, {290, 10});
  record.nameText = title;

  Object& coin = AddUiChild(row, "Coin");
  RectOf(coin).Place({1, 0.5f}, {-150, 0}, {270, 80});
  record.coinBg = Fill(coin, kit::kCream);
  Object& coinIcon = AddUiChild(coin, "Icon");
  RectOf(coinIcon).Place({0, 0.5f}, {36, 0}, Vec2{56});
  kit::Picture(coinIcon, "Picture", "coin").raycastTarget = false;
  Text& value = kit::Label(coin, "Value", "", {.size = 36, .alignment = Alignment::MiddleRight});
  RectOf(value.object()).Stretch({72, 4}, {18, 4});
  record.coinText = value;
  return record;
}

Object& BuildRankingPanel(Builder& b) {
  auto [root, body, close] = kit::Dialog(b, std::string(RankingPanel::kPanelName),
                                         LocalizeUi("RankPanelTitle"), kDialogSize, kit::kHaggle);
  auto& panel = root.Add<RankingPanel>();
  panel.closeButton = close;
  if (Object* heading = root.Find("Window/Title/Text")) panel.titleText = *heading->Get<Text>();

  Text& top = kit::Label(Slot(body, "TopDesc", 0, {kRowWidth, 90}), "Text", LocalizeUi("RankTopDesc"),
                         {.size = 34, .color = kMuted});
  top.SetWrap(true);
  panel.topDesc = top;
  Text& bottom = kit::Label(Slot(body, "BottomDesc", 0, {kRowWidth, 90}), "Text",
                            LocalizeUi("RankBottomDesc"), {.size = 34, .color = kMuted});
  bottom.SetWrap(true);
  panel.bottomDesc = bottom;

  // The clipped view and the list that scrolls inside it.
  Object& view = Slot(body, "View", 100, {kRowWidth + 20, kViewHigh});
  Fill(view, Color::Hex(0xF1E6D2));
  view.Add<Mask>().showMaskGraphic = true;
  Object& list = AddUiChild(view, "List");
  RectTransform& listRect = RectOf(list);
  listRect.SetAnchors({0, 1}, {1, 1});
  listRect.SetPivot({0.5f, 1});
  listRect.SetSizeDelta({0, kViewHigh});
  auto& controller = list.Add<RankingPanelRecordController>();
  controller.rankingPanel = panel;
  controller.listRecordArea = listRect;
  controller.viewHigh = kViewHigh;
  controller.cellHigh = kCellHigh;
  controller.rankColors = {kit::kGold, Color::Hex(0xC9D1DB), Color::Hex(0xD98E4A)};
  controller.npcBg = kit::kWhite;
  controller.userBg = Color::Hex(0xFFE29A);
  controller.npcCoinBg = kit::kCream;
  controller.userCoinBg = Color::Hex(0xFFF3C4);
  RankingPanelRecord& prototype = Row(list, "Record");
  controller.userRecord = prototype;
  panel.records = controller;

  // The player's label that rides up over the rows during a climb.
  Object& label = AddUiChild(view, "UserLabel");
  RectTransform& labelRect = RectOf(label);
  labelRect.SetAnchors({0.5f, 1}, {0.5f, 1});
  labelRect.SetSizeDelta({kRowWidth + 16, kCellHigh + 8});
  Fill(label, Color::Hex(0xFFC94D));
  Text& you = kit::Label(label, "Text", LocalizeUi("RankYou"), kit::OnColour(44));
  (void)you;
  controller.userLabelInAnim = labelRect;
  label.SetActive(false);

  // The diamonds due, and the two claims under them.
  Object& due = Slot(body, "Diamonds", 100 + kViewHigh + 24, {420, 100});
  Fill(due, Color::Hex(0xE3F1FF));
  Object& gem = AddUiChild(due, "Icon");
  RectOf(gem).Place({0, 0.5f}, {60, 0}, Vec2{76});
  kit::Picture(gem, "Picture", "diamond").raycastTarget = false;
  Text& count = kit::Label(due, "Value", "0", {.size = 56, .alignment = Alignment::MiddleLeft});
  RectOf(count.object()).Stretch({120, 0}, {20, 0});
  panel.diamondLabel = due;
  panel.diamondText = count;

  Object& buttons = Slot(body, "Claims", 100 + kViewHigh + 150, {kRowWidth, 150});
  Button& single =
      kit::TextButton(buttons, "GetButton", {380, 140}, LocalizeUi("GetReward"), {.face = kit::kBuy});
  RectOf(single.object()).SetAnchoredPosition({-210, 0});
  Button& triple = kit::TextButton(buttons, "AdGetButton", {380, 140}, LocalizeUi("GetReward") + " x3",
                                   {.face = kit::kDiamond});
  RectOf(triple.object()).SetAnchoredPosition({210, 0});
  panel.getButton = single;
  panel.adGetButton = triple;
  panel.buttonArea = buttons;
  return root;
}

}  // namespace

TARNBURY_TEMPLATE("RankingPanel", BuildRankingPanel);
TARNBURY_TEMPLATE("RankingListManager", [](Builder& b) -> Object& {
  Object& root = b.Root("RankingListManager");
  root.Add<RankingListManager>();
  return root;
});

}  // namespace tarnbury
