/*
 * Reads and writes Theora video in an Ogg container, converting between its planar YCbCr frames
 * and RGBA bitmaps. The decoder's Open splits the whole file into packets held in memory, then
 * Next decodes them strictly in order and Rewind starts again from the first. The writer runs the
 * other way: Add takes pictures, Encode turns them into packets and pages gathered in out_, and
 * Finish or Save closes the stream. Add holds one picture back, because the encoder has to be told
 * which frame is the last.
 */
#include "engine/video/theora_clip.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <theora/theoraenc.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace tarnbury {
namespace {

// Adding 0.5 before the cast, which truncates, rounds to the nearest value: 99.6 becomes 100.1 and
// then 100. The clamp comes before the cast because converting an out-of-range float to an integer
// is undefined.
std::uint8_t Clamp8(float value) { return static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.f, 255.f)); }

// Theora stores studio-range BT.601; pictures are full-range RGB.
void ToRgba(const th_ycbcr_buffer planes, const th_info& info, Bitmap& frame) {
  // Chroma planes may be smaller than luma: 4:4:4 keeps full size, 4:2:2 halves the width, 4:2:0
  // halves both sides. With a shift of 1, luma columns 4 and 5 both read chroma column 2.
  const int xShift = info.pixel_fmt == TH_PF_444 ? 0 : 1;
  const int yShift = info.pixel_fmt == TH_PF_420 ? 1 : 0;
  const int w = static_cast<int>(info.pic_width);
  const int h = static_cast<int>(info.pic_height);
  // A bitmap that already has the right size is reused, so playing into the same one does not
  // allocate per frame.
  if (frame.width != w || frame.height != h) frame = Bitmap(w, h);
  for (int y = 0; y < h; ++y) {
    // The visible picture is a window inside the coded frame. Its offset is added before the
    // chroma shift, so that luma and chroma stay aligned.
    const int py = y + static_cast<int>(info.pic_y);
    const std::uint8_t* luma = planes[0].data + static_cast<std::ptrdiff_t>(py) * planes[0].stride;
    const std::uint8_t* cb = planes[1].data + static_cast<std::ptrdiff_t>(py >> yShift) * planes[1].stride;
    const std::uint8_t* cr = planes[2].data + static_cast<std::ptrdiff_t>(py >> yShift) * planes[2].stride;
    std::uint8_t* out = frame.Row(y);
    for (int x = 0; x < w; ++x) {
      const int px = x + static_cast<int>(info.pic_x);
      // Luma 16 is black and 235 is white: 1.164 * (235 - 16) is about 254.9, which rounds to 255.
      const float l = 1.164f * (static_cast<float>(luma[px]) - 16);
      const float u = static_cast<float>(cb[px >> xShift]) - 128;
      const float v = static_cast<float>(cr[px >> xShift]) - 128;
      out[0] = Clamp8(l + 1.596f * v);
      out[1] = Clamp8(l - 0.813f * v - 0.391f * u);
      out[2] = Clamp8(l + 2.018f * u);
      out[3] = 255;
      out += 4;
    }
  }
}

std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// Owns the library's state for one opened stream. The setup tables outlive Open because Rewind
// builds new decoders from them.
struct TheoraDecoder::Codec {
  th_info info{};
  th_comment comment{};
  th_setup_info* setup = nullptr;
  th_dec_ctx* decoder = nullptr;

  Codec() {
    th_info_init(&info);
    th_comment_init(&comment);
  }
  ~Codec() {
    if (decoder) th_decode_free(decoder);
    if (setup) th_setup_free(setup);
    th_comment_clear(&comment);
    th_info_clear(&info);
  }
};

TheoraDecoder::TheoraDecoder() = default;
TheoraDecoder::~TheoraDecoder() = default;

std::optional<std::string> TheoraDecoder::Open(const std::filesystem::path& file) {
  const auto bytes = ReadFile(file);
  if (!bytes) return "cannot read " + file.string();
  return Open(*bytes);
}

