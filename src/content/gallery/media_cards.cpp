/*
 * Builds three gallery cards in code, for media, for offers and for the energy drink pick-up. A
 * card function lays widgets out on a card body, fills in the fields of the components that drive
 * them, and leaves the running to those components. MediaDirector and OffersReadout are the two
 * local ones: they publish global properties under fixed names, refresh their text in Update and
 * withdraw the names in OnDestroy. A name registered here therefore has to match the one its
 * observer is given. Click handlers hold a Ref and test it at each click, so a tap after a widget
 * has gone does nothing.
 */
#include "content/gallery/media_cards.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "content/gallery/gallery_kit.h"
#include "content/kit/kit.h"
#include "content/kit/sprites.h"
#include "core/properties/typed_properties.h"
#include "engine/base/assets.h"
#include "engine/base/format.h"
#include "engine/base/time_span.h"
#include "engine/motion/animator.h"
#include "engine/render/bitmap.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/video/video_player.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "meta/offline_earnings.h"
#include "services/web/download_cache.h"
#include "ui/panels/energy_drink_panel.h"
#include "ui/panels/panel.h"
#include "ui/panels/panel_controller.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/observer_image.h"
#include "ui/widgets/open_panel_button.h"
#include "ui/widgets/video_image.h"
#include "ui/widgets/web_image.h"

namespace tarnbury::gallery {
namespace {

// Shared by the property that MediaDirector registers and the ObserverImageName that MediaCard
// sets up; with two different names the picture would not follow NextPicture.
constexpr std::string_view kPictureName = "GalleryPictureName";
constexpr std::string_view kOfflineCounter = "TotalOfflineTime";
// Each entry ends up as an argument of kit::Icon, so it has to be the name of an icon. The order
// is the one in which the Next button steps, and the first entry is the starting picture.
constexpr std::array<std::string_view, 4> kPictures = {"coin", "diamond", "gift", "energy_drink"};
// An address that never resolves: the gallery's picture is always found in the image cache first.
constexpr std::string_view kPosterUrl = "https://gallery.invalid/showroom.png";
// In seconds: 2 * 3600 = 7200, two hours. A tap adds this to the time already waiting and does not
// replace it.
constexpr double kAwayStep = 2 * 3600;
constexpr std::string_view kIncomeRate = "ExpectedEarnCoinSpeed";
constexpr double kIncomePerMinute = 12.9;

// Anchors the button to the middle of the card's bottom edge, so `at` counts sideways from the
// centre and upwards from the bottom: {-345, 60} lies 345 to the left and 60 up. The size goes to
// both the button and its placement, which keeps the two in step.
Button& SmallButton(Object& parent, std::string name, std::string text, Vec2 at, Color face,
                    Vec2 size = {290, 120}) {
  Button& button = kit::TextButton(parent, std::move(name), size, std::move(text), {.face = face});
  RectOf(button.object()).Place({0.5f, 0}, at, size);
  return button;
}

// The poster the web picture shows, put in the image cache under its address as a download would have.
bool SeedPoster() {
  // The loader itself names the file, so the poster lies where a later Load of the very same
  // address looks for it.
  const std::string file = ZorImageLoader::GetCacheFilePath(std::string(kPosterUrl));
  // A file from an earlier run is taken as it is, without looking at the asset. After changing
  // showroom.svg, remove the cached file to see the new poster.
  if (std::filesystem::exists(file)) return true;
  const std::optional<std::string> svg = FindAsset("sprites/showroom.svg");
  if (!svg) return false;
  // The asset is a vector drawing while the cache gets a PNG, so it is drawn at 256 by 256 first,
  // which is more than the 170 units the card shows it at.
  std::optional<Bitmap> poster = Bitmap::FromSvg(*svg, 256, 256);
  if (!poster) return false;
  ZorImageLoader::Init();
  // A failed write makes the whole call return false, and Start then does not ask for the address
  // at all.
  return poster->SavePng(file);
}

// The card's live parts: the video's time and the picture a property names.
class MediaDirector : public Component {
 public:
  // MediaCard fills these three in. Every use goes through TryGet, so a widget that is missing or
  // already destroyed only switches off its own part.
  Ref<VideoImage> video;
  Ref<Text> time;
  Ref<WebImage> poster;
  int seconds = 0;
  int length = 0;

