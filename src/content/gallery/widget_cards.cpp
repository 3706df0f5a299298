/*
 * Builds gallery cards that put small widgets to work: text and input, bars and lamps, a road gate
 * with a trigger, a promotional video and a banner panel. Each card function creates the objects,
 * adds the components and joins them by references and events; the event handlers that need a
 * widget capture a Ref and test it when they run. On the text card the widgets meet through global
 * properties, which TextWidgetsData registers and later withdraws, so it has to be there before
 * the observers. HandlerReadout and GateCount keep the counts that other cards show. The banner is
 * built from a template and is opened and closed by name.
 */
#include "content/gallery/widget_cards.h"

#include <memory>
#include <string>
#include <string_view>

#include "content/gallery/effect_cards.h"
#include "content/gallery/gallery_kit.h"
#include "content/kit/kit.h"
#include "content/kit/palette.h"
#include "content/kit/sprites.h"
#include "content/models/cars/catalog_cars.h"
#include "core/properties/typed_properties.h"
#include "engine/base/assets.h"
#include "engine/base/format.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader_library.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/templates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/mask.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "ui/behaviours/behaviours.h"
#include "ui/panels/panel.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/countdown.h"
#include "ui/widgets/health_bar.h"
#include "ui/widgets/image_widgets.h"
#include "ui/widgets/input_widgets.h"
#include "ui/widgets/number_text.h"
#include "ui/widgets/observer_image.h"
#include "ui/widgets/simple_buttons.h"
#include "ui/widgets/small_widgets.h"
#include "ui/widgets/video_image.h"

namespace tarnbury::gallery {
namespace {

// These three names join the properties in TextWidgetsData to the observers set up in
// TextWidgetsCard.
constexpr std::string_view kNameProperty = "GalleryName";
constexpr std::string_view kSpeedProperty = "GallerySpeed";
constexpr std::string_view kFaceProperty = "GalleryFace";
// Goes in step with kFaces: the same index picks a name and its picture, so both lists need the
// same length and order. The names are in capitals because the field beside them writes capitals
// and the rename button compares exactly.
constexpr const char* kNames[] = {"ROSIE", "MARTY", "DOTTIE", "BUZZ", "PENNY"};
// Each name's picture.
constexpr const char* kFaces[] = {"seller", "buyer", "avatar", "ninja", "guide_host"};

// The two properties the card's observers follow; made before they wake, and gone with the card.
class TextWidgetsData : public Component {
 protected:
  // The name and the speed are given their global names as they are made, whereas the picture is
  // registered by a call of its own.
  void Awake() override {
    name_ = MakeProperty<StringObservableProperty>(std::string(kNames[0]), std::string(kNameProperty), true);
    // The slider on the card is set to the same 40, so the handle and the bound label agree from
    // the start.
    speed_ = MakeProperty<FloatObservableProperty>(40.f, std::string(kSpeedProperty), true);
    face_ = MakeProperty<ObservableProperty<std::shared_ptr<const Sprite>>>(kit::Icon(kFaces[0]));
    ObservableProperty<std::shared_ptr<const Sprite>>::Register(kFaceProperty, face_);
  }
  // Withdraws all three names, so the page can be built again and register them anew.
  void OnDestroy() override {
    ObservableProperty<std::shared_ptr<const Sprite>>::Unregister(kFaceProperty);
    StringObservableProperty::Unregister(kNameProperty);
    FloatObservableProperty::Unregister(kSpeedProperty);
  }