std::optional<std::string> TheoraDecoder::Open(std::span<const std::uint8_t> bytes) {
  // Everything from an earlier file is dropped first, and open_ turns true only at the very end,
  // so after a failed Open the decoder yields no frames.
  open_ = false;
  index_ = -1;
  info_ = {};
  packets_.clear();
  codec_ = std::make_unique<Codec>();
  if (bytes.empty()) return "the file is empty";

  ogg_sync_state sync;
  ogg_sync_init(&sync);
  char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
  std::memcpy(buffer, bytes.data(), bytes.size());
  ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));

  // Every stream that starts is offered its first packet; the first that Theora takes is kept.
  ogg_stream_state stream;
  bool haveStream = false;
  int headers = 0;
  std::optional<std::string> failure;
  ogg_page page;
  while (!failure && ogg_sync_pageout(&sync, &page) == 1) {
    // Once a stream is chosen, the first pages of other streams go to the branch below and are
    // dropped by their serial number.
    if (!haveStream && ogg_page_bos(&page)) {
      ogg_stream_state trial;
      ogg_stream_init(&trial, ogg_page_serialno(&page));
      ogg_stream_pagein(&trial, &page);
      ogg_packet first;
      if (ogg_stream_packetout(&trial, &first) == 1 &&
          th_decode_headerin(&codec_->info, &codec_->comment, &codec_->setup, &first) > 0) {
        // The struct copy takes over the buffers that trial points to, so trial is cleared only
        // when it is turned down. The page is already in the stream, and the loop below drains
        // whatever else it held.
        stream = trial;
        haveStream = true;
        headers = 1;
      } else {
        ogg_stream_clear(&trial);
        continue;
      }
    } else {
      if (!haveStream || ogg_page_serialno(&page) != stream.serialno) continue;
      if (ogg_stream_pagein(&stream, &page) != 0) continue;
    }
    ogg_packet packet;
    int got;
    while ((got = ogg_stream_packetout(&stream, &packet)) != 0) {
      if (got < 0) continue;  // a gap in the stream: the packets after it still decode
      if (headers < 3) {
        // A positive result means a header was read, zero that the packet is frame data, and a
        // negative one that it could not be parsed.
        const int read = th_decode_headerin(&codec_->info, &codec_->comment, &codec_->setup, &packet);
        if (read < 0) {
          failure = "the stream's headers are damaged";
          break;
        }
        if (read > 0) {
          ++headers;
          continue;
        }
        headers = 3;  // the headers ended early: this is already a frame
      }
      // The bytes are copied because the packet points into the stream's own buffer, which later
      // pages reuse and the clearing below frees.
      packets_.emplace_back(packet.packet, packet.packet + packet.bytes);
    }
  }
  if (haveStream) ogg_stream_clear(&stream);
  ogg_sync_clear(&sync);

  if (failure) return failure;
  if (!haveStream) return "no Theora stream in the file";
  if (headers < 3 || !codec_->setup) return "the stream's headers are incomplete";
  if (packets_.empty()) return "the stream has no frames";
  const th_info& in = codec_->info;
  // Checked before the division below, and so that a picture has at least one pixel.
  if (in.pic_width == 0 || in.pic_height == 0 || in.fps_numerator == 0 || in.fps_denominator == 0)
    return "the stream gives no picture size or frame rate";
  info_.width = static_cast<int>(in.pic_width);
  info_.height = static_cast<int>(in.pic_height);
  info_.frameRate = static_cast<double>(in.fps_numerator) / in.fps_denominator;
  // One packet is one frame, counting empty packets that repeat the previous picture.
  info_.frameCount = static_cast<long>(packets_.size());
  Rewind();
  if (!codec_->decoder) return "the decoder refused the stream";
  open_ = true;
  return std::nullopt;
}

// Frames are coded as changes to earlier ones, so going back to the start takes a fresh decoder.
// Open also relies on this to create the first one; without setup tables it only resets the index.
void TheoraDecoder::Rewind() {
  index_ = -1;
  if (!codec_ || !codec_->setup) return;
  if (codec_->decoder) th_decode_free(codec_->decoder);
  codec_->decoder = th_decode_alloc(&codec_->info, codec_->setup);
}

