// content/panels/collection_panel.cpp: the car album (six area tabs over a scrolling grid of model cells with
// their stars, reward badge and glow) and the two info panels of a model.
#include "meta/collection_panel.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "content/kit/kit.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/mask.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/ui_hooks.h"

namespace tarnbury {
namespace {

const Color kMuted = Color::Hex(0x6B7088);
const Color kAlbum = Color::Hex(0x27AE60);
constexpr Vec2 kCell{280, 320};
constexpr int kAreas = 6;

// Twelve soft rays from the middle, fading outwards: the glow that turns behind a waiting reward.
std::shared_ptr<const Sprite> RaysSprite() {
  constexpr int kPixels = 256;
  constexpr int kRays = 12;
  // One sprite is shared by all callers. It may exist without a texture, because a texture can't
  // be made before there is a GL context.
  static std::shared_ptr<Sprite> made;
  const bool canDraw = SDL_GL_GetCurrentContext() != nullptr;
  // A sprite with its texture is final, and without a context an empty one is as good as it gets.
  // An empty one is replaced once a context exists; the new sprite is a separate object, so
  // holders of the earlier pointer keep the one without a texture.
  if (made && (made->texture || !canDraw)) return made;
  std::string rays;
  // Half the width of a ray: pi / 24 is 7.5 degrees. Twelve rays stand 30 degrees apart, so each
  // is 15 degrees wide with an equal gap after it.
  const float half = std::numbers::pi_v<float> / (2 * kRays);
  for (int i = 0; i < kRays; ++i) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kRays;
    const auto at = [](float a) {
      return fmt::format("{:.1f} {:.1f}", 128 + 128 * std::cos(a), 128 + 128 * std::sin(a));
    };
    // A triangle from the centre out to radius 128. Ray 0 gives "M128 128 L254.9 111.3 L254.9
    // 144.7 Z ".
    rays += fmt::format("M128 128 L{} L{} Z ", at(angle - half), at(angle + half));
  }
  // The drawing is laid out in a fixed 256 by 256 view box, and kPixels sets just the output size,
  // so a sharper texture needs no change to the coordinates.
  const std::string svg = fmt::format(
      "<svg xmlns='http://www.w3.org/2000/svg' width='{0}' height='{0}' viewBox='0 0 256 256'>"
      "<defs><radialGradient id='g' cx='128' cy='128' r='128' gradientUnits='userSpaceOnUse'>"
      "<stop offset='0' stop-color='#fff' stop-opacity='1'/><stop offset='1' stop-color='#fff' "
      "stop-opacity='0'/></radialGradient></defs>"
      "<circle cx='128' cy='128' r='60' fill='url(#g)'/><path d='{1}' fill='url(#g)'/></svg>",
      kPixels, rays);
  made = std::make_shared<Sprite>();
  made->size = {kPixels, kPixels};
  if (canDraw) made->texture = Texture::FromSvg(svg, kPixels, kPixels);
  return made;
}

// The position is that of the slot's centre, measured from the anchor with y up. A slot hung from
// the top thus needs minus half its height to touch the edge, as the tabs do with -110 for 220.
Object& Slot(Object& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
  Object& slot = AddUiChild(parent, std::move(name));
  RectOf(slot).Place(anchor, position, size);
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

// The result is the picture inside the slot, not the slot, so a caller that hides or tints it
// leaves the empty slot in place.
Image& Icon(Object& parent, std::string name, Vec2 anchor, Vec2 position, float size, std::string_view icon) {
  Object& slot = Slot(parent, std::move(name), anchor, position, Vec2{size});
  Image& image = kit::Picture(slot, "Picture", icon);
  image.raycastTarget = false;
  return image;
}

// Builds the one cell that the grid receives as its prototype. Anchoring it to the top left corner
// makes its positions count from the start of the list. Sprites for the model are not set here;
// the cell gets references to the images.
CollectionPanelSliderCell& Cell(Object& parent) {
  Object& root = AddUiChild(parent, "Cell");
  RectTransform& rect = RectOf(root);
  rect.SetAnchors({0, 1}, {0, 1});
  rect.SetSizeDelta(kCell - Vec2{16});
  auto& cell = root.Add<CollectionPanelSliderCell>();
  Button& button = kit::KitButton(root, "Button", kCell - Vec2{16}, {.face = kit::kWhite, .lip = 6});
  RectOf(button.object()).Stretch();
  cell.cellButton = button;
  Object& face = kit::FaceOf(button);
  // The face must carry an Image, since the result is dereferenced without a check; the tabs below
  // rely on the same.
  cell.bg = *face.Get<Image>();
  cell.bgNormal = kit::kWhite;
  cell.bgReward = Color::Hex(0xFFF1C9);
  cell.bgVip = Color::Hex(0xF1E8FF);
  // The glow that turns behind a waiting reward.
  Object& light = Slot(face, "Light", {0.5f, 0.5f}, {0, 30}, Vec2{230});
  Image& glow = light.Add<Image>();
  glow.SetSprite(RaysSprite());
  // The rays are drawn in white, so this colour alone decides how the glow looks.
  glow.SetColor(Color{1, 0.78f, 0.2f, 0.9f});
  glow.raycastTarget = false;
  cell.lightImg = glow;
  // The locked model is its dark shape; the collected one its picture.
  Object& lockedSlot = Slot(face, "Locked", {0.5f, 0.5f}, {0, 34}, {220, 170});
  Image& locked = lockedSlot.Add<Image>();
  locked.SetPreserveAspect(true);
  locked.SetColor(Color{0.18f, 0.19f, 0.26f, 0.85f});
  locked.raycastTarget = false;
  cell.iconLocked = locked;
  Object& unlockedSlot = Slot(face, "Unlocked", {0.5f, 0.5f}, {0, 34}, {220, 170});
  Image& unlocked = unlockedSlot.Add<Image>();
  unlocked.SetPreserveAspect(true);
  unlocked.raycastTarget = false;
  cell.iconUnlocked = unlocked;
  Text& name =
      kit::Label(Slot(face, "Name", {0.5f, 0}, {0, 92}, {kCell.x - 40, 50}), "Text", "???", {.size = 30});
  cell.nameText = name;
  Object& stars = Slot(face, "Stars", {0.5f, 0}, {0, 42}, {200, 40});
  for (int i = 0; i < 5; ++i) {
    // Centres run 20, 60, 100, 140 and 180 across the 200 wide row; stars of 36 leave 4 between
    // them.
    Object& star = Slot(stars, "Star" + std::to_string(i), {0, 0.5f}, {20 + 40.0f * i, 0}, Vec2{36});
    Image& empty = kit::Picture(star, "Empty", "max_star");
    empty.SetColor(Color{0.25f, 0.25f, 0.3f, 0.3f});
    empty.raycastTarget = false;
    // The bright star lies over the faint one and fills from the side, so a part of a star can be
    // shown by its fill amount. The cell keeps just this upper image.
    Image& full = kit::Picture(star, "Fill", "max_star");
    full.SetType(Image::Type::Filled);
    full.SetFillMethod(Image::FillMethod::Horizontal);
    full.raycastTarget = false;
    cell.stars[static_cast<std::size_t>(i)] = full;
  }
  cell.diamondImg = Icon(face, "Diamond", {1, 1}, {-44, -44}, 64, "diamond");
  cell.vipIcon = Icon(face, "Vip", {0, 1}, {44, -44}, 60, "max_star");
  return cell;
}

Object& BuildCollectionPanel(Builder& b) {
  auto [root, body, close] =
      kit::Dialog(b, std::string(CollectionPanel::kPanelName), LocalizeUi("AlbumTitle"), {980, 1700}, kAlbum);
  auto& panel = root.Add<CollectionPanel>();
  panel.closeButton = close;
  // Two rows of three tabs, one per area.
  Object& tabs = Slot(body, "Tabs", {0.5f, 1}, {0, -110}, {900, 220});
  for (int i = 0; i < kAreas; ++i) {
    // The key and the tab are added in the same pass, so index i means the same area in
    // carTypeKeys and collectionTabs.
    panel.carTypeKeys.push_back("AlbumArea" + std::to_string(i + 1));
    Button& button =
        kit::KitButton(tabs, "Tab" + std::to_string(i + 1), {286, 96}, {.face = kit::kWhite, .lip = 6});
    // Tabs of 286 at x -300, 0 and 300 leave gaps of 14. With a height of 96 the rows cover 4 to
    // 100 and -104 to -8, which fits the 220 of the strip.
    RectOf(button.object())
        .SetAnchoredPosition({(static_cast<float>(i % 3) - 1) * 300, i < 3 ? 52.0f : -56.0f});
    // The tab component sits on the button's object, while its image and text belong to the
    // button's face.
    auto& tab = button.object().Add<CollectionTab>();
    tab.tabButton = button;
    tab.tabImg = *kit::FaceOf(button).Get<Image>();
    tab.pushdownBg = kAlbum;
    tab.popupBg = Color::Hex(0xE3F6E5);
    tab.pushdownTextColor = kit::kWhite;
    tab.popupTextColor = kit::kInk;
    tab.carTypeText = kit::Label(kit::FaceOf(button), "Text", "", {.size = 34});
    tab.redDot = kit::Badge(button.object(), "RedDot");
    panel.collectionTabs.push_back(tab);
  }

  // The top edge is 240 below the top of the body, 20 under the tabs, and 640 is half the height,
  // which brings the centre to -880.
  Object& viewport = Slot(body, "Viewport", {0.5f, 1}, {0, -240 - 640}, {880, 1280});
  Fill(viewport, Color::Hex(0xF4EFE4));
  // The mask takes its shape from the Image that Fill has just added to the same object. Showing
  // the graphic keeps that image as the page behind the cells.
  viewport.Add<Mask>().showMaskGraphic = true;
  Object& content = AddUiChild(viewport, "Content");
  RectTransform& contentRect = RectOf(content);
  // Spanning the top edge with the pivot at the top lets the content grow downwards while the
  // first row stays put. The height starts equal to the viewport's, so there is nothing to scroll
  // until it is made taller.
  contentRect.SetAnchors({0, 1}, {1, 1});
  contentRect.SetPivot({0.5f, 1});
  contentRect.SetSizeDelta({0, 1280});
  auto& scroller = viewport.Add<ScrollRect>();
  scroller.content = contentRect;
  scroller.viewport = RectOf(viewport);
  scroller.movementType = ScrollRect::Movement::Clamped;
  auto& grid = content.Add<CollectionPanelSliderArea>();
  grid.collectionPanelSliderCellsArea = content;
  // The step of the grid: 290 by 330 against cells of 264 by 304, so 26 stays free between
  // neighbours. Three steps make 870, which fits the 880 viewport; a fourth would not.
  grid.cell = {kCell.x + 10, kCell.y + 10};
  grid.collectionPanelSliderCellPrototype = Cell(content);
  panel.collectionPanelSliderArea = grid;
  return root;
}

// Both info panels share this builder and the CollectionInfoPanel component. The vip one has one
// row more and is 100 taller to hold it, the same 100 the rows are apart.
Object& Info(Builder& b, std::string_view name, bool vip) {
  auto [root, body, close] =
      kit::Dialog(b, std::string(name), LocalizeUi("AlbumInfoTitle"), {860, vip ? 1080.0f : 980.0f}, kAlbum);
  auto& panel = root.Add<CollectionInfoPanel>();
  panel.closeBtn = close;
  Object& picture = Slot(body, "Icon", {0.5f, 1}, {0, -150}, {420, 300});
  Image& icon = picture.Add<Image>();
  icon.SetPreserveAspect(true);
  icon.raycastTarget = false;
  panel.iconImg = icon;
  panel.carNameText =
      kit::Label(Slot(body, "Name", {0.5f, 1}, {0, -340}, {760, 70}), "Text", "", {.size = 52});
  // The key serves as the name of the line's object and as the key of its caption, so it has to be
  // unique within the body. The returned text is the empty value on the right, for the panel to
  // fill. Here y is the distance from the top to the centre of the line: 430 covers 385 to 475,
  // and 10 stays free before the next line.
  const auto row = [&](const char* key, float y, std::string_view glyph) -> Text& {
    Object& line = Slot(body, key, {0.5f, 1}, {0, -y}, {740, 90});
    Fill(line, kit::kWhite);
    Icon(line, "Icon", {0, 0.5f}, {50, 0}, 60, glyph);
    kit::Label(Slot(line, "Label", {0, 0.5f}, {280, 0}, {320, 80}), "Text", LocalizeUi(key),
               {.size = 36, .color = kMuted, .alignment = Alignment::MiddleLeft});
    return kit::Label(Slot(line, "Value", {1, 0.5f}, {-150, 0}, {260, 80}), "Text", "",
                      {.size = 40, .alignment = Alignment::MiddleRight});
  };
  panel.yearText = row("AlbumYear", 430, "clock");
  panel.costText = row("AlbumLowestBuy", 530, "bought");
  panel.saleText = row("AlbumHighestSale", 630, "coin");
  // The sale count pushes the income down from 730 to 830. Without vip, saleNumText is left unset,
  // so code shared by the two panels has to allow for that.
  if (vip) {
    panel.saleNumText = row("AlbumSaleCount", 730, "served");
    panel.incomeText = row("AlbumIncome", 830, "income");
  } else {
    panel.incomeText = row("AlbumIncome", 730, "income");
  }
  return root;
}

}  // namespace

TARNBURY_TEMPLATE("CollectionPanel", BuildCollectionPanel);
// The panels differ in their registered name, the name given to the dialog and the vip flag; a
// change inside Info reaches both.
TARNBURY_TEMPLATE("CollectionInfoPanel",
                  [](Builder& b) -> Object& { return Info(b, CollectionInfoPanel::kPanelName, false); });
TARNBURY_TEMPLATE("CollectionVipInfoPanel",
                  [](Builder& b) -> Object& { return Info(b, CollectionInfoPanel::kVipPanelName, true); });

}  // namespace tarnbury
