/*
 * Runs a queue served by one worker thread: Add puts requests in, Work draws them one at a time,
 * and Take moves finished fields out. One mutex guards the queue, the finished fields and the
 * flags; the worker gives it up while it sleeps and while it opens a face or draws.
 */
#include "engine/text/glyph_preparer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <map>
#include <utility>

namespace tarnbury {

GlyphPreparer::GlyphPreparer() : thread_([this] { Work(); }) {}

GlyphPreparer::~GlyphPreparer() {
  {
    // Set under the mutex, so that the worker cannot miss it between testing its condition and
    // going to sleep.
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void GlyphPreparer::Add(const Request& request) {
  {
    const std::lock_guard lock(mutex_);
    // The size is tested first, so a refused glyph leaves no key behind. Keys stay after Take, so
    // kMostHeld limits all requests ever accepted, and a glyph taken once is not drawn again here.
    if (asked_.size() >= kMostHeld ||
        !asked_.insert(GlyphKey(request.font, request.glyph, request.bold)).second)
      return;
    waiting_.push_back(request);
  }
  wake_.notify_one();
}

std::optional<GlyphField> GlyphPreparer::Take(int font, std::uint32_t glyph, bool bold) {
  const std::lock_guard lock(mutex_);
  const auto found = drawn_.find(GlyphKey(font, glyph, bold));
  if (found == drawn_.end()) return std::nullopt;
  GlyphField field = std::move(found->second);
  drawn_.erase(found);
  return field;
}

void GlyphPreparer::Finish() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return waiting_.empty() && !drawing_; });
}

std::size_t GlyphPreparer::pending() const {
  const std::lock_guard lock(mutex_);
  return waiting_.size() + drawn_.size() + (drawing_ ? 1 : 0);
}

void GlyphPreparer::Work() {
  // FreeType's objects belong to one thread: this one opens the fonts again for itself.
  FT_Library library = nullptr;
  const bool ready = FT_Init_FreeType(&library) == 0;
  if (ready) SetUpDistanceFields(library);
  std::map<std::pair<std::string, int>, FT_Face> faces;
  const auto faceFor = [&](const Request& request) -> FT_Face {
    auto [it, opened] = faces.try_emplace({request.file, request.faceIndex}, nullptr);
    // A face that fails to open stays in the map as null, so its file is not tried again for each
    // glyph.
    if (opened && FT_New_Face(library, request.file.c_str(), request.faceIndex, &it->second) == 0) {
      FT_Set_Pixel_Sizes(it->second, 0, static_cast<FT_UInt>(std::lround(request.pixelsPerEm)));
    }
    return it->second;
  };

  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stop_ || !waiting_.empty(); });
    // Tested before the queue is read: requests still waiting are dropped at shutdown.
    if (stop_) break;
    const Request request = std::move(waiting_.front());
    waiting_.pop_front();
    // Raised before the lock is released; otherwise Finish could see an empty queue and return
    // while this glyph is still being drawn.
    drawing_ = true;
    lock.unlock();
    // A font it cannot open leaves the glyph to the cache, which draws it as before.
    FT_Face face = ready ? faceFor(request) : nullptr;
    std::optional<GlyphField> field;
    if (face) field = DrawGlyphField(face, request.glyph, request.bold, request.pixelsPerEm);
    lock.lock();
    if (field) drawn_.emplace(GlyphKey(request.font, request.glyph, request.bold), std::move(*field));
    drawing_ = false;
    if (waiting_.empty()) idle_.notify_all();
  }
  lock.unlock();
  for (auto& [where, face] : faces) {
    if (face) FT_Done_Face(face);
  }
  if (library) FT_Done_FreeType(library);
}

}  // namespace tarnbury
