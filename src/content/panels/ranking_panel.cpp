// content/panels/ranking_panel.cpp: the leaderboard dialog: the league's title, the rows of rivals in a
// clipped view with the player's own row, the moving label of the climb, the diamonds due and the claims.
#include "meta/ranking_panel.h"

#include "meta/ranking_list_manager.h"

#include <fmt/format.h>

#include "content/kit/kit.h"
#include "content/kit/sprites.h"
#include "engine/motion/animator.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/mask.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/ui_sparks.h"

namespace tarnbury {
namespace {

// Builds the dialog's object tree and wires it up: each widget is made, placed and then stored by
// reference in the panel, the list controller, the climb animation or the league-change
// controller. Badge art is composed as SVG text and turned into sprites through the kit. The
// constants below feed both the layout and the controllers, so the drawn sizes and the numbers
// used for scrolling agree. Sibling order matters, because later children draw over earlier ones.
// The resting places for the league change are read back only after their slots have been placed.
constexpr Vec2 kDialogSize{960, 1560};
constexpr float kRowWidth = 860;
constexpr float kViewHigh = 820;
// Also handed to the list controller as its cell height. With a view 820 high, 820 / 125 gives
// about six and a half rows in sight, so a cut row at the edge hints that the list goes on.
constexpr float kCellHigh = 125;
constexpr float kTitleTop = 100, kTitleHigh = 120;
// Comes to 100 + 120 + 10 = 230. The view, the diamonds and the claims are all measured from here,
// so a taller title pushes the lot down together.
constexpr float kViewTop = kTitleTop + kTitleHigh + 10;
// How far the old league slides out to the left and the new one comes in from the right.
constexpr float kSlide = 1100;
const Color kMuted = Color::Hex(0x6B7088);

// The leagues' colours, from the first league's bronze to the last one's ice.
constexpr std::uint32_t kLeagueColours[] = {0xC98A4B, 0xB8C2CC, 0xF2C94C, 0x27AE60, 0x4A90E2,
                                            0x9B6BDF, 0xEB5757, 0xF2994A, 0x2BB5A8, 0x7FD8F0};
// Counted from the table, so adding a colour also adds a badge in LeagueBadges.
constexpr int kLeagues = static_cast<int>(std::size(kLeagueColours));

// Turns a colour into the #RRGGBB form that SVG attributes take; alpha is dropped. Channels are
// clamped first, so a value outside 0 to 1 cannot spill into a third hex digit, and the added half
// rounds to nearest: 0.5 gives 128, written 80.
std::string Hex(Color c) {
  const auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
  return fmt::format("#{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b));
}

// Draws a five-pointed star as ten points, the even ones at radius r and the odd ones at 0.45 r.
// For x 128, y 66 and r 12 the first point is 128.0,54.0 and the second 131.2,61.6.
std::string Star(float x, float y, float r, const std::string& fill) {
  std::string points;
  for (int i = 0; i < 10; ++i) {
    // Starts a quarter turn back from the x axis, which is straight up because y grows downwards
    // in SVG, and goes on by 36 degrees a point.
    const float angle = -1.5707964f + static_cast<float>(i) * 0.62831855f;
    const float reach = i % 2 == 0 ? r : r * 0.45f;
    points += fmt::format("{:.1f},{:.1f} ", x + reach * std::cos(angle), y + reach * std::sin(angle));
  }
  return fmt::format(
      "<polygon points='{}' fill='{}' stroke='#2D3142' stroke-width='3' "
      "stroke-linejoin='round'/>",
      points, fill);
}

// League `league`'s badge: a shield in the league's colour with a trophy on it, one to five stars over
// the trophy, and laurels at the sides from the sixth league on.
std::string LeagueBadgeSvg(int league) {
  // Leagues count from 1, so the number must be at least 1: a 0 would leave a remainder of -1 and
  // index before the table. Past the tenth league the colours start again from the first.
  const Color main = Color::Hex(kLeagueColours[(league - 1) % kLeagues]);
  // The stars restart every five leagues: league 5 has five, league 6 one and league 7 two. The
  // laurels and the white stars are what tell the second five from the first.
  const int stars = (league - 1) % 5 + 1;
  std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='256' height='256' viewBox='0 0 256 256'>"
      "<ellipse cx='128' cy='240' rx='70' ry='10' fill='#000' fill-opacity='0.15'/>";
  // Drawn before the shield, so that the shield covers any part of a leaf that reaches under it.
  if (league > 5) {
    for (const int side : {-1, 1}) {
      for (int leaf = 0; leaf < 4; ++leaf) {
        const float y = 80 + 34 * leaf;
        // The leaves draw in towards the shield's narrowing foot: the top pair sits at x 24 and
        // 232, the bottom pair at 48 and 208. The rotation takes its sign from the side, which
        // makes the two branches mirror each other.
        const float x = 128 + side * (104 - 8 * leaf);
        svg += fmt::format(
            "<ellipse cx='{:.0f}' cy='{:.0f}' rx='13' ry='26' transform='rotate({} {:.0f} {:.0f})' "
            "fill='#F2C94C' stroke='#8A6A12' stroke-width='3'/>",
            x, y, side * -30, x, y);
      }
    }
  }
  svg += fmt::format(
      "<path d='M128 14 L224 44 L216 138 C208 192 170 224 128 242 C86 224 48 192 40 138 L32 44 Z' "
      "fill='{}' stroke='#2D3142' stroke-width='6' stroke-linejoin='round'/>"
      "<path d='M128 30 L208 56 L201 136 C194 182 162 208 128 224 C94 208 62 182 55 136 L48 56 Z' "
      "fill='{}'/>"
      "<path d='M128 30 L208 56 L204 100 C170 80 110 70 52 96 L48 56 Z' fill='#FFFFFF' fill-opacity='0.25'/>",
      Hex(main.Darker(0.35f)), Hex(main));
  // The trophy.
  svg +=
      "<path d='M84 100 C60 100 62 136 94 140' fill='none' stroke='#2D3142' stroke-width='8'/>"
      "<path d='M172 100 C196 100 194 136 162 140' fill='none' stroke='#2D3142' stroke-width='8'/>"
      "<path d='M88 92 H168 V112 C168 144 150 160 128 164 C106 160 88 144 88 112 Z' fill='#FFF8EC' "
      "stroke='#2D3142' stroke-width='5' stroke-linejoin='round'/>"
      "<rect x='120' y='162' width='16' height='18' fill='#FFF8EC' stroke='#2D3142' stroke-width='4'/>"
      "<rect x='100' y='178' width='56' height='16' rx='5' fill='#FFF8EC' stroke='#2D3142' "
      "stroke-width='4'/>";
  const std::string gold = league > 5 ? "#FFFFFF" : "#F7C843";
  for (int i = 0; i < stars; ++i) {
    // Centres the row on x 128 at 26 a star, for odd and even counts alike: two stars stand at 115
    // and 141, three at 102, 128 and 154.
    const float x = 128 + (static_cast<float>(i) - static_cast<float>(stars - 1) / 2) * 26;
    svg += Star(x, 66, 12, gold);
  }
  return svg + "</svg>";
}

// Returns the badges in league order, so league n is at index n - 1. Each is drawn under a name of
// its own, and the lambda holds the league by value, so it does not depend on the loop variable
// outliving the loop.
std::vector<std::shared_ptr<const Sprite>> LeagueBadges() {
  std::vector<std::shared_ptr<const Sprite>> badges;
  for (int league = 1; league <= kLeagues; ++league)
    badges.push_back(
        kit::Drawn(fmt::format("LeagueBadge{}", league), [league] { return LeagueBadgeSvg(league); }));
  return badges;
}

// The close: the backdrop lifts while the card waits to shrink away.
std::shared_ptr<const AnimatorController> CloseAnimation() {
  // Built on the first call and shared by every ranking panel after that; the clips hold no
  // reference to any one dialog, which is why the backdrop is bound separately in
  // BuildRankingPanel.
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto idle = std::make_shared<AnimationClip>();
    idle->name = "Idle";
    idle->length = 1;
    idle->loop = true;
    auto close = std::make_shared<AnimationClip>();
    close->name = "Close";
    close->length = 0.5f;
    // Dim is a share of the backdrop's own opacity, not an alpha: it runs from 1 to 0 over the
    // half second. The track name has to match the one given to BindFloat.
    close->floats = {{.name = "Dim", .keys = {{0, 1, Ease::SineIn}, {0.5f, 0}}}};
    auto made = std::make_shared<AnimatorController>();
    made->parameters = {{.name = "Close", .type = AnimatorParameter::Trigger}};
    made->states = {{.name = "Idle", .clip = idle}, {.name = "Close", .clip = close}};
    // The only way out of Idle is the Close trigger, and no transition leads back from Close.
    made->transitions = {{.from = "Idle", .to = "Close", .conditions = {{.parameter = "Close"}}}};
    made->defaultState = "Idle";
    return made;
  }();
  return controller;
}

// Hangs a centred box from the parent's top, with y as the distance down to the box's top edge.
// Half the height is added because the position is that of the centre: the title at y 100 and 120
// high is placed at -160.
Object& Slot(Object& parent, std::string name, float y, Vec2 size) {
  Object& slot = AddUiChild(parent, std::move(name));
  RectOf(slot).Place({0.5f, 1}, {0, -y - size.y / 2}, size);
  return slot;
}

// Gives the object a tinted kit shape as its background. It is sliced so that the corners keep
// their form at any size, and it ignores raycasts so that a decorative strip does not swallow
// touches meant for what lies behind it.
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
  // Only the anchors and size are set, not a position, since where a row stands in the list
  // depends on its rank.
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
  // Added after the medal, so the number draws on top of it; both fill the same 96 square.
  record.rankNum = kit::Label(rank, "Number", "", {.size = 44});

