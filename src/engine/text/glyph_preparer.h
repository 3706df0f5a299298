// Draws, on a thread of its own, the distance fields of glyphs that texts are about to show, so that the
// glyph cache takes them ready-made instead of drawing them in the frame that first shows them.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/text/glyph_cache.h"

namespace tarnbury {

class GlyphPreparer {
 public:
  // A glyph of a font of the library, and where the thread finds that font for itself.
  struct Request {
    int font = 0;
    std::string file;
    int faceIndex = 0;
    float pixelsPerEm = 0;
    std::uint32_t glyph = 0;
    bool bold = false;
  };

  // Fields held at most: a whole script's glyphs fit, and a large one's most frequent do.
  static constexpr std::size_t kMostHeld = 1024;

  GlyphPreparer();
  // Stops after the glyph being drawn.
  ~GlyphPreparer();
  GlyphPreparer(const GlyphPreparer&) = delete;
  GlyphPreparer& operator=(const GlyphPreparer&) = delete;

  // Drawn after those already asked for; a glyph asked for before, or past kMostHeld, is passed by.
  void Add(const Request& request);
  // The glyph's field once drawn, handed over once; nothing while it waits or when it was never asked for.
  std::optional<GlyphField> Take(int font, std::uint32_t glyph, bool bold);
  // Waits until every glyph asked for so far is drawn.
  void Finish();
  // Glyphs asked for and not taken yet, drawn or waiting.
  std::size_t pending() const;

 private:
  void Work();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Request> waiting_;
  std::unordered_set<std::uint64_t> asked_;
  std::unordered_map<std::uint64_t, GlyphField> drawn_;
  bool drawing_ = false;
  bool stop_ = false;
  // Last, so that it starts once everything it uses is made.
  std::thread thread_;
};

}  // namespace tarnbury
