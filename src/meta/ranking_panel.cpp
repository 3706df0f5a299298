#include "meta/ranking_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/base/format.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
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
#include "util/timing/zor_timing.h"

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
  const std::size_t rows = ranking->GetCurrentRankingRecordTable().size() + 1;
  while (arrayRecords.size() < rows) {
    Object& made = engine().Instantiate(prototype->object(), &area->object());
    made.SetActive(true);
    arrayRecords.push_back(*made.Get<RankingPanelRecord>());
  }
  prototype->object().SetActive(false);
}

void RankingPanelRecordController::ReInit() {
  const RankingListManager* ranking = Ranking();
  // A league of another size than the one the rows were made for still gets a row per rival.
  LoadRecordList();
  userCurrentShow = ranking ? ranking->GetCurrentRankingSeq() : 0;
  const RankingPanel* panel = rankingPanel.TryGet();
  cachedUserTotalCoin = panel ? panel->totalCoins : Assets();
  RefreshRecordArray();
  ScrollTo(userCurrentShow, static_cast<int>(arrayRecords.size()));
  showAnimTime = Now(*this) + panelOutAnimDuration;
  climbEnd_ = 0;
  if (RectTransform* label = userLabelInAnim.TryGet()) label->object().SetActive(false);
}

int RankingPanelRecordController::GetOrderNum(int arrayId) const {
  const RankingListManager* ranking = Ranking();
  const int rows = ranking ? static_cast<int>(ranking->GetCurrentRankingRecordTable().size()) + 1 : 0;
  return rows - arrayId;
}

int RankingPanelRecordController::GetListNodeId(int arrayId) const {
  const RankingListManager* ranking = Ranking();
  const int rows = ranking ? static_cast<int>(ranking->GetCurrentRankingRecordTable().size()) + 1 : 0;
  if (arrayId < 0 || arrayId >= rows) return -2;
  if (arrayId > userCurrentShow) return arrayId - 1;
  if (arrayId == userCurrentShow) return -1;
  return arrayId;
}

float RankingPanelRecordController::RowY(int arrayId) const {
  const int rows = static_cast<int>(arrayRecords.size());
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
  const float y =
      cellHigh + (cellHigh + cellInterval) * static_cast<float>(arrayLen - 1 - arrayId) - viewHigh;
  content->SetAnchoredPosition({0, y > 0 ? y : 0});
}

float RankingPanelRecordController::GetAnimDuration(int willBe) const {
  const int lines = willBe - userCurrentShow;
  return lines > 0 ? perLineDuration * std::min(maxLine, static_cast<float>(lines)) : 0;
}

void RankingPanelRecordController::Update() {
  const double now = Now(*this);
  if (climbEnd_ > 0) {
    const float t = static_cast<float>(std::clamp((now - climbStart_) / (climbEnd_ - climbStart_), 0.0, 1.0));
    const float eased = 1 - std::cos(t * 1.5707964f);
    if (RectTransform* label = userLabelInAnim.TryGet())
      label->SetAnchoredPosition({0, labelFrom_ + (labelTo_ - labelFrom_) * eased});
    if (RectTransform* content = listRecordArea.TryGet())
      content->SetAnchoredPosition({0, contentFrom_ + (contentTo_ - contentFrom_) * eased});
    if (t >= 1) {
      climbEnd_ = 0;
      if (RectTransform* label = userLabelInAnim.TryGet()) label->object().SetActive(false);
      const RankingPanel* panel = rankingPanel.TryGet();
      ReOrderRecordArray(panel ? panel->totalCoins : Assets());
    }
    return;
  }
  if (now < showAnimTime) return;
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
  ScrollTo(willBe, rows);
  contentTo_ = content ? content->anchoredPosition().y : 0;
  if (content) content->SetAnchoredPosition({0, contentFrom_});
  // The label rides over the list from the player's row to the row reached, in the view's frame.
  labelFrom_ = RowY(userCurrentShow) + contentFrom_;
  labelTo_ = RowY(willBe) + contentTo_;
  if (RectTransform* label = userLabelInAnim.TryGet()) {
    label->object().SetActive(true);
    label->SetAnchoredPosition({0, labelFrom_});
  }
  if (RankingPanelRecord* own = userRecord.TryGet()) {
    own->rankingPanelRecordController = *this;
    own->arrayId = userCurrentShow;
  }
  climbStart_ = Now(*this);
  climbEnd_ = climbStart_ + GetAnimDuration(willBe);
}