 private:
  std::shared_ptr<StringObservableProperty> name_;
  std::shared_ptr<FloatObservableProperty> speed_;
  std::shared_ptr<ObservableProperty<std::shared_ptr<const Sprite>>> face_;
};

// Anchored to the middle of the top edge, so `at` has a negative y that counts down from the top
// of the parent.
Button& CardButton(Object& parent, std::string name, std::string text, Vec2 at, Color face, Vec2 size) {
  Button& button = kit::TextButton(parent, std::move(name), size, std::move(text), {.face = face});
  RectOf(button.object()).Place({0.5f, 1}, at, size);
  return button;
}

// Puts the image on an object of its own and returns the image; callers reach the object through
// it to add children or further components.
Image& Backing(Object& parent, std::string name, Vec2 anchor, Vec2 at, Vec2 size, Color colour) {
  Object& holder = Put(parent, std::move(name), anchor, at, size);
  Image& back = holder.Add<Image>();
  back.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  back.SetType(Image::Type::Sliced);
  back.SetColor(colour);
  return back;
}

// A round dot of `colour` that takes no taps.
Image& Disc(Object& parent, std::string name, Vec2 anchor, Vec2 at, Vec2 size, Color colour) {
  Image& dot = Put(parent, std::move(name), anchor, at, size).Add<Image>();
  dot.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
  dot.SetColor(colour);
  dot.raycastTarget = false;
  return dot;
}

// The field sits on the backing's object, so a component added to field.object() shares that
// object with both the image and the input.
InputField& Field(Object& parent, std::string name, Vec2 at) {
  Image& back = Backing(parent, std::move(name), {0.5f, 1}, at, {420, 100}, kit::kWhite);
  auto& field = back.object().Add<InputField>();
  Object& inset = AddUiChild(back.object(), "Inset");
  // Stretching with 24 on the left and right keeps the text off the rounded ends, whatever the
  // width of the field.
  RectOf(inset).Stretch({24, 0}, {24, 0});
  field.textComponent = kit::Label(inset, "Text", "", {.size = 40, .alignment = Alignment::MiddleLeft});
  return field;
}

// An interface picture with its colours' saturation and brightness set by "_Saturation" and "_Brightness".
constexpr std::string_view kToneShader = "Tarnbury/UITone";
// Mixes each colour with its own grey: saturation 0 gives plain grey, 1 leaves the colour alone,
// and more than 1 pushes it away from grey. Pure red has a grey of 0.299; at 1.3 its red becomes
// about 1.21 and its green about -0.09, and the clamp brings them back to 1 and 0. Alpha is left
// unchanged and only decides, while masking is on, whether a pixel is dropped.
constexpr std::string_view kToneFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_mainTexture;
uniform int u_masking;
uniform float u_Saturation;
uniform float u_Brightness;
out vec4 o_color;
void main() {
  vec4 color = v_color * texture(u_mainTexture, v_uv);
  float grey = dot(color.rgb, vec3(0.299, 0.587, 0.114));
  color.rgb = clamp(mix(vec3(grey), color.rgb, u_Saturation) * u_Brightness, 0.0, 1.0);
  if (u_masking == 1 && color.a < 0.5) discard;
  o_color = color;
}
)";

// Registers the shader on the first call and finds it on later ones. Every call returns a material
// of its own, so two tones can be in use side by side.
std::shared_ptr<Material> Tone(float saturation, float brightness, std::string name) {
  if (!Shader::Find(kToneShader)) {
    Shader tone{.name = std::string(kToneShader),
                .stage = Shader::Stage::Interface,
                .fragment = std::string(kToneFragment)};
    // A material that sets neither value then shows its picture unchanged.
    tone.defaults.SetFloat("_Saturation", 1).SetFloat("_Brightness", 1);
    Shader::Register(std::move(tone));
  }
  // Looked up again because the local shader has been moved into the registry.
  std::shared_ptr<Material> material = MakeMaterial(Shader::Find(kToneShader), std::move(name));
  material->properties.SetFloat("_Saturation", saturation).SetFloat("_Brightness", brightness);
  return material;
}

}  // namespace

// Gives a lamp its advert icon and two materials for the support component to choose between. The
// lit one strengthens the colours and brightens them; the grey one has saturation 0 and is dimmed
// to 0.85.
void AdvertLight(Object& lamp) {
  auto& image = lamp.Add<AdLightImage>();
  image.SetSprite(kit::Icon("advert"));
  image.SetPreserveAspect(true);
  image.raycastTarget = false;
  auto& light = lamp.Add<AdLightImageSupport>();
  light.lightMaterial = Tone(1.3f, 1.15f, "Advert lit");
  light.grayMaterial = Tone(0, 0.85f, "Advert grey");
}