  Object& flag = AddUiChild(row, "Flag");
  RectOf(flag).Place({0, 0.5f}, {180, 0}, {84, 60});
  for (int i = 0; i < 3; ++i) {
    Object& stripe = AddUiChild(flag, "Stripe" + std::to_string(i));
    // Three stripes of 20 with centres at -10, -30 and -50 fill the 60-high flag exactly. They
    // start white, and the record keeps each image so that it can be coloured.
    RectOf(stripe).Place({0.5f, 1}, {0, -10 - 20.0f * i}, {84, 20});
    Image& image = stripe.Add<Image>();
    image.SetColor(kit::kWhite);
    image.raycastTarget = false;
    record.flagStripes[static_cast<std::size_t>(i)] = image;
  }

  Text& title = kit::Label(row, "Name", "", {.size = 38, .alignment = Alignment::MiddleLeft});
  // The margins keep a name between the flag, which ends at 222, and the coin box, whose left edge
  // is 285 from the row's right side. That leaves 330 for the text.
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
  Animator& animator = root.Add<Animator>();
  animator.SetController(CloseAnimation());
  if (Image* backdrop = root.Get<Image>()) {
    // The opacity is taken once, at build time. Each frame multiplies this fixed value by the
    // share; multiplying the current alpha instead would compound and darken or fade far too fast.
    const float dim = backdrop->color().a;
    Ref<Image> target = *backdrop;
    animator.BindFloat("Dim", [target, dim](float share) {
      // The binding holds a reference it must resolve on each call, so an animator that outlives
      // the backdrop image does nothing.
      if (Image* live = target.TryGet()) live->SetColor(live->color().WithAlpha(dim * share));
    });
  }
  panel.anim = animator;