bool TheoraDecoder::Next(Bitmap& frame) {
  if (!open_ || !codec_->decoder || index_ + 1 >= static_cast<long>(packets_.size())) return false;
  std::vector<std::uint8_t>& bytes = packets_[static_cast<std::size_t>(index_ + 1)];
  ogg_packet packet{};
  packet.packet = bytes.data();
  packet.bytes = static_cast<long>(bytes.size());
  // Packets 0 to 2 are the headers, so the first frame, with index_ still -1, is number 3.
  packet.packetno = index_ + 4;
  // By Ogg convention -1 means that the position is not known for this packet.
  packet.granulepos = -1;
  const int result = th_decode_packetin(codec_->decoder, &packet, nullptr);
  // An empty packet repeats the frame before it.
  if (result != 0 && result != TH_DUPFRAME) return false;
  // The index moves only once the decoder has accepted the packet.
  ++index_;
  // Nothing is drawn for a repeat when the sizes match, so the caller must pass the bitmap that
  // still holds the previous frame. A bitmap of another size is filled from the decoder instead.
  if (result == TH_DUPFRAME && frame.width == info_.width && frame.height == info_.height) return true;
  th_ycbcr_buffer planes;
  if (th_decode_ycbcr_out(codec_->decoder, planes) != 0) return false;
  ToRgba(planes, codec_->info, frame);
  return true;
}

struct TheoraWriter::Codec {
  th_info info{};
  th_comment comment{};
  th_enc_ctx* encoder = nullptr;
  ogg_stream_state stream{};

  ~Codec() {
    if (encoder) th_encode_free(encoder);
    ogg_stream_clear(&stream);
    th_comment_clear(&comment);
    th_info_clear(&info);
  }
};

namespace {
void Append(std::vector<std::uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}
}  // namespace

TheoraWriter::TheoraWriter(int width, int height, int frameRate, int quality)
    : codec_(std::make_unique<Codec>()), width_(width), height_(height) {
  th_info& info = codec_->info;
  th_info_init(&info);
  th_comment_init(&codec_->comment);
  // The coded frame's sides must be multiples of 16, so they are rounded up, and the picture size
  // records what to show: a width of 100 is coded as 112.
  info.frame_width = static_cast<ogg_uint32_t>((width + 15) & ~15);
  info.frame_height = static_cast<ogg_uint32_t>((height + 15) & ~15);
  info.pic_width = static_cast<ogg_uint32_t>(width);
  info.pic_height = static_cast<ogg_uint32_t>(height);
  info.pic_x = 0;
  info.pic_y = 0;
  info.fps_numerator = static_cast<ogg_uint32_t>(frameRate);
  info.fps_denominator = 1;
  info.aspect_numerator = 1;
  info.aspect_denominator = 1;
  info.colorspace = TH_CS_UNSPECIFIED;
  info.pixel_fmt = TH_PF_420;
  // With no target bitrate, the quality setting governs the encoding.
  info.target_bitrate = 0;
  info.quality = std::clamp(quality, 0, 63);
  ogg_stream_init(&codec_->stream, 0x7a6f7231);
  // Bad dimensions leave the encoder null. Add then refuses pictures, and Finish has nothing to
  // return.
  if (width <= 0 || height <= 0 || frameRate <= 0) return;
  codec_->encoder = th_encode_alloc(&info);
  if (!codec_->encoder) return;
  // The first header goes alone on the first page; the other two follow before any frame.
  ogg_packet packet;
  bool first = true;
  ogg_page page;
  while (th_encode_flushheader(codec_->encoder, &codec_->comment, &packet) > 0) {
    ogg_stream_packetin(&codec_->stream, &packet);
    // Flushing right after the first packet forces its page out before the second header can join
    // it.
    if (first) {
      while (ogg_stream_flush(&codec_->stream, &page) != 0) Append(out_, page);
      first = false;
    }
  }
  while (ogg_stream_flush(&codec_->stream, &page) != 0) Append(out_, page);
}

TheoraWriter::~TheoraWriter() = default;

bool TheoraWriter::Add(const Bitmap& frame) {
  if (!codec_->encoder || finished_ || frame.width != width_ || frame.height != height_) return false;
  // The previous picture can be encoded now that another is known to follow. With three pictures
  // added, the second and third calls encode the first two, and Finish encodes the third.
  if (pending_) Encode(false);
  pending_ = frame;
  return true;
}

