// The test lists' scene: a recycling grid of portraits whose tap picks the player's avatar, and a recycling
// list whose rows each show their run of numbered thumbnails.
#include <fmt/format.h>

#include <string>

#include "content/kit/kit.h"
#include "content/managers/shell_managers.h"
#include "core/properties/persistent_property.h"
#include "devtools/demos/demo_registry.h"
#include "devtools/imgui/dev_gui.h"
#include "devtools/test_panels/test_list_items.h"
#include "devtools/test_panels/test_thumbs.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/mask.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "services/social/social_manager.h"
#include "shell/game_manager.h"
#include "shell/start_up_links.h"
#include "ui/widgets/scroll_list.h"

namespace tarnbury {
namespace {

// In four columns this makes six rows.
constexpr int kGridItems = 24;
constexpr int kListRows = 10;
// TestListItem counts the images it finds rather than reading this, so the numbering follows the
// row as built.
constexpr int kThumbsPerRow = 4;
// Four cells of 220, three gaps of 12 and 18 of padding at each side make 952, which fits the 960
// wide view inside a card.
constexpr Vec2 kCell{220, 250};
constexpr float kRowHeight = 160;
constexpr float kThumbSide = 128;

// Gives the fallback text when the manager or its property is absent, or when no avatar has been
// picked. AvatarPreview looks that text up like any other thumbnail name.
std::string AvatarName() {
  const SocialManager* social = SocialManager::instance();
  if (!social || !social->playerAvatarName || social->playerAvatarName->Value().empty()) return "none yet";
  return social->playerAvatarName->Value();
}

// Shows the avatar picked last, as the player's profile would.
class AvatarPreview : public Component {
 public:
  // Kept on a child object, so that hiding the picture does not also switch off the object whose
  // Update has to show it again.
  Ref<Image> picture;

