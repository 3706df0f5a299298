// The gallery: a scene that puts every widget, effect and panel of the interface kit to work on one long
// page, with the wallet behind it so that rewards fly in and are credited as in the game.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "boosts/coin_increase_panel.h"
#include "boosts/interstitial_reward.h"
#include "boosts/lucky_draw_manager.h"
#include "boosts/timed_buffs.h"
#include "content/gallery/bodies_cards.h"
#include "content/gallery/effect_cards.h"
#include "content/gallery/gallery_kit.h"
#include "content/gallery/library_cards.h"
#include "content/gallery/media_cards.h"
#include "content/gallery/pennant_card.h"
#include "content/gallery/widget_cards.h"
#include "content/kit/kit.h"
#include "content/kit/sprites.h"
#include "content/managers/shell_managers.h"
#include "core/properties/typed_properties.h"
#include "engine/base/assets.h"
#include "engine/base/format.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/scene/timers.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/mask.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "meta/check_in_manager.h"
#include "meta/daily_quest_manager.h"
#include "services/ads/zor_ads.h"
#include "shell/game_manager.h"
#include "shell/start_up_links.h"
#include "ui/behaviours/behaviours.h"
#include "ui/behaviours/joystick.h"
#include "ui/panels/generic_panels.h"
#include "ui/panels/panel_controller.h"
#include "ui/quests/quest.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/countdown.h"
#include "ui/widgets/emoji_text.h"
#include "ui/widgets/image_widgets.h"
#include "ui/widgets/lucky_spin.h"
#include "ui/widgets/number_text.h"
#include "ui/widgets/open_panel_button.h"
#include "ui/widgets/paged_view.h"
#include "ui/widgets/reward_rows.h"
#include "ui/widgets/scroll_list.h"
#include "ui/widgets/simple_buttons.h"
#include "util/zor_upgrade.h"

namespace tarnbury {
namespace {

using gallery::Caption;
using gallery::Card;
using gallery::Put;
using gallery::Reward;

// Awake makes the sales property under this name and OnDestroy unregisters it, so both must use
// the same constant.
constexpr std::string_view kSalesCounter = "GallerySales";
constexpr double kIncomePerMinute = 12.9;
// Three places meet through this name alone: CheckInFlag registers a bool under it, the check-in
// button observes it, and the Flag button in ServicesCard flips it.
constexpr std::string_view kCheckInFlag = "GalleryCheckInDue";

// The demonstration's data: the quests, the wheel's prizes and cooldown, and the hooks the panels read.
class GalleryDirector : public Component {
 public:
  // LuckySpinPanel::source points at this member from Awake until OnDestroy, so it has to live as
  // long as the director does.
  LuckyDrawSource draw;
  // The card builders fill this and the references below while the page is built. Update asks each
  // with TryGet, so a widget that was never set or is already gone is skipped.
  Ref<ProgressImage> pulse;
  Ref<ColorProgressImage> gauge;
  Ref<ProgressBar> bar;
  Ref<Text> readout;
  Ref<Text> checkInReadout;
  Ref<Text> buffReadout;
  // The coin and diamond counters, woken once the wallet's properties exist.
  Ref<Object> counters;

  // Counts one sale twice over: in the director's own property, and in the first daily counter if
  // the quest manager exists. Without the manager the daily part is dropped. It needs Awake to
  // have run, since sales_ is used without a check.
  void SellCar() {
    sales_->SetValue(sales_->Value() + 1);
    if (QuestManager* daily = QuestManager::instance())
      daily->dailyQuest1().SetValue(daily->dailyQuest1() + 1);
  }
  void ResetQuests() {
    if (QuestManager* daily = QuestManager::instance()) daily->ResetDailyQuests();
  }

 protected:
  // Installs the static hooks through which the panels and widgets reach the gallery's data. The
  // managers may not exist yet, so the hooks look them up at each call instead of keeping a
  // pointer. A hook added here also needs its line in OnDestroy.
  void Awake() override {
    sales_ = MakeProperty<IntObservableProperty>(0, std::string(kSalesCounter), true);
    // The daily quests are the quest manager's; it is made once every manager of the start-up list is up.
    DailyQuestPanel::questCount = [] {
      QuestManager* quests = QuestManager::instance();
      // No manager means no quests: the count is 0 and questAt below gives null, so the two agree.
      return quests ? static_cast<int>(quests->dailyQuests.size()) : 0;
    };
    DailyQuestItem::questAt = [](int i) {
      QuestManager* quests = QuestManager::instance();
      return quests ? quests->questAt(i) : nullptr;
    };
    // The gallery has no lot: its income is a fixed rate.
    InterstitialAdsManager::incomePerMinute = [] { return kIncomePerMinute; };
    // The first daily counter holds the day's sales.
    QuestManager::onNewDay = [](QuestManager& daily) { daily.dailyQuest1().SetValue(0); };

    // The wheel draws through the lucky-draw manager, made with the daily managers below.
    draw.rewardedVideoReady = MakeProperty<ObservableProperty<bool>>(ZorAds::IsRewardedVideoReady());
    // Passes the draw on to the manager and hands back its result; with no manager the result is
    // -1.
    draw.luckyDraw = [](bool free) {
      LuckyDrawManager* lucky = LuckyDrawManager::instance();
      return lucky ? lucky->LuckyDraw(free) : -1;
    };
    // The wheel's hook has a callback for the reward alone, so the cancel callback is left empty.
    // RevivePanel's hook below passes both on.
    draw.showVideo = [](std::function<void()> onRewarded) {
      return ZorAds::ShowRewardedVideo(onRewarded, {});
    };
    LuckySpinPanel::source = &draw;
    // Captures this, so the hook must not outlive the director. The list it gives is empty until
    // Start has copied the manager's prizes.
    LuckySpin::prizes = [this] { return draw.prizes; };
    RevivePanel::showVideo = [](std::function<void()> onRewarded, std::function<void()> onCanceled) {
      return ZorAds::ShowRewardedVideo(onRewarded, onCanceled);
    };
    AdLightImageSupport::videoReady = [] { return ZorAds::IsRewardedVideoReady(); };
    // Five colours, to go with the five tags of rarity 0 to 4 that ImagesCard builds.
    RarityTag::rarityColors = [] {
      return std::vector<Color>{Color::Hex(0xB4B7C2), Color::Hex(0x4CC15A), Color::Hex(0x3D9BF0),
                                Color::Hex(0x9B6BDF), Color::Hex(0xF7C843)};
    };
  }

