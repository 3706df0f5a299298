// content/panels/cards_panel.cpp: the cards panel (its two tabs, the collection of sixteen cards and the
// boxes page), the two box reveals with their falling box and face-down cards, and a card's description.
#include "meta/cards_panel.h"

#include "content/cards/card_art.h"
#include "content/kit/fit_to_screen.h"
#include "content/kit/kit.h"
#include "content/kit/sprites.h"
#include "engine/motion/animator.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/mask.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "meta/card_flip_panel.h"
#include "ui/panels/ui_controller.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/ui_sparks.h"

namespace tarnbury {
namespace {

const Color kMuted = Color::Hex(0x6B7088);
// The title bands, the filled tab and the pale tab's words share this purple, so a new shade here
// changes the cards panel and the description dialog together.
const Color kPurple = Color::Hex(0x6E4FB3);
// The cell is larger than the card, which leaves the gaps of the grid: 306 - 276 = 30 across and
// 424 - 400 = 24 down.
constexpr Vec2 kCard{276, 400};
constexpr Vec2 kCardCell{306, 424};

// Passes on the two drawing functions by address. Nothing is drawn here; the component that
// receives them calls them when it needs a picture.
CardPictures Pictures() { return {&cards::CardPicture, &cards::CardBack}; }

// `anchor` is a point of the parent as a fraction, with y running upwards, and `position` leads
// from it to the slot's centre. A slot meant to touch the top edge therefore goes down by half its
// height, as the band in `Face` does with {0.5, 1} and {0, -band / 2}.
Object& Slot(Object& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
  Object& slot = AddUiChild(parent, std::move(name));
  RectOf(slot).Place(anchor, position, size);
  return slot;
}

// Slicing keeps the sprite's rounded corners from stretching with the object. The image is taken
// out of tap tests, so a fill laid over a button does not swallow its taps.
Image& Fill(Object& object, Color color, kit::Shape shape = kit::Shape::Rounded) {
  Image& image = object.Add<Image>();
  image.SetSprite(kit::ShapeSprite(shape));
  image.SetType(Image::Type::Sliced);
  image.SetColor(color);
  image.raycastTarget = false;
  return image;
}

// The image gets no sprite here. The component that is handed the picture has to set one, and the
// preserved aspect then fits whatever shape it has into the square.
Image& Picture(Object& parent, std::string name, Vec2 position, float size) {
  Object& slot = Slot(parent, std::move(name), {0.5f, 0.5f}, position, Vec2{size});
  Image& image = slot.Add<Image>();
  image.SetPreserveAspect(true);
  image.raycastTarget = false;
  return image;
}

// A card's face: the level colours, the band with its name, the picture, the bonus line, the copies bar
// and the level. Filled by `Face` into whichever component shows it.
struct FaceParts {
  // These are plain pointers into the scene tree, which owns the objects. They serve to wire up a
  // component straight after `Face` returns.
  Image* back;
  Image* band;
  Image* picture;
  Text* name;
  Text* bonus;
  Image* bar;
  Text* barText;
  // The bar's whole slot, apart from its fill and its words, so that the bar can be hidden as one
  // when something else takes its place.
  Object* barArea;
  Text* level;
  Object* newLabel;
};

// Lays out a card from the `size` it is given and never reads the root's own rectangle, so the
// caller must pass the size the root really has. Up to 300 wide counts as small: the collection's
// 276 is small, the reveals' 420 and the description's 460 are not.
FaceParts Face(Object& root, Vec2 size) {
  FaceParts parts{};
  parts.back = &Fill(root, kit::kWhite);
  Object& inner = kit::Box(root, "Inner", 8);
  Fill(inner, kit::kCream);
  // A small card's name takes two lines in a deeper band rather than being cut short.
  const bool small = size.x <= 300;
  // A 400 tall small card gets a band of 104, while a 600 tall large one gets 108. The small band
  // is about as deep in spite of the shorter card, which makes room for the second line.
  const float band = size.y * (small ? 0.26f : 0.18f);
  // The band is 16 narrower than the card because "Inner" is inset by 8 on each side.
  Object& bandObject = Slot(inner, "Band", {0.5f, 1}, {0, -band / 2}, {size.x - 16, band});
  parts.band = &Fill(bandObject, kit::kWhite, kit::Shape::RoundedTop);
  parts.name = &kit::Label(bandObject, "Name", "", kit::OnColour(small ? 28.0f : 44.0f));
  RectOf(parts.name->object()).Stretch({small ? 4.0f : 8.0f, 1}, {small ? 4.0f : 8.0f, 1});
  parts.name->SetWrap(small);
  // The picture's centre is raised a little above the middle to leave room for the words below: 16
  // on a 400 tall card, with a picture about 116 wide, and 48 on a 600 tall one, about 260 wide.
  parts.picture =
      &Picture(inner, "Picture", {0, size.y * (small ? 0.04f : 0.08f)}, size.x * (small ? 0.42f : 0.62f));
  // A small card's bonus may take three lines.
  const Vec2 bonusSize{size.x - (small ? 20 : 30), size.y * (small ? 0.28f : 0.14f)};
  // The bonus sits directly on the bar on a small card. At 400 tall its centre is 112 up and its
  // height 112, so it covers 56 to 168, and the bar's top is at 36 + 20 = 56. Enlarging either
  // share makes them overlap.
  Text& bonus = kit::Label(Slot(inner, "Bonus", {0.5f, 0}, {0, size.y * (small ? 0.28f : 0.24f)}, bonusSize),
                           "Text", "", {.size = small ? 28.0f : 36.0f, .color = kit::kInk});
  bonus.SetWrap(true);
  parts.bonus = &bonus;
  // The bar's centre follows the card's height, but its thickness stays 40 on cards of any size.
  Object& bar = Slot(inner, "Bar", {0.5f, 0}, {0, size.y * 0.09f}, {size.x - 30, 40});
  parts.barArea = &bar;
  parts.bar = &kit::Bar(bar, "Bar", {size.x - 30, 40}, kit::kBuy);
  parts.barText = &kit::Label(bar, "Value", "", kit::OnColour(28));
  // The level and the "new" label sit under the band, over the picture's corners.
  const float under = band + 8;
  // The offset is taken from the root's top, so `under` adds the inner box's 8 to the band, and
  // half the disc's 52 brings its top edge level with the band's foot. The disc is a child of the
  // root added after "Inner", which is what draws it over the picture.
  Object& level = Slot(root, "Level", {0, 1}, {38, -under - 26}, Vec2{52});
  Fill(level, kit::kGold, kit::Shape::Disc);
  parts.level = &kit::Label(level, "Text", "", {.size = 28, .color = kit::kInk});
  // Wide enough for the longer words for "new", clear of the level disc.
  Object& label = Slot(root, "New", {1, 1}, {-68, -under - 22}, {128, 40});
  // On the 276 wide card the label reaches from 144 to 272 and the level disc from 12 to 64. A
  // much wider label would run into the disc there first, since larger cards leave more room.
  Fill(label, kit::kCancel);
  kit::Label(label, "Text", LocalizeUi("CardNew"), kit::OnColour(28));
  parts.newLabel = &label;
  return parts;
}

// --- the cards panel ---------------------------------------------------------------------------------------

using Vec3Key = AnimationClip::Key<Vec3>;

std::shared_ptr<AnimationClip> ScaleClip(std::string name, float length, bool loop, std::vector<Vec3Key> keys,
                                         std::string path = "") {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(name);
  clip->length = length;
  clip->loop = loop;
  // `path` names the object to scale, starting from the one that holds the Animator. `LevelUpShow`
  // names a child, while `Beckon` leaves the path out because its Animator sits on the button
  // itself.
  clip->transforms = {
      {.path = std::move(path), .channel = AnimationClip::Channel::Scale, .keys = std::move(keys)}};
  return clip;
}

// A card's level-up: its face swells, turns over twice with its old side, and settles at its size again,
// while the stars beside it stay as they are.
std::shared_ptr<const AnimatorController> LevelUpShow() {
  // Built at the first call and shared by each card that asks for it afterwards. It is const
  // because a change made for one card would show on the others.
  static const std::shared_ptr<const AnimatorController> controller = [] {
    const float big = 1.12f;
    auto made = std::make_shared<AnimatorController>();
    // A Bool, unlike the Triggers used for the reveals, stays set until something clears it. If it
    // is still set when the clip has returned to Idle, the level-up plays again.
    made->parameters = {{.name = "levelup", .type = AnimatorParameter::Bool}};
    // The turn is faked with scale alone: at 0.3 and 0.6 seconds x drops to 0.02 while y stays at
    // 1.12, which looks like a card seen edge-on. From 0.75 to 1.4 the face keeps its swollen
    // size, then it is back at 1 by 1.7, matching Idle so that the return shows no jump.
    made->states = {
        {.name = "Idle", .clip = ScaleClip("Idle", 1, true, {Vec3Key{0, Vec3{1}}}, "Front")},
        {.name = "LevelUp",
         .clip = ScaleClip(
             "LevelUp", 1.7f, false,
             {Vec3Key{0, Vec3{1}, Ease::SineOut}, Vec3Key{0.15f, Vec3{big}, Ease::SineIn},
              Vec3Key{0.3f, Vec3{0.02f, big, 1}, Ease::SineOut}, Vec3Key{0.45f, Vec3{big}, Ease::SineIn},
              Vec3Key{0.6f, Vec3{0.02f, big, 1}, Ease::SineOut}, Vec3Key{0.75f, Vec3{big}, Ease::BackOut},
              Vec3Key{1.4f, Vec3{big}, Ease::SineInOut}, Vec3Key{1.7f, Vec3{1}}},
             "Front")}};
    // The way out has no condition. An `exitTime` of 1.0 is the whole clip, so the full 1.7
    // seconds play before Idle takes over.
    made->transitions = {{.from = "Idle", .to = "LevelUp", .conditions = {{.parameter = "levelup"}}},
                         {.from = "LevelUp", .to = "Idle", .exitTime = 1.0f}};
    made->defaultState = "Idle";
    return made;
  }();
  return controller;
}

// The level-up button breathes while it waits for a tap.
std::shared_ptr<const AnimatorController> Beckon() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto made = std::make_shared<AnimatorController>();
    // One looping state with no parameters or transitions, so the motion runs for as long as the
    // Animator does. The first and last keys are both 1, which hides the seam of the loop.
    made->states = {
        {.name = "Beckon",
         .clip = ScaleClip("Beckon", 1.2f, true,
                           {Vec3Key{0, Vec3{1}, Ease::SineInOut},
                            Vec3Key{0.6f, Vec3{1.07f, 1.07f, 1}, Ease::SineInOut}, Vec3Key{1.2f, Vec3{1}}})}};
    return made;
  }();
  return controller;
}