  // Steps the index round the list and publishes the new name; the picture changes because it
  // observes the property, not because it is touched here. After index 3, "energy_drink", (3 + 1)
  // % 4 gives 0 and "coin" comes again.
  void NextPicture() {
    index_ = (index_ + 1) % static_cast<int>(kPictures.size());
    name_->SetValue(std::string(kPictures[static_cast<std::size_t>(index_)]));
  }

 protected:
  // Makes what the named picture depends on: the property it observes and the function that turns
  // a name into a sprite. Both are global, and OnDestroy takes both back.
  void Awake() override {
    name_ = MakeProperty<ObservableProperty<std::string>>(std::string(kPictures[0]));
    ObservableProperty<std::string>::Register(kPictureName, name_);
    // This hook is static, so while the card lives it serves every ObserverImageName, not only the
    // one on this card. The lambda captures nothing and cannot outlast something it refers to.
    ObserverImageName::loadSprite = [](std::string_view name) { return kit::Icon(name); };
  }
  // The poster has to be in the cache before Load is called, because its address leads nowhere.
  // That is why the web picture does not load by itself and waits for this step.
  void Start() override {
    if (WebImage* image = poster.TryGet(); image && SeedPoster()) image->Load(std::string(kPosterUrl));
    if (VideoImage* v = video.TryGet()) {
      // The callback keeps a Ref and not `this`, so a report from the video after the director's
      // end finds nothing to write to.
      Ref<MediaDirector> self(*this);
      v->onVideoPlaying.Subscribe(this, [self](int current, int total) {
        if (MediaDirector* d = self.TryGet()) {
          d->seconds = current;
          d->length = total;
        }
      });
    }
  }
  // Rewrites the label from the player's present state, so it is right before the first play and
  // during a pause too, when no playing event can be counted on.
  void Update() override {
    const VideoImage* v = video.TryGet();
    Text* t = time.TryGet();
    if (!v || !t) return;
    const VideoPlayer* player = v->player();
    // Without a player the time reads 0. The cast drops the fraction, so 7.9 seconds are shown as
    // 7.
    const int now = player ? static_cast<int>(player->time()) : 0;
    t->SetText(Format(LocalizeUi(v->isPlaying() ? "GalleryVideoPlaying" : "GalleryVideoPaused"),
                      VideoDuration(now), VideoDuration(v->videoLength())));
  }
  // The name and the hook would otherwise outlive the card; the name has to be free when the page
  // is built again and a new director registers it.
  void OnDestroy() override {
    ObservableProperty<std::string>::Unregister(kPictureName);
    ObserverImageName::loadSprite = nullptr;
  }

