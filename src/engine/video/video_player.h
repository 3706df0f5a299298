// A component that plays an Ogg Theora clip into a texture on the engine's clock: prepared from a file or
// from bytes, it shows frame n at n / frame rate seconds of game time after it started, and loops or stops
// at the end.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/render/bitmap.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/video/theora_clip.h"

namespace tarnbury {

class Texture;

class VideoPlayer : public Component {
 public:
  // A local file: a path, or a file:// address.
  std::string url;
  bool isLooping = true;
  // Raised each time the clip reaches its end, looping or not.
  Event<> loopPointReached;
  // Raised when a clip cannot be played, with the reason.
  Event<std::string> errorReceived;

  VideoPlayer() = default;
  // A copy plays the same address, but is prepared afresh.
  VideoPlayer(const VideoPlayer& other);

  // Opens `url`; isPrepared() after it, or an error raised.
  void Prepare();
  // The same from a clip in memory, such as one just downloaded.
  void Prepare(std::span<const std::uint8_t> clip);
  // Plays from where it stands; nothing until prepared.
  void Play();
  void Pause();
  // Back to the first frame, paused.
  void Stop();

  bool isPrepared() const { return prepared_; }
  bool isPlaying() const { return playing_; }
  // The failure of the last preparation, if it failed.
  const std::optional<std::string>& error() const { return error_; }
  // Seconds into the clip.
  double time() const { return time_; }
  long frame() const { return decoder_ ? decoder_->frameIndex() : -1; }
  long frameCount() const { return decoder_ ? decoder_->info().frameCount : 0; }
  double frameRate() const { return decoder_ ? decoder_->info().frameRate : 0; }
  int width() const { return decoder_ && prepared_ ? decoder_->info().width : 0; }
  int height() const { return decoder_ && prepared_ ? decoder_->info().height : 0; }
  // The frame shown, as a picture.
  const Bitmap& picture() const { return picture_; }
  // The frame shown, on the graphics device; none without a graphics context. It has a clear border of one
  // pixel all round, so that a picture drawn smaller than its rectangle leaves the rest empty.
  const std::shared_ptr<Texture>& texture() const { return texture_; }

 protected:
  void Update() override;

 private:
  void Opened(std::optional<std::string> failure);
  void Show(long index);
  void Upload();

  std::unique_ptr<TheoraDecoder> decoder_;
  std::shared_ptr<Texture> texture_;
  Bitmap picture_;
  std::optional<std::string> error_;
  double time_ = 0;
  bool prepared_ = false;
  bool playing_ = false;
};

// The path a file:// address or a plain path names; nothing for an address of another scheme.
std::optional<std::string> LocalPathOf(std::string_view url);

}  // namespace tarnbury