  // Runs the steps that need the managers awake: it shows the counters, brings up the daily
  // managers in their order and fills the wheel's data.
  void Start() override {
    // Every manager has woken by now, the wallet among them: the counters bind to its properties.
    if (Object* top = counters.TryGet()) top->SetActive(true);
    // Made once every manager of the start-up list is up: the daily rewards first, their days then start
    // the quests over.
    CheckInManager::instance();
    // Called for its effect alone, which is to have the manager made now; the hooks from Awake
    // then find it.
    QuestManager::instance();
    // The wheel works from the director's copy of the prizes and the cooldown. If there is no
    // lucky-draw manager, draw keeps an empty list and the wheel's draw hook gives -1.
    if (LuckyDrawManager* lucky = LuckyDrawManager::instance()) {
      draw.prizes.assign(lucky->luckyPrizes.begin(), lucky->luckyPrizes.end());
      draw.luckyDrawCooldown = lucky->luckyDrawCooldown();
      draw.luckyDrawCooldownTime = lucky->luckyDrawCooldownTime();
    }
  }

  // Polls instead of subscribing: every frame it moves the three fill widgets and writes the three
  // readouts from the current state, so the cards need no wiring of their own to the managers.
  void Update() override {
    const double t = engine().time().time;
    // Keeps the wheel's observable in step with the advert service; the value set in Awake would
    // otherwise stay as it was at start.
    draw.rewardedVideoReady->SetValue(ZorAds::IsRewardedVideoReady());
    // The fill widgets swing between empty and full so that their easing and colour bands show.
    const float wave = static_cast<float>(0.5 + 0.5 * std::sin(t * 0.9));
    // One swing of wave takes 2 pi / 0.9, about 7 seconds. The disc is given just two targets, 1
    // while wave is above one half and 0.15 otherwise, so it has a jump to ease over about every
    // 3.5 seconds. The gauge and the bar get wave itself.
    if (ProgressImage* p = pulse.TryGet()) p->SetTargetValue(wave > 0.5f ? 1.f : 0.15f);
    if (ColorProgressImage* g = gauge.TryGet()) g->SetTargetValue(wave);
    if (ProgressBar* b = bar.TryGet()) b->SetProgress(wave);
    if (Text* r = readout.TryGet())
      r->SetText(Format(LocalizeUi("GalleryReadout"), IntObservableProperty::GetValue("DailyQuest1"),
                        RewardPanel::waiting()));
    if (Text* r = buffReadout.TryGet()) {
      const ADBuffMgr* buffs = ADBuffMgr::instance;
      // The cast gives null for no running buff as well as for one of another class, and both show
      // the waiting text. No ADBuffMgr at all ends the same way.
      const auto* running = buffs ? dynamic_cast<const TimedBuff*>(buffs->runningBuff) : nullptr;
      // The remaining time is rounded up, so a buff with 0.2 left still reads 1 and 0 does not
      // show while time remains.
      r->SetText(
          running && running->active()
              ? Format(LocalizeUi("GalleryBuffRunning"),
                       LocalizeUi(running->type == BuffType::Coin ? "GalleryBuffCoin" : "GalleryBuffSpeed"),
                       static_cast<int>(std::ceil(running->remaining())))
              : LocalizeUi("GalleryBuffWaiting"));
    }
    if (Text* r = checkInReadout.TryGet()) {
      // Start relies on instance() to make the manager when there is none. A readout must not do
      // that as a side effect, least of all during teardown, so the state is asked first and
      // instance() is called only if the manager is there.
      const CheckInManager* checkIn =
          CheckInManager::HaveBeenDestroyedOrHaveNotInstantiated() ? nullptr : CheckInManager::instance();
      // Without a manager the readout keeps its last text.
      if (checkIn)
        r->SetText(Format(LocalizeUi("GalleryDailyRewardsReadout"), checkIn->checkInDays().Value(),
                          checkIn->dailyRewards.size(),
                          LocalizeUi(checkIn->claimable().Value() ? "GalleryDailyRewardsReady"
                                                                  : "GalleryDailyRewardsDone")));
    }
  }

  // The hooks are static and outlive the scene. Left in place, LuckySpinPanel::source would point
  // into a destroyed director and the prizes hook would use a dead this, so all that Awake
  // installed are cleared here.
  void OnDestroy() override {
    QuestManager::onNewDay = nullptr;
    InterstitialAdsManager::incomePerMinute = nullptr;
    DailyQuestPanel::questCount = nullptr;
    DailyQuestItem::questAt = nullptr;
    LuckySpinPanel::source = nullptr;
    LuckySpin::prizes = nullptr;
    RevivePanel::showVideo = nullptr;
    AdLightImageSupport::videoReady = nullptr;
    RarityTag::rarityColors = nullptr;
    // Takes the name out of the registry, so that another gallery can make its counter under it.
    IntObservableProperty::Unregister(kSalesCounter);
  }

