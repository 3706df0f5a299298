/*
 * Sets up the player's name, picture and achievements, and hands links and screenshots to the
 * native share calls. Initialize makes the properties, then authenticates: success fills the
 * achievement table, failure gives a nameless player a guest name. The ShareScreenshot overloads
 * differ in what they capture and where it is placed, but all capture to the same path and share
 * from the callback once the file is ready.
 */
#include "services/social/social_manager.h"

#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/widgets/image.h"
#include "services/analytics/zor_analytics.h"
#include "services/device/zor_native.h"
#include "services/remote/zor_remote_config.h"
#include "services/web/download_cache.h"
#include "shell/localization.h"
#include "util/zor_screenshot.h"

namespace tarnbury {

// One fixed name in the data folder, so each shared capture uses the same path as the one before
// it.
std::string SocialManager::SCREENSHOT_PATH() { return (download::DataFolder() / SCREENSHOT_FILE).string(); }

void SocialManager::Initialize() {
  playerName = MakeProperty<StringPersistentProperty>("PlayerName", std::string(), true);
  playerAvatar = MakeProperty<SpriteObservableProperty>(defaultPlayerAvatar, "PlayerAvatar", true);
  playerAvatarName = MakeProperty<StringPersistentProperty>("PlayerAvatarName", std::string(), true);
  // Comes last because FixupPlayerInfo reads playerName, which must exist by the time a callback
  // runs.
  Authenticate([this] { UpdatePlayerInfo(); }, [this] { FixupPlayerInfo(); });
}

void SocialManager::UpdatePlayerInfo() { InitAchievements(); }

void SocialManager::FixupPlayerInfo() {
  // A name already held is kept, so a guest is not renumbered by a later failure.
  if (!playerName->Value().empty()) return;
  const int number = engine().random().Range(kGuestNumberMin, kGuestNumberMax);
  // The localized word is stored as part of the name, so a later change of language does not alter
  // it.
  playerName->SetValue(Localization::GetText("Guest") + std::to_string(number));
}

void SocialManager::InitAchievements() {
  // With no objectives set, the table is left as it is, not emptied.
  if (achievementObjectives.empty()) return;
  // Without this a second call would find every name taken, report duplicates and keep the old
  // entries.
  achievements.clear();
  for (const Achievement& objective : achievementObjectives) {
    // The first objective of a name wins; later ones are only logged.
    if (!achievements.emplace(objective.name, objective).second) {
      LogWarning("Duplicated achievement: {}", objective.name);
    }
  }
}

void SocialManager::Share() {
  const std::string url = ZorRemoteConfig::shareAppUrl();
  const std::string text = ZorRemoteConfig::shareAppText();
  // Logged before the share call, so it records the request and not its outcome.
  ZorAnalytics::Share("App", url);
  const auto cached = ZorImageLoader::GetCachedFile(ZorRemoteConfig::shareAppImage());
  const std::string installer;  // a desktop build is installed by no store
  // The picture is shared only when the language is CN and its file is already in the cache;
  // otherwise the text goes out without it.
  if (Localization::GetLanguage() == "CN" && cached) {
    // The image call has no separate place for the link, so it is joined to the text.
    ZorNative::ShareImage(*cached, text + url, installer, "");
  } else {
    ZorNative::ShareText(text, url, installer, "");
  }
}

void SocialManager::ShareScreenshot(const std::string& text, const std::string& subject,
                                    const std::string& title) {
  // The callback copies the three strings, since the capture can finish after this method has
  // returned and the references would no longer hold.
  StartRoutine(ZorScreenshot::Capture(SCREENSHOT_PATH(), [=](const std::string& path) {
    ZorNative::ShareImage(path, text, subject, title);
  }));
}

void SocialManager::ShareScreenshot(Rect fromRect, const std::string& text, const std::string& subject,
                                    const std::string& title) {
  // Same path and callback as the whole-screen form, limited to fromRect.
  StartRoutine(ZorScreenshot::Capture(SCREENSHOT_PATH(), fromRect, [=](const std::string& path) {
    ZorNative::ShareImage(path, text, subject, title);
  }));
}

void SocialManager::ShareScreenshot(const RectTransform& rectTransform, const std::string& text,
                                    const std::string& subject, const std::string& title) {
  // Here an interface element defines the area, in place of a rectangle given by the caller.
  StartRoutine(ZorScreenshot::Capture(SCREENSHOT_PATH(), rectTransform, [=](const std::string& path) {
    ZorNative::ShareImage(path, text, subject, title);
  }));
}

void SocialManager::ShareScreenshot(Rect fromRect, ZorScreenshot::Picture toTex, int toX, int toY,
                                    const std::string& text, const std::string& subject,
                                    const std::string& title) {
  // The picture is moved into the capture, so toTex must not be used after this statement.
  StartRoutine(ZorScreenshot::Capture(
      SCREENSHOT_PATH(), fromRect, std::move(toTex), toX, toY,
      [=](const std::string& path) { ZorNative::ShareImage(path, text, subject, title); }));
}

void SocialManager::ShareScreenshot(const RectTransform& rectTransform, ZorScreenshot::Picture toTex, int toX,
                                    int toY, const std::string& text, const std::string& subject,
                                    const std::string& title) {
  // Combines an element as the source with a target picture and a position in it.
  StartRoutine(ZorScreenshot::Capture(
      SCREENSHOT_PATH(), rectTransform, std::move(toTex), toX, toY,
      [=](const std::string& path) { ZorNative::ShareImage(path, text, subject, title); }));
}

void SocialManager::ShareScreenshot(Rect fromRect, ZorScreenshot::Picture toTex, Rect toRect,
                                    const std::string& text, const std::string& subject,
                                    const std::string& title) {
  // The target is a rectangle here, not a point, which selects another form of Capture.
  StartRoutine(ZorScreenshot::Capture(
      SCREENSHOT_PATH(), fromRect, std::move(toTex), toRect,
      [=](const std::string& path) { ZorNative::ShareImage(path, text, subject, title); }));
}

void SocialManager::ShareScreenshot(const RectTransform& rectTransform, ZorScreenshot::Picture toTex,
                                    Rect toRect, const std::string& text, const std::string& subject,
                                    const std::string& title) {
  // The strings are again held by copy, while toTex passes into the capture.
  StartRoutine(ZorScreenshot::Capture(
      SCREENSHOT_PATH(), rectTransform, std::move(toTex), toRect,
      [=](const std::string& path) { ZorNative::ShareImage(path, text, subject, title); }));
}

void SocialManager::CaptureScreenToGallery() {
  // No path is given: the callback receives the picture itself and saves it to the gallery, so the
  // file used for sharing is not involved.
  StartRoutine(ZorScreenshot::Capture([](ZorScreenshot::Picture picture) {
    // The {0} is passed on as it stands; nothing in this method fills it in.
    ZorNative::SaveImageToGallery(*picture, "Screenshots", Setting<std::string>("product") + "{0}.jpg");
  }));
}

}  // namespace tarnbury