  Text& top = kit::Label(Slot(body, "TopDesc", 0, {kRowWidth, 90}), "Text", LocalizeUi("RankTopDesc"),
                         {.size = 34, .color = kMuted});
  top.SetWrap(true);
  panel.topDesc = top;
  // Uses the very strip that TopDesc has, so the two would print over each other if both were
  // shown. At 90 high they end 10 above the league title.
  Text& bottom = kit::Label(Slot(body, "BottomDesc", 0, {kRowWidth, 90}), "Text",
                            LocalizeUi("RankBottomDesc"), {.size = 34, .color = kMuted});
  bottom.SetWrap(true);
  panel.bottomDesc = bottom;

  // The league's badge and name.
  Object& heading = Slot(body, "LeagueTitle", kTitleTop, {kRowWidth, kTitleHigh});
  auto& title = heading.Add<RankingPanelTitle>();
  Object& badge = AddUiChild(heading, "Badge");
  RectOf(badge).Place({0, 0.5f}, {kTitleHigh / 2 + 60, 0}, Vec2{kTitleHigh});
  Image& badgeImage = badge.Add<Image>();
  badgeImage.SetPreserveAspect(true);
  badgeImage.raycastTarget = false;
  title.titleImg = badgeImage;
  // Indexed by league number less one, in the order LeagueBadges returns.
  title.titleSpr = LeagueBadges();
  Text& league = kit::Label(heading, "Text", "", {.size = 52, .alignment = Alignment::MiddleLeft});
  RectOf(league.object()).Stretch({kTitleHigh + 90, 0}, {20, 0});
  title.titleText = league;

