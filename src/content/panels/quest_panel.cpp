// content/panels/quest_panel.cpp: the quest dialog (title, task, progress bar with its tick, reward and the
// claim button), and the active quest's strip under the main page's counters with its toast.
#include "meta/quest_panel.h"
#include "content/kit/kit.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

// Builds the quest dialog and the strip with its toast for the main page, and registers both as
// templates. The builders lay out the widgets and hand them to components together with the
// colours or icons for each state, so that the components can change the look without building
// anything. The dialog has a single component on its root, while the strip's root carries three,
// for the strip's look, its button and the toast. Titles, numbers and toast text start empty.
constexpr Vec2 kDialogSize{900, 1040};
constexpr float kBodyWidth = 820;
constexpr Vec2 kClaimSize{460, 150};
constexpr float kTick = 96;
const Color kMuted = Color::Hex(0x6B7088);
const Color kRewardBack = Color::Hex(0xFFEFD1);

// Places a child by its top edge, y below the parent's top, and centred sideways unless x shifts
// it. Place takes the centre, so y 410 with height 96 becomes -458 and the row covers 410 to 506.
Object& Slot(Object& parent, std::string name, float y, Vec2 size, float x = 0) {
  Object& slot = AddUiChild(parent, std::move(name));
  RectOf(slot).Place({0.5f, 1}, {x, -y - size.y / 2}, size);
  return slot;
}

// Rows follow one another by fixed offsets, for instance the reward from 540 to 660 and the claim
// button from 700, so a taller row needs the later ones moved.
Object& BuildQuestPanel(Builder& b) {
  auto [root, body, close] = kit::Dialog(b, std::string(QuestPanel::kPanelName),
                                         LocalizeUi("QuestPanelTitle"), kDialogSize, kit::kHaggle);
  auto& panel = root.Add<QuestPanel>();
  panel.closeButton = close;

  Object& badge = Slot(body, "Badge", 10, Vec2{150});
  kit::Picture(badge, "Icon", "quests");
  panel.questTitleText =
      kit::Label(Slot(body, "Title", 170, {kBodyWidth, 80}), "Text", "", {.size = kit::kTitleFontSize});
  Text& description = kit::Label(Slot(body, "Description", 260, {kBodyWidth, 120}), "Text", "",
                                 {.size = kit::kBodyFontSize, .color = kMuted});
  description.SetWrap(true);
  panel.questDescriptionText = description;

  // The bar with its numbers over it, and the tick that lights once the goal is met.
  const Vec2 barSize{kBodyWidth - kTick - 24, 64};
  Object& progress = Slot(body, "Progress", 410, {kBodyWidth, kTick});
  Object& barSlot = AddUiChild(progress, "Bar");
  RectOf(barSlot).Place({0, 0.5f}, {barSize.x / 2, 0}, barSize);
  panel.questSliderFill = kit::Bar(barSlot, "Bar", barSize, kit::kBuy);
  panel.questSliderText = kit::Label(barSlot, "Value", "", kit::OnColour(36));
  Object& tick = AddUiChild(progress, "Tick");
  RectOf(tick).Place({1, 0.5f}, {-kTick / 2, 0}, Vec2{kTick});
  // The tick is a plain picture with two colours to choose from, so it is tinted for the state and
  // need not be hidden.
  panel.checkSign = kit::Picture(tick, "Icon", "tick");
  panel.checkSignCanComplete = kit::kBuy;
  panel.checkSignCanNotComplete = kit::kUnaffordable;

  // The reward on a warm card.
  const Vec2 rewardSize{520, 120};
  Object& reward = kit::Frame(Slot(body, "Reward", 540, rewardSize), "Card", rewardSize, kRewardBack);
  Object& iconSlot = AddUiChild(reward, "Icon");
  RectOf(iconSlot).Place({0, 0.5f}, {90, 0}, Vec2{96});
  panel.questRewardIcon = kit::Picture(iconSlot, "Picture", "coin");
  // Both icons are handed over, so the coin set on the picture above is only its first look.
  panel.coinsIcon = kit::Icon("coin");
  panel.diamondsIcon = kit::Icon("diamond");
  Text& amount = kit::Label(reward, "Amount", "", {.size = 56, .alignment = Alignment::MiddleLeft});
  RectOf(amount.object()).Stretch({160, 0}, {24, 0});
  panel.questRewardText = amount;

  Button& claim = kit::TextButton(Slot(body, "Claim", 700, kClaimSize), "Button", kClaimSize,
                                  LocalizeUi("QuestClaim"), {.face = kit::kBuy});
  panel.completeQuestButton = claim;
  // The face image is passed on separately from the button, since the panel recolours it by state.
  if (Object* face = &kit::FaceOf(claim); Image* image = face->Get<Image>())
    panel.completeQuestButtonImage = *image;
  panel.completeQuestButtonCouldComplete = kit::kBuy;
  panel.completeQuestButtonCouldNotComplete = kit::kUnaffordable;
  // The lip is looked up by name and may be absent, in which case completeQuestButtonLip is not
  // assigned.
  if (Object* lip = claim.object().Find("Lip"); Image* image = lip ? lip->Get<Image>() : nullptr)
    panel.completeQuestButtonLip = *image;
  // The lip colours are darker shades of the two face colours, so face and lip must be switched
  // together to match.
  panel.completeQuestButtonLipCouldComplete = kit::Darker(kit::kBuy);
  panel.completeQuestButtonLipCouldNotComplete = kit::Darker(kit::kUnaffordable);
  return root;
}