// Builds the single card that the collection area takes as its prototype. Names, pictures and
// numbers are left blank here, and the component gets a reference to each part it has to fill.
CardsPanelCard& CollectionCard(Object& parent) {
  Object& root = AddUiChild(parent, "Card");
  RectTransform& rect = RectOf(root);
  // Anchored to the parent's top left corner, so that a grid position can be counted from there,
  // columns to the right and rows downwards.
  rect.SetAnchors({0, 1}, {0, 1});
  rect.SetSizeDelta(kCard);
  auto& card = root.Add<CardsPanelCard>();
  card.pictures = Pictures();

  // `LevelUpShow` finds this object by the name "Front". Renaming it in one place alone leaves the
  // level-up with nothing to scale.
  Button& front = kit::KitButton(root, "Front", kCard, {.face = kit::kWhite, .lip = 0});
  RectOf(front.object()).Stretch();
  card.cardFront = front;
  // The card's parts go inside the button's face and not beside it, so they move along with the
  // face.
  Object& face = kit::FaceOf(front);
  FaceParts parts = Face(face, kCard);
  card.bg = *parts.back;
  card.topBg = *parts.band;
  card.icon = *parts.picture;
  card.nameText = *parts.name;
  card.descriptionText = *parts.bonus;
  card.sliderArea = *parts.barArea;
  card.sliderFill = *parts.bar;
  card.sliderText = *parts.barText;
  card.levelText = *parts.level;
  card.newLabel = *parts.newLabel->Get<Image>();
  // The level-up button takes the bar's place once enough copies are held.
  Object& unlock = Slot(face, "Unlock", {0.5f, 0}, {0, 34}, {kCard.x - 16, 56});
  // This looks like a button but carries no Button component. `Fill` keeps its image out of tap
  // tests, so a tap on it belongs to the "Front" button that it lies within.
  Fill(unlock, kit::kBuy);
  card.unlockButtonText = kit::Label(unlock, "Text", "", kit::OnColour(30));
  card.unlockButtonArea = unlock;
  card.unlockBtnAnimator = unlock.Add<Animator>();
  card.unlockBtnAnimator->SetController(Beckon());
  // The Animator sits on the root, above "Front", because its clips look for "Front" as a child.
  // The stars are also children of the root, outside the scaled object.
  card.levelUpAnimator = root.Add<Animator>();
  card.levelUpAnimator->SetController(LevelUpShow());
  Object& stars = Slot(root, "LevelUpStars", {0.5f, 0.5f}, {0, 0}, Vec2{10});
  auto& burst = stars.Add<UiSparks>();
  burst.count = 14;
  burst.sprite = kit::Icon("star", 64);
  burst.startColor = kit::kGold;
  burst.endColor = kit::kGold.WithAlpha(0);
  card.levelUpStars = burst;

  // Added after "Front", so it covers the face whenever both are active. Both are left active
  // here, and showing the right side is up to the card component.
  Object& back = kit::Box(root, "Back", 0);
  Image& backImage = back.Add<Image>();
  backImage.SetSprite(cards::CardBack());
  backImage.raycastTarget = false;
  card.cardBack = back;
  return card;
}