 private:
  std::shared_ptr<ObservableProperty<std::string>> name_;
  // Has to start at 0, since Awake gives the property kPictures[0] without going through the
  // index.
  int index_ = 0;
};

}  // namespace

// A clip of our own playing into a picture, with its time; a picture from an address; a picture named by a
// property.
void MediaCard(Object& page) {
  Object& body = Card(page, "Media", LocalizeUi("GalleryMedia"), 560);
  auto& director = body.Add<MediaDirector>();
  // The body stays off until the last statement of the function. The components below get their
  // url, flags and names in between, so set the fields of any new one before that final
  // SetActive(true).
  body.SetActive(false);

  Object& screen = Put(body, "Video", {0, 1}, {250, -160}, {480, 270});
  screen.Add<Image>().SetColor(kit::kInk);
  // The picture is 8 smaller than the screen each way, which leaves a dark border of 4 on every
  // side.
  Object& picture = Put(screen, "Picture", {0.5f, 0.5f}, {0, 0}, {472, 262});
  auto& video = picture.Add<VideoImage>();
  video.url = (AssetRoot() / "video" / "showroom.ogv").string();
  director.video = video;
  // Starts empty, as the director's Update writes the state, the time and the length into it.
  director.time = Caption(body, "Time", "", {0, 0}, {250, 128}, {480, 44}, 30);
  Button& play = SmallButton(body, "Play", LocalizeUi("GalleryVideoPlay"), {-345, 60}, kit::kBuy, {220, 100});
  Button& pause =
      SmallButton(body, "Pause", LocalizeUi("GalleryVideoPause"), {-115, 60}, kit::kHaggle, {220, 100});
  Ref<VideoImage> clip(video);
  play.onClick.Subscribe([clip] {
    if (VideoImage* v = clip.TryGet()) v->Play();
  });
  pause.onClick.Subscribe([clip] {
    if (VideoImage* v = clip.TryGet()) v->Pause();
  });

  Object& posterFrame = Put(body, "Poster", {1, 1}, {-320, -130}, {200, 200});
  Image& back = posterFrame.Add<Image>();
  back.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  // Slicing keeps the rounded corners at their own size while the middle stretches.
  back.SetType(Image::Type::Sliced);
  back.SetColor(Color::Hex(0xE9E2D3));
  Object& web = Put(posterFrame, "Picture", {0.5f, 0.5f}, {0, 0}, {170, 170});
  auto& webImage = web.Add<WebImage>();
  // Loading on waking could ask for the address before SeedPoster has stored the file, so the
  // director's Start calls Load instead.
  webImage.loadOnAwake = false;
  webImage.placeholder = kit::Icon("clock");
  webImage.preserveAspect = true;
  director.poster = webImage;
  Caption(body, "PosterLabel", LocalizeUi("GalleryWebPicture"), {1, 1}, {-320, -260}, {240, 50}, 30);

  Object& named = Put(body, "Named", {1, 1}, {-90, -130}, {150, 150});
  // Gets no sprite here; the observer added next supplies it from the name property.
  named.Add<Image>();
  auto& observer = named.Add<ObserverImageName>();
  observer.observableName = std::string(kPictureName);
  Button& next =
      SmallButton(body, "Next", LocalizeUi("GalleryNextPicture"), {300, 60}, kit::kDiamond, {300, 100});
  Ref<MediaDirector> d(director);
  next.onClick.Subscribe([d] {
    if (MediaDirector* m = d.TryGet()) m->NextPicture();
  });
  body.SetActive(true);
}

namespace {

// What the offline earnings would pay now. The gallery has no lot: it publishes a fixed income rate,
// by which the time away is paid, unless the game's own rate is already there.
class OffersReadout : public Component {
 public:
  Ref<Text> text;

 protected:
  // Leaves an existing rate alone and returns with rate_ still null. That null is also what tells
  // OnDestroy that the registration belongs to someone else.
  void Awake() override {
    if (DoubleObservableProperty::IsRegistered(kIncomeRate)) return;
    rate_ = MakeProperty<DoubleObservableProperty>(kIncomePerMinute);
    DoubleObservableProperty::Register(kIncomeRate, rate_);
  }
  void OnDestroy() override {
    // Withdraws only a rate that this component registered itself; taking away another owner's
    // would leave the rest of the game without one.
    if (rate_) DoubleObservableProperty::Unregister(kIncomeRate);
  }
  void Update() override {
    Text* t = text.TryGet();
    if (!t) return;
    // Asked for anew in each Update, since the controller may be absent; both figures then read 0.
    const OfflineEarningsController* earnings = OfflineEarningsController::GetInstance();
    const double minutes = earnings ? earnings->GetTotalOfflineTime().totalMinutes() : 0;
    // Both figures are cut down, not rounded: 119.9 minutes show as 119, and an amount of 1547.8
    // is passed on as 1547.
    t->SetText(Format(LocalizeUi("GalleryOfflineReadout"), static_cast<int>(minutes),
                      FormatNumber(std::floor(earnings ? earnings->value() : 0), "N0")));
  }