// The active quest under the counters: the round quest button, its title and a thin bar; the whole strip
// opens the quest panel. The toast drops in below it.
constexpr Vec2 kStripSize{560, 132};
// Distance from the top of the parent down to the strip, which leaves room for the counters above.
constexpr float kStripTop = 172;
constexpr float kStripButton = 120;
const Color kStripBack{0.11f, 0.12f, 0.19f, 0.62f};

// Puts the components on the root, with the strip and the toast as separate children, so that
// either can be shown or hidden without switching off the components.
Object& BuildQuestHud(Builder& b) {
  Object& root = b.Root("QuestHud");
  // The root does not come from AddUiChild, so its layer and rect are set up by hand here.
  root.SetLayer(kUiLayer);
  RectTransform& rootRect = root.Add<RectTransform>();
  rootRect.SetAnchors({0, 1}, {0, 1});
  rootRect.SetPivot({0, 1});
  rootRect.SetAnchoredPosition({20, -kStripTop});
  // The extra 130 below the strip holds the toast, making the root 262 high.
  rootRect.SetSizeDelta({kStripSize.x, kStripSize.y + 130});

  Object& strip = AddUiChild(root, "Strip");
  RectOf(strip).Place({0, 1}, {kStripSize.x / 2, -kStripSize.y / 2}, kStripSize);
  // The button covers the whole strip, and with no lip its face is the strip's dark back. The
  // disc, title and bar are children of that face.
  Button& open = kit::KitButton(strip, "QuestButton", kStripSize, {.face = kStripBack, .lip = 0});
  RectOf(open.object()).Stretch();
  Object& face = kit::FaceOf(open);

  auto& area = root.Add<QuestButtonArea>();
  Object& disc = AddUiChild(face, "Disc");
  // The disc spans 8 to 128, so the title and bar, which both start at 148, keep 20 clear of it.
  RectOf(disc).Place({0, 0.5f}, {kStripButton / 2 + 8, 0}, Vec2{kStripButton});
  Image& discImage = disc.Add<Image>();
  discImage.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
  // The disc is only decoration, so it leaves the pointer to the strip's button.
  discImage.raycastTarget = false;
  area.questButtonImg = discImage;
  area.questButtonCouldComplete = kit::kBuy;
  area.questButtonCouldNotComplete = kit::kCream;
  Object& icon = kit::Box(disc, "Icon", 14);
  kit::Picture(icon, "Picture", "quests").raycastTarget = false;
  Object& dot = kit::Badge(disc, "RedDot", "!");
  area.redDot = dot;
  area.questStrip = strip;

  Text& title =
      kit::Label(face, "Title", "",
                 {.size = 36, .color = kit::kWhite, .alignment = Alignment::MiddleLeft, .outline = 2});
  RectOf(title.object()).Stretch({kStripButton + 28, 40}, {24, 14});
  area.titleText = title;
  Object& barSlot = AddUiChild(face, "Bar");
  // The width is 560 - 120 - 52 = 388, so the bar runs from 148 to 536 and ends 24 before the
  // strip's edge, in line with the title.
  const Vec2 barSize{kStripSize.x - kStripButton - 52, 30};
  RectOf(barSlot).Place({0, 0}, {kStripButton + 28 + barSize.x / 2, 30}, barSize);
  // A pale groove, so that the bar shows on the dark strip before it fills.
  Image& groove = AddUiChild(barSlot, "Groove").Add<Image>();
  RectOf(groove.object()).Stretch();
  groove.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  groove.SetType(Image::Type::Sliced);
  groove.SetColor(Color{1, 1, 1, 0.35f});
  groove.raycastTarget = false;
  area.progressFill = kit::Bar(barSlot, "Bar", barSize, kit::kGold);

  auto& button = root.Add<QuestButton>();
  button.questButton = open;

  // The toast: a cream pill with the quest icon and a line of text.
  Object& toast = AddUiChild(root, "Hint");
  // The middle lies 194 below the root's top, so the 100 high toast covers 144 to 244, starting 12
  // under the strip.
  RectOf(toast).Place({0, 1}, {kStripSize.x / 2, -kStripSize.y - 62}, {kStripSize.x, 100});
  CanvasGroup& group = toast.Add<CanvasGroup>();
  // Lets the pointer pass through the toast to whatever lies beneath it.
  group.blocksRaycasts = false;
  Object& card = kit::Frame(toast, "Card", {kStripSize.x, 100}, kit::kCream);
  Object& hintIcon = AddUiChild(card, "Icon");
  RectOf(hintIcon).Place({0, 0.5f}, {60, 0}, Vec2{76});
  Image& hintImage = kit::Picture(hintIcon, "Picture", "quests");
  Text& hintText = kit::Label(card, "Text", "", {.size = 36, .alignment = Alignment::MiddleLeft});
  RectOf(hintText.object()).Stretch({112, 8}, {20, 8});
  // Sits on the root and not on the toast, which starts inactive and would keep its own components
  // from running.
  auto& hint = root.Add<QuestHintArea>();
  hint.label = group;
  hint.text = hintText;
  hint.hintImage = hintImage;
  hint.newQuestHint = kit::Icon("quests");
  hint.completeQuestHint = kit::Icon("tick");
  toast.SetActive(false);
  return root;
}

}  // namespace

// The template name is written out here, while the dialog takes its name from
// QuestPanel::kPanelName; a rename has to consider both.
TARNBURY_TEMPLATE("QuestPanel", BuildQuestPanel);
TARNBURY_TEMPLATE("QuestHud", BuildQuestHud);

}  // namespace tarnbury