// Builds the prototype row for the boxes page. Box pictures, title and button words stay empty
// until the boxes area fills them in.
CardPanelBox& BoxRow(Object& parent) {
  const Vec2 size{900, 270};
  Object& root = AddUiChild(parent, "Box");
  RectTransform& rect = RectOf(root);
  rect.SetAnchors({0.5f, 1}, {0.5f, 1});
  rect.SetSizeDelta(size);
  auto& box = root.Add<CardPanelBox>();
  Object& card = kit::Frame(root, "Card", size, kit::kWhite);
  // The colour goes on a layer of its own, inset by 10, so tinting it leaves the white card
  // visible as a border.
  box.bg = Fill(kit::Box(card, "Tint", 10), kit::kWhite);
  // The 900 wide row is split into three parts that do not touch: art from 40 to 260, title from
  // 290 to 590 and button from 605 to 875. Check the neighbours when widening one of them.
  Object& art = Slot(card, "Art", {0, 0.5f}, {150, 0}, Vec2{220});
  Image& body = art.Add<Image>();
  body.SetPreserveAspect(true);
  body.raycastTarget = false;
  box.boxIcon = body;
  // The lid has the body's size and centre, so two pictures drawn to the same frame line up. As a
  // child of the art it follows the body but can also be moved by itself.
  Object& lid = Slot(art, "Lid", {0.5f, 0.5f}, {0, 0}, Vec2{220});
  Image& lidImage = lid.Add<Image>();
  lidImage.SetPreserveAspect(true);
  lidImage.raycastTarget = false;
  box.boxLid = lidImage;
  Text& title = kit::Label(Slot(card, "Title", {0, 0.5f}, {440, 40}, {300, 140}), "Text", "",
                           {.size = 44, .alignment = Alignment::MiddleLeft});
  title.SetWrap(true);
  box.titleText = title;

  Object& buttonSlot = Slot(card, "ButtonSlot", {1, 0.5f}, {-160, 0}, {270, 130});
  Button& button = kit::KitButton(buttonSlot, "Button", {270, 130}, {.face = kit::kDiamond});
  box.button = button;
  if (Image* face = kit::FaceOf(button).Get<Image>()) box.buttonImage = *face;
  box.buttonEnabled = kit::kDiamond;
  box.buttonDisabled = kit::kUnaffordable;
  Object& icon = Slot(kit::FaceOf(button), "Icon", {0, 0.5f}, {46, 0}, Vec2{56});
  kit::Picture(icon, "Picture", "diamond").raycastTarget = false;
  // Takes the image that `kit::Picture` made below the slot, since the slot itself has none.
  box.buttonIcon = *icon.Get<RectTransform>()->object().GetInChildren<Image>(true);
  Text& text = kit::Label(kit::FaceOf(button), "Text", "", kit::OnColour(40));
  RectOf(text.object()).Stretch({70, 0}, {12, 0});
  box.buttonText = text;
  Object& badge = kit::Badge(buttonSlot, "Count", "5");
  box.adsNumGo = badge;
  if (Text* count = badge.GetInChildren<Text>(true)) box.adsNum = *count;

  // Shares the slot and size of the first button and is added later, so it lies on top of it. Both
  // are active at this point, and the box component gets this one as a whole object to switch on
  // or off.
  Button& spent = kit::TextButton(buttonSlot, "Disabled", {270, 130}, "", {.face = kit::kUnaffordable});
  box.disabledButton = spent.object();
  if (Text* label = kit::FaceOf(spent).GetInChildren<Text>(true)) box.buttonDisableText = *label;
  return box;
}

