// content/gallery/widget_panels.cpp: the templates of the small reusable dialogs: the reward pop-up, a
// yes/no question, the self-closing notice, the revive offer, the two loading covers, the game-over card,
// the daily quest list and the lucky-draw wheel.
#include "content/gallery/gallery_kit.h"
#include "content/kit/kit.h"
#include "content/kit/sprites.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/mask.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "ui/behaviours/behaviours.h"
#include "ui/panels/generic_panels.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/lucky_spin.h"
#include "ui/widgets/reward_rows.h"
#include "ui/widgets/scroll_list.h"
#include "ui/widgets/simple_buttons.h"

namespace tarnbury {
namespace {

using gallery::Caption;
using gallery::Put;

// The dialog's close button cancels its panel.
void CancelOnClose(Button& close) { close.object().Add<PanelCloseButton>(); }

// The three handles that kit::Dialog returns are used the same way in every dialog here: behaviour
// components go on root, visible content goes under body, and close is handed to CancelOnClose.
// The panel component receives its references only once the children exist, so the wiring comes
// last.
Object& BuildRewardPanel(Builder& b) {
  auto [root, body, close] = kit::Dialog(b, "RewardPanel", LocalizeUi("RewardTitle"), {900, 720}, kit::kGold);
  auto& panel = root.Add<RewardPanel>();
  CancelOnClose(close);
  Caption(body, "Desc", LocalizeUi("RewardDesc"), {0.5f, 1}, {0, -60}, {780, 110}, 38);
  // With 200-wide rewards and a spacing of 40, three rewards take 3 * 200 + 2 * 40 = 680 units and
  // fit the 800 given here; a fourth would need 920.
  Object& rewards = Put(body, "Rewards", {0.5f, 0.5f}, {0, -60}, {800, 300});
  auto& row = rewards.Add<HorizontalLayoutGroup>();
  row.spacing = 40;
  row.childAlignment = Alignment::MiddleCenter;
  // With forced expansion off, spare room isn't shared out among the children, so one or two
  // rewards stay together in the middle.
  row.childForceExpandWidth = false;
  row.childForceExpandHeight = false;
  auto& pack = rewards.Add<RewardPackItem>();
  // Exactly one row: the pack copies it for each further reward.
  gallery::RewardRow(rewards, "1", {200, 280}).object().Add<LayoutElement>().preferredSize = {200, 280};
  panel.rewardPackItem = pack;
  return root;
}

// The panel is given the question, both buttons and both button labels, so one template can serve
// different questions by changing the texts after it is built. The localized strings set here are
// the starting texts.
Object& BuildYesOrNoPanel(Builder& b) {
  auto [root, body, close] = kit::Dialog(b, "YesOrNoPanel", LocalizeUi("YesOrNoTitle"), {860, 620});
  auto& panel = root.Add<YesOrNoPanel>();
  CancelOnClose(close);
  panel.question =
      Caption(body, "Question", LocalizeUi("YesOrNoQuestion"), {0.5f, 1}, {0, -120}, {760, 200}, 44);
  Button& yes = kit::TextButton(body, "Yes", {320, 140}, LocalizeUi("Yes"));
  // Both buttons hang from the bottom centre. At 320 wide and 180 off centre they cover -340 to
  // -20 and 20 to 340, which leaves a gap of 40; a wider button needs a larger offset.
  RectOf(yes.object()).Place({0.5f, 0}, {-180, 100}, {320, 140});
  Button& no = kit::TextButton(body, "No", {320, 140}, LocalizeUi("No"), {.face = kit::kCancel});
  RectOf(no.object()).Place({0.5f, 0}, {180, 100}, {320, 140});
  panel.yesButton = yes;
  panel.noButton = no;
  // The label is searched for under the button's face, not directly on the button object, so it
  // has to stay somewhere below that face.
  panel.yesBtnText = kit::FaceOf(yes).GetInChildren<Text>(true);
  panel.noBtnText = kit::FaceOf(no).GetInChildren<Text>(true);
  return root;
}

// No references are passed to the panel component: the notice is fixed text, and the close button
// is the only control built here.
Object& BuildCanNotBuyCarPanel(Builder& b) {
  auto [root, body, close] =
      kit::Dialog(b, "CanNotBuyCarPanel", LocalizeUi("CanNotBuyCarTitle"), {820, 440}, kit::kCancel);
  root.Add<CanNotBuyCarPanel>();
  CancelOnClose(close);
  Caption(body, "Notice", LocalizeUi("ToastNoSpace"), {0.5f, 0.5f}, {0, 0}, {740, 200}, 42);
  return root;
}

Object& BuildRevivePanel(Builder& b) {
  auto [root, body, close] =
      kit::Dialog(b, "RevivePanel", LocalizeUi("ReviveTitle"), {860, 760}, kit::kHaggle);
  auto& panel = root.Add<RevivePanel>();
  CancelOnClose(close);
  // The offer's countdown sits under "InnerPanel", where the offer hides it once a video is asked for.
  Object& window = *root.Find("Window");
  // The lookup has to come before the rename, because afterwards no child answers to "Window". The
  // result is dereferenced unchecked, so this relies on kit::Dialog naming its frame exactly that.
  window.SetName("InnerPanel");
  Object& countdown = Put(window, "Countdown", {0.5f, 1}, {0, -260}, {200, 200});
  Image& ring = countdown.Add<Image>();
  ring.SetSprite(kit::Icon("ring"));
  ring.SetColor(kit::kHaggle);
  // This turns the same way as the ring on the loading covers, at half their speed (-120 against
  // -240).
  countdown.Add<ZorRotate2D>().speed = -120;
  // The offer's two lines sit between the ring and the button, touching neither.
  Caption(body, "Offer", LocalizeUi("ReviveOffer"), {0.5f, 0.5f}, {0, -10}, {760, 120}, 40);
  Button& revive = kit::TextButton(body, "Revive", {420, 140}, LocalizeUi("ReviveButton"));
  RectOf(revive.object()).Place({0.5f, 0}, {0, 76}, {420, 140});
  panel.reviveButton = revive;
  return root;
}

// A cover over the whole screen with a turning ring and a line of text.
Object& Cover(Builder& b, std::string name, std::string text) {
  // Unlike the dialogs, a cover doesn't go through kit::Dialog, so its layer, stretched rect and
  // background are set up by hand here. It also gets no close button.
  Object& root = b.Root(std::move(name));
  root.SetLayer(kUiLayer);
  root.Add<RectTransform>().Stretch();
  root.Add<Image>().SetColor({0.09f, 0.1f, 0.16f, 0.8f});
  Object& ring = Put(root, "Ring", {0.5f, 0.5f}, {0, 80}, {180, 180});
  Image& picture = ring.Add<Image>();
  picture.SetSprite(kit::Icon("ring"));
  picture.SetColor(kit::kGold);
  // The ring is left out of hit testing, while the full-screen image on the root keeps its default
  // setting.
  picture.raycastTarget = false;
  ring.Add<ZorRotate2D>().speed = -240;
  Caption(root, "Text", std::move(text), {0.5f, 0.5f}, {0, -80}, {800, 90}, 48).SetColor(kit::kWhite);
  return root;
}

// The back action is switched off and Cover builds no button, so the template gives the player no
// way to dismiss this; code has to close it when the work ends.
Object& BuildLoadingPanel(Builder& b) {
  Object& root = Cover(b, "LoadingPanel", LocalizeUi("Loading"));
  root.Add<Panel>().cancelByBack = false;
  return root;
}

Object& BuildLoadingScreen(Builder& b) {
  Object& root = Cover(b, "LoadingScreen", LocalizeUi("SplashLoading"));
  // This replaces the translucent tint set by Cover. The unchecked dereference relies on Cover
  // putting an Image on the root itself, not on a child.
  root.Get<Image>()->SetColor(Color::Hex(0x2B3A55));
  root.Add<Panel>().cancelByBack = false;
  Object& track = Put(root, "Progress", {0.5f, 0.5f}, {0, -220}, {760, 56});
  Image& fill = kit::Bar(track, "Bar", {760, 56}, kit::kGold);
  auto& slider = track.Add<Slider>();
  // The slider sits on the track and drives the bar's fill through its rect. It is not
  // interactable, so the player can't drag it and its value changes only from code.
  slider.fillRect = RectOf(fill.object());
  slider.SetInteractable(false);
  Caption(root, "Tip", LocalizeUi("LoadingTip1"), {0.5f, 0}, {0, 240}, {900, 120}, 36).SetColor(kit::kCream);
  return root;
}

Object& BuildGameOverPanel(Builder& b) {
  auto [root, body, close] =
      kit::Dialog(b, "GameOverPanel", LocalizeUi("GameOverTitle"), {820, 520}, kit::kInk);
  root.Add<GameOverPanel>();
  CancelOnClose(close);
  Caption(body, "Text", LocalizeUi("GameOverText"), {0.5f, 1}, {0, -100}, {720, 140}, 42);
  Button& ok = kit::TextButton(body, "OK", {320, 140}, LocalizeUi("OK"));
  RectOf(ok.object()).Place({0.5f, 0}, {0, 90}, {320, 140});
  // OK uses the same behaviour as the dialog's close button but sets closeOnly, which
  // CancelOnClose leaves at its default. The two buttons therefore don't dismiss the panel in the
  // same way.
  ok.object().Add<PanelCloseButton>().closeOnly = true;
  return root;
}

// One quest row: the objective's text, progress and bar, the reward, and the claim button.
void QuestRow(Object& content) {
  Object& row = kit::Row(content, "Row", 230);
  // The column in BuildDailyQuestPanel controls the width, so the preferred width can stay 0. The
  // height must match the 230 passed to kit::Row, since the column and its fitter add up these
  // preferred heights.
  row.Add<LayoutElement>().preferredSize = {0, 230};
  auto& item = row.Add<DailyQuestItem>();
  // This box hangs from the left edge and covers 30 to 570. The rewards and the claim button hang
  // from the right, and the rewards begin 310 in from that edge, so a row narrower than 880 would
  // make them overlap.
  Object& objectives = Put(row, "Objectives", {0, 0.5f}, {300, 0}, {540, 200});
  auto& objectivePack = objectives.Add<ObjectivePackItem>();
  Object& line = AddUiChild(objectives, "1");
  RectOf(line).Stretch();
  auto& objective = line.Add<ObjectiveItem>();
  objective.descText = Caption(line, "Desc", "", {0.5f, 1}, {0, -40}, {520, 70}, 36);
  objective.descText->SetAlignment(Alignment::MiddleLeft);
  Object& barHolder = Put(line, "Bar", {0.5f, 0}, {0, 50}, {520, 44});
  objective.progressBar = kit::Bar(barHolder, "Track", {520, 44}, kit::kBuy);
  // The text has the same place and size as the bar and is added after it, so it draws on top.
  // White with a dark outline stays readable over both the filled and the empty part.
  objective.progressText = Caption(line, "Progress", "", {0.5f, 0}, {0, 50}, {520, 44}, 30);
  objective.progressText->SetColor(kit::kWhite);
  objective.progressText->SetOutline(kit::kInk, 2);
  Object& rewards = Put(row, "Rewards", {1, 0.5f}, {-250, 0}, {120, 180});
  auto& rewardPack = rewards.Add<RewardPackItem>();
  gallery::RewardRow(rewards, "1", {110, 170});
  Button& claim = kit::TextButton(row, "Claim", {170, 120}, LocalizeUi("Claim"));
  RectOf(claim.object()).Place({1, 0.5f}, {-100, 0}, {170, 120});
  item.objectivePack = objectivePack;
  item.rewardPack = rewardPack;
  item.claimButton = claim;
  item.claimButtonText = kit::FaceOf(claim).GetInChildren<Text>(true);
}

Object& BuildDailyQuestPanel(Builder& b) {
  auto [root, body, close] = kit::Dialog(b, "DailyQuestPanel", LocalizeUi("DailyQuestTitle"), {960, 1200});
  auto& panel = root.Add<DailyQuestPanel>();
  CancelOnClose(close);
  Object& view = AddUiChild(body, "View");
  RectOf(view).Stretch();
  view.Add<RectMask2D>();
  // The fully transparent image gives the view a surface to hit, so a drag that starts in the gap
  // between rows still reaches the ScrollRect.
  view.Add<Image>().SetColor(Color{0, 0, 0, 0});
  auto& scroll = view.Add<ScrollRect>();
  Object& content = AddUiChild(view, "Content");
  RectTransform& rect = RectOf(content);
  // Anchored across the top edge with its pivot there, the content takes the view's width and
  // grows downwards, so the first row stays at the top as rows are added.
  rect.SetAnchors({0, 1}, {1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({0, 0});
  auto& column = content.Add<VerticalLayoutGroup>();
  column.spacing = 20;
  column.childForceExpandHeight = false;
  column.controlChildWidth = true;
  // The content's height follows its rows: three of them give 3 * 230 + 2 * 20 = 730. Without the
  // fitter it would stay at the zero height set above and the scroll range would be wrong.
  content.Add<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;
  QuestRow(content);
  scroll.content = rect;
  auto& list = content.Add<ScrollList>();
  // The list starts with a count of zero; the row built above is the only one the template
  // contains.
  list.itemCount = 0;
  panel.questList = list;
  return root;
}

// The wheel: slices and prize labels on the turning root, lamps around it and the pointer above.
LuckySpin& Wheel(Object& parent, float size) {
  // The offset puts the wheel's top edge 20 below the parent's top: for a size of 700 the centre
  // lies at -370.
  Object& holder = Put(parent, "Wheel", {0.5f, 1}, {0, -size / 2 - 20}, Vec2{size});
  auto& wheel = holder.Add<LuckySpin>();
  Object& rim = Put(holder, "Rim", {0.5f, 0.5f}, {0, 0}, Vec2{size + 60});
  Image& rimImage = rim.Add<Image>();
  rimImage.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
  rimImage.SetColor(kit::kInk);
  Object& lampRing = Put(holder, "Lamps", {0.5f, 0.5f}, {0, 0}, Vec2{size + 60});
  auto& marquee = lampRing.Add<Marquee>();
  marquee.lightStates = {{0, 0}, {9, 0}};
  // The lamp's rect is as large as the rim and shares its centre, so turning the lamp carries its
  // bulb around the rim. For a size of 700 the bulb sits at radius 380 - 15 = 365, midway between
  // the wheel's edge at 350 and the rim's at 380.
  Object& lamp = Put(lampRing, "Lamp", {0.5f, 0.5f}, {0, 0}, Vec2{size + 60});
  auto& light = lamp.Add<MarqueeLight>();
  Object& dim = Put(lamp, "Dim", {0.5f, 1}, {0, -15}, {26, 26});
  Image& dimImage = dim.Add<Image>();
  dimImage.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
  dimImage.SetColor(Color::Hex(0x8A6D2B));
  // Lit is added after Dim and is slightly larger, so it covers Dim completely when shown. Only
  // Lit is handed to the light, and Dim stays as the unlit look.
  Object& lit = Put(lamp, "Lit", {0.5f, 1}, {0, -15}, {30, 30});
  Image& litImage = lit.Add<Image>();
  litImage.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
  litImage.SetColor(kit::kGold);
  light.onImage = litImage;

  // Only what hangs under SpinRoot turns. The rim, lamps, hub and pointer are its siblings and
  // stay still, and their order of creation is the drawing order from back to front.
  Object& spin = Put(holder, "SpinRoot", {0.5f, 0.5f}, {0, 0}, Vec2{size});
  Object& slices = Put(spin, "Slices", {0.5f, 0.5f}, {0, 0}, Vec2{size});
  Object& slice = Put(slices, "Slice", {0.5f, 0.5f}, {0, 0}, Vec2{size});
  Image& pie = slice.Add<Image>();
  pie.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
  // A radially filled disc can show a wedge of any share: a fill amount of 1/8, for example,
  // leaves 45 degrees visible.
  pie.SetType(Image::Type::Filled);
  pie.SetFillMethod(Image::FillMethod::Radial360);
  pie.SetFillOrigin(3);
  pie.SetFillClockwise(false);
  pie.raycastTarget = false;
  Object& prizes = Put(spin, "Prizes", {0.5f, 0.5f}, {0, 0}, Vec2{size});
  // As with the lamp, the label fills the whole wheel, so rotating it swings the reward around the
  // hub. For a size of 700 the holder sits 140 below the top, at radius 210.
  Object& label = Put(prizes, "Prize", {0.5f, 0.5f}, {0, 0}, Vec2{size});
  Object& rowHolder = Put(label, "Holder", {0.5f, 1}, {0, -size * 0.2f}, {120, 150});
  gallery::RewardRow(rowHolder, "Row", {100, 140});
  Object& hub = Put(holder, "Hub", {0.5f, 0.5f}, {0, 0}, {120, 120});
  Image& hubImage = hub.Add<Image>();
  hubImage.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
  hubImage.SetColor(kit::kCream);
  Object& pointer = Put(holder, "Pointer", {0.5f, 1}, {0, 10}, {90, 90});
  Image& pointerImage = pointer.Add<Image>();
  pointerImage.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
  pointerImage.SetColor(kit::kCancel);
  // The x scale narrows the 90-unit disc to 54, giving an upright oval that reaches 35 units down
  // over the wheel's edge.
  pointer.transform().SetLocalScale({0.6f, 1, 1});

  wheel.spinRoot = spin;
  // The wheel is given the parents, not the single Slice and Prize, so those two are reached as
  // children of these objects.
  wheel.sliceParent = slices;
  wheel.prizeParent = prizes;
  wheel.marquee = marquee;
  return wheel;
}

Object& BuildLuckySpinPanel(Builder& b) {
  auto [root, body, close] =
      kit::Dialog(b, "LuckySpinPanel", LocalizeUi("LuckySpinTitle"), {960, 1340}, kit::kGold);
  auto& panel = root.Add<LuckySpinPanel>();
  CancelOnClose(close);
  // Placed on the root, the group affects the whole dialog at once, including the close button and
  // the wheel.
  panel.canvasGroup = root.Add<CanvasGroup>();
  panel.luckySpin = Wheel(body, 700);
  Button& spin =
      kit::TextButton(body, "Spin", {420, 150}, LocalizeUi("LuckySpinButton"), {.face = kit::kHaggle});
  RectOf(spin.object()).Place({0.5f, 0}, {0, 170}, {420, 150});
  // The icon is a child of the spin button and holds its own "Play" caption, so switching this one
  // object shows or hides the whole badge while the button stays.
  Object& video = Put(spin.object(), "VideoIcon", {0, 1}, {20, -20}, {80, 80});
  Image& videoImage = video.Add<Image>();
  videoImage.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
  videoImage.SetColor(kit::kDiamond);
  Caption(video, "Play", ">", {0.5f, 0.5f}, {4, 0}, {80, 80}, 44).SetColor(kit::kWhite);
  panel.spinButton = spin;
  panel.watchVideoIcon = video;
  // The line covers 15 to 85 above the bottom and the spin button starts at 95, so there are only
  // 10 units between them.
  panel.spinCooldownText = Caption(body, "Cooldown", "", {0.5f, 0}, {0, 50}, {800, 70}, 36);
  return root;
}

}  // namespace

// The builders have internal linkage, so these registrations are how other code reaches them, by
// name. Each name repeats the one its builder gives the root; keep the two in step when renaming.
TARNBURY_TEMPLATE("RewardPanel", BuildRewardPanel);
TARNBURY_TEMPLATE("YesOrNoPanel", BuildYesOrNoPanel);
TARNBURY_TEMPLATE("CanNotBuyCarPanel", BuildCanNotBuyCarPanel);
TARNBURY_TEMPLATE("RevivePanel", BuildRevivePanel);
TARNBURY_TEMPLATE("LoadingPanel", BuildLoadingPanel);
TARNBURY_TEMPLATE("LoadingScreen", BuildLoadingScreen);
TARNBURY_TEMPLATE("GameOverPanel", BuildGameOverPanel);
TARNBURY_TEMPLATE("DailyQuestPanel", BuildDailyQuestPanel);
TARNBURY_TEMPLATE("LuckySpinPanel", BuildLuckySpinPanel);

}  // namespace tarnbury