void TextWidgetsCard(Object& page) {
  Object& body = Card(page, "TextWidgets", LocalizeUi("GalleryTextWidgets"), 1060);
  // Added before any widget, because the observers below look its properties up by name.
  body.Add<TextWidgetsData>();

  // A name in a field that writes capitals, shown beside it as the property holds it.
  InputField& upper = Field(body, "Name", {-240, -70});
  upper.characterLimit = 12;
  upper.object().Add<UpperCaseInput>();
  auto& nameField = upper.object().Add<ObserverInputField>();
  // The label beside the field observes the same property, so a change made by the rename button
  // reaches both.
  nameField.observableName = std::string(kNameProperty);
  nameField.syncOnInput = true;
  Text& shownName = Caption(body, "NameShown", "", {0.5f, 1}, {290, -70}, {320, 100}, 44);
  Object& face = Put(body, "Face", {0.5f, 1}, {70, -70}, {110, 110});
  face.Add<Image>();
  face.Add<ObserverImage>().observableName = std::string(kFaceProperty);
  shownName.object().Add<ObserverText>().observableName = std::string(kNameProperty);
  Button& rename =
      CardButton(body, "Rename", LocalizeUi("GalleryRename"), {-240, -200}, kit::kDiamond, {420, 110});
  // Looks for the present name in the list and takes the one after it: "BUZZ" leads to "PENNY",
  // and "PENNY" wraps round to "ROSIE". A name typed by hand matches none, so `next` stays 0 and
  // "ROSIE" comes. The face is set only here, with the same index, so typing a name leaves the
  // picture as it was.
  rename.onClick.Subscribe([] {
    if (auto name = StringObservableProperty::GetGlobal(kNameProperty)) {
      std::size_t next = 0;
      for (std::size_t i = 0; i < std::size(kNames); ++i)
        if (name->Value() == kNames[i]) next = (i + 1) % std::size(kNames);
      name->SetValue(kNames[next]);
      if (auto face = ObservableProperty<std::shared_ptr<const Sprite>>::GetGlobal(kFaceProperty))
        face->SetValue(kit::Icon(kFaces[next]));
    }
  });
  InputField& lower = Field(body, "Lower", {240, -200});
  // This field is bound to no property; it only shows the conversion to lower case.
  lower.object().Add<LowerCaseInput>();
  lower.SetText("lower case only");

  // A slider writes the speed; its handle and a label bound to the property show it.
  Object& track = Put(body, "Speed", {0.5f, 1}, {-130, -340}, {640, 40});
  Image& groove = track.Add<Image>();
  groove.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  groove.SetType(Image::Type::Sliced);
  groove.SetColor(Color{0.18f, 0.19f, 0.26f, 0.3f});
  Object& fillArea = Put(track, "Fill", {0, 0.5f}, {0, 0}, {640, 40});
  Image& fill = fillArea.Add<Image>();
  fill.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  fill.SetType(Image::Type::Sliced);
  fill.SetColor(kit::kHaggle);
  // The fill and the handle both take no taps, so a touch on them falls through to the groove,
  // which is the image on the slider's own object.
  fill.raycastTarget = false;
  Object& handle = Disc(track, "Handle", {0, 0.5f}, {0, 0}, {110, 110}, kit::kDiamond).object();
  Text& handleText = kit::Label(handle, "Value", "", kit::OnColour(36));
  handleText.object().Add<SliderHandleText>();
  auto& slider = track.Add<Slider>();
  slider.fillRect = RectOf(fillArea);
  slider.handleRect = RectOf(handle);
  slider.minValue = 0;
  slider.maxValue = 120;
  // The listener that writes the speed property is added further down, so this call cannot reach
  // it; the property already holds 40.
  slider.SetValue(40, false);
  // The slider anchors its fill and handle along the track: sizes are what they add to it.
  RectOf(fillArea).SetSizeDelta({0, 0});
  RectOf(handle).SetSizeDelta({110, 70});
  // A pointer under the handle, kept on its place by a transform follower.
  Object& follow = Put(body, "Follow", {0.5f, 1}, {-130, -340}, {10, 10});
  auto& sync = follow.Add<SyncTransform>();
  sync.source = handle;
  sync.syncAlways = true;
  // The pointer is a child of the follower, 75 below it, so it moves with the handle while keeping
  // that distance.
  sync.syncPosition = true;
  Disc(follow, "Pointer", {0.5f, 0.5f}, {0, -75}, {36, 36}, kit::kHaggle);
  // The link runs one way: moving the slider sets the property, but a new value set from elsewhere
  // would not move the slider.
  slider.onValueChanged.Subscribe(
      [](float value) { FloatObservableProperty::SetValue(kSpeedProperty, value); });
  Text& speedText = Caption(body, "SpeedShown", "", {0.5f, 1}, {340, -340}, {240, 80}, 40);
  auto& speedLabel = speedText.object().Add<FloatText>();
  speedLabel.format = LocalizeUi("GallerySpeedFormat");
  // Two components share the work on this text: the observer follows the property, and the
  // FloatText puts the number into its format.
  speedText.object().Add<ObserverFloatText>().observableName = std::string(kSpeedProperty);

  // Sales towards a target, counted up by taps.
  Text& salesText = Caption(body, "Sales", "", {0.5f, 1}, {-240, -490}, {420, 90}, 44);
  auto& sales = salesText.object().Add<ProgressText>();
  sales.format = "{0:F0} / {1:F0}";
  // Begins at "3 / 10"; F0 leaves out the decimals.
  sales.SetProgress(3, 10);
  Ref<ProgressText> salesRef(sales);
  Button& sell = CardButton(body, "Sell", LocalizeUi("GallerySell"), {240, -490}, kit::kBuy, {420, 110});
  sell.onClick.Subscribe([salesRef] {
    // Each tap adds one. Once the target is reached the next tap goes back to 0, so after 9 come
    // 10, 0 and 1.
    if (ProgressText* p = salesRef.TryGet()) p->SetProgress(p->value() >= p->maxValue ? 0 : p->value() + 1);
  });

  // Two tabs: one shows a tip, the other a count-down that starts again with each tap.
  Object& tabs = Put(body, "Tabs", {0.5f, 1}, {0, -630}, {900, 100});
  // Both tabs join this group, so that choosing one releases the other.
  auto& group = tabs.Add<ToggleGroup>();
  Image& pageBack = Backing(body, "TabPage", {0.5f, 1}, {0, -800}, {900, 240}, Color::Hex(0xE9E2D3));
  // The tip page and the count page have the same place and size, so only one of them may be
  // visible at a time; the tabs see to that.
  Object& tipPage = Put(pageBack.object(), "Tip", {0.5f, 0.5f}, {0, 0}, {860, 220});
  Text& tip = kit::Label(tipPage, "Text", "", {.size = 36, .color = kit::kInk});
  tip.SetWrap(true);
  auto& tips = tip.object().Add<Tips>();
  tips.tipsPrefix = "LoadingTip";
  tips.maxTips = 2;
  Object& countPage = Put(pageBack.object(), "Count", {0.5f, 0.5f}, {0, 0}, {860, 220});
  Text& number = kit::Label(countPage, "Number", "5", {.size = 110, .color = kit::kCancel});
  auto& countdown = number.object().Add<Countdown>();
  // The count-down does not run by itself. The label shows 5 until the Again button starts it.
  countdown.countOnStart = false;
  countdown.countSound = "ui_button_click";
  Ref<Countdown> countRef(countdown);
  Button& again =
      CardButton(countPage, "Again", LocalizeUi("GalleryCountAgain"), {280, -60}, kit::kHaggle, {260, 100});
  again.onClick.Subscribe([countRef] {
    if (Countdown* c = countRef.TryGet()) {
      // Set back before every start, since a finished count-down has used the number up.
      c->count = 5;
      c->Count();
    }
  });
  // The first member serves as the tab's object name and as the key of its wording. The order here
  // decides which tab stands on the left and which page opens first.
  const std::pair<const char*, Object*> pages[] = {{"GalleryTabTip", &tipPage},
                                                   {"GalleryTabCount", &countPage}};
  for (int i = 0; i < 2; ++i) {
    Toggle& tab = kit::Tab(tabs, pages[i].first, {440, 100}, LocalizeUi(pages[i].first));
    // Places the tabs at -225 and 225; at 440 wide they leave a gap of 10.
    RectOf(tab.object()).Place({0.5f, 0.5f}, {-225.f + 450.f * static_cast<float>(i), 0}, {440, 100});
    tab.SetGroup(&group);
    tab.SetIsOn(i == 0, false);
    tab.object().Add<TabToggle>().contents = {Ref<Object>(*pages[i].second)};
  }
}