Object& BuildCardsPanel(Builder& b) {
  Object& root = b.Root(std::string(CardsPanel::kPanelName));
  root.SetLayer(kUiLayer);
  root.Add<RectTransform>().Stretch();
  // The dimming image keeps taking taps, unlike the fills, so a tap beside the layout does not
  // reach what lies behind the panel.
  root.Add<Image>().SetColor(kit::kDim);
  auto& panel = root.Add<CardsPanel>();

  Object& layout = kit::Frame(root, "Layout", {1000, 1700}, kit::kCream);
  // The fitter is told its target by name, so this has to match the name given to the frame above.
  root.Add<kit::FitToScreen>().card = "Layout";
  Object& band = Slot(layout, "Title", {0.5f, 1}, {0, -60}, {1000, 120});
  Fill(band, kPurple, kit::Shape::RoundedTop);
  kit::Label(band, "Text", LocalizeUi("CardsPanelTitle"), kit::OnColour(kit::kTitleFontSize));
  // Inside the title band, as on the dialogs.
  Object& closeObject =
      Slot(layout, "Close", {1, 1}, {-kit::kMinTarget / 2 - 16, -60}, Vec2{kit::kMinTarget});
  // The icon is the button's only graphic, so it must take the taps.
  kit::Picture(closeObject, "Icon", "close").raycastTarget = true;
  Button& close = closeObject.Add<Button>();
  // The lookup relies on the name "Icon" given to the picture above and on that object carrying
  // the Image itself; change both together.
  close.targetGraphic = *closeObject.Find("Icon")->Get<Image>();
  panel.close = close;

  // The two tabs under the title.
  Object& tabs = Slot(layout, "Tabs", {0.5f, 1}, {0, -200}, {900, 120});
  // Builds one tab. The child names matter beyond this lambda, because the labels are fetched
  // again by "Text" below. At x of -225 and 225, two tabs 430 wide leave 20 between them and 10 at
  // each end of the 900 wide strip.
  const auto tab = [&](const char* name, float x, const char* key, std::string_view icon) -> Button& {
    Button& button = kit::KitButton(tabs, name, {430, 110}, {.face = kit::kWhite, .lip = 8});
    RectOf(button.object()).SetAnchoredPosition({x, 0});
    Object& face = kit::FaceOf(button);
    Object& iconSlot = Slot(face, "Icon", {0, 0.5f}, {60, 0}, Vec2{76});
    kit::Picture(iconSlot, "Picture", icon).raycastTarget = false;
    Text& label = kit::Label(face, "Text", LocalizeUi(key), {.size = 40});
    // The words start at 110, clear of the icon, whose right edge is at 60 + 38 = 98.
    RectOf(label.object()).Stretch({110, 0}, {16, 0});
    return button;
  };
  Button& collectionTab = tab("CollectionTab", -225, "CardsTabCollection", "cards");
  Button& boxesTab = tab("BoxesTab", 225, "CardsTabBoxes", "gift");
  panel.cardCollectionButton = collectionTab;
  panel.boxesButton = boxesTab;
  panel.cardCollectionButtonBg = *kit::FaceOf(collectionTab).Get<Image>();
  panel.boxesButtonBg = *kit::FaceOf(boxesTab).Get<Image>();
  panel.cardCollectionButtonText = *kit::FaceOf(collectionTab).Find("Text")->Get<Text>();
  panel.boxesButtonText = *kit::FaceOf(boxesTab).Find("Text")->Get<Text>();
  // The two colour lists go together by index: entry 0 is a pale tab with purple words, entry 1 a
  // purple tab with white ones. Swapping one list alone would put purple on purple.
  panel.tabColors = {Color::Hex(0xE4DCF5), kPurple};
  panel.textColors = {kPurple, kit::kWhite};
  panel.collectionRedPoint = kit::Badge(collectionTab.object(), "RedDot");
  panel.boxRedPoint = kit::Badge(boxesTab.object(), "RedDot");

  // The 680 is half the height of 1360, so the window's top lies 280 below the layout's, 20 under
  // the tabs, and its foot at 1640 leaves 60 of the frame's 1700.
  Object& center = Slot(layout, "Center", {0.5f, 1}, {0, -280 - 680}, {920, 1360});
  Object& collection = AddUiChild(center, "CollectionArea");
  RectTransform& collectionRect = RectOf(collection);
  collectionRect.SetAnchors({0.5f, 1}, {0.5f, 1});
  // With the pivot on the top edge, a change of height moves only the foot, so the first row stays
  // where it is. Sixteen cards in three columns need six rows, 6 * 424 = 2544, well beyond the
  // window's 1360.
  collectionRect.SetPivot({0.5f, 1});
  collectionRect.SetSizeDelta({920, 1360});
  auto& collectionArea = collection.Add<CardPanelCollectionArea>();
  collectionArea.cardArea = collection;
  // Three columns of 306 make 918, which just fits the 920 wide area. A fourth would need narrower
  // cells.
  collectionArea.columns = 3;
  collectionArea.cell = kCardCell;
  // Three cards a row, roomy enough for every name and bonus whole; the page scrolls through them.
  Fill(center, kit::kCream);
  // The mask takes its shape from the fill added just above, so that image must stay even though
  // it is not drawn itself.
  center.Add<Mask>().showMaskGraphic = false;
  auto& scroller = center.Add<ScrollRect>();
  scroller.content = collectionRect;
  scroller.viewport = RectOf(center);
  // Clamped stops the page at its first and last rows and does not let it be pulled past them.
  scroller.movementType = ScrollRect::Movement::Clamped;
  // The prototype is made inside the scrolled area, a child of the object that the cards are laid
  // out in.
  collectionArea.cardPrototype = CollectionCard(collection);
  panel.cardCollectionArea = collectionArea;

  // The second page shares the masked window with the collection. The scroller's content is the
  // collection alone, so this page stays put, and rows that do not fit into 1360 would be cut off.
  Object& boxesObject = AddUiChild(center, "BoxesArea");
  RectTransform& boxesRect = RectOf(boxesObject);
  boxesRect.SetAnchors({0.5f, 1}, {0.5f, 1});
  boxesRect.SetPivot({0.5f, 1});
  boxesRect.SetSizeDelta({920, 1360});
  auto& boxes = boxesObject.Add<CardPanelBoxesArea>();
  boxes.boxArea = boxesObject;
  // Functions are stored here and not sprites, so the area can ask for the art of a box by its
  // number, as `BuildReveal` does directly.
  boxes.boxBody = &cards::BoxBody;
  boxes.boxLid = &cards::BoxLid;
  boxes.boxBgs = {Color::Hex(0xE8F4FF), Color::Hex(0xF1E8FF), Color::Hex(0xFFF3C4), Color::Hex(0xFFE3E3)};
  boxes.boxPrototype = BoxRow(boxesObject);
  panel.boxesArea = boxes;
  return root;
}

