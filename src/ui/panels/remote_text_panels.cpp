#include "ui/panels/remote_text_panels.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/scene/object.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "services/rate/rate_manager.h"
#include "services/remote/zor_remote_config.h"
#include "util/zor_upgrade.h"

namespace tarnbury {
namespace {

// A remote text replaces the template's own; an empty one (no remote settings) keeps it, so that the ask is
// never a blank card.
void SetRemoteText(Text* text, const std::string& remote) {
  if (text && !remote.empty()) text->SetText(remote);
}

}  // namespace

void RatePanel::Awake() {
  Panel::Awake();
  if (Button* button = rateButton.TryGet()) button->onClick.Subscribe(this, [this] { Rate(); });
  if (Object* later = laterButton.TryGet())
    if (Button* button = later->Get<Button>()) button->onClick.Subscribe(this, [this] { Cancel(); });
}

void RatePanel::OnOpen() {
  Panel::OnOpen();
  // Read at each opening: the panel is kept, and the remote settings may have arrived since the last.
  SetRemoteText(rateTitle.TryGet(), ZorRemoteConfig::rateTitle());
  SetRemoteText(rateButtonText.TryGet(), ZorRemoteConfig::rateButton());
  if (Object* later = laterButton.TryGet()) later->SetActive(!ZorRemoteConfig::rateForce());
}

void RatePanel::Rate() {
  OnClick("Rate");
  RateManager::instance()->GotoRate({}, {});
  Close();
}

void UpgradePanel::Awake() {
  Panel::Awake();
  if (Button* button = upgradeButton.TryGet()) button->onClick.Subscribe(this, [this] { Upgrade(); });
  if (Button* button = laterButton.TryGet()) button->onClick.Subscribe(this, [this] { Later(); });
  if (Button* button = closeButton.TryGet()) button->onClick.Subscribe(this, [this] { Later(); });
}

void UpgradePanel::OnOpen() {
  Panel::OnOpen();
  if (Object* title = object().Find("InnerPanel/Title"))
    SetRemoteText(title->GetInChildren<Text>(true), ZorRemoteConfig::upgradeTitle());
  if (Object* body = object().Find("InnerPanel/Body"))
    SetRemoteText(body->GetInChildren<Text>(true), ZorRemoteConfig::upgradeBody());
}

void UpgradePanel::Upgrade() {
  OnClick("Upgrade");
  ZorUpgrade::GotoUpgrade();
  if (!ZorRemoteConfig::upgradeForce()) Close();
}

void UpgradePanel::Later() {
  Cancel();
  if (!ZorRemoteConfig::upgradeForce()) return;
  if (quit) {
    quit();
    return;
  }
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

}  // namespace tarnbury