 protected:
  // Polls the name each frame instead of listening for changes, and touches the image's sprite
  // only when the lookup gives a different one.
  void Update() override {
    Image* image = picture.TryGet();
    if (!image) return;
    auto sprite = FindTestThumb(AvatarName());
    if (sprite != image->sprite()) image->SetSprite(sprite);
    image->object().SetActive(sprite != nullptr);
  }
};

// A cream card with its title, holding a scroll view; returns the view's content.
Object& ListCard(Object& parent, const char* name, const char* title, float top, float height) {
  Object& card = kit::Frame(parent, name, {1000, height});
  // The caller passes the card's top edge and the position is its centre. The grid's -330 and 720
  // give a centre of -690 and a bottom at -1050, leaving 40 before the second card at -1090.
  RectOf(card).Place({0.5f, 1}, {0, top - height / 2}, {1000, height});
  Object& caption = AddUiChild(card, "Title");
  RectOf(caption).Place({0.5f, 1}, {0, -45}, {920, 60});
  kit::LabelStyle style;
  style.size = 40;
  style.alignment = Alignment::MiddleLeft;
  kit::Label(caption, "Text", title, style);
  Object& view = AddUiChild(card, "View");
  // The larger inset at the top leaves 90 free for the title, whose box ends 75 below the card's
  // edge.
  RectOf(view).Stretch({20, 20}, {20, 90});
  view.Add<RectMask2D>();
  view.Add<Image>().SetColor(Color::Hex(0xE9E2D3));
  auto& scroll = view.Add<ScrollRect>();
  scroll.movementType = ScrollRect::Movement::Clamped;
  Object& content = AddUiChild(view, "Content");
  RectTransform& rect = RectOf(content);
  // The content spans the view's width and hangs from its top edge with no height of its own. The
  // size fitter added by the callers supplies the height, and the top pivot makes it grow
  // downwards.
  rect.SetAnchors({0, 1}, {1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({0, 0});
  scroll.content = rect;
  return content;
}

// Only one cell is built by hand; the number of items is given to the ScrollList at the end. The
// cell's references are wired here, so TestGridItem::Load need not search for its button.
void AvatarGrid(Object& canvas) {
  Object& content = ListCard(canvas, "AvatarGrid", "Tap a face to pick the avatar", -330, 720);
  auto& grid = content.Add<GridLayoutGroup>();
  grid.cellSize = kCell;
  grid.spacing = {12, 12};
  grid.padding = {18, 18, 14, 14};
  grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 4;
  content.Add<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;
  Object& cell = AddUiChild(content, "Cell");
  RectOf(cell).SetSizeDelta(kCell);
  auto& item = cell.Add<TestGridItem>();
  // The size is the cell less 4 on each side, 212 by 242, in agreement with the stretch on the
  // next line.
  Button& button = kit::KitButton(cell, "Button", kCell - Vec2{8}, {.face = kit::kWhite, .lip = 8});
  RectOf(button.object()).Stretch({4, 4}, {4, 4});
  Object& face = kit::FaceOf(button);
  Object& thumb = AddUiChild(face, "Thumb");
  RectOf(thumb).Place({0.5f, 1}, {0, -20 - kThumbSide / 2}, Vec2{160});
  Image& image = thumb.Add<Image>();
  // The picture lies over the button's face and must let the tap through to it.
  image.raycastTarget = false;
  item.thumbImage = image;
  Object& name = AddUiChild(face, "Name");
  RectOf(name).Place({0.5f, 0}, {0, 34}, {180, 46});
  item.nameText = kit::Label(name, "Text", "", {.size = 34});
  item.button = button;
  content.Add<ScrollList>().itemCount = kGridItems;
}

void ThumbList(Object& canvas) {
  Object& content = ListCard(canvas, "ThumbList", "Four thumbnails a row, while they last", -1090, 760);
  auto& column = content.Add<VerticalLayoutGroup>();
  column.spacing = 12;
  column.padding = {16, 16, 12, 12};
  // Rows keep the preferred height of 160 from their LayoutElement instead of being stretched to
  // fill the column.
  column.childForceExpandHeight = false;
  column.controlChildWidth = true;
  content.Add<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;
  Object& row = kit::Row(content, "Row", kRowHeight);
  row.Add<LayoutElement>().preferredSize = {0, kRowHeight};
  auto& item = row.Add<TestListItem>();
  Object& name = AddUiChild(row, "Name");
  RectOf(name).Place({0, 0.5f}, {80, 0}, {120, 80});
  item.nameText = kit::Label(name, "Text", "", {.size = 44});
  Object& thumbs = AddUiChild(row, "Thumbs");
  // The strip is 4 * 152 = 608 wide and centred at 170 + 304 = 474, so its left edge sits at 170,
  // clear of the name, which ends at 140. The literal 2 and 4 have to follow kThumbsPerRow.
  RectOf(thumbs).Place({0, 0.5f}, {170 + 2 * (kThumbSide + 24), 0}, {4 * (kThumbSide + 24), kThumbSide});
  for (int j = 0; j < kThumbsPerRow; ++j) {
    Object& thumb = AddUiChild(thumbs, fmt::format("Thumb{}", j + 1));
    // Centres fall at 64, 216, 368 and 520, which leaves 24 between neighbouring pictures.
    RectOf(thumb).Place({0, 0.5f}, {kThumbSide / 2 + static_cast<float>(j) * (kThumbSide + 24), 0},
                        Vec2{kThumbSide});
    thumb.Add<Image>().raycastTarget = false;
  }
  // TestListItem::Awake gathers its images from under this object, so anything with an Image added
  // there would count as another thumbnail.
  item.thumbsTransform = thumbs;
  content.Add<ScrollList>().itemCount = kListRows;
}

// The preview and both cards are children of the canvas, beside the DevGui object and not inside
// it, so the pooled controls' layout does not move them.
void BuildTestLists(Scene& scene, Builder&) {
  ConnectStartUpLinks(GameManager::launch().debug);
  DevGui& gui = MakeDevGuiCanvas(scene, Color::Hex(0xBFE9F7));
  Object& canvas = *gui.object().parent();
  gui.AddWindow([](DevGui& ui) {
    ui.Label("Test lists");
    // Read again every frame, so a tap in the grid shows here without any notification.
    ui.Label("Avatar: " + AvatarName());
  });
  Object& preview = AddUiChild(canvas, "Avatar");
  RectOf(preview).Place({1, 1}, {-110, -110}, Vec2{150});
  Object& picture = AddUiChild(preview, "Picture");
  RectOf(picture).Stretch();
  // The component goes on the outer object and the image on the inner one, as AvatarPreview needs.
  preview.Add<AvatarPreview>().picture = picture.Add<Image>();
  AvatarGrid(canvas);
  ThumbList(canvas);
  AddGameManager(scene.CreateObject("GameManager"));
}

}  // namespace

TARNBURY_DEMO_SCENE("TestLists", "A grid of faces that picks the avatar and rows of numbered thumbnails",
                    BuildTestLists);

}  // namespace tarnbury