// --- the reveals ------------------------------------------------------------------------------------------

std::shared_ptr<AnimationClip> Clip(std::string name, float length,
                                    std::vector<AnimationClip::TransformTrack> tracks) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(name);
  clip->length = length;
  // Takes ready-made tracks, so one clip can move several objects at once, where `ScaleClip`
  // drives a single one. `loop` keeps the clip's own default.
  clip->transforms = std::move(tracks);
  return clip;
}

AnimationClip::TransformTrack Scales(std::string path, std::vector<Vec3Key> keys) {
  return {.path = std::move(path), .channel = AnimationClip::Channel::Scale, .keys = std::move(keys)};
}

// The keys are angles about x, y and z. The stack uses z alone, which tilts a card within the
// plane of the screen.
AnimationClip::TransformTrack Turns(std::string path, std::vector<Vec3Key> keys) {
  return {.path = std::move(path), .channel = AnimationClip::Channel::Rotation, .keys = std::move(keys)};
}

// The single box's cards are put away together: the cell swells a little and shrinks to nothing.
std::shared_ptr<const AnimatorController> CellRecycle() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto made = std::make_shared<AnimatorController>();
    made->parameters = {{.name = "Recycle", .type = AnimatorParameter::Trigger}};
    made->states = {
        {.name = "Idle", .clip = Clip("Idle", 1, {Scales("", {Vec3Key{0, Vec3{1}}})})},
        {.name = "Recycle",
         .clip = Clip("Recycle", 0.6f,
                      {Scales("", {Vec3Key{0, Vec3{1}, Ease::SineOut},
                                   Vec3Key{0.15f, Vec3{1.05f}, Ease::BackIn}, Vec3Key{0.6f, Vec3{0}}})})}};
    // There is no transition back. Once recycled, the cell stays at scale zero, the last key of
    // its clip.
    made->transitions = {{.from = "Idle", .to = "Recycle", .conditions = {{.parameter = "Recycle"}}}};
    return made;
  }();
  return controller;
}