namespace {

// Counts what the handlers of the card raise, and shows it.
class HandlerReadout : public Component {
 public:
  Ref<Text> text;
  int enabled = 0, disabled = 0, delayed = 0;
  // The handlers call this after raising their counter, so the text changes only when something
  // has happened.
  void Show() {
    if (Text* t = text.TryGet())
      t->SetText(Format(LocalizeUi("GalleryHandlerReadout"), enabled, disabled, delayed));
  }
};

}  // namespace

void SmallWidgetsCard(Object& page) {
  Object& body = Card(page, "SmallWidgets", LocalizeUi("GallerySmallWidgets"), 1020);

  // The health bar: the front bar drops first on a hurt, the back one first on a heal.
  Image& groove =
      Backing(body, "Health", {0.5f, 1}, {-130, -60}, {640, 64}, Color{0.18f, 0.19f, 0.26f, 0.35f});
  // Makes one bar: a filled image and the component that moves it. Both bars have the same place
  // inside the groove, 620 by 46 within 640 by 64, so the groove shows as a rim.
  auto bar = [&](std::string name, Color colour) -> ProgressImage& {
    Object& o = Put(groove.object(), std::move(name), {0.5f, 0.5f}, {0, 0}, {620, 46});
    Image& image = o.Add<Image>();
    image.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
    // A filled image is cut off along its length, so the bar gets shorter without squeezing its
    // rounded end.
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Horizontal);
    image.SetColor(colour);
    image.raycastTarget = false;
    auto& progress = o.Add<ProgressImage>();
    progress.changeSpeed = 4;
    return progress;
  };
  // Made before the front bar, so that it is drawn beneath it and shows only where the front one
  // is shorter.
  ProgressImage& back = bar("Back", kit::kCancel);
  ProgressImage& front = bar("Front", kit::kBuy);
  Text& hpText = Caption(groove.object(), "HP", "", {0.5f, 0.5f}, {0, 0}, {400, 60}, 36);
  hpText.SetColor(kit::kWhite);
  auto& hpLabel = hpText.object().Add<FloatText>();
  // The same speed as the bars, so the figure and the bars change at one pace.
  hpLabel.changeSpeed = 4;
  auto& health = groove.object().Add<HealthBar>();
  health.primaryBar = front;
  health.secondaryBar = back;
  health.healthText = hpLabel;
  health.hpDisplayType = HealthBar::HPDisplayType::HPwithMaxHP;
  health.hpTextFormat = "{0:F0} / {1:F0}";
  health.hurtColor = kit::kCancel;
  health.healColor = kit::kGold;
  Ref<HealthBar> hp(health);
  Button& hurt = CardButton(body, "Hurt", LocalizeUi("GalleryHurt"), {330, -30}, kit::kCancel, {200, 100});
  hurt.onClick.Subscribe([hp] {
    // At 30 a tap, 100 goes to 70, 40 and 10, and the fourth tap uses up the rest. The button then
    // has a second task: a tap on a dead bar fills it to 100 of 100 again.
    if (HealthBar* h = hp.TryGet()) h->dead() ? h->SetHP(100, 100) : h->Hurt(30);
  });
  Button& heal = CardButton(body, "Heal", LocalizeUi("GalleryHeal"), {330, -140}, kit::kBuy, {200, 100});
  heal.onClick.Subscribe([hp] {
    if (HealthBar* h = hp.TryGet()) h->Heal(20);
  });

  // The tap ring: tap the ring as the shrinking circle meets it.
  Object& ringArea = Put(body, "TapRing", {0, 1}, {190, -330}, {300, 300});
  // The area's own image receives the taps for the button added below, as both rings on top of it
  // let them through.
  Image& area = ringArea.Add<Image>();
  area.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
  area.SetColor(Color::Hex(0xE9E2D3));
  Object& innerRing = Put(ringArea, "Inner", {0.5f, 0.5f}, {0, 0}, {150, 150});
  Image& innerImage = innerRing.Add<Image>();
  innerImage.SetSprite(kit::Icon("ring"));
  innerImage.SetColor(kit::kGold);
  innerImage.raycastTarget = false;
  // Starts at 300 against the inner ring's 150, so the two meet when it has shrunk to half its
  // size.
  Object& outerRing = Put(ringArea, "Outer", {0.5f, 0.5f}, {0, 0}, {300, 300});
  Image& outerImage = outerRing.Add<Image>();
  outerImage.SetSprite(kit::Icon("ring"));
  outerImage.SetColor(kit::kDiamond);
  outerImage.raycastTarget = false;
  Object& hit = Put(ringArea, "Correct", {0.5f, 0.5f}, {0, 0}, {120, 120});
  kit::Picture(hit, "Tick", "stamp").raycastTarget = false;
  // Hidden at first; the Tap component is given this object to show for a correct tap.
  hit.SetActive(false);
  Text& hits = Caption(ringArea, "Hits", "0", {1, 1}, {-20, -20}, {80, 60}, 44);
  auto& tap = ringArea.Add<Tap>();
  tap.outer = RectOf(outerRing);
  tap.inner = RectOf(innerRing);
  tap.counter = hits;
  tap.correct = hit;
  tap.initTime = 1.6f;
  Ref<Tap> tapRef(tap);
  // The button lies on the whole disc, so a tap anywhere on it counts as an attempt. The Go button
  // below is what starts a round.
  Button& ringButton = ringArea.Add<Button>();
  ringButton.onClick.Subscribe([tapRef] {
    if (Tap* t = tapRef.TryGet()) t->OnTap();
  });
  Button& go = CardButton(body, "Go", LocalizeUi("GalleryTapGo"), {-310, -520}, kit::kHaggle, {260, 100});
  go.onClick.Subscribe([tapRef] {
    if (Tap* t = tapRef.TryGet()) t->Show();
  });

  // A box that grows and shrinks, holding a list that stacks its rows and a dot that copies another's place.
  Image& box = Backing(body, "Box", {0.5f, 1}, {190, -330}, {520, 300}, Color::Hex(0xE9E2D3));
  // With the pivot on the top edge, a change of height moves only the lower edge. The next line
  // places that edge at -180, which is where it already was: the centre at -330 plus half of 300.
  RectOf(box.object()).SetPivot({0.5f, 1});
  RectOf(box.object()).Place({0.5f, 1}, {190, -180}, {520, 300});
  // Cuts off the rows that no longer fit while the box is small.
  box.object().Add<RectMask2D>();
  auto& expand = box.object().Add<VerticalExpandLayout>();
  expand.shrinkHeight = 130;
  Object& list = Put(box.object(), "List", {0, 1}, {40, -40}, {10, 10});
  // Negative because y grows upwards: each row lies 70 below the one before, which leaves 30
  // between dots 40 high.
  list.Add<ListVertical>().itemHeight = -70;
  const Color rows[] = {kit::kBuy, kit::kDiamond, kit::kHaggle, kit::kGold};
  for (int i = 0; i < 4; ++i) {
    Object& row = AddUiChild(list, "Row" + std::to_string(i + 1));
    RectOf(row).SetSizeDelta({40, 40});
    Image& dot = row.Add<Image>();
    dot.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
    dot.SetColor(rows[i]);
    Text& label =
        Caption(row, "Label", Format(LocalizeUi("GalleryRow"), i + 1), {0, 0.5f}, {185, 0}, {280, 60}, 32);
    label.SetAlignment(Alignment::MiddleLeft);
  }
  Ref<VerticalExpandLayout> expandRef(expand);
  Button& grow = CardButton(body, "Grow", LocalizeUi("GalleryGrow"), {190, -520}, kit::kDiamond, {520, 100});
  grow.onClick.Subscribe([expandRef] {
    VerticalExpandLayout* e = expandRef.TryGet();
    if (!e) return;
    // Goes by the present height and keeps no flag. At 130 the test 130 > 131 fails and the box
    // grows; at any height above 131, even halfway through growing, it shrinks. The extra 1 allows
    // for a height that settles slightly off the mark.
    const float now = RectOf(e->object()).rect().height;
    e->ChangeHeightTo(now > e->shrinkHeight + 1 ? e->shrinkHeight : e->expandHeight, 0.4f);
  });

  // A lamp that a button switches on and off through its negated switches, heard by a behaviour handler;
  // a delayed call lights a second lamp a second after each tap.
  HandlerReadout& readout = body.Add<HandlerReadout>();
  readout.text = Caption(body, "Handlers", "", {0.5f, 1}, {0, -640}, {900, 60}, 32);
  Ref<HandlerReadout> counts(readout);
  Object& lamp = Disc(body, "Lamp", {0.5f, 1}, {-380, -750}, {90, 90}, kit::kGold).object();
  // Sits on the lamp itself, so switching the lamp raises its events and the two counters follow.
  auto& life = lamp.Add<BehaviourHandler>();
  life.onEnable.Subscribe([counts] {
    if (HandlerReadout* r = counts.TryGet()) {
      ++r->enabled;
      r->Show();
    }
  });
  life.onDisable.Subscribe([counts] {
    if (HandlerReadout* r = counts.TryGet()) {
      ++r->disabled;
      r->Show();
    }
  });
  // The component is on the lamp but the button that drives it is on the card, so the lamp can
  // still be switched on after it has gone off.
  auto& toggler = lamp.Add<Togglable>();
  Ref<Togglable> switcher(toggler);
  Image& laterImage = Disc(body, "Later", {0.5f, 1}, {-260, -750}, {90, 90}, kit::kUnaffordable);
  Object& later = laterImage.object();
  auto& delay = later.Add<DelayHandler>();
  Ref<Image> laterLamp(laterImage);
  // Runs when the delay is over: lights the second lamp, then counts the call. Each part has its
  // own check, so one still works if the other's target is gone.
  delay.onDelay.Subscribe([counts, laterLamp] {
    if (Image* l = laterLamp.TryGet()) l->SetColor(kit::kDiamond);
    if (HandlerReadout* r = counts.TryGet()) {
      ++r->delayed;
      r->Show();
    }
  });
  Ref<DelayHandler> delayRef(delay);
  Button& flip = CardButton(body, "Switch", LocalizeUi("GallerySwitch"), {-40, -750}, kit::kBuy, {280, 110});
  Ref<Object> lampRef(lamp);
  flip.onClick.Subscribe([switcher, lampRef, laterLamp, delayRef] {
    Object* l = lampRef.TryGet();
    // The argument means "off", so passing the present state flips it: an active lamp gives
    // SetDeactive(true) and goes out, an inactive one gives SetDeactive(false) and comes back.
    if (Togglable* t = switcher.TryGet(); t && l) t->SetDeactive(l->activeSelf());
    // Put back to its pale colour before the delay starts; otherwise the lamp would stay lit after
    // the first tap and later calls would not show.
    if (Image* later = laterLamp.TryGet()) later->SetColor(kit::kUnaffordable);
    if (DelayHandler* d = delayRef.TryGet()) d->InvokeDelay(1);
  });
  // A link to a web page, underlined to its width.
  Object& link = Put(body, "Link", {0.5f, 1}, {300, -750}, {320, 70});
  kit::Label(link, "Text", "", {.size = 36, .color = kit::kDiamond});
  auto& web = link.Add<LinkButton>();
  web.key = "GalleryLink";
  web.link = "https://www.debian.org/";
  // The whole page built again, as a scene button reloads a scene.
  Button& reload =
      CardButton(body, "Reload", LocalizeUi("GalleryReload"), {240, -870}, kit::kInk, {460, 100});
  // Building the page again relies on the old cards giving up their global names as they are
  // destroyed.
  reload.object().Add<SceneButton>().reload = true;
}