 private:
  std::shared_ptr<DoubleObservableProperty> rate_;
};

}  // namespace

// The income earned while away, offered plain, doubled or tripled; and the rating and update asks.
void OffersCard(Object& page) {
  Object& body = Card(page, "Offers", LocalizeUi("GalleryOffers"), 360);
  auto& readout = body.Add<OffersReadout>();
  readout.text = Caption(body, "Readout", "", {0.5f, 1}, {0, -30}, {900, 60}, 34);
  // Back after two hours away. Here this offer stands in for the lot's own welcome, which the time away
  // asks for as well: that request is dropped.
  Button& back = SmallButton(body, "Offline", LocalizeUi("GalleryOffline"), {-310, 70}, kit::kBuy);
  back.onClick.Subscribe([] {
    Panel::Open("OfflineEarningsPanel");
    // If no such counter is registered, the panel still opens but no time is added. Otherwise the
    // two hours come on top: 30 minutes already waiting become two and a half hours.
    if (auto counter = ObservableProperty<TimeSpan>::GetGlobal(kOfflineCounter))
      counter->SetValue(counter->Value() + TimeSpan::FromSeconds(kAwayStep));
    // Has to follow SetValue, as the added time is what asks for the welcome. It removes every
    // pending entry of that name, not just the newest.
    if (PanelController* panels = PanelController::instance())
      std::erase_if(panels->pendingPanels, [](const PanelController::PendingPanel& pending) {
        return pending.name == OfflineEarningsController::kPanelName;
      });
  });
  // The three buttons are 290 wide and stand at -310, 0 and 310, which leaves gaps of 20.
  SmallButton(body, "Rate", LocalizeUi("GalleryRateAsk"), {0, 70}, kit::kGold)
      .object()
      .Add<OpenPanelButton>()
      .panelName = "RatePanel";
  SmallButton(body, "Upgrade", LocalizeUi("GalleryUpgradeAsk"), {310, 70}, kit::kDiamond)
      .object()
      .Add<OpenPanelButton>()
      .panelName = "UpgradePanel";
}

namespace {

// The controller is built on the first call and then shared by all callers. It is const because a
// change made for one can would reach every other.
std::shared_ptr<const AnimatorController> DrinkEntrances() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    using Key = AnimationClip::Key<Vec3>;
    // All entrances get a length of 6 seconds, so the tracks below put their last key at 6. A key
    // carries the ease for the stretch that starts at it, which is why the last key of a track has
    // none.
    auto clip = [](std::string name, std::vector<AnimationClip::TransformTrack> tracks) {
      auto made = std::make_shared<AnimationClip>();
      made->name = std::move(name);
      made->length = 6;
      made->transforms = std::move(tracks);
      return made;
    };
    // The resting clip holds the scale at 0 with a single key, so the can has no visible size
    // between entrances, even while its object is active.
    auto rest = std::make_shared<AnimationClip>();
    rest->name = "Default";
    rest->loop = true;
    rest->length = 1;
    rest->transforms = {{.path = "", .channel = AnimationClip::Channel::Scale, .keys = {Key{0, Vec3{0}}}}};
    // Pops up and wobbles.
    auto wobble =
        clip("Animation1",
             {{.path = "",
               .channel = AnimationClip::Channel::Scale,
               .keys = {Key{0, Vec3{0}, Ease::BackOut}, Key{0.5f, Vec3{1}}, Key{5.5f, Vec3{1}, Ease::BackIn},
                        Key{6, Vec3{0}}}},
              {.path = "",
               .channel = AnimationClip::Channel::Rotation,
               .keys = {Key{0.5f, Vec3{0}, Ease::SineInOut}, Key{0.8f, Vec3{0, 0, 14}, Ease::SineInOut},
                        Key{1.1f, Vec3{0, 0, -14}, Ease::SineInOut}, Key{1.4f, Vec3{0}},
                        Key{3.2f, Vec3{0}, Ease::SineInOut}, Key{3.5f, Vec3{0, 0, 14}, Ease::SineInOut},
                        Key{3.8f, Vec3{0, 0, -14}, Ease::SineInOut}, Key{4.1f, Vec3{0}}}}});
    // Spins in, throbs, spins out.
    auto spin = clip("Animation2",
                     {{.path = "",
                       .channel = AnimationClip::Channel::Scale,
                       .keys = {Key{0, Vec3{0}, Ease::CubicOut}, Key{0.6f, Vec3{1}, Ease::SineInOut},
                                Key{1.6f, Vec3{1.15f}, Ease::SineInOut}, Key{2.6f, Vec3{1}, Ease::SineInOut},
                                Key{3.6f, Vec3{1.15f}, Ease::SineInOut}, Key{4.6f, Vec3{1}},
                                Key{5.4f, Vec3{1}, Ease::CubicIn}, Key{6, Vec3{0}}}},
                      {.path = "",
                       .channel = AnimationClip::Channel::Rotation,
                       .keys = {Key{0, Vec3{0, 0, 360}, Ease::CubicOut}, Key{0.6f, Vec3{0}},
                                Key{5.4f, Vec3{0}, Ease::CubicIn}, Key{6, Vec3{0, 0, -360}}}}});
    // Lands with a squash and bounces.
    auto bounce =
        clip("Animation3",
             {{.path = "",
               .channel = AnimationClip::Channel::Scale,
               .keys = {Key{0, Vec3{0.2f, 1.6f, 1}, Ease::QuadOut},
                        Key{0.35f, Vec3{1.3f, 0.7f, 1}, Ease::BackOut}, Key{0.8f, Vec3{1}},
                        Key{2.4f, Vec3{1}, Ease::QuadOut}, Key{2.6f, Vec3{1.2f, 0.85f, 1}, Ease::BackOut},
                        Key{3, Vec3{1}}, Key{5.6f, Vec3{1}, Ease::QuadIn}, Key{6, Vec3{0.2f, 1.6f, 1}}}}});
    auto made = std::make_shared<AnimatorController>();
    // One trigger for each state, under the state's own name. The list of states and the
    // transitions below repeat these four names and have to agree with them.
    for (const char* trigger : {"Animation1", "Animation2", "Animation3", "Default"})
      made->parameters.push_back({.name = trigger, .type = AnimatorParameter::Trigger});
    made->states = {{.name = "Default", .clip = rest},
                    {.name = "Animation1", .clip = wobble},
                    {.name = "Animation2", .clip = spin},
                    {.name = "Animation3", .clip = bounce}};
    // The one string is both the target and the condition, so firing "Animation2" leads to the
    // state "Animation2". No source state is given.
    for (const char* state : {"Animation1", "Animation2", "Animation3", "Default"})
      made->transitions.push_back({.to = state, .conditions = {{.parameter = state}}});
    made->defaultState = "Default";
    return made;
  }();
  return controller;
}

}  // namespace