void TheoraWriter::Encode(bool last) {
  const th_info& info = codec_->info;
  const int fw = static_cast<int>(info.frame_width);
  const int fh = static_cast<int>(info.frame_height);
  std::vector<std::uint8_t> luma(static_cast<std::size_t>(fw) * fh, 16);
  std::vector<std::uint8_t> cb(static_cast<std::size_t>(fw / 2) * (fh / 2), 128);
  std::vector<std::uint8_t> cr(cb.size(), 128);
  const Bitmap& picture = *pending_;
  // Coordinates past the picture repeat its last column or row, which fills the padding without a
  // hard edge that would cost bits and bleed into the picture.
  auto rgb = [&](int x, int y) {
    x = std::min(x, width_ - 1);
    y = std::min(y, height_ - 1);
    const std::uint8_t* p = picture.Row(y) + static_cast<std::ptrdiff_t>(x) * 4;
    return std::array<float, 3>{static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
  };
  for (int y = 0; y < fh; ++y) {
    for (int x = 0; x < fw; ++x) {
      const auto [r, g, b] = rgb(x, y);
      luma[static_cast<std::size_t>(y) * fw + x] = Clamp8(16 + 0.257f * r + 0.504f * g + 0.098f * b);
    }
  }
  for (int y = 0; y < fh / 2; ++y) {
    for (int x = 0; x < fw / 2; ++x) {
      float r = 0, g = 0, b = 0;
      // Averages a 2 by 2 block for one chroma sample. The low bit of k picks the column and the
      // high bit the row, so k = 2 reads the left pixel of the lower row.
      for (int k = 0; k < 4; ++k) {
        const auto c = rgb(2 * x + (k & 1), 2 * y + (k >> 1));
        r += c[0] / 4;
        g += c[1] / 4;
        b += c[2] / 4;
      }
      const std::size_t at = static_cast<std::size_t>(y) * (fw / 2) + x;
      cb[at] = Clamp8(128 - 0.148f * r - 0.291f * g + 0.439f * b);
      cr[at] = Clamp8(128 + 0.439f * r - 0.368f * g - 0.071f * b);
    }
  }
  th_ycbcr_buffer planes;
  planes[0] = {fw, fh, fw, luma.data()};
  planes[1] = {fw / 2, fh / 2, fw / 2, cb.data()};
  planes[2] = {fw / 2, fh / 2, fw / 2, cr.data()};
  // The planes only point into the local vectors, which must therefore stay alive through this
  // call.
  if (th_encode_ycbcr_in(codec_->encoder, planes) != 0) return;
  ogg_packet packet;
  ogg_page page;
  // The flag lets the encoder mark the final packet as the end of the stream.
  while (th_encode_packetout(codec_->encoder, last ? 1 : 0, &packet) > 0) {
    ogg_stream_packetin(&codec_->stream, &packet);
    while (ogg_stream_pageout(&codec_->stream, &page) != 0) Append(out_, page);
  }
}

// Can be called again: later calls return the same bytes without encoding anything. It ends the
// stream, so Add refuses pictures afterwards.
std::optional<std::vector<std::uint8_t>> TheoraWriter::Finish() {
  if (!finished_) {
    if (!pending_) return std::nullopt;
    Encode(true);
    ogg_page page;
    while (ogg_stream_flush(&codec_->stream, &page) != 0) Append(out_, page);
    finished_ = true;
  }
  return out_;
}

std::optional<std::string> TheoraWriter::Save(const std::filesystem::path& file) {
  const auto bytes = Finish();
  if (!bytes) return "no frames to write";
  std::filesystem::path aside = file;
  // Appends to the whole name, so clip.ogv is written as clip.ogv.part. The target keeps its old
  // contents while the bytes are being written.
  aside += ".part";
  {
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    if (!out) return "cannot write " + aside.string();
  }
  std::error_code error;
  // Comes after the block above has closed the stream, since some platforms refuse to rename an
  // open file.
  std::filesystem::rename(aside, file, error);
  if (error) return "cannot write " + file.string() + ": " + error.message();
  return std::nullopt;
}

}  // namespace tarnbury