namespace {

// Drives its car to and fro along the road, turning at each end.
class Shuttle : public Component {
 public:
  // The car swings between -9 and 9, with the gate at 0 in the middle.
  float reach = 9;
  // Scales the time inside the sine, so a full trip there and back takes 2 * pi / 0.6, about 10.5
  // seconds.
  float speed = 0.6f;

 protected:
  void Update() override {
    // The position is worked out from the clock each time and nothing is added up, so the frame
    // rate does not change the path.
    const double t = engine().time().time * speed;
    const float x = reach * static_cast<float>(std::sin(t));
    // The cosine is the sine's rate of change: while it is positive x grows and the car faces that
    // way. It changes sign exactly at the two ends, where the car turns.
    const bool east = std::cos(t) > 0;
    transform().SetLocal({x, 0, 0.4f}, Euler(0, east ? 90.f : -90.f, 0));
  }
};

// Counts the cars that the gate's trigger hears, and shows the count.
class GateCount : public Component {
 public:
  Ref<Text> text;
  int passes = 0;
  // Called once for each time something enters the trigger. The count rises even if the label has
  // gone.
  void Count() {
    ++passes;
    if (Text* t = text.TryGet()) t->SetText(Format(LocalizeUi("GalleryGatePasses"), passes));
  }
};

}  // namespace