// The energy drink: while a video is ready, a can drops in every few seconds here (every five minutes in a
// scene of the game) and plays one of three entrances; a tap opens its reward offer.
void EnergyDrinkCard(Object& page) {
  Object& body = Card(page, "EnergyDrink", LocalizeUi("GalleryEnergyDrink"), 400);
  // Where the can lands: a pale spot, so the card does not stand empty between drinks.
  Object& spot = Put(body, "Spot", {0, 0.5f}, {150, -10}, {200, 200});
  Image& disc = spot.Add<Image>();
  disc.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
  disc.SetColor(Color::Hex(0xE9E2D3));
  // The spot is decoration and must not catch taps meant for the can, which lands at the same
  // place.
  disc.raycastTarget = false;
  // Has the same anchor and offset as the spot; move both together or the can misses its disc. The
  // can is 180 wide on a disc of 200, so a rim of 10 shows round it.
  Object& holder = Put(body, "Pickup", {0, 0.5f}, {150, -10}, {220, 220});
  // Off while the can, its animator and the pick-up component are put together, so the interval is
  // set before the holder is switched on.
  holder.SetActive(false);
  Button& can =
      kit::IconButton(holder, "Button", 180, "energy_drink", {.face = kit::kGold, .shape = kit::Shape::Disc});
  RectOf(can.object()).Place({0.5f, 0.5f}, {0, 0}, {180, 180});
  can.object().Add<Animator>().SetController(DrinkEntrances());
  // Switched off on its own account: turning the holder on again does not turn on this child, so
  // no can shows before the pick-up brings it.
  can.object().SetActive(false);
  auto& pickup = holder.Add<EnergyDrinkPanel>();
  // In seconds. The note below is given the same 8 as a separate figure, so change both.
  pickup.timeInterval = 8;
  holder.SetActive(true);
  Text& note = Caption(body, "Note", Format(LocalizeUi("GalleryEnergyDrinkNote"), 8), {1, 0.5f}, {-340, -10},
                       {620, 220}, 36);
  note.SetWrap(true);
}

}  // namespace tarnbury::gallery
