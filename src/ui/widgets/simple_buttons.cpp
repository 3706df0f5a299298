#include "ui/widgets/simple_buttons.h"

#include <memory>

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/widgets/image.h"
#include "engine/widgets/selectable.h"
#include "services/ads/zor_ads.h"
#include "services/analytics/zor_analytics.h"
#include "services/rate/rate_manager.h"
#include "services/remote/zor_remote_config.h"
#include "services/social/social_manager.h"
#include "shell/audio_manager.h"
#include "shell/data/data_manager.h"
#include "shell/scene_manager.h"
#include "ui/panels/generic_panels.h"
#include "ui/panels/panel.h"
#include "util/zor_upgrade.h"

namespace tarnbury {

void SimpleButton::Awake() {
  if (Button* own = object().Get<Button>()) {
    button = *own;
    own->onClick.Subscribe(this, [this] { OnClick(); });
  }
}

void ClosePanelButton::OnClick() {
  if (!panelName.empty()) Panel::Close(panelName);
}

void PanelCloseButton::OnClick() {
  Object* parent = object().parent();
  Panel* panel = parent ? parent->GetInParent<Panel>() : nullptr;
  if (!panel) panel = object().Get<Panel>();
  if (!panel) return;
  if (closeOnly) {
    panel->Close();
  } else {
    panel->Cancel();
  }
}

void ClaimButton::OnClick() {
  if (claiming_) return;
  auto claimed = std::make_shared<std::vector<ClaimableReward>>(rewards);
  const std::string why = reason;
  auto pay = [claimed, why] {
    for (ClaimableReward& reward : *claimed) reward.Claim(why);
  };
  if (!useRewardPanel) {
    pay();
    return;
  }
  claiming_ = true;
  std::vector<std::shared_ptr<const IReward>> rows;
  for (ClaimableReward& reward : *claimed) rows.push_back(std::shared_ptr<const IReward>(claimed, &reward));
  Ref<ClaimButton> self(*this);
  RewardPanel::Open(
      [pay, self] {
        pay();
        if (ClaimButton* b = self.TryGet()) b->claiming_ = false;
      },
      rows);
}

void MusicButton::Start() { ShowIcon(); }

bool MusicButton::muted() const {
  AudioManager* audio = AudioManager::instance();
  return audio && audio->muteMusic();
}

void MusicButton::SetMuted(bool muted) {
  if (AudioManager* audio = AudioManager::instance()) audio->SetMuteMusic(muted);
}

bool SoundButton::muted() const {
  AudioManager* audio = AudioManager::instance();
  return audio && audio->muteSound();
}

void SoundButton::SetMuted(bool muted) {
  if (AudioManager* audio = AudioManager::instance()) audio->SetMuteSound(muted);
}

void MusicButton::OnClick() {
  SetMuted(!muted());
  ShowIcon();
}

void MusicButton::ShowIcon() {
  if (Image* image = icon.TryGet()) image->SetSprite(muted() ? off : on);
}

void SceneButton::OnClick() {
  SceneManager* scenes = SceneManager::instance();
  if (!scenes) return;
  if (reload) {
    scenes->ReloadScene(useLoadingScreen);
  } else {
    scenes->LoadScene(targetScene, useLoadingScreen);
  }
}

void GotoUrlButton::OnClick() {
  if (url.empty()) return;
  if (!ZorUpgrade::IsWebAddress(url)) {
    LogWarning("{}: only web addresses are opened, not \"{}\"", object().path(), url);
    return;
  }
  if (ZorUpgrade::openUrl) ZorUpgrade::openUrl(url);
}

void RewardButton::OnClick() {
  ZorAds::ShowRewardedVideo(
      [] {
        if (DataManager* wallet = DataManager::instance())
          wallet->EarnCoins(ZorRemoteConfig::adRewardAmount(), "VideoReward");
      },
      [] { LogInfo("Watching video ads cancelled."); });
}

void RateButton::OnClick() {
  ZorAnalytics::LogEvent("Rate", engine().activeScene().name(), std::string_view("Click"));
  if (RateManager* rate = RateManager::instance()) rate->GotoRate({}, {});
}

void ShareButton::OnClick() {
  if (SocialManager* social = SocialManager::instance()) social->Share();
}

void LeaderboardButton::OnClick() {
  if (SocialManager* social = SocialManager::instance()) social->ShowLeaderboards();
}

void AchievementButton::OnClick() {
  if (SocialManager* social = SocialManager::instance()) social->ShowAchievements();
}

void CheckInButton::Awake() {
  ObserverActive::Awake();
  if (Button* own = object().Get<Button>()) own->onClick.Subscribe(this, [this] { OnClick(); });
}

void CheckInButton::OnClick() { Panel::OpenPending(panelName, {}, true, 2, false); }

void CheckInButton::UpdateValue(const bool& value) {
  ObserverActive::UpdateValue(value);
  if (value && autoClaim && autoClaim()) OnClick();
}

}  // namespace tarnbury