void GateCard(Object& page) {
  Object& body = Card(page, "Gate", LocalizeUi("GalleryGate"), 620);
  Text& readout = Caption(body, "Passes", "", {0.5f, 0}, {0, 40}, {900, 60}, 34);
  auto& count = body.Add<GateCount>();
  count.text = readout;
  // Shows the 0 at once, since Count writes the text only after a first pass.
  readout.SetText(Format(LocalizeUi("GalleryGatePasses"), 0));

  Object& root = *RoadStage(body, 9, {0, -210}, {900, 400}).root;

  // The gate: two posts and a bar over the road, one white model each; the bar alone takes its colour.
  MeshBuilder post;
  post.SetColor(palette::kMarking).Box({0, 2, 0}, {0.6f, 4, 0.6f}, 0.1f);
  const std::shared_ptr<Mesh> postMesh = std::make_shared<Mesh>(post.Build());
  const std::shared_ptr<Material> white = Material::Lit(kWhite);
  Object& gate = root.AddChild("Gate");
  // The posts stand 7.6 apart about z = 0.4, the line on which the car drives. The bar is 8.4 long
  // about the same middle, so it covers both posts and juts out by 0.1 beyond each.
  for (float z : {-3.4f, 4.2f}) {
    Object& side = gate.AddChild(z < 0 ? "Near" : "Far");
    side.transform().SetLocalPosition({0, 0, z});
    // Both posts share one mesh and one material, so a change to either would show on both.
    side.Add<MeshRenderer>(postMesh, white);
  }
  MeshBuilder beam;
  beam.SetColor(palette::kMarking).Box({0, 4.2f, 0.4f}, {0.7f, 0.7f, 8.4f}, 0.12f);
  Object& bar = gate.AddChild("Bar");
  bar.Add<MeshRenderer>(std::make_shared<Mesh>(beam.Build()), white);
  bar.Add<TextMeshColor>().color = Color::Hex(0xF2994A);
  // The trigger spans the road under the bar.
  auto& zone = gate.Add<BoxCollider>();
  zone.SetCenter({0, 1.5f, 0.4f});
  // Reaches from the ground to 3 and from z = -2.6 to 3.4, so it stays between the posts and below
  // the bar. It is only 0.5 thick along the road.
  zone.SetSize({0.5f, 3, 6});
  // A trigger reports what enters without standing in its way.
  zone.SetTrigger(true);
  auto& heard = gate.Add<TriggerHandler>();
  Ref<GateCount> counter(count);
  // Only entering counts, so one pass gives one. At x = 9 the car's rear is still 9 - 4.25 = 4.75
  // from the middle, well clear of the trigger, so it has left before it can enter again.
  heard.enter.event.Subscribe([counter](Collider&) {
    if (GateCount* c = counter.TryGet()) c->Count();
  });

  Object& car = root.AddChild("Car");
  const std::vector<std::string>& prefabs = CatalogCarPrefabs();
  Object& shell = car.AddChild("Body");
  // Takes the entry in the middle of the catalogue, such as index 4 of 9, so the catalogue must
  // not be empty.
  shell.Add<MeshRenderer>(
      std::make_shared<Mesh>(BuildCatalogCarMesh(LookOfCatalogCar(prefabs[prefabs.size() / 2]))),
      Material::Lit(kWhite));
  // The collider and the Shuttle are both on the parent, so they move as one with the body
  // beneath. The 8.5 is along the car's own z, which the Shuttle's turn of 90 degrees lays along
  // the road.
  car.Add<BoxCollider>().SetSize({4, 3, 8.5f});
  car.Add<Shuttle>();
  // Comes last, when the gate and the car are both under the root.
  ShowOnStage(root);
}