// The stack shows three faces even where the panel counts five copies per card. The angle tables
// in `StackShow` have one entry per face, so raising this number without extending them would read
// past their end.
constexpr int kStackCards = 3;

// A stack's path below its row, bottom card first.
std::string StackCard(int i) { return "Stack/Card" + std::to_string(i); }

// The big box's stack: "Open" pops it in, "Flip" turns the top back away, shows the faces and fans them
// out, "Close" puts the stack away.
std::shared_ptr<const AnimatorController> StackShow() {
  // The tracks find their objects by name, so "Back", "Under" and "Stack/Card0" onwards must match
  // what `RevealStack` creates.
  static const std::shared_ptr<const AnimatorController> controller = [] {
    // Zero width at full height is a card seen exactly edge-on. Narrowing the back to this and
    // widening a face from it reads as one turn.
    const Vec3 hidden{0, 1, 1};
    std::vector<AnimationClip::TransformTrack> idle{Scales("Back", {Vec3Key{0, Vec3{1}}}),
                                                    Scales("Under", {Vec3Key{0, Vec3{1}}}),
                                                    Scales("", {Vec3Key{0, Vec3{1}}})};
    for (int i = 0; i < kStackCards; ++i) idle.push_back(Scales(StackCard(i), {Vec3Key{0, hidden}}));
    std::vector<AnimationClip::TransformTrack> open = idle;
    // Replaces the third track of the copy, the one for the stack as a whole, and keeps the
    // face-down pose of the others. The index depends on the order in which `idle` lists its
    // tracks.
    open[2] = Scales("", {Vec3Key{0, Vec3{0}, Ease::BackOut}, Vec3Key{0.4f, Vec3{1}}});

    // The back narrows and the pile beneath it shrinks during the same first 0.25 seconds, so both
    // are gone when the faces begin to widen.
    std::vector<AnimationClip::TransformTrack> flip{
        Scales("Back", {Vec3Key{0, Vec3{1}, Ease::SineIn}, Vec3Key{0.25f, hidden}}),
        Scales("Under", {Vec3Key{0, Vec3{1}}, Vec3Key{0.25f, Vec3{0}}}), Scales("", {Vec3Key{0, Vec3{1}}})};
    // Cards 0 and 1 spread to either side by 14 and then close up to 6, while the last card stays
    // straight so that it can be read.
    const float fan[] = {-14, 14, 0};
    const float rest[] = {-6, 6, 0};
    for (int i = 0; i < kStackCards; ++i) {
      const std::string path = StackCard(i);
      const bool top = i == kStackCards - 1;
      // The repeated hidden key holds each face at zero width until 0.25 seconds. Without it the
      // faces would start widening at once, while the back is still turning away.
      std::vector<Vec3Key> scale{Vec3Key{0, hidden}, Vec3Key{0.25f, hidden, Ease::SineOut},
                                 Vec3Key{0.5f, Vec3{1}}};
      // The top card alone gets a pulse to 1.08 at 1.1 seconds, while the two behind it are
      // settling to their resting angles.
      if (top) {
        scale.push_back(Vec3Key{0.9f, Vec3{1}, Ease::SineOut});
        scale.push_back(Vec3Key{1.1f, Vec3{1.08f, 1.08f, 1}, Ease::SineIn});
        scale.push_back(Vec3Key{1.3f, Vec3{1}});
      }
      flip.push_back(Scales(path, std::move(scale)));
      // Turning starts at 0.5 seconds, when the faces have reached full width. The fan is open at
      // 0.9 and at rest by 1.3, which leaves 0.2 seconds of stillness in the 1.5 second clip.
      flip.push_back(Turns(
          path, {Vec3Key{0.5f, Vec3{0}, Ease::BackOut}, Vec3Key{0.9f, Vec3{0, 0, fan[i]}, Ease::SineInOut},
                 Vec3Key{1.3f, Vec3{0, 0, rest[i]}}}));
    }
    auto close = Clip("Close", 0.6f,
                      {Scales("", {Vec3Key{0, Vec3{1}, Ease::SineOut},
                                   Vec3Key{0.15f, Vec3{1.06f}, Ease::BackIn}, Vec3Key{0.6f, Vec3{0}}})});
    auto made = std::make_shared<AnimatorController>();
    for (const char* trigger : {"Open", "Flip", "Close"})
      made->parameters.push_back({.name = trigger, .type = AnimatorParameter::Trigger});
    made->states = {{.name = "Idle", .clip = Clip("Idle", 1, std::move(idle))},
                    {.name = "Open", .clip = Clip("Open", 0.4f, std::move(open))},
                    {.name = "Flip", .clip = Clip("Flip", 1.5f, std::move(flip))},
                    {.name = "Close", .clip = close}};
    // These transitions name no source state, so each trigger works from whichever state is
    // playing. The loop also relies on a trigger and its state having the same name.
    for (const char* state : {"Open", "Flip", "Close"})
      made->transitions.push_back({.to = state, .conditions = {{.parameter = state}}});
    // Of the three, Open alone goes back to Idle, whose pose equals its last frame. Flip and Close
    // hold their ends: Idle would bring the back over the revealed faces again, or return a stack
    // that was put away.
    made->transitions.push_back({.from = "Open", .to = "Idle", .exitTime = 1.0f});
    made->defaultState = "Idle";
    return made;
  }();
  return controller;
}

