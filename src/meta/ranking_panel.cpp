/*
 * Shows the player's place in a league, plays the climb past newly beaten rivals and pays the
 * diamonds due. The panel reads the assets once into totalCoins, and the reward, the list and the
 * recorded standing follow from that reading. After a delay the list starts the climb, which moves
 * the content, the riding label and the diamond count over the same duration; the claim buttons
 * appear when the count ends. A paid claim records the overtaking, and a full league slides out as
 * a copy while the real widgets come in refilled.
 */
#include "meta/ranking_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/base/format.h"
#include "engine/motion/animator.h"
#include "engine/motion/ease.h"
#include "engine/motion/tweens.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/timers.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "meta/ranking_list_manager.h"
#include "services/analytics/zor_analytics.h"
#include "shell/data/game_data_manager.h"
#include "ui/rewards/reward_effect_spawners.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/digit.h"
#include "ui/widgets/ui_sparks.h"

namespace tarnbury {

namespace {

RankingListManager* Ranking() {
  return RankingListManager::HaveBeenDestroyedOrHaveNotInstantiated() ? nullptr
                                                                      : RankingListManager::instance();
}

double Assets() {
  const GameDataManager* data = GameDataManager::instance();
  return data ? data->GetAllAsset() : 0;
}

// Unscaled time keeps the climb, the label and the count running while the game's own time is
// slowed or paused.
double Now(const Component& c) { return c.engine().time().unscaledTime; }

void SetText(const Ref<Text>& text, std::string value) {
  if (Text* live = text.TryGet()) live->SetText(std::move(value));
}

void Show(const Ref<Object>& object, bool on) {
  if (Object* live = object.TryGet()) live->SetActive(on);
}

// The flags of the rivals' home countries: three stripes each, top to bottom.
constexpr std::array<std::array<std::uint32_t, 3>, 8> kFlags{{{0xE63946, 0xFFFFFF, 0x1D3557},
                                                              {0x2A9D8F, 0xF4F1DE, 0xE76F51},
                                                              {0x000000, 0xDD0000, 0xFFCE00},
                                                              {0x0055A4, 0xFFFFFF, 0xEF4135},
                                                              {0x009246, 0xF1F2F1, 0xCE2B37},
                                                              {0xFFD500, 0x005BBB, 0xFFD500},
                                                              {0xC60B1E, 0xFFC400, 0xC60B1E},
                                                              {0x21468B, 0xFFFFFF, 0xAE1C28}}};
constexpr std::array<std::uint32_t, 3> kUserFlag{0xF7C843, 0x4CC15A, 0xF7C843};

}  // namespace

// --- rows -------------------------------------------------------------------------------------------

void RankingPanelRecord::RefreshDisplay() {
  RankingPanelRecordController* controller = rankingPanelRecordController.TryGet();
  if (!controller) return;
  const int rank = controller->GetOrderNum(arrayId);
  // Ranks start at 1 and rankColors at 0. A row beyond the league has a rank of 0 or less, which
  // the lower bound keeps out of the array.
  const bool icon = rank - 1 >= 0 && rank - 1 < controller->rankIcons;
  Show(rankImg, icon);
  if (icon) {
    if (Image* image = rankIcon.TryGet())
      image->SetColor(controller->rankColors[static_cast<std::size_t>(rank - 1)]);
  }
  if (Text* text = rankNum.TryGet()) text->object().SetActive(!icon);
  SetText(rankNum, std::to_string(rank));
  const int node = controller->GetListNodeId(arrayId);
  if (Image* image = bg.TryGet()) image->SetColor(node < 0 ? controller->userBg : controller->npcBg);
  if (Image* image = coinBg.TryGet())
    image->SetColor(node < 0 ? controller->userCoinBg : controller->npcCoinBg);
  // -1 is the player's own row and -2 a row beyond the league. The player's row is switched on
  // explicitly because the same row may have been hidden while it stood for something else.
  if (node == -1) {
    object().SetActive(true);
    SetAsUserData();
  } else if (node == -2) {
    object().SetActive(false);
  } else {
    SetByRecord(node);
  }
}

void RankingPanelRecord::SetAsUserData() {
  for (std::size_t i = 0; i < flagStripes.size(); ++i)
    if (Image* stripe = flagStripes[i].TryGet()) stripe->SetColor(Color::Hex(kUserFlag[i]));
  SetText(nameText, LocalizeUi("RankYou"));
  if (const RankingPanelRecordController* controller = rankingPanelRecordController.TryGet())
    SetText(coinText, Digit::Format(controller->cachedUserTotalCoin, 3));
}

void RankingPanelRecord::SetByRecord(int position) {
  const RankingListManager* ranking = Ranking();
  const RankingListManager::RankingRecord* record =
      ranking ? ranking->GetCurrentRankingRecordTableElement(position) : nullptr;
  // A row left over from a larger league has no rival to show.
  object().SetActive(record != nullptr);
  if (!record) return;
  SetFlag(record->country);
  SetText(nameText, record->name);
  SetText(coinText, Digit::Format(record->value, 3));
}

void RankingPanelRecord::SetFlag(int country) {
  // Clamped to the table, so a country of -1 shows the first flag and one of 12 the last.
  const auto& flag =
      kFlags[static_cast<std::size_t>(std::clamp(country, 0, static_cast<int>(kFlags.size()) - 1))];
  for (std::size_t i = 0; i < flagStripes.size(); ++i)
    if (Image* stripe = flagStripes[i].TryGet()) stripe->SetColor(Color::Hex(flag[i]));
}

// --- the list -----------------------------------------------------------------------------------------

void RankingPanelRecordController::Start() {
  LoadRecordList();
  ReInit();
}

void RankingPanelRecordController::LoadRecordList() {
  const RankingListManager* ranking = Ranking();
  RankingPanelRecord* prototype = userRecord.TryGet();
  RectTransform* area = listRecordArea.TryGet();
  if (!ranking || !prototype || !area) return;
  // One row per rival and one for the player. Rows are added but not removed; after a move to a
  // smaller league the surplus ones are hidden when they refresh.
  const std::size_t rows = ranking->GetCurrentRankingRecordTable().size() + 1;
  while (arrayRecords.size() < rows) {
    Object& made = engine().Instantiate(prototype->object(), &area->object());
    // The template is switched off below, so copies made on a later call start from an inactive
    // object and need this.
    made.SetActive(true);
    arrayRecords.push_back(*made.Get<RankingPanelRecord>());
  }
  prototype->object().SetActive(false);
}

void RankingPanelRecordController::ReInit() {
  const RankingListManager* ranking = Ranking();
  // A league of another size than the one the rows were made for still gets a row per rival.
  LoadRecordList();
  // This is the recorded standing, not the one the assets would give. The distance between the two
  // is what the climb will show.
  userCurrentShow = ranking ? ranking->GetCurrentRankingSeq() : 0;
  const RankingPanel* panel = rankingPanel.TryGet();
  cachedUserTotalCoin = panel ? panel->totalCoins : Assets();
  RefreshRecordArray();
  ScrollTo(userCurrentShow, static_cast<int>(arrayRecords.size()));
  // Update waits for this time, so the old standing is on screen before the climb begins.
  showAnimTime = Now(*this) + panelOutAnimDuration;
  // Cancels a climb still under way, which would otherwise go on moving the refilled list.
  climbEnd_ = 0;
}

int RankingPanelRecordController::GetOrderNum(int arrayId) const {
  const RankingListManager* ranking = Ranking();
  const int rows = ranking ? static_cast<int>(ranking->GetCurrentRankingRecordTable().size()) + 1 : 0;
  // Row 0 is the weakest. With 10 rivals there are 11 rows: row 10 has rank 1 and row 4 has rank
  // 7.
  return rows - arrayId;
}

int RankingPanelRecordController::GetListNodeId(int arrayId) const {
  const RankingListManager* ranking = Ranking();
  const int rows = ranking ? static_cast<int>(ranking->GetCurrentRankingRecordTable().size()) + 1 : 0;
  if (arrayId < 0 || arrayId >= rows) return -2;
  // The player's row takes one place in the list, so the rivals above it sit one row higher than
  // their index. With 4 rivals passed, row 3 shows rival 3, row 4 the player and row 5 rival 4.
  if (arrayId > userCurrentShow) return arrayId - 1;
  if (arrayId == userCurrentShow) return -1;
  return arrayId;
}

float RankingPanelRecordController::RowY(int arrayId) const {
  const int rows = static_cast<int>(arrayRecords.size());
  // Gives the centre of a row, measured down from the content's top, with the highest row number
  // on top. With cells of 100 and gaps of 10, the top row lies at -50 and the next at -160.
  return -(cellHigh + cellInterval) * static_cast<float>(rows - 1 - arrayId) - cellHigh / 2;
}

void RankingPanelRecordController::RefreshRecordArray() {
  for (std::size_t i = 0; i < arrayRecords.size(); ++i) {
    RankingPanelRecord* row = arrayRecords[i].TryGet();
    if (!row) continue;
    row->rankingPanelRecordController = *this;
    row->arrayId = static_cast<int>(i);
    RectOf(row->object()).SetAnchoredPosition({0, RowY(row->arrayId)});
    row->RefreshDisplay();
  }
}

void RankingPanelRecordController::ScrollTo(int arrayId, int arrayLen) {
  RectTransform* content = listRecordArea.TryGet();
  if (!content) return;
  // Brings the row's lower edge to the bottom of the view. With cells of 100, gaps of 10, a view
  // of 500 and 11 rows, row 4 needs 100 + 660 - 500 = 260. Row 10 would need -400, which becomes 0
  // so that the list is not pulled below its top.
  const float y =
      cellHigh + (cellHigh + cellInterval) * static_cast<float>(arrayLen - 1 - arrayId) - viewHigh;
  content->SetAnchoredPosition({0, y > 0 ? y : 0});
}

float RankingPanelRecordController::GetAnimDuration(int willBe) const {
  const int lines = willBe - userCurrentShow;
  // The time grows with the number of rivals passed up to maxLine. At 0.2 seconds a line and a
  // maxLine of 5, passing 12 rivals takes 1 second.
  return lines > 0 ? perLineDuration * std::min(maxLine, static_cast<float>(lines)) : 0;
}

void RankingPanelRecordController::Update() {
  const double now = Now(*this);
  // climbEnd_ above 0 marks a climb in progress; until it ends, nothing below the block runs.
  if (climbEnd_ > 0) {
    const float t = static_cast<float>(std::clamp((now - climbStart_) / (climbEnd_ - climbStart_), 0.0, 1.0));
    const float eased = Evaluate(Ease::SineIn, t);
    if (RectTransform* content = listRecordArea.TryGet())
      content->SetAnchoredPosition({0, contentFrom_ + (contentTo_ - contentFrom_) * eased});
    if (t >= 1) {
      climbEnd_ = 0;
      const RankingPanel* panel = rankingPanel.TryGet();
      // The rows keep their old order during the climb and change places only now, when the label
      // has reached its goal.
      ReOrderRecordArray(panel ? panel->totalCoins : Assets());
    }
    return;
  }
  if (now < showAnimTime) return;
  // A time that is not reached, so the check runs once for each ReInit, which sets a real time
  // again.
  showAnimTime = 1.7e38;
  RefreshRecordArrayAnim();
}

void RankingPanelRecordController::RefreshRecordArrayAnim() {
  const RankingListManager* ranking = Ranking();
  if (!ranking) return;
  // The same reading of the assets as the diamonds the panel will pay.
  const RankingPanel* panel = rankingPanel.TryGet();
  const double assets = panel ? panel->totalCoins : Assets();
  const int willBe = ranking->GetWillBeRankingSeq(assets);
  // Nothing new was overtaken, so the list stays as ReInit left it and the diamond label stays
  // hidden.
  if (willBe == userCurrentShow) return;
  if (willBe > userCurrentShow) {
    ShowRankingAnim(willBe);
    ShowDiamondNumAnim(willBe);
  } else {
    // Assets that fell below rivals already passed: no climb and nothing due, only the new order.
    ReOrderRecordArray(assets);
  }
}

void RankingPanelRecordController::ShowRankingAnim(int willBe) {
  const int rows = static_cast<int>(arrayRecords.size());
  RectTransform* content = listRecordArea.TryGet();
  contentFrom_ = content ? content->anchoredPosition().y : 0;
  // ScrollTo is borrowed to work out the goal: it moves the content there, the position is read,
  // and the content is put back before the frame is drawn. This keeps the goal equal to where
  // ReOrderRecordArray will scroll at the end.
  ScrollTo(willBe, rows);
  contentTo_ = content ? content->anchoredPosition().y : 0;
  if (content) content->SetAnchoredPosition({0, contentFrom_});
  if (RankingPanelRecord* own = userRecord.TryGet()) {
    own->rankingPanelRecordController = *this;
    own->arrayId = userCurrentShow;
  }
  climbStart_ = Now(*this);
  climbEnd_ = climbStart_ + GetAnimDuration(willBe);
  // The label rides over the list from the player's row to the row reached, in the view's frame; the stars
  // burst when that row is the league's first.
  if (RankingPanelScrollAnim* label = rankingPanelScrollAnim.TryGet()) {
    // Adding the content's offset turns a place in the list into a place in the view. Each end
    // uses the offset that holds at that moment: contentFrom_ at the start, contentTo_ at the
    // finish.
    label->ShowAnimLabelAndScroll({0, RowY(userCurrentShow) + contentFrom_}, {0, RowY(willBe) + contentTo_},
                                  GetAnimDuration(willBe), willBe >= rows - 1);
  }
}

void RankingPanelRecordController::ShowDiamondNumAnim(int willBe) {
  RankingPanel* panel = rankingPanel.TryGet();
  if (!panel) return;
  // Takes the climb's duration so that the count and the label finish together.
  panel->ShowDiamondAnim(panel->willGainDiamond, GetAnimDuration(willBe));
}

void RankingPanelRecordController::ReOrderRecordArray(double totalCoin) {
  const RankingListManager* ranking = Ranking();
  cachedUserTotalCoin = totalCoin;
  // Has to be set before the rows refresh, because GetListNodeId reads it to decide which row is
  // the player's. This changes the display; the stored standing moves with a paid claim.
  userCurrentShow = ranking ? std::min(ranking->GetWillBeRankingSeq(totalCoin),
                                       static_cast<int>(ranking->GetCurrentRankingRecordTable().size()))
                            : 0;
  RefreshRecordArray();
  ScrollTo(userCurrentShow, static_cast<int>(arrayRecords.size()));
}

// --- the climbing label ---------------------------------------------------------------------------------

void RankingPanelScrollAnim::Start() {
  glowStart_ = Now(*this);
  if (RectTransform* glow = scrollAnimImg.TryGet()) glow->SetPivot({0.5f, 0});
  if (UiSparks* stars = par.TryGet()) stars->object().SetActive(false);
  // end_ below 0 means that no ride is under way. A ride requested before this Start ran is
  // therefore left visible.
  if (Object* shown = scrollAnim.TryGet(); shown && end_ < 0) shown->SetActive(false);
}

void RankingPanelScrollAnim::ShowAnimLabelAndScroll(Vec2 start, Vec2 end, float duration, bool showParticle) {
  from_ = start;
  to_ = end;
  start_ = Now(*this);
  // A duration of 0 or less makes the next Update jump straight to the end of the ride.
  end_ = start_ + std::max(0.0f, duration);
  showParticle_ = showParticle;
  if (RectTransform* label = userLabelInAnim.TryGet()) {
    label->SetAnchoredPosition(start);
    label->object().transform().SetLocalScale(Vec3{1});
  }
  if (Object* shown = scrollAnim.TryGet()) shown->SetActive(true);
  if (UiSparks* stars = par.TryGet()) stars->object().SetActive(false);
}

void RankingPanelScrollAnim::Update() {
  const double now = Now(*this);
  // The glow runs up the label, again and again.
  if (RectTransform* glow = scrollAnimImg.TryGet(); glow && glowPeriod > 0) {
    // Turns the elapsed time into a share of the period from 0 up to 1: after 5 seconds with a
    // period of 2 it is 0.5. The test on glowPeriod above prevents a division by zero.
    const double cycle = std::fmod(now - glowStart_, static_cast<double>(glowPeriod)) / glowPeriod;
    glow->SetPivot({0.5f, static_cast<float>(cycle)});
  }
  if (end_ < 0) return;
  const double span = end_ - start_;
  const float t = span > 0 ? static_cast<float>(std::clamp((now - start_) / span, 0.0, 1.0)) : 1.0f;
  if (RectTransform* label = userLabelInAnim.TryGet()) {
    // Uses the same easing as the list's climb, so the label and the content below it speed up
    // together.
    label->SetAnchoredPosition(from_ + (to_ - from_) * Evaluate(Ease::SineIn, t));
    // Swells to its full size over the first quarter, holds it for half, and settles in the last quarter.
    float scale = pulseScale;
    // With a pulseScale of 1.2 the label grows from 1 to 1.2 by t = 0.25, and the next line brings
    // it back from 1.2 at t = 0.75 to 1 at the end.
    if (t < 0.25f) scale = 1 + (pulseScale - 1) * Evaluate(Ease::SineOut, t / 0.25f);
    if (t > 0.75f) scale = pulseScale + (1 - pulseScale) * Evaluate(Ease::SineIn, (t - 0.75f) / 0.25f);
    label->object().transform().SetLocalScale({scale, scale, 1});
  }
  if (t < 1) return;
  // Back to idle, so the finishing steps run once and the glow alone continues.
  end_ = -1;
  if (Object* shown = scrollAnim.TryGet()) shown->SetActive(false);
  if (UiSparks* stars = par.TryGet()) stars->object().SetActive(showParticle_);
}

// --- the league's title ------------------------------------------------------------------------------

void RankingPanelTitle::Start() {
  const RankingListManager* ranking = Ranking();
  // An id below the first league means that Init has not yet given this title a real league; a
  // title already set is left as it is.
  if (ranking && tableId < ranking->GetMinTableId()) ReInit();
}

void RankingPanelTitle::Init(int id) {
  tableId = id;
  SetText(titleText, LocalizeUi("RankTittle") + std::to_string(id));
  Image* image = titleImg.TryGet();
  // An empty sprite list has to leave here, since the clamp below would get an upper bound of -1.
  if (!image || titleSpr.empty()) return;
  const int last = static_cast<int>(titleSpr.size()) - 1;
  // League 1 takes the first sprite, and leagues beyond the list share the last one.
  image->SetSprite(titleSpr[static_cast<std::size_t>(std::clamp(id - 1, 0, last))]);
}

void RankingPanelTitle::ReInit() {
  const RankingListManager* ranking = Ranking();
  Init(ranking ? ranking->GetCurrentRankingTableId() : 1);
}

// --- the change of league ----------------------------------------------------------------------------

namespace {

// Moves a rectangle's anchored place to `to` over `seconds` of real time, owned by its object.
ValueTweenHandle<Vec2> Slide(RectTransform& rect, Vec2 to, float seconds) {
  // The tween holds a Ref, not the reference itself, so a rectangle destroyed during the slide is
  // skipped.
  Ref<RectTransform> target = rect;
  return rect.engine()
      .Service<Tweens>()
      .To<Vec2>([target] { return target.TryGet() ? target->anchoredPosition() : Vec2{0}; },
                [target](const Vec2& at) {
                  if (RectTransform* live = target.TryGet()) live->SetAnchoredPosition(at);
                },
                to, seconds)
      .SetEase(Ease::QuadOut)
      .SetUpdate(TweenPhase::Update, TweenClock::Real)
      .SetOwner(rect.object())
      .SetTarget(KeyOf(&rect, TweenProperty::Custom));
}

}  // namespace

void RankingPanelMultiTableController::CreateAndMoveFakeTableFromCenterToOutPosAndDestroyIt() {
  // The copy has to be taken before the originals are refilled, because it carries the old league
  // out of view. Disabling its controllers keeps them from loading the new league into it.
  const auto fake = [this](Object& original, Vec2 at, Vec2 out) {
    Object& copy = engine().Instantiate(original, original.parent());
    // The copy only shows what the original showed: nothing in it runs the list or the climb.
    for (RankingPanelRecordController* list : copy.GetAllInChildren<RankingPanelRecordController>(true))
      list->SetEnabled(false);
    for (RankingPanelScrollAnim* label : copy.GetAllInChildren<RankingPanelScrollAnim>(true))
      label->SetEnabled(false);
    if (RankingPanelTitle* title = copy.Get<RankingPanelTitle>()) title->SetEnabled(false);
    copy.SetName(original.name() + "Out");
    RectTransform& rect = RectOf(copy);
    // Starts from the resting place given by the caller, even if the original is still sliding in
    // from an earlier change.
    rect.SetAnchoredPosition(at);
    copy.transform().SetLocalScale(Vec3{1});
    copy.transform().SetLocalEulerAngles(Vec3{0});
    fakes_.push_back(copy);
    // The panel may be gone before the slide ends, so the copy is looked up again before it is
    // destroyed.
    Ref<Object> gone = copy;
    Slide(rect, out, animDuration).OnComplete([gone] {
      if (Object* live = gone.TryGet()) Destroy(*live);
    });
  };
  // Copies that finished their slide leave dead entries behind, which are dropped before new ones
  // are added.
  std::erase_if(fakes_, [](const Ref<Object>& copy) { return !copy.TryGet(); });
  if (RankingPanelTitle* title = currentRankingPanelTitle.TryGet())
    fake(title->object(), titlePos, titlePosOut);
  if (RankingPanelRecordController* list = currentRankingScrollView.TryGet())
    if (Object* view = list->object().parent()) fake(*view, scrollviewPos, scrollviewPosOut);
}

void RankingPanelMultiTableController::RefreshCurrentTableAndMoveItFromInToCenterPos() {
  Tweens& tweens = engine().Service<Tweens>();
  if (RankingPanelTitle* title = currentRankingPanelTitle.TryGet()) {
    RectTransform& rect = RectOf(title->object());
    // A slide left from an earlier change would keep writing its own position, so it is stopped
    // before the title is placed at its entry point.
    tweens.KillTarget(&rect);
    title->ReInit();
    rect.SetAnchoredPosition(titlePosIn);
    Slide(rect, titlePos, animDuration);
  }
  if (RankingPanelRecordController* list = currentRankingScrollView.TryGet()) {
    // Refills the rows for the new league and sets the climb's delay again, so assets that already
    // beat rivals there lead to another climb and reward.
    list->ReInit();
    // The parent is what slides, so the rows keep their scroll position inside it.
    if (Object* view = list->object().parent()) {
      RectTransform& rect = RectOf(*view);
      tweens.KillTarget(&rect);
      rect.SetAnchoredPosition(scrollviewPosIn);
      Slide(rect, scrollviewPos, animDuration);
    }
  }
}

// --- the panel ----------------------------------------------------------------------------------------

void RankingPanel::Start() {
  Panel::Start();
  // Comes before the list's ReInit, which takes its figure from totalCoins.
  InitData();
  // The list's own Start also calls ReInit, perhaps before totalCoins was read; this call makes
  // its rows agree with the panel whichever ran first.
  if (RankingPanelRecordController* list = records.TryGet()) list->ReInit();
  if (Button* button = closeButton.TryGet()) button->onClick.Subscribe(this, [this] { OnClickedClose(); });
  if (Button* button = getButton.TryGet()) button->onClick.Subscribe(this, [this] { OnClickedGetButton(); });
  if (Button* button = adGetButton.TryGet())
    button->onClick.Subscribe(this, [this] { OnClickedAdGetButton(); });
  RefreshDesc();
}

void RankingPanel::InitData() {
  // A single reading serves the reward, the climb and the claim, so assets earned while the panel
  // is open cannot make them disagree.
  totalCoins = Assets();
  const RankingListManager* ranking = Ranking();
  willGainDiamond = ranking ? ranking->GetOvertakeReward(totalCoins) : 0;
  ShowDiamondLabelAndGetButton(0);
}

void RankingPanel::RefreshDesc() {
  const RankingListManager* ranking = Ranking();
  const bool finished = ranking && ranking->IsFinished();
  if (Text* text = topDesc.TryGet()) text->object().SetActive(!finished);
  if (Text* text = bottomDesc.TryGet()) text->object().SetActive(finished);
}

void RankingPanel::ShowDiamondLabelAndGetButton(int show) {
  // The stages build on each other: 0 hides both, 1 shows the label while the count runs, and 2
  // adds the claim buttons.
  Show(diamondLabel, show > 0);
  Show(buttonArea, show > 1);
}

void RankingPanel::ShowDiamondAnim(int value, float duration) {
  if (value <= 0) {
    ShowDiamondLabelAndGetButton(0);
    return;
  }
  ShowDiamondLabelAndGetButton(1);
  SetText(diamondText, "0");
  countTo_ = value;
  countStart_ = Now(*this);
  countEnd_ = countStart_ + std::max(0.0f, duration);
}

void RankingPanel::Update() {
  const double now = Now(*this);
  // countEnd_ below 0 means that no count is running.
  if (countEnd_ >= 0) {
    const double span = countEnd_ - countStart_;
    const double share = span > 0 ? std::clamp((now - countStart_) / span, 0.0, 1.0) : 1.0;
    // Rounding up makes the number leave 0 at once: with 7 due, a share of 0.01 already shows 1.
    SetText(diamondText, std::to_string(static_cast<int>(std::ceil(countTo_ * share))));
    if (now >= countEnd_) {
      countEnd_ = -1;
      SetText(diamondText, std::to_string(countTo_));
      // Nothing to claim once a claim has paid while the count ran.
      if (willGainDiamond > 0) ShowDiamondLabelAndGetButton(2);
    }
  }
}

void RankingPanel::OnClickedClose() {
  // Further taps during the closing animation would start it again and set a second timer.
  if (closing_) return;
  closing_ = true;
  PlayUiSound("ui_button_click");
  if (Animator* animator = anim.TryGet()) animator->SetTrigger("Close");
  // On real time: a game paused under the panel must not keep it open.
  engine().timers().After(this, closeDelay, [this] { Panel::Close(); }, {.realtime = true});
}

void RankingPanel::OnClickedGetButton() {
  if (willGainDiamond <= 0) return;
  // Passes the coins from which willGainDiamond was worked out, so the rivals recorded as passed
  // are the ones paid for.
  GetRewardAndGoOvertake(totalCoins, 1);
  ZorAnalytics::LogEvent("Rank", "Gem", "Get");
}

void RankingPanel::OnClickedAdGetButton() {
  if (willGainDiamond <= 0) return;
  GetRewardAndGoOvertake(totalCoins, 3);
}

void RankingPanel::GetRewardAndGoOvertake(double coins, int mul) {
  RankingListManager* ranking = Ranking();
  if (!ranking || willGainDiamond <= 0) return;
  // With 7 due, a mul of 3 credits 21. The factor changes the payment alone, not the standing.
  const int diamonds = mul * willGainDiamond;
  Object* label = diamondLabel.TryGet();
  RectTransform* from = label ? label->Get<RectTransform>() : nullptr;
  // Unpaid, the standing stays where it was and the reward stays due.
  if (!CreditReward("Diamonds", diamonds, "Rank", [&](RewardEffectSpawners& e) {
        return e.ClaimDiamondsWithSpecificCount(diamonds, 20, from, "Rank");
      }))
    return;
  // Nothing stays due once paid, whatever is tapped next.
  willGainDiamond = 0;
  // Follows the payment, because it moves the standing from which the reward is computed.
  const bool moved = ranking->GoOvertake(coins);
  // Reads the assets and the reward again against the new standing and hides the label and
  // buttons. In a new league the reward counts from its first rival.
  InitData();
  if (moved) {
    if (RankingPanelMultiTableController* change = rankingPanelMultiTableController.TryGet()) {
      // The manager already stands in the new league, but the widgets still show the old one. The
      // copy must be made in this gap, before the next call refills them.
      change->CreateAndMoveFakeTableFromCenterToOutPosAndDestroyIt();
      change->RefreshCurrentTableAndMoveItFromInToCenterPos();
    } else if (RankingPanelRecordController* list = records.TryGet()) {
      // Without the sliding change the list is refilled in place, which also sets the delay for
      // the new league's climb.
      list->ReInit();
    }
  }
  // The claim may have filled the last league, which swaps the top text for the bottom one.
  RefreshDesc();
}

}  // namespace tarnbury
