/*
 * Enabling the object sends url down one of three paths: a copy made by the file cache, a download
 * held in memory, or a local file given straight to the player. They meet in OnVideoPrepared,
 * which puts the player's texture in a RawImage, raises the event and starts playback if asked.
 * Awake must have set player_ before any of this, as Prepare does nothing without it. Disabling
 * destroys the picture and the next preparation makes it again. PromoVideoImage hooks into the
 * same steps to choose the address and to add a button.
 */
#include "ui/widgets/video_image.h"

#include <cmath>
#include <filesystem>
#include <memory>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"
#include "engine/video/video_player.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "services/social/zor_promo.h"
#include "services/web/download_cache.h"

namespace tarnbury {
namespace {

bool IsWebAddress(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }

}  // namespace

std::string VideoDuration(int seconds) {
  // 3725 seconds gives 01:02:05; the hours aren't wrapped at 24.
  return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

// Only the settings are copied. The references, the events' subscribers and the caching and
// downloading flags start fresh, so a copy finds its own player in Awake and doesn't drive the one
// it was copied from.
VideoImage::VideoImage(const VideoImage& other)
    : Component(other),
      url(other.url),
      useCache(other.useCache),
      autoPlayOnPrepared(other.autoPlayOnPrepared),
      audioEnabled(other.audioEnabled),
      isLooping(other.isLooping),
      aspectRatio(other.aspectRatio),
      runInBackground(other.runInBackground) {}

VideoPlayer* VideoImage::player() const { return player_.TryGet(); }
RawImage* VideoImage::rawImage() const { return rawImage_.TryGet(); }
Button* PromoVideoImage::button() const { return button_.TryGet(); }

void VideoImage::Awake() {
  rect_ = RectOf(object());
  VideoPlayer* player = object().Get<VideoPlayer>();
  if (!player) player = &object().Add<VideoPlayer>();
  player->isLooping = isLooping;
  player_ = *player;
  // The handler holds a Ref and not a bare pointer, so a call that comes after this component is
  // gone does nothing.
  Ref<VideoImage> self(*this);
  player->loopPointReached.Subscribe(this, [self] {
    if (VideoImage* image = self.TryGet()) image->OnVideoFinished();
  });
}

void VideoImage::OnEnable() {
  if (useCache) {
    Cache();
  } else if (!caching_) {
    Prepare(url);
  }
}

void VideoImage::OnDisable() {
  if (RawImage* picture = rawImage_.TryGet()) Destroy(*picture);
  // Once this is cleared, LateUpdate and FitPicture leave the picture alone until OnVideoPrepared
  // sets it again.
  rawImage_ = {};
}

void VideoImage::Cache() {
  if (caching_ || url.empty()) return;
  // A file on this machine needs no copy.
  if (!IsWebAddress(url)) {
    Prepare(url);
    return;
  }
  StartRoutine(CacheRun());
}

Routine VideoImage::CacheRun() {
  caching_ = true;
  // The routine works on its own copy, because url may be changed while the file is being fetched.
  const std::string address = url;
  std::optional<std::string> cached;
  co_await ZorFileLoader::CacheFile(
      address, [&](const std::string& path) { cached = path; },
      [&](const std::string& error) { LogWarning("{} video cache failed: {}", address, error); });
  caching_ = false;
  if (!cached) co_return;
  LogInfo("Video cached: {}", *cached);
  Prepare("file://" + std::filesystem::absolute(*cached).string());
}

void VideoImage::Prepare() {
  if (!caching_) Prepare(url);
}

// Every path to the player starts here. An empty address or a missing player ends it quietly, and
// isLooping is handed over again so that a change made since Awake takes effect.
void VideoImage::Prepare(std::string address) {
  VideoPlayer* player = player_.TryGet();
  if (!player || address.empty()) return;
  player->isLooping = isLooping;
  if (IsWebAddress(address)) {
    // Without the cache the clip is read into memory, each time it is prepared, one download at a time.
    if (!downloading_) StartRoutine(Download(std::move(address)));
    return;
  }
  player->url = std::move(address);
  player->Prepare();
  if (player->isPrepared()) StartRoutine(AwaitPrepared());
}

Routine VideoImage::Download(std::string address) {
  downloading_ = true;
  std::optional<download::Bytes> clip;
  co_await ZorFileLoader::DownloadFile(
      address, [&](const download::Bytes& bytes) { clip = bytes; },
      [&](const std::string& error) { LogWarning("{} video download failed: {}", address, error); });
  downloading_ = false;
  VideoPlayer* player = player_.TryGet();
  if (!clip || !player) co_return;
  player->url = address;
  // The clip's bytes go to the player directly; url only tells it where they came from.
  player->Prepare(*clip);
  if (player->isPrepared()) co_await AwaitPrepared();
}

Routine VideoImage::AwaitPrepared() {
  co_await WaitUntil([this] { return isPrepared(); });
  OnVideoPrepared();
}

void VideoImage::OnVideoPrepared() {
  LogInfo("Video prepared.");
  VideoPlayer& player = *player_;
  RawImage* picture = rawImage_.TryGet();
  if (!picture) {
    picture = object().Get<RawImage>();
    // Get may still return a picture that has been destroyed, for example by OnDisable, so such a
    // one is passed over and a new one is added.
    if (!picture || picture->destroyed()) picture = &object().Add<RawImage>();
    rawImage_ = *picture;
  }
  picture->SetTexture(player.texture());
  FitPicture();
  onVideoPrepared.Invoke();
  if (autoPlayOnPrepared) Play();
}

void VideoImage::LateUpdate() {
  // The player makes its texture with its first frame, which a run without graphics never has.
  RawImage* picture = rawImage_.TryGet();
  VideoPlayer* player = player_.TryGet();
  // Comparing first means SetTexture is called only when the player's texture has changed.
  if (picture && player && picture->texture() != player->texture()) picture->SetTexture(player->texture());
  FitPicture();
}

// Chooses the part of the texture to show, in fractions of its size, and leaves the rectangle
// itself as it is. It runs each frame, so the picture follows a rectangle that changes size. A
// width of 0 means there is no picture size to divide by yet.
void VideoImage::FitPicture() {
  RawImage* picture = rawImage_.TryGet();
  VideoPlayer* player = player_.TryGet();
  RectTransform* rect = rect_.TryGet();
  if (!picture || !player || !rect || player->width() == 0) return;
  // The texture has a clear pixel all round the picture; a rectangle that reaches past the picture shows it.
  const Vec2 texture{static_cast<float>(player->width() + 2), static_cast<float>(player->height() + 2)};
  Vec2 span{static_cast<float>(player->width()) / texture.x,
            static_cast<float>(player->height()) / texture.y};
  const Vec2 size = rect->rect().size();
  if (aspectRatio != AspectRatio::Stretch && size.x > 0 && size.y > 0) {
    const float wide = (size.x / size.y) / (static_cast<float>(player->width()) / player->height());
    const bool wider = wide > 1;
    // For a 100 by 50 clip in a square rectangle, wide is 1 / 2 = 0.5. FitInside divides span.y by
    // 0.5, so the view is twice the picture's height and clear bands show above and below.
    // FitOutside multiplies span.x by 0.5, so only the middle half of the width shows.
    if ((aspectRatio == AspectRatio::FitInside) == wider)
      span.x *= wide;
    else
      span.y /= wide;
  }
  const Rect uv{0.5f - span.x / 2, 0.5f - span.y / 2, span.x, span.y};
  if (picture->uvRect() != uv) picture->SetUvRect(uv);
}

void VideoImage::Play() {
  VideoPlayer* player = player_.TryGet();
  if (!player || player->isPlaying()) return;
  if (player->isPrepared()) {
    player->Play();
    StartRoutine(Playing());
    return;
  }
  if (!caching_) Prepare(url);
  // Playback waits for the preparation to end. The flag stays on afterwards, so later preparations
  // start playing too.
  autoPlayOnPrepared = true;
}

// Reports the position about once a second and ends by itself when the player stops, pauses or
// goes away. The length is read once, at the start.
Routine VideoImage::Playing() {
  const int length = videoLength();
  LogInfo("Start playing video of length: {}", length);
  while (VideoPlayer* player = player_.TryGet()) {
    if (!player->isPlaying()) break;
    OnVideoPlaying(static_cast<int>(std::nearbyint(player->time())), length);
    co_await Wait(1);
  }
}

void VideoImage::OnVideoPlaying(int current, int length) {
  LogInfo("Video playing: ({}/{})", VideoDuration(current), VideoDuration(length));
  onVideoPlaying.Invoke(current, length);
}

void VideoImage::OnVideoFinished() {
  LogInfo("Video finished.");
  onVideoFinished.Invoke();
}

void VideoImage::Pause() {
  if (VideoPlayer* player = player_.TryGet(); player && player->isPlaying()) player->Pause();
}

bool VideoImage::isPrepared() const {
  const VideoPlayer* player = player_.TryGet();
  return player && player->isPrepared();
}

bool VideoImage::isPlaying() const {
  const VideoPlayer* player = player_.TryGet();
  return player && player->isPlaying();
}

int VideoImage::videoWidth() const {
  // The size is reported only once there is a texture, while FitPicture reads the player's size
  // directly.
  const VideoPlayer* player = player_.TryGet();
  return player && player->texture() ? player->width() : 0;
}

int VideoImage::videoHeight() const {
  const VideoPlayer* player = player_.TryGet();
  return player && player->texture() ? player->height() : 0;
}

int VideoImage::videoLength() const {
  const VideoPlayer* player = player_.TryGet();
  // The frame rate is checked because it is the divisor below. 375 frames at 30 a second are 12.5
  // seconds, which rounds to 12.
  if (!player || !player->isPrepared() || player->frameRate() <= 0) return 0;
  return static_cast<int>(std::nearbyint(static_cast<double>(player->frameCount()) / player->frameRate()));
}

void PromoVideoImage::OnEnable() {
  // The address has to be replaced before the base class runs, since that is where it is read.
  if (ZorPromo::CheckVideoPromo()) url = ZorPromo::promoVideo();
  VideoImage::OnEnable();
}

void PromoVideoImage::OnVideoPrepared() {
  VideoImage::OnVideoPrepared();
  // A clip can be prepared more than once, so the earlier button goes first; otherwise one tap
  // could be answered by two.
  ResetButton();
  Button& button = object().Add<Button>();
  Ref<PromoVideoImage> self(*this);
  button.onClick.Subscribe(this, [self] {
    if (PromoVideoImage* image = self.TryGet()) image->OnClick();
  });
  button_ = button;
}

void PromoVideoImage::OnDisable() {
  VideoImage::OnDisable();
  ResetButton();
}

void PromoVideoImage::ResetButton() {
  if (Button* button = button_.TryGet()) Destroy(*button);
  button_ = {};
}

void PromoVideoImage::OnClick() { ZorPromo::GotoVideoPromo(); }

}  // namespace tarnbury
