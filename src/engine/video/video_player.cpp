/*
 * Plays a clip by turning elapsed engine time into a frame number and decoding forward to it. Both
 * ways of preparing end in one step that resets the playback state, then shows frame 0 or drops
 * the decoder and reports the reason. Each update advances the clock, wraps or stops it at the
 * end, and asks for the frame due; going back to an earlier frame takes a rewind first.
 */
#include "engine/video/video_player.h"

#include <SDL2/SDL.h>

#include <cctype>
#include <cmath>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/scene/engine.h"

namespace tarnbury {

std::optional<std::string> LocalPathOf(std::string_view url) {
  constexpr std::string_view kFile = "file://";
  if (url.starts_with(kFile)) {
    url.remove_prefix(kFile.size());
    std::string path;
    for (std::size_t i = 0; i < url.size(); ++i) {
      // Two hex digits must follow the percent sign: "%20" becomes a space, while a stray "%" or a
      // cut-off "%4" at the end is kept as written.
      if (url[i] == '%' && i + 2 < url.size() && std::isxdigit(static_cast<unsigned char>(url[i + 1])) &&
          std::isxdigit(static_cast<unsigned char>(url[i + 2]))) {
        path += static_cast<char>(std::stoi(std::string(url.substr(i + 1, 2)), nullptr, 16));
        i += 2;
      } else {
        path += url[i];
      }
    }
    return path;
  }
  if (url.find("://") != std::string_view::npos) return std::nullopt;
  return std::string(url);
}

VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Component(other), url(other.url), isLooping(other.isLooping) {}

void VideoPlayer::Prepare() {
  decoder_ = std::make_unique<TheoraDecoder>();
  const std::optional<std::string> path = LocalPathOf(url);
  Opened(path ? decoder_->Open(std::filesystem::path(*path)) : "not a local file");
}

void VideoPlayer::Prepare(std::span<const std::uint8_t> clip) {
  decoder_ = std::make_unique<TheoraDecoder>();
  Opened(decoder_->Open(clip));
}

void VideoPlayer::Opened(std::optional<std::string> failure) {
  playing_ = false;
  time_ = 0;
  prepared_ = !failure;
  error_ = std::move(failure);
  texture_.reset();
  if (error_) {
    LogWarning("Video cannot be played: {}: {}", url, *error_);
    decoder_.reset();
    errorReceived.Invoke(*error_);
    return;
  }
  Show(0);
}

void VideoPlayer::Play() {
  if (prepared_) playing_ = true;
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
  playing_ = false;
  time_ = 0;
  if (!prepared_) return;
  decoder_->Rewind();
  Show(0);
}

void VideoPlayer::Update() {
  if (!playing_ || !prepared_) return;
  time_ += engine().time().deltaTime;
  const VideoInfo& info = decoder_->info();
  const double length = info.length();
  if (time_ >= length) {
    if (isLooping && length > 0) {
      // Keeps the overshoot, so a 10 s clip at 10.25 s goes on from 0.25 s. The decoder moves
      // forward only, hence the rewind.
      time_ = std::fmod(time_, length);
      decoder_->Rewind();
    } else {
      time_ = length;
      playing_ = false;
      loopPointReached.Invoke();
      return;
    }
    loopPointReached.Invoke();
    if (!prepared_) return;
  }
  // At 25 frames a second, 1.5 s gives frame 37. The cap guards against rounding past the last
  // frame.
  Show(std::min(static_cast<long>(time_ * info.frameRate), info.frameCount - 1));
}

void VideoPlayer::Show(long index) {
  // Frames decode one after another: a frame depends on those before it.
  bool changed = false;
  // A late update decodes several frames here but uploads once, after the loop.
  while (decoder_->frameIndex() < index) {
    if (!decoder_->Next(picture_)) {
      LogWarning("Video frame {} cannot be decoded: {}", decoder_->frameIndex() + 1, url);
      playing_ = false;
      break;
    }
    changed = true;
  }
  if (changed) Upload();
}

void VideoPlayer::Upload() {
  if (!SDL_GL_GetCurrentContext() || picture_.width == 0) return;
  // Two extra pixels each way hold the clear border: a 640 x 360 picture gets a 642 x 362 texture
  // and is written at (1, 1).
  const Vec2i size{picture_.width + 2, picture_.height + 2};
  if (!texture_ || texture_->size() != size) {
    const std::vector<std::uint8_t> clear(static_cast<std::size_t>(size.x) * size.y * 4, 0);
    texture_ = Texture::FromPixels(size.x, size.y, clear);
  }
  texture_->Update({1, 1}, {picture_.width, picture_.height}, picture_.rgba);
}

}  // namespace tarnbury
