#include "content/gallery/library_cards.h"

#include <memory>
#include <string>

#include "content/gallery/gallery_kit.h"
#include "content/kit/kit.h"
#include "content/kit/sprites.h"
#include "core/properties/typed_properties.h"
#include "engine/base/reflection.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "shell/audio_manager.h"
#include "shell/data/base_behaviour.h"
#include "ui/panels/ui_controller.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/number_text.h"
#include "util/zor_upgrade.h"

namespace tarnbury::gallery {
namespace {

constexpr std::string_view kTallyName = "GalleryTally";
// The address the card's update prompt names; the prompt's confirm would open it.
constexpr std::string_view kUpdateAddress = "https://www.debian.org/";

Button& SmallButton(Object& parent, std::string name, std::string text, Vec2 at, Color face,
                    Vec2 size = {260, 110}) {
  Button& button = kit::TextButton(parent, std::move(name), size, std::move(text), {.face = face});
  RectOf(button.object()).Place({0.5f, 1}, at, size);
  return button;
}

// Counts taps into a number of the save: the number is its observed mark, and the button reaches its method
// by the name the button's mark gives.
class GalleryTally : public BaseBehaviour {
 public:
  static std::vector<ObserAttribute> Obsers() { return {{std::string(kTallyName), 0}}; }
  Ref<Button> count;

  void Tap() {
    DoubleObservableProperty::SetValue(kTallyName, DoubleObservableProperty::GetValue(kTallyName) + 1);
  }

 protected:
  std::vector<ObserAttribute> ObserMarks() const override { return Obsers(); }
  void Start() override { RegeditImage(*this, {.buttons = {{{"Tap"}, count}}}); }
};

[[maybe_unused]] const bool tallyRegistered = [] {
  Reflect<GalleryTally>("GalleryTally").Method("Tap", &GalleryTally::Tap);
  return true;
}();

// The card's live part: the bubble that a routine hides and shows.
class LibraryDirector : public Component {
 public:
  Ref<UIController> bubble;
  Ref<Text> readout;

  void HideAndShow() {
    if (busy_) return;
    busy_ = true;
    StartRoutine(Cycle());
  }

 protected:
 private:
  Routine Cycle() {
    UIController* shown = bubble.TryGet();
    if (!shown) co_return;
    co_await shown->HideAsync();
    Say("GalleryHidden");
    co_await Wait(0.6);
    if (UIController* again = bubble.TryGet()) co_await again->ShowAsync();
    Say("GalleryShown");
    busy_ = false;
  }
  void Say(std::string_view key) {
    if (Text* text = readout.TryGet()) text->SetText(LocalizeUi(key));
  }

  bool busy_ = false;
};

}  // namespace

void LibraryCard(Object& page) {
  Object& body = Card(page, "Library", LocalizeUi("GalleryLibrary"), 800);
  auto& director = body.Add<LibraryDirector>();
  UseRemoteSetting(body, "upgrade_url", ZorVariant(std::string(kUpdateAddress), false));

  TweenRow(body);

  // A routine awaits the bubble's hide, then its show.
  // A speech bubble, pale, so that it does not pass for a button.
  Object& bubble = kit::Frame(body, "Bubble", {400, 120}, Color::Hex(0xDDEEFF));
  RectOf(bubble).Place({0.5f, 1}, {-250, -280}, {400, 120});
  kit::Label(bubble, "Text", LocalizeUi("GalleryBubble"), {.size = 44, .color = kit::kInk});
  auto& controller = bubble.Add<UIController>();
  controller.onHideAction = UIController::OnHideAction::None;
  controller.showTime = 0.35f;
  controller.hideTime = 0.3f;
  director.bubble = controller;
  Ref<LibraryDirector> self(director);
  SmallButton(body, "HideShow", LocalizeUi("GalleryHideShow"), {230, -280}, kit::kHaggle, {420, 110})
      .onClick.Subscribe([self] {
        if (LibraryDirector* d = self.TryGet()) d->HideAndShow();
      });
  director.readout = Caption(body, "Readout", "", {0.5f, 1}, {230, -375}, {420, 60}, 34);

  // Marks bind the counter: its number, and its button to its method by name.
  Object& tallyHolder = Put(body, "Tally", {0.5f, 1}, {0, -480}, {940, 120});
  tallyHolder.SetActive(false);
  auto& tally = tallyHolder.Add<GalleryTally>();
  Button& count =
      SmallButton(tallyHolder, "Count", LocalizeUi("GalleryCount"), {-250, -60}, kit::kBuy, {240, 110});
  tally.count = count;
  Text& counted = Caption(tallyHolder, "Counted", "", {0.5f, 1}, {130, -60}, {440, 70}, 40);
  counted.SetAlignment(Alignment::MiddleLeft);
  counted.object().Add<BigNumberText>().formatKey = "GalleryTally";
  counted.object().Add<ObserverBigNumberText>().observableName = std::string(kTallyName);
  tallyHolder.SetActive(true);

  // A second sound source, quieter than the effects, that follows their switch; and the update prompt,
  // which opens because the gallery's settings name an address.
  Button& chime =
      SmallButton(body, "Chime", LocalizeUi("GalleryQuietChime"), {-230, -620}, kit::kGold, {420, 110});
  auto& source = chime.object().Add<AudioSource>();
  source.volume = 0.35f;
  Ref<AudioSource> quiet(source);
  chime.onClick.Subscribe([quiet] {
    AudioManager* audio =
        AudioManager::HaveBeenDestroyedOrHaveNotInstantiated() ? nullptr : AudioManager::instance();
    if (audio) audio->PlaySound(quiet.TryGet(), "ui_open_popup");
  });
  SmallButton(body, "Update", LocalizeUi("GalleryUpdateAsk"), {230, -620}, kit::kDiamond, {420, 110})
      .onClick.Subscribe([] { ZorUpgrade::OpenUpgrade(); });
}

}  // namespace tarnbury::gallery