void RankingPanelRecordController::ShowDiamondNumAnim(int willBe) {
  RankingPanel* panel = rankingPanel.TryGet();
  if (!panel) return;
  panel->ShowDiamondAnim(panel->willGainDiamond, GetAnimDuration(willBe));
}

void RankingPanelRecordController::ReOrderRecordArray(double totalCoin) {
  const RankingListManager* ranking = Ranking();
  cachedUserTotalCoin = totalCoin;
  userCurrentShow = ranking ? std::min(ranking->GetWillBeRankingSeq(totalCoin),
                                       static_cast<int>(ranking->GetCurrentRankingRecordTable().size()))
                            : 0;
  RefreshRecordArray();
  ScrollTo(userCurrentShow, static_cast<int>(arrayRecords.size()));
}

// --- the panel ----------------------------------------------------------------------------------------

void RankingPanel::Start() {
  Panel::Start();
  InitData();
  if (RankingPanelRecordController* list = records.TryGet()) list->ReInit();
  if (Button* button = closeButton.TryGet()) button->onClick.Subscribe(this, [this] { OnClickedClose(); });
  if (Button* button = getButton.TryGet()) button->onClick.Subscribe(this, [this] { OnClickedGetButton(); });
  if (Button* button = adGetButton.TryGet())
    button->onClick.Subscribe(this, [this] { OnClickedAdGetButton(); });
  RefreshDesc();
  RefreshTitle();
}

void RankingPanel::InitData() {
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

void RankingPanel::RefreshTitle() {
  const RankingListManager* ranking = Ranking();
  SetText(titleText,
          LocalizeUi("RankTittle") + std::to_string(ranking ? ranking->GetCurrentRankingTableId() : 1));
}

void RankingPanel::ShowDiamondLabelAndGetButton(int show) {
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
  if (countEnd_ >= 0) {
    const double span = countEnd_ - countStart_;
    const double share = span > 0 ? std::clamp((now - countStart_) / span, 0.0, 1.0) : 1.0;
    SetText(diamondText, std::to_string(static_cast<int>(std::ceil(countTo_ * share))));
    if (now >= countEnd_) {
      countEnd_ = -1;
      SetText(diamondText, std::to_string(countTo_));
      // Nothing to claim once a claim has paid while the count ran.
      if (willGainDiamond > 0) ShowDiamondLabelAndGetButton(2);
    }
  }
  if (slideStart_ >= 0) {
    const float t = static_cast<float>(std::clamp((now - slideStart_) / animDuration, 0.0, 1.0));
    if (RankingPanelRecordController* list = records.TryGet()) {
      RectTransform& rect = RectOf(list->object());
      rect.SetAnchoredPosition({(1 - t) * 1080, rect.anchoredPosition().y});
    }
    if (t >= 1) slideStart_ = -1;
  }
}

void RankingPanel::OnClickedClose() {
  if (closing_) return;
  closing_ = true;
  PlayUiSound("ui_button_click");
  ZorTiming::CallDelayed(
      closeDelay,
      [self = Ref<RankingPanel>(*this)] {
        if (RankingPanel* live = self.TryGet()) live->Panel::Close();
      },
      Segment::Update, {}, CallOwner(this));
}

void RankingPanel::OnClickedGetButton() {
  if (willGainDiamond <= 0) return;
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
  const bool moved = ranking->GoOvertake(coins);
  InitData();
  if (moved) {
    if (RankingPanelRecordController* list = records.TryGet()) list->ReInit();
    RefreshTitle();
    slideStart_ = Now(*this);
  }
  RefreshDesc();
}

}  // namespace tarnbury
