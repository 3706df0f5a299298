/*
 * Takes a picture of the screen with the car on its stage, shows it, and saves it as a watermarked
 * PNG. Setup fills in the car's texts, chart and stage; Shot hides the buttons, waits for the
 * frame to end, captures, and swaps the stage for the display and share areas. Share works on
 * m_Texture, the bitmap Shot left behind, so while there is none it writes nothing. OnDisable
 * drops that bitmap, which ends sharing until another shot.
 */
#include "areas/screenshot_panel.h"

#include <cstdlib>

#include "areas/display_stage.h"
#include "areas/unlock_car_panel.h"
#include "engine/base/date_time.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/motion/animator.h"
#include "engine/render/graphics_device.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "engine/widgets/ui_events.h"
#include "shell/data/car_prefab_manager.h"
#include "ui/ui_hooks.h"
#include "ui/widgets/toast.h"
#include "util/ext/string_extension.h"
#include "util/ext/texture_extension.h"

namespace tarnbury {
namespace {

void SetText(const Ref<Text>& text, std::string value) {
  if (Text* live = text.TryGet()) live->SetText(std::move(value));
}

void Show(const Ref<Object>& target, bool shown) {
  if (Object* live = target.TryGet()) live->SetActive(shown);
}

// An unset variable and an empty one are treated alike: the folder is then built from HOME, or
// from the working directory when HOME is missing too. With HOME=/home/player and no
// XDG_CACHE_HOME, the cache folder becomes /home/player/.cache/tarnbury.
std::filesystem::path HomeFolder(const char* variable, const char* fallback) {
  if (const char* set = std::getenv(variable); set && *set) return set;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / fallback;
}

// The application's temporary cache folder.
std::filesystem::path CacheFolder() { return HomeFolder("XDG_CACHE_HOME", ".cache") / "tarnbury"; }

// Where a desktop shares a picture: the user's pictures folder.
std::filesystem::path PicturesFolder() { return HomeFolder("XDG_PICTURES_DIR", "Pictures"); }

// Draws the world and every canvas as they stand now and reads the picture back; nothing without drawing.
std::optional<Bitmap> CaptureScreen(Engine& engine) {
  // An installed capture hook wins, and the renderer below is then left alone.
  if (ScreenCapture::capture) return ScreenCapture::capture();
  Renderer* renderer = engine.FindService<Renderer>();
  if (!renderer || !renderer->device()) return std::nullopt;
  for (Canvas* canvas : engine.Service<UiEvents>().CanvasesInDrawOrder()) {
    // Refresh comes before Submit, so the draw list handed over is the refreshed one.
    canvas->Refresh();
    renderer->Submit(canvas->drawList());
  }
  renderer->Draw();
  return renderer->device()->ReadPixels();
}

}  // namespace

void AddWatermark(Bitmap& background, const Bitmap& watermark, int x, int y, int alignment) {
  if (alignment == 0) {
    Texture2DExtension::Overlay(background, watermark, x, y);
  } else if (alignment == 1) {
    // Turns a distance from the right edge into a left coordinate: a 200-pixel mark on a
    // 1080-pixel picture with x = 40 starts at 840 and ends at 1040.
    Texture2DExtension::Overlay(background, watermark, background.width - watermark.width - x, y);
  }
}

void ScreenshotPanel::Awake() {
  Panel::Awake();
  if (!m_Stage) {
    if (DisplayStage* stage = object().GetInChildren<DisplayStage>(true)) m_Stage = *stage;
  }
  if (!m_Chart) {
    if (UnlockCar5DTable* chart = object().GetInChildren<UnlockCar5DTable>(true)) m_Chart = *chart;
  }
  if (Button* button = screenshotBtn.TryGet())
    button->onClick.Subscribe(this, [this] {
      PlayUiSound("Shot", 1);
      Shot();
    });
  if (Button* button = backBtn.TryGet()) button->onClick.Subscribe(this, [this] { Back(); });
  if (Button* button = shareBtn.TryGet()) button->onClick.Subscribe(this, [this] { Share(); });
  Show(displayArea, false);
  Show(shareArea, false);
}

void ScreenshotPanel::Start() {
  Panel::Start();
  if (DisplayStage* stage = m_Stage.TryGet()) stage->PlayAnimate(0.5f);
  LogUiEvent("TakePicture", "Ask", 0);
}

void ScreenshotPanel::Setup(int id) {
  // Without a catalog the panel still fills: an empty name, a price of zero and an empty prefab
  // path for the stage.
  const CarPrefabManager* catalog = CarPrefabManager::instance();
  carId = id;
  SetText(titleText, LocalizeUi(localizationUnlock));
  SetText(carNameText, catalog ? catalog->GetCarName(id) : std::string());
  SetText(priceText, Format("${0}", DoubleExtension::ToSeparated(catalog ? catalog->GetCarPrice(id) : 0)));
  Init5DTable(id);
  if (DisplayStage* stage = m_Stage.TryGet()) stage->Display(catalog ? catalog->GetPrefabPath(id) : "", id);
}

void ScreenshotPanel::Init5DTable(int id) {
  if (UnlockCar5DTable* chart = m_Chart.TryGet()) chart->Setup(CarDimensions(id));
}

void ScreenshotPanel::Shot() {
  Show(shotBtnArea, false);
  Show(guideArea, false);
  SetText(titleText, LocalizeUi(localizationScreenShot));
  // The lambda captures nothing and takes the panel as a parameter. A coroutine keeps its
  // parameters in its own frame, while the lambda object is gone once this statement ends, so a
  // captured `this` would dangle after the wait.
  StartRoutine([](ScreenshotPanel& self) -> Routine {
    // The hidden buttons must be gone from the picture.
    co_await EndOfFrame();
    std::optional<Bitmap> screen = CaptureScreen(self.engine());
    if (screen) {
      if (!self.m_Texture) self.m_Texture = std::make_shared<Bitmap>();
      *self.m_Texture = std::move(*screen);
      if (RawImage* shown = self.displayImg.TryGet()) {
        shown->SetTexture(Texture::FromImage(*self.m_Texture));
        shown->SetEnabled(true);
      }
    }
    if (Animator* animator = self.m_Animator.TryGet()) animator->SetBool("Shot", true);
    // The stage goes only after the capture, since the car on it belongs in the picture.
    if (DisplayStage* stage = self.m_Stage.TryGet()) stage->object().SetActive(false);
    Show(self.displayArea, true);
    Show(self.shareArea, true);
  }(*this));
}

void ScreenshotPanel::Share() {
  LogUiEvent("TakePicture", "Share", 0);
  if (!m_Texture) return;
  // The marks go onto a copy, so a second share starts again from the unmarked shot.
  Bitmap copy = *m_Texture;
  if (logoTex) AddWatermark(copy, *logoTex, 40, 40, 0);
  if (barCodeTex) AddWatermark(copy, *barCodeTex, 40, 40, 1);
  std::error_code error;
  std::filesystem::create_directories(CacheFolder(), error);
  const std::filesystem::path cached = CacheFolder() / kSharedFile;
  if (!Texture2DExtension::SaveToPNG(copy, cached)) {
    Toast::Show(LocalizeUi("ShareFailed"));
    return;
  }
  // A desktop shares a picture by keeping it in the pictures folder, under a name of its own.
  std::filesystem::create_directories(PicturesFolder(), error);
  const std::filesystem::path kept =
      PicturesFolder() / Format("tarnbury-{0:yyyyMMdd-HHmmss}.png", DateTime::Now());
  // The name is precise only to the second, so two shares within one second name the same file;
  // overwriting lets the later one succeed. The call also resets `error`, so the test below judges
  // this copy and not the folder creation above.
  std::filesystem::copy_file(cached, kept, std::filesystem::copy_options::overwrite_existing, error);
  if (error) {
    LogWarning("The photo could not be kept in {}: {}", kept.parent_path().string(), error.message());
    Toast::Show(LocalizeUi("ShareFailed"));
    return;
  }
  // Set only once the copy is in place; a failed share leaves the previous path standing.
  sharedPath_ = kept;
  Toast::Show(Format(LocalizeUi("ShareSaved"), kept.string()));
}

void ScreenshotPanel::Back() {
  if (DisplayStage* stage = m_Stage.TryGet()) stage->object().SetActive(false);
  LogUiEvent("TakePicture", "Back", 1);
  Close();
}

void ScreenshotPanel::OnDisable() {
  Panel::OnDisable();
  m_Texture.reset();
}

}  // namespace tarnbury
