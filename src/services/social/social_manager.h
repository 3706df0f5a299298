// The player's public profile (name and avatar), sharing the game through the platform's share sheet, and
// the games-service hooks (sign-in, boards, achievements), which do nothing on this platform.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base_manager.h"
#include "core/properties/persistent_property.h"
#include "core/properties/typed_properties.h"
#include "engine/base/math.h"
#include "util/zor_screenshot.h"

namespace tarnbury {

struct Sprite;
class RectTransform;

class SocialManager : public BaseManager<SocialManager> {
 public:
  static constexpr const char* SCREENSHOT_FILE = "screenshot.jpg";
  static constexpr int kGuestNumberMin = 123456789;
  static constexpr int kGuestNumberMax = 987654321;
  // An achievement as the designers list it.
  struct Achievement {
    std::string name;
  };

  bool debug = false;
  std::shared_ptr<const Sprite> defaultPlayerAvatar;
  std::string scoreLeaderboard;
  std::vector<Achievement> achievementObjectives;

  std::shared_ptr<StringPersistentProperty> playerName;
  std::shared_ptr<SpriteObservableProperty> playerAvatar;
  std::shared_ptr<StringPersistentProperty> playerAvatarName;
  std::map<std::string, Achievement> achievements;

  static std::string SCREENSHOT_PATH();

  void Authenticate(const std::function<void()>& /*onSuccess*/, const std::function<void()>& /*onFailed*/) {}
  void ShowLeaderboards() {}
  void ShowAchievements() {}
  bool ReportScore(long long) { return false; }
  bool ReportLeaderboard(const std::string&, long long) { return false; }
  bool ReportAchievement(const std::string&, double) { return false; }

  // Meant for a games service's answer to signing in; a desktop has none.
  void UpdatePlayerInfo();
  // A player without a name becomes a numbered guest.
  void FixupPlayerInfo();
  void InitAchievements();
  // Shares the game's text and link from the remote settings.
  void Share();
  // Captures the screen, or a rectangle of it, to SCREENSHOT_PATH once the frame is drawn, and shares it.
  void ShareScreenshot(const std::string& text, const std::string& subject, const std::string& title);
  void ShareScreenshot(Rect fromRect, const std::string& text, const std::string& subject,
                       const std::string& title);
  void ShareScreenshot(const RectTransform& rectTransform, const std::string& text,
                       const std::string& subject, const std::string& title);
  // The same, with the capture first drawn into `toTex` at a pixel position, or into a rectangle of it.
  void ShareScreenshot(Rect fromRect, ZorScreenshot::Picture toTex, int toX, int toY, const std::string& text,
                       const std::string& subject, const std::string& title);
  void ShareScreenshot(const RectTransform& rectTransform, ZorScreenshot::Picture toTex, int toX, int toY,
                       const std::string& text, const std::string& subject, const std::string& title);
  void ShareScreenshot(Rect fromRect, ZorScreenshot::Picture toTex, Rect toRect, const std::string& text,
                       const std::string& subject, const std::string& title);
  void ShareScreenshot(const RectTransform& rectTransform, ZorScreenshot::Picture toTex, Rect toRect,
                       const std::string& text, const std::string& subject, const std::string& title);
  // Captures the whole screen into the gallery's "Screenshots" album.
  void CaptureScreenToGallery();

 protected:
  void Initialize() override;
};

}  // namespace tarnbury
