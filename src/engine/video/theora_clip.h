// Ogg Theora clips: a decoder that reads a whole clip from memory and hands out its frames in order as
// pictures, and a writer that encodes pictures into a clip, so that tests and the build make their own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/bitmap.h"

namespace tarnbury {

struct VideoInfo {
  int width = 0;
  int height = 0;
  double frameRate = 0;
  long frameCount = 0;

  double length() const { return frameRate > 0 ? static_cast<double>(frameCount) / frameRate : 0; }
};

class TheoraDecoder {
 public:
  TheoraDecoder();
  ~TheoraDecoder();
  TheoraDecoder(const TheoraDecoder&) = delete;
  TheoraDecoder& operator=(const TheoraDecoder&) = delete;

  // Reads the clip's headers and its frames' packets; the reason when the bytes hold no playable Theora
  // stream. The first Theora stream of a multiplexed file is the one played.
  std::optional<std::string> Open(std::span<const std::uint8_t> bytes);
  std::optional<std::string> Open(const std::filesystem::path& file);

  bool isOpen() const { return open_; }
  const VideoInfo& info() const { return info_; }
  // The index of the frame last decoded, -1 before the first.
  long frameIndex() const { return index_; }
  // Decodes the next frame into `frame`; false after the last one, or when the data is damaged.
  bool Next(Bitmap& frame);
  // Starts again from the first frame.
  void Rewind();

 private:
  struct Codec;
  std::unique_ptr<Codec> codec_;
  std::vector<std::vector<std::uint8_t>> packets_;
  VideoInfo info_;
  long index_ = -1;
  bool open_ = false;
};

// Encodes pictures of one size (any size; odd ones are padded inside the stream) at a frame rate.
class TheoraWriter {
 public:
  // `quality` runs from 0 to 63.
  TheoraWriter(int width, int height, int frameRate, int quality = 48);
  ~TheoraWriter();
  TheoraWriter(const TheoraWriter&) = delete;
  TheoraWriter& operator=(const TheoraWriter&) = delete;

  // False when the picture's size differs from the clip's or the encoder refuses it.
  bool Add(const Bitmap& frame);
  // Ends the stream and gives the whole clip; nothing when no frame was added.
  std::optional<std::vector<std::uint8_t>> Finish();
  // Finish, then the clip written to `file` (aside, then renamed); the reason when that fails.
  std::optional<std::string> Save(const std::filesystem::path& file);

 private:
  void Encode(bool last);
  struct Codec;
  std::unique_ptr<Codec> codec_;
  std::optional<Bitmap> pending_;
  std::vector<std::uint8_t> out_;
  int width_, height_;
  bool finished_ = false;
};

}  // namespace tarnbury
