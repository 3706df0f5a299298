// The car photo: the new model turning on the display stage, a shot of the screen, and sharing it as a PNG
// with the game's two watermarks.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/bitmap.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ui/panels/panel.h"

namespace tarnbury {

class Animator;
class Button;
class DisplayStage;
class Object;
class RawImage;
class Text;
class UnlockCar5DTable;

// How the screen is captured: the session draws a frame as the window shows it and reads it back. Without
// it the panel draws the world and the canvases itself.
struct ScreenCapture {
  static inline std::function<std::optional<Bitmap>()> capture;
};

// Draws `watermark` onto `background`: alignment 0 puts its left edge `x` pixels from the left, 1 its right
// edge `x` from the right; `y` counts from the bottom. Anything else draws nothing.
void AddWatermark(Bitmap& background, const Bitmap& watermark, int x, int y, int alignment);

class ScreenshotPanel : public Panel {
 public:
  static constexpr const char* kPanelName = "ScreenshotPanel";
  static constexpr const char* kSharedFile = "shared.png";

  Ref<Button> screenshotBtn, backBtn, shareBtn;
  Ref<RawImage> displayImg;
  Ref<Text> titleText;
  std::string localizationUnlock = "ScreenshotUnlockTitle";
  std::string localizationScreenShot = "ScreenshotShotTitle";
  Ref<Text> carNameText, priceText;
  Ref<Object> shotBtnArea, shareArea, displayArea, guideArea;
  std::shared_ptr<const Bitmap> barCodeTex, logoTex;
  Ref<Animator> m_Animator;
  std::shared_ptr<Bitmap> m_Texture;
  Ref<UnlockCar5DTable> m_Chart;
  Ref<DisplayStage> m_Stage;
  int carId = 0;

  // Called right after opening.
  void Setup(int carId);
  void Init5DTable(int carId);
  // Where the last share was written, empty before one.
  const std::filesystem::path& sharedPath() const { return sharedPath_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;

 private:
  void Shot();
  void Share();
  void Back();

  std::filesystem::path sharedPath_;
};

}  // namespace tarnbury