// A face of a card, filled into a `CardFlip`.
CardFlip& RevealFace(Object& parent, std::string name, Vec2 size) {
  Object& card = kit::Box(parent, std::move(name), 0);
  auto& flip = card.Add<CardFlip>();
  flip.pictures = Pictures();
  // The root of this face is the `CardFlip` object itself, so whatever turns or scales that object
  // takes the whole face along.
  FaceParts parts = Face(card, size);
  flip.m_ColorGradeBack = {*parts.back};
  flip.m_ColorGradeFront = {*parts.band};
  flip.iconImg = *parts.picture;
  flip.nameText = *parts.name;
  flip.descriptionText = *parts.bonus;
  flip.progressImg = *parts.bar;
  flip.progressText = *parts.barText;
  flip.levelText = *parts.level;
  flip.newIndicator = *parts.newLabel->Get<Image>();
  return flip;
}

Object& CardBackPicture(Object& parent, std::string name) {
  Object& back = kit::Box(parent, std::move(name), 0);
  Image& image = back.Add<Image>();
  image.SetSprite(cards::CardBack());
  image.raycastTarget = false;
  return back;
}

// The whole row takes the tap that turns it.
Button& RowButton(Object& root) {
  // A fully transparent image still counts for tap tests, and the button needs one to be hit,
  // because the backs and fills on the row opt out of them.
  Image& hit = root.Add<Image>();
  hit.SetColor(Color{0, 0, 0, 0});
  return root.Add<Button>();
}

// Builds the single box's row: one back and one face, with no Animator, unlike a stack. The row
// component holds both sides and has to do the turning itself.
CardFlipRowCell& RevealRow(Object& parent, std::string name, Vec2 position, Vec2 size) {
  Object& root = Slot(parent, std::move(name), {0.5f, 0.5f}, position, size);
  auto& row = root.Add<CardFlipRowCell>();
  row.back = CardBackPicture(root, "Back");
  CardFlip& face = RevealFace(root, "Card", size);
  row.m_CardTrans = face.object();
  row.m_Card = face;
  row.btn = RowButton(root);
  return row;
}

CardFlipRowMultiCell& RevealStack(Object& parent, std::string name, Vec2 position, Vec2 size) {
  Object& root = Slot(parent, std::move(name), {0.5f, 0.5f}, position, size);
  auto& row = root.Add<CardFlipRowMultiCell>();
  // Face down, the copies show as backs piled under the top one.
  Object& under = kit::Box(root, "Under", 0);
  // Counts down so that the deepest back, offset by 20, is added first and is drawn beneath the
  // one offset by 10.
  for (int i = 2; i >= 1; --i) {
    Object& pile = Slot(under, "Back" + std::to_string(i), {0.5f, 0.5f}, {10.0f * i, -10.0f * i}, size);
    Image& image = pile.Add<Image>();
    image.SetSprite(cards::CardBack());
    // A slightly darker tint separates the piled backs from the untinted one on top.
    image.SetColor(Color{0.8f, 0.8f, 0.85f, 1});
    image.raycastTarget = false;
  }
  Object& stack = kit::Box(root, "Stack", 0);
  for (int i = 0; i < kStackCards; ++i) {
    CardFlip& face = RevealFace(stack, "Card" + std::to_string(i), size);
    row.m_Cards.push_back(face);
    // Overwritten on each pass, so it ends as the last face, which is drawn over the others and is
    // the one `StackShow` keeps straight.
    row.m_Top = face;
  }
  // Added after the faces, so it hides them until the flip narrows it away.
  CardBackPicture(root, "Back");
  row.btn = RowButton(root);
  row.m_Animator = root.Add<Animator>();
  row.m_Animator->SetController(StackShow());
  return row;
}

