/*
 * Shows offers by reusing a fixed set of bubbles. The manager takes a hidden bubble, enables it
 * and gives it a type. The bubble's OnActive event makes the container place it in the next free
 * slot. Closing plays the leave animation first, and only when its timer ends is the bubble hidden
 * and the column closed up. Taps travel the other way, from the button through the bubble and the
 * manager to the receiver.
 */
#include "boosts/buff_popups.h"

#include <algorithm>

#include "engine/motion/animator.h"
#include "engine/motion/tweens.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"

namespace tarnbury {
namespace {

// A bubble's height in its column: the anchored position on the interface, the local one elsewhere.
float LocalY(Object& object) {
  if (RectTransform* rect = object.Get<RectTransform>()) return rect->anchoredPosition().y;
  return object.transform().localPosition().y;
}

void SetLocalY(Object& object, float y) {
  if (RectTransform* rect = object.Get<RectTransform>()) {
    rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
    return;
  }
  Vec3 position = object.transform().localPosition();
  position.y = y;
  object.transform().SetLocalPosition(position);
}

}  // namespace

// ---- UIBuffPopup

void UIBuffPopup::Awake() {
  // References already set are kept. Missing ones are looked for on this object, and the icon on
  // its first child.
  if (!m_Animator) {
    if (Animator* animator = object().Get<Animator>()) m_Animator = *animator;
  }
  if (!m_ClickBtn) {
    if (Button* button = object().Get<Button>()) m_ClickBtn = *button;
  }
  if (!m_IconImg && object().childCount() > 0) {
    if (Image* image = object().child(0)->Get<Image>()) m_IconImg = *image;
  }
  // Without an animator the time stays as set, 0 by default, and closing then waits for a timer of
  // no length.
  if (Animator* animator = m_Animator.TryGet()) m_AnimationTime = animator->totalClipLength();
  if (Button* button = m_ClickBtn.TryGet()) button->onClick.Subscribe(this, [this] { Click(); });
}

void UIBuffPopup::Click() {
  // A bubble on its way out offers nothing any more.
  if (closing()) return;
  onClick.Invoke(buffType);
}

void UIBuffPopup::Setup(const PopupInfo* info) {
  if (!info) return;
  if (Image* image = m_IconImg.TryGet(); image && info->buffSprite) image->SetSprite(info->buffSprite);
  buffType = info->buffType;
}

// Enable(true) is meant for a hidden bubble, since the container adds an entry at each such event
// without looking for a duplicate.
void UIBuffPopup::Enable(bool enable) {
  if (enable) {
    // A close still pending would hide the bubble again shortly after it was shown.
    closeTimer_.Cancel();
    object().SetActive(true);
    OnActive.Invoke(*this, true);
    return;
  }
  if (closing()) return;
  if (Animator* animator = m_Animator.TryGet()) animator->SetTrigger(kCloseTrigger);
  // The object stays active until the timer ends, so ShowPopup cannot reuse the bubble in the
  // middle of leaving. Clips of 1 second in total hide it after 0.5.
  closeTimer_ = engine().timers().After(this, m_AnimationTime / 2, [this] {
    object().SetActive(false);
    OnActive.Invoke(*this, false);
  });
}

// ---- PopupContainer

void PopupContainer::Awake() {
  // Inactive children are included, because the bubbles are hidden until an offer needs them.
  for (UIBuffPopup* popup : object().GetAllInChildren<UIBuffPopup>(true))
    popup->OnActive.Subscribe(this, [this](UIBuffPopup& bubble, bool shown) { OnBuffActive(bubble, shown); });
}

void PopupContainer::OnBuffActive(UIBuffPopup& popup, bool shown) {
  if (shown) {
    // The size is read before the bubble is added, so it is the index of the next slot. With two
    // bubbles up, the third goes to -130 - 190 * 2 = -510.
    SetLocalY(popup.object(), SlotY(static_cast<int>(mBuffs.size())));
    mBuffs.emplace_back(popup);
    return;
  }
  auto found = std::find_if(mBuffs.begin(), mBuffs.end(),
                            [&](const Ref<UIBuffPopup>& r) { return r.TryGet() == &popup; });
  if (found == mBuffs.end()) return;
  // Erased before the loop so that each index is already the new slot. If the second of three
  // leaves, the third slides from -510 to -320.
  mBuffs.erase(found);
  Tweens& tweens = engine().Service<Tweens>();
  for (int i = 0; i < static_cast<int>(mBuffs.size()); ++i) {
    UIBuffPopup* bubble = mBuffs[static_cast<std::size_t>(i)].TryGet();
    if (!bubble) continue;
    // A bubble may be destroyed while it slides. The Ref lets both callbacks notice that instead
    // of using a dead pointer.
    Ref<UIBuffPopup> keep(*bubble);
    tweens.To<float>(
        [keep] {
          UIBuffPopup* b = keep.TryGet();
          return b ? LocalY(b->object()) : 0.f;
        },
        [keep](const float& y) {
          if (UIBuffPopup* b = keep.TryGet()) SetLocalY(b->object(), y);
        },
        SlotY(i), kCloseUpSeconds);
  }
}

// ---- UIBuffPopupMgr

void UIBuffPopupMgr::Awake() {
  m_Popups.clear();
  if (Object* container = object().Find(kContainerName)) {
    for (Object* child : container->children()) {
      UIBuffPopup* popup = child->Get<UIBuffPopup>();
      if (!popup) continue;
      popup->onClick.Subscribe(this, [this](AdvertisingBuffType type) { PopupClick(type); });
      // Switched off directly and not through Enable, so no event reaches the container for
      // bubbles that were never in its column.
      child->SetActive(false);
      m_Popups.emplace_back(*popup);
    }
  }
  countdownTimeDict.clear();
  if (Object* countdowns = object().Find(kCountdownName)) {
    for (Object* child : countdowns->children())
      if (BuffCountdownTime* countdown = child->Get<BuffCountdownTime>())
        countdownTimeDict[static_cast<int>(countdown->buffType)] = *countdown;
  }
}

// Takes the first inactive bubble. When all are on screen or still leaving, nothing is shown.
void UIBuffPopupMgr::ShowPopup(AdvertisingBuffType type) {
  for (const Ref<UIBuffPopup>& ref : m_Popups) {
    UIBuffPopup* popup = ref.TryGet();
    if (!popup || popup->object().activeSelf()) continue;
    popup->Enable(true);
    popup->Setup(FindInfo(type));
    // A type without an icon keeps the bubble's last one but is still known by its own type.
    popup->buffType = type;
    return;
  }
}

void UIBuffPopupMgr::ClosePopup(AdvertisingBuffType type) {
  // Only a bubble on screen is taken down: a hidden one that still carries the type is left alone, so that
  // the bubble now showing the offer goes.
  for (const Ref<UIBuffPopup>& ref : m_Popups) {
    UIBuffPopup* popup = ref.TryGet();
    // A bubble already leaving is passed over too, so a repeated call cannot restart its close.
    if (!popup || popup->buffType != type || !popup->object().activeSelf() || popup->closing()) continue;
    popup->Enable(false);
    return;
  }
}

// Null for a type with no countdown, which makes showing or extending it do nothing.
BuffCountdownTime* UIBuffPopupMgr::countdown(AdvertisingBuffType type) const {
  auto found = countdownTimeDict.find(static_cast<int>(type));
  return found == countdownTimeDict.end() ? nullptr : found->second.TryGet();
}

void UIBuffPopupMgr::ShowCountdownTime(AdvertisingBuffType type, int time) {
  if (BuffCountdownTime* widget = countdown(type)) widget->Setup(time);
}

void UIBuffPopupMgr::AddCountdownTime(AdvertisingBuffType type, int time) {
  if (BuffCountdownTime* widget = countdown(type)) widget->AddTime(time);
}

// The pointer leads into PopupInfos and holds only while that list is unchanged. If a type is
// listed twice, the first entry wins.
const PopupInfo* UIBuffPopupMgr::FindInfo(AdvertisingBuffType type) const {
  for (const PopupInfo& info : PopupInfos)
    if (info.buffType == type) return &info;
  return nullptr;
}

void UIBuffPopupMgr::PopupClick(AdvertisingBuffType type) {
  // The buff manager sets itself as receiver when it finds this object. Until then taps are
  // dropped.
  if (receiver) receiver->OnBuffClick(type);
}

}  // namespace tarnbury
