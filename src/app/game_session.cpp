#include "app/game_session.h"

#include <type_traits>

#include "app/font_text_layouter.h"
#include "areas/screenshot_panel.h"
#include "core/core_reset.h"
#include "core/store/zor_prefs.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/platform/input.h"
#include "engine/platform/preference_service.h"
#include "engine/render/graphics_device.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/ui_events.h"
#include "shell/game_manager.h"
#include "shell/localization.h"
#include "tutorial/guide_state_manager.h"

namespace tarnbury {
namespace {

// The written form of Chinese characters that players of the language read.
HanStyle HanStyleOf(std::string_view code) {
  if (code == Localization::LANGUAGE_CHINESE_TRADITIONAL) return HanStyle::Traditional;
  if (code == Localization::LANGUAGE_JAPANESE) return HanStyle::Japanese;
  if (code == Localization::LANGUAGE_KOREA) return HanStyle::Korean;
  return HanStyle::Simplified;
}

}  // namespace

GameSession::GameSession(SessionOptions options)
    : options_(std::move(options)), engine_(std::make_unique<Engine>(options_.clock)) {
  const std::string scene = options_.scene.empty() ? kFirstScene : options_.scene;
  if (!HasScene(scene)) throw FatalError(fmt::format("There is no scene named \"{}\"", scene));
  // A game starts afresh, even after another in the same process.
  ResetCoreState();
  GameManager::launch() = {.debug = options_.debug, .language = options_.language};
  if (options_.seed) engine_->random().Seed(*options_.seed);
  PreferenceStore& store = engine_->Service<PreferenceService>().Open(options_.dataDir);
  if (store.recoveryMessage()) LogWarning("{}", *store.recoveryMessage());
  ZorPrefs::UseStore(&store);
  if (options_.skipTutorials) GuideStateManager::SavePassedMainTutorials();
  engine_->Service<Input>();
  if (options_.sound) engine_->Service<Audio>().OpenDevice();
  // Drawing and the fonts are in place before the scene is built, so that its pictures and texts are made
  // for them.
  if (options_.render) {
    device_ = std::make_unique<GraphicsDevice>(options_.size);
    engine_->Service<Renderer>().Attach(device_.get());
    // The car photo draws the screen as the player sees it, fonts and all.
    ScreenCapture::capture = [this] {
      Draw();
      return std::optional<Bitmap>(device_->ReadPixels());
    };
  }
  auto layouter =
      std::make_unique<FontTextLayouter>(options_.render, HanStyleOf(Localization::GetLanguage()));
  layouter_ = layouter.get();
  engine_->Service<UiEvents>().SetTextLayouter(std::move(layouter));
  SetViewport(options_.size,
              {0, 0, static_cast<float>(options_.size.x), static_cast<float>(options_.size.y)});
  shown_ = false;
  engine_->LoadScene(scene);
  // Scenes are put in place at the end of a frame; an empty first frame does that before anything runs.
  engine_->Step(0);
}

GameSession::~GameSession() {
  // Components see their objects go while the save is still open; then the save closes, synced.
  ScreenCapture::capture = nullptr;
  engine_.reset();
  ZorPrefs::UseStore(nullptr);
  ResetCoreState();
}

PreferenceStore& GameSession::store() const { return engine_->Service<PreferenceService>().store(); }

void GameSession::Frame(double realDelta) { engine_->Step(realDelta); }

void GameSession::SetViewport(Vec2i drawable, Rect gameArea) {
  shown_ = true;
  if (drawable == drawable_ && gameArea == gameArea_) return;
  drawable_ = drawable;
  gameArea_ = gameArea;
  // The interface and the cameras count pixels from the game area's corner, as the picture they draw into
  // does.
  engine_->Service<UiEvents>().SetScreen(UiScreen::Window(gameArea.size()));
  const Vec2i picture{static_cast<int>(gameArea.width), static_cast<int>(gameArea.height)};
  engine_->Service<Renderer>().SetScreenSize(picture);
  if (device_) device_->Resize(picture);
}

RenderStats GameSession::Draw() {
  if (!device_) return {};
  if (shown_) {
    device_->ShowIn(drawable_, gameArea_);
  } else {
    device_->Hide();
  }
  layouter_->Upload();
  Renderer& renderer = engine_->Service<Renderer>();
  for (Canvas* canvas : engine_->Service<UiEvents>().CanvasesInDrawOrder()) {
    canvas->Refresh();
    renderer.Submit(canvas->drawList());
  }
  // Laying the canvases out may have placed new glyphs.
  layouter_->Upload();
  return renderer.Draw();
}

void GameSession::HandleInput(const InputEvent& event) {
  engine_->Service<Input>().Inject(event);
  UiEvents& ui = engine_->Service<UiEvents>();
  const auto local = [&](Vec2 window) { return window - gameArea_.min(); };
  std::visit(
      [&](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, TouchEvent>) {
          switch (e.action) {
            case PointerAction::Down:
              ui.PointerDown(e.id, local(e.position));
              break;
            case PointerAction::Move:
              ui.PointerMove(e.id, local(e.position));
              break;
            case PointerAction::Up:
            case PointerAction::Cancel:
              ui.PointerUp(e.id, local(e.position));
              break;
          }
        } else if constexpr (std::is_same_v<E, MouseMoveEvent>) {
          mouse_ = e.position;
          ui.PointerMove(0, local(e.position));
        } else if constexpr (std::is_same_v<E, MouseButtonEvent>) {
          mouse_ = e.position;
          if (e.button != MouseButton::Left) return;
          if (e.down) {
            ui.PointerDown(0, local(e.position));
          } else {
            ui.PointerUp(0, local(e.position));
          }
        } else if constexpr (std::is_same_v<E, WheelEvent>) {
          ui.Scroll(local(mouse_), {0, e.steps});
        }
      },
      event);
}

void GameSession::Deliver(LifeEvent event) {
  switch (event) {
    case LifeEvent::FocusLost:
      engine_->SendFocus(false);
      break;
    case LifeEvent::FocusGained:
      engine_->SendFocus(true);
      break;
    case LifeEvent::Pause:
      engine_->SendPause(true);
      break;
    case LifeEvent::Resume:
      engine_->SendPause(false);
      break;
    case LifeEvent::Quit:
      engine_->SendQuit();
      break;
  }
}

}  // namespace tarnbury