void PromoVideoCard(Object& page) {
  Object& body = Card(page, "PromoVideo", LocalizeUi("GalleryPromoVideo"), 560);
  // Off until the settings are in place and the video's flags are set, so the video component does
  // not go to work without them.
  body.SetActive(false);
  // The remote settings of a cross-promotion of one video, a clip of our own, for as long as the card lives.
  UseRemoteSetting(body, "online", ZorVariant(true));
  UseRemoteSetting(body, "promo_video_ids", ZorVariant(std::string("org.tarnbury.carwash"), false));
  UseRemoteSetting(body, "promo_video_urls", ZorVariant(std::string("https://www.debian.org/"), false));
  UseRemoteSetting(body, "promo_videos",
                   ZorVariant((AssetRoot() / "video" / "showroom.ogv").string(), false));
  Object& screen = Put(body, "Video", {0.5f, 1}, {0, -150}, {480, 270});
  screen.Add<Image>().SetColor(kit::kInk);
  Object& picture = Put(screen, "Picture", {0.5f, 0.5f}, {0, 0}, {472, 262});
  auto& video = picture.Add<PromoVideoImage>();
  // The clip waits for the Play button, and the next line keeps it silent.
  video.autoPlayOnPrepared = false;
  video.audioEnabled = false;
  Ref<PromoVideoImage> clip(video);
  Button& play = CardButton(body, "Play", LocalizeUi("GalleryVideoPlay"), {0, -360}, kit::kBuy, {260, 100});
  play.onClick.Subscribe([clip] {
    if (PromoVideoImage* v = clip.TryGet()) v->Play();
  });
  body.SetActive(true);
}

