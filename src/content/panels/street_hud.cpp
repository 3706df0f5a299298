// The street corner's interface: the showroom's round button in the bottom right corner and the showroom
// sheet it opens, with a scrolling list of the cars for sale.
#include <array>
#include <string_view>

#include "content/kit/palette.h"
#include "content/kit/ui_kit.h"
#include "content/panels/showroom_panel.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/mask.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"

namespace tarnbury {
namespace {

// The views point at string literals, which live as long as the program. The price is finished
// text such as "1.5K", not a number to reckon with.
struct ShowroomCar {
  std::string_view name;
  std::string_view quip;
  std::string_view price;
  Color paint;
};

// The array's size comes from its entries, and the list shows them in this order, so adding a car
// here is enough to add a row.
constexpr std::array kShowroomCars{
    ShowroomCar{"Puddle Jumper", "Mostly rust, fully loved", "450", Color::Hex(0xB7A38C)},
    ShowroomCar{"Tarn Sprite", "Starts on the third try", "900", palette::kYellow},
    ShowroomCar{"Bramble Hatch", "Smells faintly of biscuits", "1.5K", palette::kGreen},
    ShowroomCar{"Wren Estate", "Room for six dogs", "2.2K", palette::kBlue},
    ShowroomCar{"Copper Kettle", "Whistles at full speed", "3.1K", palette::kOrange},
    ShowroomCar{"Mossback GT", "Stripes add speed", "4.8K", palette::kRed},
    ShowroomCar{"Heron Tourer", "Glides over potholes", "6.5K", palette::kPurple},
    ShowroomCar{"Fellside 4x4", "Laughs at mud", "9K", Color::Hex(0x6B8E5A)},
    ShowroomCar{"Lantern Coupe", "Turns every head", "12K", Color::Hex(0xF26D9A)},
    ShowroomCar{"Millpond Cruiser", "Smooth as tea", "16K", palette::kWater},
    ShowroomCar{"Bellwether S", "The mayor has one", "22K", Color::Hex(0x34495E)},
    ShowroomCar{"Stormcrest V8", "Loud. Proud. Purple.", "30K", Color::Hex(0x7B3FBF)},
    ShowroomCar{"Kingfisher RS", "Faster than gossip", "45K", Color::Hex(0x1F8FBF)},
    ShowroomCar{"Tarnbury Royale", "Gold trim, naturally", "80K", Color::Hex(0xD4A72C)},
};

constexpr float kButtonSize = 200;
constexpr float kSheetHeight = 1380;
constexpr float kRowHeight = 170;
constexpr float kRowSpacing = 20;

void Row(Object& list, const ShowroomCar& car) {
  Object& row = AddUiChild(list, std::string(car.name));
  // The width of -1 states no preference, leaving it to the column, which sets the width of its
  // children. The height is what the column gives the row.
  row.Add<LayoutElement>().preferredSize = {-1, kRowHeight};
  kit::Picture(row, Art::Card, kWhite);

  Object& swatch = AddUiChild(row, "Swatch");
  // Spans 30 to 170 from the left, so the texts, which start at 200, stay 30 clear of it.
  RectOf(swatch).Place({0, 0.5f}, {100, 0}, {140, 140});
  kit::Picture(swatch, Art::Disc, car.paint.Lighter(0.55f));
  Object& icon = kit::Box(swatch, "Icon", 14);
  kit::Picture(icon, Art::Car, car.paint).SetPreserveAspect(true);

  Text& name =
      kit::Label(row, "Name", std::string(car.name), kit::kBodyText, palette::kInk, Alignment::LowerLeft);
  // The name fills the upper part of the row, from 81 above the bottom to 18 below the top, and
  // sits on its lower edge. The quip hangs from 91 below the top, so the two lines meet near the
  // middle whatever their font sizes. The right inset of 260 stops both 10 short of the price tag,
  // which reaches 250 in from the right.
  RectOf(name.object()).Stretch({200, kRowHeight / 2 - 4}, {260, 18});
  Text& quip = kit::Label(row, "Quip", std::string(car.quip), kit::kSmallText, palette::kInk.Lighter(0.35f),
                          Alignment::UpperLeft);
  RectOf(quip.object()).Stretch({200, 22}, {260, kRowHeight / 2 + 6});

  Object& price = AddUiChild(row, "Price");
  RectOf(price).Place({1, 0.5f}, {-140, 0}, {220, 96});
  kit::Picture(price, Art::Card, palette::kBuy);
  Object& coin = AddUiChild(price, "Coin");
  RectOf(coin).Place({0, 0.5f}, {44, 0}, {60, 60});
  kit::Picture(coin, Art::Coin, kWhite);
  Text& amount =
      kit::Label(price, "Amount", std::string(car.price), kit::kBodyText, kWhite, Alignment::MiddleCenter);
  // The coin ends at 44 + 30 = 74, just before the amount's area begins.
  RectOf(amount.object()).Stretch({78, 0}, {12, 0});
  amount.SetOutline(palette::kBuy.Darker(0.4f), 3);
}

Object& BuildStreetHud(Builder& b) {
  Object& root = b.Root("StreetHud");
  // The canvas has to be on the same object as ShowroomPanel, whose Start looks for it there to
  // lay the hidden sheet out in advance.
  MakeCanvas(root);
  ShowroomPanel& panel = root.Add<ShowroomPanel>();

  auto [holder, opener] =
      kit::RoundButton(root, "ShowroomButton", Art::Showroom, palette::kOrange, kButtonSize, "Showroom");
  RectOf(holder).SetAnchors({1, 0}, {1, 0});
  // Measured from the bottom right corner: 148 to the left and 210 up.
  RectOf(holder).SetAnchoredPosition({-kButtonSize / 2 - 48, kButtonSize / 2 + 110});
  panel.opener = opener;

  auto sheet = kit::Sheet(root, "ShowroomSheet", "Showroom", palette::kOrange, kSheetHeight);
  panel.sheet = sheet.root;
  panel.close = sheet.close;
  // The sheet comes without this group as far as the panel is concerned: it is added here, on the
  // backdrop, and its alpha is what the panel fades.
  panel.fade = sheet.backdrop.Add<CanvasGroup>();
  panel.card = RectOf(sheet.card);

  Text& welcome =
      kit::Label(sheet.body, "Welcome", "Fresh polish, fair prices!", kit::kBodyText, palette::kInk);
  RectTransform& welcomePlace = RectOf(welcome.object());
  welcomePlace.SetAnchors({0, 1}, {1, 1});
  welcomePlace.SetPivot({0.5f, 1});
  // With the anchors at both sides, a width of 0 means exactly as wide as the parent; only the
  // height of 70 is a real size. The list below starts at 90, which leaves 20 between them.
  welcomePlace.SetSizeDelta({0, 70});
  welcomePlace.SetAnchoredPosition({0, 0});

  Object& view = AddUiChild(sheet.body, "List");
  RectOf(view).Stretch({0, 0}, {0, 90});
  // The mask needs a graphic to take its shape from. Since showMaskGraphic is off, the image clips
  // the rows but its colour is not seen.
  Image& viewShape = view.Add<Image>();
  viewShape.SetColor(palette::kCream);
  view.Add<Mask>().showMaskGraphic = false;
  ScrollRect& scroll = view.Add<ScrollRect>();

  Object& content = AddUiChild(view, "Rows");
  RectTransform& contentPlace = RectOf(content);
  contentPlace.SetAnchors({0, 1}, {1, 1});
  // Pinned by its top edge, so the list grows downwards when its height is set and the first row
  // stays at the top.
  contentPlace.SetPivot({0.5f, 1});
  contentPlace.SetSizeDelta({0, 0});
  auto& column = content.Add<VerticalLayoutGroup>();
  column.spacing = kRowSpacing;
  column.padding = {.left = 8, .right = 8, .top = 8, .bottom = 24};
  column.controlChildWidth = true;
  column.controlChildHeight = true;
  // Otherwise spare height would be shared out and the rows would not keep their 170.
  column.childForceExpandHeight = false;
  // Sets the height left at 0 above from the rows: 14 of 170, 13 gaps of 20 and padding of 8 and
  // 24 make 2672, more than the whole sheet's 1380, hence the scrolling.
  content.Add<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;
  for (const ShowroomCar& car : kShowroomCars) Row(content, car);
  scroll.content = contentPlace;
  scroll.viewport = RectOf(view);
  scroll.horizontal = false;

  // The sheet has to start hidden, to agree with the panel's open_, which starts false.
  sheet.root.SetActive(false);
  return root;
}

}  // namespace

TARNBURY_TEMPLATE("Ui/StreetHud", BuildStreetHud);

}  // namespace tarnbury