// Serves both reveals. `copies` sets the count per card and, when above one, selects stacks with
// their own animators instead of plain rows; `box` is the number of the box whose art falls in.
Object& BuildReveal(Builder& b, std::string_view name, int copies, int box) {
  const bool big = copies > 1;
  Object& root = b.Root(std::string(name));
  root.SetLayer(kUiLayer);
  root.Add<RectTransform>().Stretch();
  root.Add<Image>().SetColor(Color{0.1f, 0.06f, 0.2f, 0.94f});
  auto& panel = root.Add<CardFlipPanel>();
  panel.cardCountPerId = copies;
  panel.cancelByBack = false;

  Object& boxObject = Slot(root, "Box", {0.5f, 0.5f}, {0, 0}, Vec2{520});
  Image& body = boxObject.Add<Image>();
  body.SetSprite(cards::BoxBody(box));
  body.SetPreserveAspect(true);
  body.raycastTarget = false;
  // The lid is a child of the box, so it falls with it, and the panel receives both rectangles to
  // be able to lift the lid separately.
  Object& lid = Slot(boxObject, "Lid", {0.5f, 0.5f}, {0, 0}, Vec2{520});
  Image& lidImage = lid.Add<Image>();
  lidImage.SetSprite(cards::BoxLid(box));
  lidImage.SetPreserveAspect(true);
  lidImage.raycastTarget = false;
  panel.boxModel = RectOf(boxObject);
  panel.boxLid = RectOf(lid);

  // Stars burst from the box as it opens.
  Object& burstObject = Slot(root, "OpenStars", {0.5f, 0.5f}, {0, 60}, Vec2{10});
  auto& burst = burstObject.Add<UiSparks>();
  burst.count = 24;
  burst.size = {72, 16};
  burst.speed = {600, 1100};
  burst.lifetime = {0.6f, 1.1f};
  burst.sprite = kit::Icon("star", 64);
  burst.startColor = kit::kGold;
  burst.endColor = Color::Hex(0xF2994A).WithAlpha(0);
  panel.openBoxPs = burst;

  Object& cell = Slot(root, "Cards", {0.5f, 0.5f}, {0, 60}, {960, 1320});
  const Vec2 size{420, 600};
  // These are the centres of a two by two grid. Cards of 420 by 600 leave gaps of 450 - 420 = 30
  // across and 640 - 600 = 40 down, and the whole takes 870 by 1240 of the cell's 960 by 1320.
  const Vec2 places[] = {{-225, 320}, {225, 320}, {-225, -320}, {225, -320}};
  // The rows that come back are not kept, so from here on they are reachable as children of
  // "Cards", in the order they are added.
  for (int k = 0; k < 4; ++k) {
    const std::string row = "Row" + std::to_string(k);
    if (big) {
      RevealStack(cell, row, places[k], size);
    } else {
      RevealRow(cell, row, places[k], size);
    }
  }
  if (big) {
    panel.m_CardFlip = cell.Add<CardFlipMultiCell>();
  } else {
    // Single cards are put away by one Animator for the whole cell. Stacks need none here, since
    // each has a Close of its own.
    cell.Add<Animator>().SetController(CellRecycle());
    panel.m_CardFlip = cell.Add<CardFlipCell>();
  }

  Text& description = kit::Label(Slot(root, "Description", {0.5f, 0}, {0, 170}, {900, 110}), "Text", "",
                                 {.size = 48, .color = kit::kWhite, .outline = 3});
  description.SetWrap(true);
  panel.descriptionText = description;
  return root;
}

// --- a card's description ---------------------------------------------------------------------------------

Object& BuildCardDesPanel(Builder& b) {
  // Wider than 300, so `Face` uses its large layout. The dialog's height is derived from the card,
  // 640 + 260 = 900, and changes with it.
  const Vec2 size{460, 640};
  auto [root, body, close] = kit::Dialog(b, std::string(CardDesPanel::kPanelName), LocalizeUi("CardDesTitle"),
                                         {760, size.y + 260}, kPurple);
  auto& panel = root.Add<CardDesPanel>();
  panel.closeButton = close;
  panel.pictures = Pictures();
  // The centre lies half the card's height plus 40 down, which leaves a margin of 40 above the
  // card.
  Object& card = Slot(body, "Card", {0.5f, 1}, {0, -size.y / 2 - 40}, size);
  FaceParts parts = Face(card, size);
  panel.m_ColorGradeBack = {*parts.back};
  panel.m_ColorGradeFront = {*parts.band};
  panel.iconImg = *parts.picture;
  panel.nameText = *parts.name;
  // The card tells its story where the collection's cards show their bonus.
  panel.descriptionText = *parts.bonus;
  // Lets a long story shrink from the bonus line's 36, but not below 28.
  parts.bonus->SetBestFit(true, 28);
  // The text's parent is the "Bonus" slot made by `Face`. The slot is what gets moved and
  // enlarged, and the new height of 130 replaces the 0.14 * 640 = 89.6 of a bonus line.
  Object& slot = *parts.bonus->object().parent();
  slot.SetName("Description");
  // Taller than a bonus line: a story can take three lines.
  RectOf(slot).Place({0.5f, 0}, {0, 154}, {size.x - 30, 130});
  panel.progressImg = *parts.bar;
  panel.progressText = *parts.barText;
  panel.levelText = *parts.level;
  panel.newIndicator = *parts.newLabel->Get<Image>();
  return root;
}

}  // namespace

TARNBURY_TEMPLATE("CardsPanel", BuildCardsPanel);
// One copy selects plain rows that turn one card each.
TARNBURY_TEMPLATE("CardFlipPanel",
                  [](Builder& b) -> Object& { return BuildReveal(b, CardFlipPanel::kSingle, 1, 1); });
// Five copies select the stacks, and box 3 gives this reveal different art from the single one's
// box 1.
TARNBURY_TEMPLATE("CardFlipMultiPanel",
                  [](Builder& b) -> Object& { return BuildReveal(b, CardFlipPanel::kMulti, 5, 3); });
TARNBURY_TEMPLATE("CardDesPanel", BuildCardDesPanel);

}  // namespace tarnbury