namespace {

// The same name serves the template's root and the two buttons on the card. The registration at
// the end spells it out as a literal, which has to be kept equal to this.
constexpr std::string_view kBanner = "GalleryBannerPanel";

// A panel that covers only its own strip at the top of the page, so that the page's buttons stay in reach.
Object& BuildBannerPanel(Builder& b) {
  Object& root = b.Root(std::string(kBanner));
  root.SetLayer(kUiLayer);
  root.Add<RectTransform>().Place({0.5f, 1}, {0, -330}, {960, 150});
  // This makes the object a panel, which is what Panel::Open and the closing button deal with.
  root.Add<Panel>();
  Object& window = kit::Frame(root, "Window", {960, 150}, kit::kGold);
  // The window follows the root's size from here on, so the strip is resized by changing the
  // root's placement.
  RectOf(window).Stretch();
  Text& note = kit::Label(window, "Text", LocalizeUi("GalleryBannerText"), {.size = 40, .color = kit::kInk});
  note.SetWrap(true);
  // Margins of 30 at the sides and 10 above and below keep the wrapped text inside the frame.
  RectOf(note.object()).Stretch({30, 10}, {30, 10});
  return root;
}

}  // namespace

// Neither button holds on to the panel. Both name it, so they work however often it has been
// opened and closed.
void BannerCard(Object& page) {
  Object& body = Card(page, "Banner", LocalizeUi("GalleryBanner"), 250);
  Button& open =
      CardButton(body, "Open", LocalizeUi("GalleryBannerOpen"), {-230, -60}, kit::kDiamond, {420, 110});
  open.onClick.Subscribe([] { Panel::Open(kBanner); });
  Button& close =
      CardButton(body, "Close", LocalizeUi("GalleryBannerClose"), {230, -60}, kit::kInk, {420, 110});
  close.object().Add<ClosePanelButton>().panelName = std::string(kBanner);
}

}  // namespace tarnbury::gallery

namespace tarnbury {
// Stands outside the gallery namespace, so the builder's name has to be qualified.
TARNBURY_TEMPLATE("GalleryBannerPanel", gallery::BuildBannerPanel);
}  // namespace tarnbury