 private:
  // Null until Awake makes it; SellCar and whatever else uses it must come after that.
  std::shared_ptr<IntObservableProperty> sales_;
};

// A text button placed by anchor. The size goes in twice: kit::TextButton builds the button to it,
// and Place sets the rectangle anew along with the anchor, so the two must agree.
Button& SmallButton(Object& parent, std::string name, std::string text, Vec2 anchor, Vec2 at,
                    Color face = kit::kBuy, Vec2 size = {300, 120}) {
  Button& button = kit::TextButton(parent, std::move(name), size, std::move(text), {.face = face});
  RectOf(button.object()).Place(anchor, at, size);
  return button;
}

// One row of the long list. Its text comes from index alone, so calling Load again after index
// changes brings the row up to date.
class GalleryRow : public ScrollListItem {
 public:
  Ref<Text> label;
  void Load() override {
    // Rows are counted from zero but shown from one: index 0 reads 1, and the last of the 10000
    // rows, index 9999, reads 10000 in the N0 format.
    if (label)
      label->SetText(Format(LocalizeUi("GalleryRow"), FormatNumber(static_cast<long long>(index + 1), "N0")));
  }
};

// A masked view over a column of rows. Only one row is built by hand; the list is told how many
// there are to be.
void ScrollListCard(Object& page) {
  Object& body = Card(page, "ScrollList", LocalizeUi("GalleryScrollList"), 620);
  Object& view = Put(body, "View", {0.5f, 0.5f}, {0, 0}, {900, 480});
  view.Add<RectMask2D>();
  view.Add<Image>().SetColor(Color::Hex(0xE9E2D3));
  auto& scroll = view.Add<ScrollRect>();
  // Clamped stops the content at its ends, with no pull beyond them.
  scroll.movementType = ScrollRect::Movement::Clamped;
  Object& content = AddUiChild(view, "Content");
  RectTransform& rect = RectOf(content);
  // The content spans the view's width, hangs from its top edge and has its pivot there, so added
  // height goes downward and the first row stays in place. The height itself comes from the size
  // fitter.
  rect.SetAnchors({0, 1}, {1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({0, 0});
  auto& column = content.Add<VerticalLayoutGroup>();
  column.spacing = 12;
  column.padding = {20, 20, 12, 12};
  // Rows keep their preferred height of 120 instead of being stretched to share spare room. With
  // the spacing of 12, one row and its gap take 132.
  column.childForceExpandHeight = false;
  column.controlChildWidth = true;
  content.Add<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;
  Object& row = kit::Row(content, "Row", 120);
  row.Add<LayoutElement>().preferredSize = {0, 120};
  auto& item = row.Add<GalleryRow>();
  item.label = kit::Label(row, "Label", "", {.size = 40, .alignment = Alignment::MiddleLeft});
  RectOf(item.label->object()).Stretch({40, 0}, {40, 0});
  scroll.content = rect;
  // Added last, when the row and its label are already in place under the content.
  content.Add<ScrollList>().itemCount = 10000;
}

// Twenty cells in a view that turns sideways by pages, with a bar of dots below that is tied to
// the view.
void PagedViewCard(Object& page) {
  Object& body = Card(page, "PagedView", LocalizeUi("GalleryPagedView"), 640);
  Object& viewObject = Put(body, "View", {0.5f, 1}, {0, -230}, {900, 440});
  viewObject.Add<RectMask2D>();
  viewObject.Add<Image>().SetColor(Color::Hex(0xE9E2D3));
  auto& view = viewObject.Add<PaginationView>();
  view.horizontal = true;
  view.vertical = false;
  view.elasticity = 0.25f;
  Object& content = AddUiChild(viewObject, "Content");
  RectTransform& rect = RectOf(content);
  // Anchored to the left edge over the full height, with the pivot on the left, so the content
  // grows to the right as pages are added and the first page stays put.
  rect.SetAnchors({0, 0}, {0, 1});
  rect.SetPivot({0, 0.5f});
  rect.SetSizeDelta({900, 0});
  auto& pages = content.Add<PaginationViewContent>();
  pages.calRectSize = true;
  // Four columns by two rows make eight cells a page, so the twenty cells fill two pages and put
  // the last four on a third.
  pages.MaxHCount = 4;
  pages.MaxVCount = 2;
  pages.padding = {20, 20, 20, 20};
  pages.space = {20, 20};
  const Color tints[] = {kit::kBuy, kit::kDiamond, kit::kHaggle, kit::kGold, kit::kCancel};
  for (int i = 0; i < 20; ++i) {
    Object& cell = AddUiChild(content, "Cell" + std::to_string(i + 1));
    Image& back = cell.Add<Image>();
    back.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
    back.SetType(Image::Type::Sliced);
    // The divisor must stay equal to the number of tints. Cell 6, with i = 5, starts again at the
    // first colour.
    back.SetColor(tints[i % 5]);
    kit::Label(cell, "Number", std::to_string(i + 1), kit::OnColour(56));
  }
  view.content = rect;
  Object& dots = Put(body, "Dots", {0.5f, 0}, {0, 40}, {600, 70});
  auto& row = dots.Add<HorizontalLayoutGroup>();
  row.spacing = 24;
  row.childAlignment = Alignment::MiddleCenter;
  row.childForceExpandWidth = false;
  // The group lets one toggle be on at a time, so one dot is lit for the page in view.
  auto& group = dots.Add<ToggleGroup>();
  Object& dot = AddUiChild(dots, "Dot");
  dot.Add<LayoutElement>().preferredSize = {60, 60};
  Image& ring = dot.Add<Image>();
  ring.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
  ring.SetColor(kit::kUnaffordable);
  Object& lit = Put(dot, "On", {0.5f, 0.5f}, {0, 0}, {40, 40});
  Image& litImage = lit.Add<Image>();
  litImage.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
  litImage.SetColor(kit::kInk);
  auto& toggle = dot.Add<Toggle>();
  // The inner disc is the toggle's graphic, shown while the toggle is on; the outer ring is a
  // plain image and stays.
  toggle.graphic = litImage;
  toggle.SetGroup(&group);
  // Added after the dot, so that the bar finds it complete with its toggle and group.
  dots.Add<PaginationViewBar>().scrollViewPage = view;
}

void WheelCard(Object& page) {
  Object& body = Card(page, "Wheel", LocalizeUi("GalleryWheel"), 360);
  Text& note = Caption(body, "Note", LocalizeUi("GalleryWheelNote"), {0.5f, 1}, {0, -50}, {900, 100}, 34);
  note.SetWrap(true);
  Button& open = SmallButton(body, "OpenWheel", LocalizeUi("LuckySpinTitle"), {0.5f, 0}, {0, 70},
                             kit::kHaggle, {460, 120});
  // The panel is opened by name. What it shows comes through the hooks that GalleryDirector
  // installs, not from this card.
  open.object().Add<OpenPanelButton>().panelName = "LuckySpinPanel";
}

// Buttons for six panels in a grid, and below them two ways to a reward. Five of the panels open
// through OpenPanelButton; the loading cover gets a handler of its own.
void PanelsCard(Object& page) {
  Object& body = Card(page, "Panels", LocalizeUi("GalleryPanels"), 560);
  struct Entry {
    const char* panel;
    const char* label;
    Color face;
  };
  const Entry entries[] = {{"YesOrNoPanel", "GalleryYesNo", kit::kDiamond},
                           {"CanNotBuyCarPanel", "GalleryNotice", kit::kCancel},
                           {"RevivePanel", "GalleryRevive", kit::kHaggle},
                           {"GameOverPanel", "GalleryGameOver", kit::kInk},
                           {"LoadingPanel", "GalleryLoading", kit::kUnaffordable},
                           {"DailyQuestPanel", "GalleryQuests", kit::kBuy}};
  // The bound must match the number of entries.
  for (int i = 0; i < 6; ++i) {
    const Entry& e = entries[i];
    // Three columns 310 apart and two rows 150 apart. Entry 4, the loading cover, has i % 3 = 1
    // and i / 3 = 1, so it lands at x 0, y -230.
    const Vec2 at{-310.f + 310.f * static_cast<float>(i % 3), -80.f - 150.f * static_cast<float>(i / 3)};
    Button& button = SmallButton(body, e.panel, LocalizeUi(e.label), {0.5f, 1}, at, e.face, {290, 120});
    // Wrapped in a string_view to compare the characters; a plain == on the const char pointers
    // would compare addresses.
    if (std::string_view(e.panel) != "LoadingPanel") {
      button.object().Add<OpenPanelButton>().panelName = e.panel;
      continue;
    }
    // The loading cover has no close button of its own: here it lifts after a moment.
    Ref<Button> self(button);
    // The handler holds a Ref instead of a pointer, so it can tell whether the button still
    // exists. The cover opens first, then the timer that closes it is set, with the button passed
    // along.
    button.onClick.Subscribe([self] {
      Panel::Open("LoadingPanel");
      if (Button* b = self.TryGet()) b->engine().timers().After(b, 2, [] { Panel::Close("LoadingPanel"); });
    });
  }
  Button& claim =
      SmallButton(body, "Reward", LocalizeUi("GalleryReward"), {0.5f, 0}, {-225, 60}, kit::kGold, {420, 120});
  auto& claimButton = claim.object().Add<ClaimButton>();
  // One claim carries two rewards. By the rule in Reward the 250 coins fly in pieces of 32 as a
  // big number, the 3 diamonds in pieces of 1 as a whole number.
  claimButton.rewards = {Reward("DCoins", "coin", 250), Reward("Diamonds", "diamond", 3)};
  claimButton.reason = "Gallery";
  Button& twice = SmallButton(body, "Twice", LocalizeUi("GalleryRewardTwice"), {0.5f, 0}, {225, 60},
                              kit::kGold, {420, 120});
  // Opens two reward panels in a row to show how the second is dealt with while the first is up;
  // the quests card prints RewardPanel::waiting(). Both callbacks are empty, so this handler
  // credits nothing.
  twice.onClick.Subscribe([] {
    RewardPanel::Open([] {}, kit::Icon("coin"), "+100");
    RewardPanel::Open([] {}, kit::Icon("diamond"), "+5");
  });
}

void ButtonsCard(Object& page) {
  Object& body = Card(page, "Buttons", LocalizeUi("GalleryButtons"), 330);
  // Builds either toggle. It captures body by reference, which holds because it is called only
  // within this function.
  auto sound = [&](std::string name, Vec2 at, std::string_view on, std::string_view off, bool music) {
    Button& button =
        kit::IconButton(body, std::move(name), 140, on, {.face = kit::kCream, .shape = kit::Shape::Disc});
    RectOf(button.object()).Place({0, 0.5f}, at, {140, 140});
    // Both branches bind to MusicButton&, which works because SoundButton derives from it, so the
    // pictures below are set by the same lines for both.
    MusicButton& toggle = music ? button.object().Add<MusicButton>() : button.object().Add<SoundButton>();
    toggle.on = kit::Icon(on);
    toggle.off = kit::Icon(off);
    toggle.icon = kit::FaceOf(button).GetInChildren<Image>(true);
  };
  sound("Music", {100, -10}, "music_on", "music_off", true);
  sound("Sound", {260, -10}, "sound_on", "sound_off", false);
  Button& web =
      SmallButton(body, "Web", LocalizeUi("GalleryWeb"), {0.5f, 0.5f}, {0, -10}, kit::kDiamond, {260, 120});
  web.object().Add<GotoUrlButton>().url = "https://www.debian.org/";
  Button& video = SmallButton(body, "Video", LocalizeUi("GalleryVideo"), {1, 0.5f}, {-150, -10}, kit::kHaggle,
                              {260, 120});
  video.object().Add<RewardButton>();
  gallery::AdvertLight(Put(video.object(), "Light", {1, 1}, {-10, -10}, {70, 70}));
}

// The fill widgets, a count-down and the rarity tags. The three fill widgets do not move by
// themselves: the director is handed references to them and sets their targets each frame.
void ImagesCard(Object& page, GalleryDirector& director) {
  Object& body = Card(page, "Images", LocalizeUi("GalleryImages"), 560);
  Object& pulseObject = Put(body, "Fill", {0, 1}, {110, -110}, {180, 180});
  Image& pulseImage = pulseObject.Add<Image>();
  pulseImage.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
  pulseImage.SetColor(kit::kDiamond);
  // A radial fill makes the disc show its progress as a growing sector.
  pulseImage.SetFillMethod(Image::FillMethod::Radial360);
  auto& pulse = pulseObject.Add<ProgressImage>();
  pulse.changeSpeed = 3;
  director.pulse = pulse;
  Object& gaugeTrack = Put(body, "Gauge", {0, 1}, {600, -70}, {600, 60});
  Image& fill = kit::Bar(gaugeTrack, "Bar", {600, 60}, kit::kBuy);
  auto& gauge = fill.object().Add<ColorProgressImage>();
  // The shares of the two sections add up to 1, the whole range of the wave that drives the gauge.
  gauge.colorSections = {{kit::kBuy, 0.7f}, {kit::kGold, 0.3f}};
  fill.SetColor(kit::kCancel);
  director.gauge = gauge;
  Object& barHolder = Put(body, "Bar", {0, 1}, {600, -170}, {560, 50});
  Image& barBack = barHolder.Add<Image>();
  barBack.SetColor(Color{0.18f, 0.19f, 0.26f, 0.25f});
  Object& barFill = Put(barHolder, "Fill", {0, 0.5f}, {0, 0}, {560, 50});
  // With the pivot on its left edge, position 0 puts the start of the bar at the holder's left
  // edge, and a change of width moves the right end alone.
  RectOf(barFill).SetPivot({0, 0.5f});
  barFill.Add<Image>().SetColor(kit::kHaggle);
  auto& bar = barFill.Add<ProgressBar>();
  // Must match the width of the holder, 560, for a full bar to reach its end.
  bar.maxSize = 560;
  bar.progressText = Caption(barHolder, "Percent", "", {0.5f, 0.5f}, {0, 0}, {200, 50}, 32);
  director.bar = bar;
  // The count-down starts again whenever it finishes.
  Object& countdown = Put(body, "Countdown", {0, 0}, {110, 100}, {120, 120});
  countdown.Add<Image>().SetPreserveAspect(true);
  auto& count = countdown.Add<CountdownImage>();
  count.sprites = {kit::Icon("diamond"), kit::Icon("coin"), kit::Icon("stamp")};
  // The handler is kept by the count-down it restarts, so it refers back through a Ref and does
  // nothing if the object is gone.
  Ref<CountdownImage> again(count);
  count.onFinish.Subscribe([again] {
    if (CountdownImage* c = again.TryGet()) c->Restart();
  });
  for (int r = 0; r < 5; ++r) {
    Object& tag = Put(body, "Rarity" + std::to_string(r), {0, 0},
                      {300.f + 150.f * static_cast<float>(r), 120}, {130, 170});
    auto& badge = tag.Add<RarityTag>();
    Object& bg = Put(tag, "Bg", {0.5f, 1}, {0, -55}, {110, 110});
    Image& bgImage = bg.Add<Image>();
    bgImage.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
    bgImage.SetType(Image::Type::Sliced);
    Object& star = Put(bg, "Star", {0.5f, 0.5f}, {0, 0}, {70, 70});
    Image& starImage = star.Add<Image>();
    starImage.SetSprite(kit::Icon("stamp"));
    badge.bg = bgImage;
    badge.text = Caption(tag, "Name", "", {0.5f, 0}, {0, 25}, {150, 50}, 30);
    // Comes after bg and text are set, so that the tag has both to work on.
    badge.SetRarity(r);
  }
}

void BehavioursCard(Object& page) {
  Object& body = Card(page, "Behaviours", LocalizeUi("GalleryBehaviours"), 440);
  Object& spinner = Put(body, "Rotate", {0, 0.5f}, {110, 0}, {150, 150});
  spinner.Add<Image>().SetSprite(kit::Icon("settings"));
  spinner.Add<ZorRotate2D>().speed = 90;
  // Three rings of dots placed by the ring former.
  Object& ring = Put(body, "Rings", {0, 0.5f}, {380, 0}, {10, 10});
  CircleFormer former;
  former.innermostRadius = 40;
  former.deltaRadius = 45;
  // The three terms are the dots of the three rings, and the colours below split at the same
  // places: 0 to 5, 6 to 17 and 18 to 35. The radii step from 40 by 45, to 85 and 130.
  for (int i = 0; i < 6 + 12 + 18; ++i) {
    const Vec3 at = former.GetPosition(i, Vec3{0});
    Object& dot = Put(ring, "Dot" + std::to_string(i + 1), {0.5f, 0.5f}, {at.x, at.y}, {22, 22});
    Image& image = dot.Add<Image>();
    image.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
    image.SetColor(i < 6 ? kit::kCancel : i < 18 ? kit::kHaggle : kit::kGold);
  }
  // A dot that circles, and one that follows it with a lag.
  Object& orbit = Put(body, "Orbit", {1, 0.5f}, {-220, 0}, {10, 10});
  // The small parent turns and carries the leader, which sits 130 from its centre, round in a
  // circle.
  orbit.Add<ZorRotate2D>().speed = 120;
  Object& leader = Put(orbit, "Leader", {0.5f, 0.5f}, {130, 0}, {50, 50});
  Image& leaderImage = leader.Add<Image>();
  leaderImage.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
  leaderImage.SetColor(kit::kDiamond);
  // A child of the body and not of Orbit: under Orbit the turning parent would carry it along and
  // the lag would not show.
  Object& follower = Put(body, "Follower", {1, 0.5f}, {-90, 0}, {40, 40});
  Image& followerImage = follower.Add<Image>();
  followerImage.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
  followerImage.SetColor(kit::kBuy);
  auto& follow = follower.Add<Follower>();
  follow.target = leader;
  follow.holdStartOffset = false;
  follow.speed = 3;
}

// Buttons that stand in for play: a sale raises the counters, and a new day starts the quests
// over. The readout is written by the director's Update.
void QuestsCard(Object& page, GalleryDirector& director) {
  Object& body = Card(page, "Quests", LocalizeUi("GalleryQuestsTitle"), 340);
  director.readout = Caption(body, "Readout", "", {0.5f, 1}, {0, -30}, {900, 60}, 34);
  Button& sell =
      SmallButton(body, "Sell", LocalizeUi("GallerySell"), {0.5f, 0}, {-310, 70}, kit::kBuy, {290, 120});
  Button& open =
      SmallButton(body, "Open", LocalizeUi("GalleryQuests"), {0.5f, 0}, {0, 70}, kit::kDiamond, {290, 120});
  open.object().Add<OpenPanelButton>().panelName = "DailyQuestPanel";
  Button& reset =
      SmallButton(body, "Reset", LocalizeUi("GalleryNewDay"), {0.5f, 0}, {310, 70}, kit::kHaggle, {290, 120});
  // The handlers take a Ref, so a click after the director is gone does nothing.
  Ref<GalleryDirector> d(director);
  sell.onClick.Subscribe([d] {
    if (GalleryDirector* g = d.TryGet()) g->SellCar();
  });
  reset.onClick.Subscribe([d] {
    if (GalleryDirector* g = d.TryGet()) g->ResetQuests();
  });
}

// The daily rewards: the day of the series, whether a reward waits, and the check-in list.
void CheckInCard(Object& page, GalleryDirector& director) {
  Object& body = Card(page, "CheckIn", LocalizeUi("GalleryDailyRewards"), 360);
  // Left empty here; Update writes it once the check-in manager exists.
  director.checkInReadout = Caption(body, "Readout", "", {0.5f, 1}, {0, -30}, {900, 60}, 34);
  Button& open = SmallButton(body, "Open", LocalizeUi("GalleryDailyRewardsOpen"), {0.5f, 0}, {0, 70},
                             kit::kGold, {340, 120});
  open.object().Add<OpenPanelButton>().panelName = "CheckInPanel";
}

// The advert reward offer: a panel counts down, an advert plays, and the reward it showed is credited.
void AdOfferCard(Object& page) {
  Object& body = Card(page, "AdOffer", LocalizeUi("GalleryAdOffer"), 380);
  Caption(body, "Desc", LocalizeUi("GalleryAdOfferDesc"), {0.5f, 1}, {0, -40}, {900, 90}, 32);
  Button& open = SmallButton(body, "Open", LocalizeUi("GalleryAdOfferOpen"), {0.5f, 0}, {0, 70},
                             kit::kDiamond, {340, 120});
  open.onClick.Subscribe([] {
    // With no manager the click does nothing.
    if (InterstitialAdsManager* offers = InterstitialAdsManager::instance()) offers->OpenPanel();
  });
}

// Timed buffs: a bubble offers one every few seconds while a video is ready; a tap plays the video and
// runs the buff. The gallery has coin and speed buffs only, so an experience offer runs nothing.
void BuffsCard(Object& page, GalleryDirector& director) {
  // Two groups, each built in full before it is switched on: the manager with its buffs, then the
  // panel with its bubble. The director's readout reaches the running buff through
  // ADBuffMgr::instance.
  Object& body = Card(page, "Buffs", LocalizeUi("GalleryBuffs"), 360);
  director.buffReadout = Caption(body, "Readout", "", {0.5f, 1}, {0, -30}, {900, 60}, 34);
  Object& buffs = Put(body, "Manager", {0.5f, 0.5f}, {0, 0}, {10, 10});
  // Inactive while it is put together, so that ADBuffMgr cannot wake before its TimedBuff children
  // are there with their types set.
  buffs.SetActive(false);
  for (BuffType type : {BuffType::Coin, BuffType::Speed}) {
    Object& buff = Put(buffs, type == BuffType::Coin ? "Coin" : "Speed", {0.5f, 0.5f}, {0, 0}, {10, 10});
    buff.Add<TimedBuff>().type = type;
  }
  buffs.Add<ADBuffMgr>();
  buffs.SetActive(true);
  Object& offer = Put(body, "Offer", {0.5f, 0}, {0, 90}, {160, 160});
  // Switched off for the same reason: UIBuff and UIBuffPanel must have their button and sprites
  // before they wake.
  offer.SetActive(false);
  Object& bubble = Put(offer, "Bubble", {0.5f, 0.5f}, {0, 0}, {160, 160});
  Button& tap =
      kit::IconButton(bubble, "Button", 150, "income", {.face = kit::kGold, .shape = kit::Shape::Disc});
  auto& buff = bubble.Add<UIBuff>();
  buff.button = tap;
  buff.m_BuffImage = kit::FaceOf(tap).GetInChildren<Image>(true);
  auto& panel = offer.Add<UIBuffPanel>();
  panel.coinSprite = kit::Icon("coin");
  panel.speedSprite = kit::Icon("double_income");
  // Set although no experience buff is built above, since the panel can still offer one.
  panel.expSprite = kit::Icon("max_star");
  panel.interval = 5;
  offer.SetActive(true);
}

// The profit boost: the first boost is free, each later one follows a video and runs the next phase.
void BoostCard(Object& page) {
  Object& body = Card(page, "Boost", LocalizeUi("GalleryBoost"), 320);
  Object& root = Put(body, "Boost", {0.5f, 0.5f}, {0, -10}, {900, 220});
  // Inactive until the panel has all its parts; CoinIncreasePanel would otherwise be able to wake
  // with its references unset.
  root.SetActive(false);
  Object& offer = Put(root, "Offer", {0.5f, 0.5f}, {-200, 0}, {360, 160});
  Button& button = kit::TextButton(offer, "Button", {360, 160}, "", {.face = kit::kBuy});
  // The result is used without a check, so kit::TextButton has to make a Text even for the empty
  // caption given here. The panel takes it as its description text.
  Text& label = *kit::FaceOf(button).GetInChildren<Text>(true);
  Object& free = Put(offer, "Free", {1, 1}, {-20, -20}, {110, 50});
  Caption(free, "Text", LocalizeUi("GalleryBoostFree"), {0.5f, 0.5f}, {0, 0}, {110, 50}, 30)
      .SetColor(kit::kWhite);
  free.Add<Image>().SetColor(kit::kCancel);
  Image& video = kit::Picture(offer, "Video", "advert");
  // Takes the same top right corner as the Free tag. The panel is given both objects.
  RectOf(video.object()).Place({1, 1}, {-30, -30}, {60, 60});
  Object& countdown = Put(root, "Countdown", {0.5f, 0.5f}, {220, 0}, {360, 120});
  Text& time = Caption(countdown, "Time", "", {0.5f, 0.5f}, {0, 0}, {360, 120}, 56);
  auto& timer = time.object().Add<CountdownTime>();
  // Waking the timer must not start it; the panel receives it as countDownTime.
  timer.launchOnAwake = false;
  auto& panel = root.Add<CoinIncreasePanel>();
  panel.coinIncreaseTransform = offer;
  panel.countdownTransform = countdown;
  panel.freeImage = free;
  panel.iconImage = video.object();
  panel.descriptionText = label;
  panel.coinIncreaseButton = button;
  panel.countDownTime = timer;
  panel.timePhase = {5, 10};
  root.SetActive(true);
}

// A joystick on the left drives a figure about the yard on the right.
void JoystickCard(Object& page) {
  Object& body = Card(page, "Joystick", LocalizeUi("GalleryJoystick"), 440);
  Object& pad = Put(body, "Pad", {0, 0.5f}, {170, 0}, {300, 300});
  // A fully transparent image draws nothing but still catches the pointer over the whole 300 by
  // 300 pad. The bed and the knob have raycastTarget off, so a press on them goes to the pad as
  // well.
  pad.Add<Image>().SetColor(Color{0, 0, 0, 0});
  auto& stick = pad.Add<ZorVirtualJoystick>();
  // At the full 80 the knob, 50 in radius, reaches 130 from the centre, 20 beyond the edge of the
  // bed.
  stick.stickMoveRange = 80;
  Object& bed = Put(pad, "Bed", {0.5f, 0.5f}, {0, 0}, {220, 220});
  Image& bedImage = bed.Add<Image>();
  bedImage.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
  bedImage.SetColor(Color{0.18f, 0.19f, 0.26f, 0.3f});
  bedImage.raycastTarget = false;
  Object& knob = Put(bed, "Stick", {0.5f, 0.5f}, {0, 0}, {100, 100});
  Image& knobImage = knob.Add<Image>();
  knobImage.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
  knobImage.SetColor(kit::kDiamond);
  knobImage.raycastTarget = false;
  Object& yard = Put(body, "Yard", {1, 0.5f}, {-280, 0}, {540, 300});
  Image& ground = yard.Add<Image>();
  ground.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  ground.SetType(Image::Type::Sliced);
  ground.SetColor(Color::Hex(0x8FD16A));
  ground.raycastTarget = false;
  // Clips the figure where it crosses the edge of the yard.
  yard.Add<RectMask2D>();
  Object& figure = Put(yard, "Figure", {0.5f, 0.5f}, {0, 0}, {90, 90});
  Image& figureImage = figure.Add<Image>();
  figureImage.SetSprite(kit::Icon("seller"));
  figureImage.SetPreserveAspect(true);
  figureImage.raycastTarget = false;
  // No reference to the stick is set here; the two sides of the card are built apart.
  auto& mover = figure.Add<JoystickMove2D>();
  mover.moveSpeed = 200;
}

// Rich text: emoji drawn for their tags, links tapped to open; what was tapped shows below.
void EmojiTextCard(Object& page) {
  Object& body = Card(page, "EmojiText", LocalizeUi("GalleryEmojiText"), 400);
  Object& holder = Put(body, "Text", {0.5f, 1}, {0, -100}, {900, 200});
  auto& label = holder.Add<EmojiText>();
  label.SetFontSize(44);
  label.SetColor(kit::kInk);
  label.SetAlignment(Alignment::UpperLeft);
  label.SetWrap(true);
  // Set after the size, colour and wrapping, so the text is laid out with them from the start.
  label.SetContent(LocalizeUi("GalleryEmojiSample"));
  Ref<Text> readout = Caption(body, "Tapped", "", {0.5f, 0}, {0, 40}, {900, 60}, 32);
  // Does no opening itself: it reports the tapped name, and IsWebAddress picks between the two
  // wordings. The readout is held by Ref, as the handler is stored in another object.
  label.onHrefClick = [readout](const std::string& name) {
    if (Text* r = readout.TryGet())
      r->SetText(Format(
          LocalizeUi(ZorUpgrade::IsWebAddress(name) ? "GalleryEmojiTapped" : "GalleryEmojiRefused"), name));
  };
}

// The flag the check-in button follows, up at first, as when a day's check-in is due.
class CheckInFlag : public Component {
 protected:
  void Awake() override {
    ObservableProperty<bool>::Register(kCheckInFlag, MakeProperty<ObservableProperty<bool>>(true));
  }
  // The registry is global, so the flag would otherwise stay in it after the card is gone.
  void OnDestroy() override { ObservableProperty<bool>::Unregister(kCheckInFlag); }
};

// The rating, sharing and social services behind one button each, and the check-in button that shows while
// its flag is up.
void ServicesCard(Object& page) {
  Object& body = Card(page, "Services", LocalizeUi("GalleryServices"), 480);
  // Put on first, ahead of the button that looks the flag up by name.
  body.Add<CheckInFlag>();
  // On the desktop these services answer nothing a player sees, so the card says which one was asked.
  Ref<Text> asked = Caption(body, "Asked", "", {0.5f, 0}, {0, 30}, {900, 50}, 30);
  // Returns the button so that the caller can add the component of its service. The click handler
  // added here only writes which service was asked.
  auto service = [&](std::string name, const char* label, Vec2 anchor, Vec2 at, Color face) -> Button& {
    Button& button = SmallButton(body, name, LocalizeUi(label), anchor, at, face, {300, 120});
    // Captures label as a bare pointer and looks the text up at the click, so callers must pass a
    // string literal or something else that lives as long as the button.
    button.onClick.Subscribe([asked, label] {
      if (Text* a = asked.TryGet()) a->SetText(Format(LocalizeUi("GalleryServiceAsked"), LocalizeUi(label)));
    });
    return button;
  };
  service("Rate", "GalleryRate", {0.5f, 1}, {-330, -80}, kit::kGold).object().Add<RateButton>();
  service("Share", "GalleryShare", {0.5f, 1}, {0, -80}, kit::kDiamond).object().Add<ShareButton>();
  service("Leaderboard", "GalleryLeaderboard", {0.5f, 1}, {330, -80}, kit::kHaggle)
      .object()
      .Add<LeaderboardButton>();
  service("Achievements", "GalleryAchievements", {0.5f, 1}, {-330, -220}, kit::kBuy)
      .object()
      .Add<AchievementButton>();
  Button& checkIn = service("CheckIn", "GalleryCheckIn", {0.5f, 1}, {0, -220}, kit::kCancel);
  Object& badge = Put(checkIn.object(), "Due", {1, 1}, {-10, -10}, {50, 50});
  Image& dot = badge.Add<Image>();
  dot.SetSprite(kit::ShapeSprite(kit::Shape::Disc));
  dot.SetColor(kit::kGold);
  auto& observer = checkIn.object().Add<CheckInButton>();
  // Has to be the name that CheckInFlag registers; the component is given no other link to the
  // flag.
  observer.observableName = std::string(kCheckInFlag);
  observer.target = badge;
  // Raises and lowers the flag that the check-in button follows.
  Button& flag = SmallButton(body, "Flag", LocalizeUi("GalleryCheckInFlag"), {0.5f, 1}, {330, -220},
                             kit::kUnaffordable, {300, 120});
  flag.onClick.Subscribe([] {
    // The property is looked up at each click, and a click after it has been unregistered is
    // ignored.
    if (auto due = ObservableProperty<bool>::GetGlobal(kCheckInFlag)) due->SetValue(!due->Value());
  });
}

// One pill of the top bar: an icon and a number that follows a property of the wallet. x is the
// distance of its centre from the anchor, so 200 from the left edge leaves a gap of 30 beside a
// pill 340 wide; the right-hand counter mirrors it with -200.
void Counter(Object& top, std::string name, std::string_view icon, Vec2 anchor, float x, bool big) {
  Object& pill = Put(top, name, anchor, {x, -70}, {340, 100});
  Image& back = pill.Add<Image>();
  back.SetSprite(kit::ShapeSprite(kit::Shape::Rounded));
  back.SetType(Image::Type::Sliced);
  back.SetColor(Color{0.18f, 0.19f, 0.26f, 0.75f});
  Image& picture = kit::Picture(pill, "Icon", icon);
  RectOf(picture.object()).Place({0, 0.5f}, {50, 0}, {90, 90});
  Text& value =
      kit::Label(pill, "Value", "0", {.size = 48, .color = kit::kWhite, .alignment = Alignment::MiddleLeft});
  // The 110 on the left clears the icon, which is 90 wide about x = 50 and so ends at 95.
  RectOf(value.object()).Stretch({110, 4}, {20, 4});
  // Coins are shown as a big number and need the matching pair of components; diamonds are a whole
  // number.
  if (big) {
    value.object().Add<BigNumberText>();
    // The object is called Coins but the property DCoins, so that one name is translated; another
    // name would be observed as it stands.
    value.object().Add<ObserverBigNumberText>().observableName =
        std::string(name == "Coins" ? "DCoins" : name);
  } else {
    value.object().Add<IntText>().format = "{0:N0}";
    // This branch is tied to Diamonds whatever name is passed.
    value.object().Add<ObserverIntText>().observableName = "Diamonds";
  }
}

// Builds the whole scene in order: the start-up links, the canvas with its safe area, the main
// page with the director and the counters, the scrolling column, the cards, and the game manager
// at the end. The cards are laid out in the order in which they are added, so moving a call moves
// its card.
void BuildGallery(Scene& scene, Builder&) {
  // The page's templates read texts as they are built, before the game manager wakes.
  ConnectStartUpLinks(GameManager::launch().debug || Setting<bool>("gameManager/debug"));
  Object& canvas = scene.CreateObject("Canvas");
  MakeCanvas(canvas);
  Object& adapter = AddUiChild(canvas, "UIAdapter");
  RectOf(adapter).Stretch();
  Object& safeArea = AddUiChild(adapter, "SafeArea");
  RectOf(safeArea).Stretch();
  auto& fit = adapter.Add<UIAdapter>();
  fit.self = RectOf(adapter);
  fit.safeArea = RectOf(safeArea);
  safeArea.Add<PanelController>();

  // Named as the game's page, so that the reward fly-ins find their counters at the usual paths.
  Object& main = AddUiChild(safeArea, "MainPage");
  RectOf(main).Stretch();
  main.Add<Image>().SetColor(Color::Hex(0xBFE9F7));
  auto& director = main.Add<GalleryDirector>();
  Object& top = AddUiChild(main, "Top");
  RectOf(top).Stretch();
  // Off until the director's Start, as the observers inside need properties that exist only after
  // the wallet has woken.
  top.SetActive(false);
  Counter(top, "Coins", "coin", {0, 1}, 200, true);
  Counter(top, "Diamonds", "diamond", {1, 1}, -200, false);
  director.counters = top;
  Caption(main, "Heading", LocalizeUi("GalleryTitle"), {0.5f, 1}, {0, -180}, {1000, 90}, 64);

  Object& viewObject = AddUiChild(main, "Page");
  // The 240 kept free at the top holds the counters and the heading, whose box ends at 225 (180 +
  // 90 / 2).
  RectOf(viewObject).Stretch({0, 0}, {0, 240});
  viewObject.Add<RectMask2D>();
  // Invisible, but it gives the scroll view a surface, so that a drag begun between two cards
  // still moves the page.
  viewObject.Add<Image>().SetColor(Color{0, 0, 0, 0});
  auto& scroll = viewObject.Add<ScrollRect>();
  Object& page = AddUiChild(viewObject, "Content");
  RectTransform& rect = RectOf(page);
  // Fixed to the top edge with the pivot there, so the page grows downward as cards are added and
  // opens at its first card.
  rect.SetAnchors({0, 1}, {1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({0, 0});
  auto& column = page.Add<VerticalLayoutGroup>();
  column.spacing = 36;
  column.padding = {40, 40, 20, 60};
  column.childAlignment = Alignment::UpperCenter;
  // With forced expansion off and child sizes under the column's control, each card gets the
  // preferred size that Card writes into its LayoutElement: 1000 wide and as high as asked.
  column.childForceExpandHeight = false;
  column.childForceExpandWidth = false;
  column.controlChildWidth = true;
  column.controlChildHeight = true;
  // Makes the content as high as all the cards together, which sets how far the page can scroll.
  page.Add<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;
  scroll.content = rect;

  QuestsCard(page, director);
  CheckInCard(page, director);
  AdOfferCard(page);
  BuffsCard(page, director);
  BoostCard(page);
  PanelsCard(page);
  WheelCard(page);
  ScrollListCard(page);
  PagedViewCard(page);
  ImagesCard(page, director);
  gallery::TextWidgetsCard(page);
  gallery::SmallWidgetsCard(page);
  ButtonsCard(page);
  BehavioursCard(page);
  JoystickCard(page);
  // Bodies and contacts, and the behaviours built on them.
  gallery::CratesCard(Card(page, "Crates", LocalizeUi("GalleryCrates"), 660), scene);
  gallery::PlaygroundCard(Card(page, "Playground", LocalizeUi("GalleryPlayground"), 360));
  gallery::DragAndDropCard(Card(page, "DragAndDrop", LocalizeUi("GalleryDragDrop"), 480));
  gallery::GateCard(page);
  EmojiTextCard(page);
  ServicesCard(page);
  // Pictures from clips, addresses and properties; the offers and asks; the energy drink.
  gallery::MediaCard(page);
  gallery::OffersCard(page);
  gallery::EnergyDrinkCard(page);
  // The library's pieces that no screen of the game uses.
  gallery::LibraryCard(page);
  gallery::PennantCard(page);
  // The visual effects, each on a small stage of its own.
  gallery::EffectCards(page, &Card);
  // The cross-promotion video, last: its remote settings are the card's own.
  gallery::PromoVideoCard(page);
  gallery::BannerCard(page);
  // The wallet and the other managers, so that rewards are credited as in the game. Last: the manager
  // moves itself out of the scene as it wakes, which would pass by the root made after it.
  AddGameManager(scene.CreateObject("GameManager"));
}

}  // namespace

// Ties the name Gallery to BuildGallery, so the scene can be built by that name.
TARNBURY_SCENE("Gallery", BuildGallery);

}  // namespace tarnbury