  // The clipped view and the list that scrolls inside it.
  Object& view = Slot(body, "View", kViewTop, {kRowWidth + 20, kViewHigh});
  Fill(view, Color::Hex(0xF1E6D2));
  // The mask clips to the image that Fill has just added, and showing the mask graphic keeps that
  // image visible as the view's background.
  view.Add<Mask>().showMaskGraphic = true;
  Object& list = AddUiChild(view, "List");
  RectTransform& listRect = RectOf(list);
  listRect.SetAnchors({0, 1}, {1, 1});
  // Pinned to the view's top edge with its pivot there, so a change of height extends the list
  // downwards and leaves the first row where it was.
  listRect.SetPivot({0.5f, 1});
  listRect.SetSizeDelta({0, kViewHigh});
  auto& controller = list.Add<RankingPanelRecordController>();
  controller.rankingPanel = panel;
  controller.listRecordArea = listRect;
  controller.viewHigh = kViewHigh;
  controller.cellHigh = kCellHigh;
  // Gold, silver and bronze, in rank order.
  controller.rankColors = {kit::kGold, Color::Hex(0xC9D1DB), Color::Hex(0xD98E4A)};
  controller.npcBg = kit::kWhite;
  controller.userBg = Color::Hex(0xFFE29A);
  controller.npcCoinBg = kit::kCream;
  controller.userCoinBg = Color::Hex(0xFFF3C4);
  RankingPanelRecord& prototype = Row(list, "Record");
  controller.userRecord = prototype;
  panel.records = controller;

  // The player's label that rides up over the rows during a climb, a glow running over it.
  Object& climb = AddUiChild(view, "Climb");
  RectOf(climb).Stretch();
  auto& scroll = climb.Add<RankingPanelScrollAnim>();
  Object& label = AddUiChild(climb, "UserLabel");
  RectTransform& labelRect = RectOf(label);
  labelRect.SetAnchors({0.5f, 1}, {0.5f, 1});
  // Slightly larger than a row, by 8 at each side and 4 above and below, so that it hides the row
  // it passes over.
  labelRect.SetSizeDelta({kRowWidth + 16, kCellHigh + 8});
  Fill(label, Color::Hex(0xFFC94D));
  // Keeps the moving glow within the label's rounded shape.
  label.Add<Mask>();
  Object& glow = AddUiChild(label, "Glow");
  RectTransform& glowRect = RectOf(glow);
  glowRect.SetAnchors({0, 0}, {1, 0});
  glowRect.SetSizeDelta({0, kCellHigh + 8});
  Fill(glow, kit::kWhite.WithAlpha(0.3f), kit::Shape::Shadow);
  kit::Label(label, "Text", LocalizeUi("RankYou"), kit::OnColour(44));
  scroll.userLabelInAnim = labelRect;
  scroll.scrollAnim = climb;
  scroll.scrollAnimImg = glowRect;
  // Switched off once everything is wired; the references held by the scroll component and the
  // controller are how it is found again.
  climb.SetActive(false);
  controller.rankingPanelScrollAnim = scroll;

  // Gold stars over the first row when the player climbs to the top of the league.
  Object& summit = AddUiChild(view, "TopStars");
  RectOf(summit).Place({0.5f, 1}, {0, -kCellHigh / 2}, Vec2{10});
  auto& stars = summit.Add<UiSparks>();
  stars.playOnEnable = true;
  stars.count = 18;
  stars.sprite = kit::Icon("star", 64);
  stars.startColor = kit::kGold;
  stars.endColor = kit::kGold.WithAlpha(0);
  stars.lifetime = {0.7f, 1.2f};
  // Since the sparks play on enable, switching this object on is what sets off the burst, so it
  // has to start switched off.
  summit.SetActive(false);
  scroll.par = stars;

  // The league change moves the title and the view between these places, within the card.
  body.Add<RectMask2D>();
  auto& change = body.Add<RankingPanelMultiTableController>();
  change.currentRankingPanelTitle = title;
  change.currentRankingScrollView = controller;
  // Read from the placed slot rather than worked out again, so a change to the layout constants
  // carries through. The title rests at height -160 and moves between x -1100, 0 and 1100.
  change.titlePos = RectOf(heading).anchoredPosition();
  change.titlePosOut = change.titlePos - Vec2{kSlide, 0};
  change.titlePosIn = change.titlePos + Vec2{kSlide, 0};
  change.scrollviewPos = RectOf(view).anchoredPosition();
  change.scrollviewPosOut = change.scrollviewPos - Vec2{kSlide, 0};
  change.scrollviewPosIn = change.scrollviewPos + Vec2{kSlide, 0};
  panel.rankingPanelMultiTableController = change;

  // The diamonds due, and the two claims under them.
  Object& due = Slot(body, "Diamonds", kViewTop + kViewHigh + 24, {420, 100});
  Fill(due, Color::Hex(0xE3F1FF));
  Object& gem = AddUiChild(due, "Icon");
  RectOf(gem).Place({0, 0.5f}, {60, 0}, Vec2{76});
  kit::Picture(gem, "Picture", "diamond").raycastTarget = false;
  Text& count = kit::Label(due, "Value", "0", {.size = 56, .alignment = Alignment::MiddleLeft});
  RectOf(count.object()).Stretch({120, 0}, {20, 0});
  panel.diamondLabel = due;
  panel.diamondText = count;

  Object& buttons = Slot(body, "Claims", kViewTop + kViewHigh + 150, {kRowWidth, 150});
  Button& single =
      kit::TextButton(buttons, "GetButton", {380, 140}, LocalizeUi("GetReward"), {.face = kit::kBuy});
  // Offsets of 210 either way with buttons 380 wide leave a gap of 40 between the two.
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
// This template has nothing to draw: it is a bare root carrying the manager. The lambda spells out
// its return type because a deduced one would drop the reference and try to return the Object by
// value.
TARNBURY_TEMPLATE("RankingListManager", [](Builder& b) -> Object& {
  Object& root = b.Root("RankingListManager");
  root.Add<RankingListManager>();
  return root;
});

}  // namespace tarnbury
