// The numbered thumbnails of the test lists, "thumbs/1" up to "thumbs/N": little portraits drawn from SVG
// in code, so that the lists have pictures without any files.
#pragma once

#include <memory>
#include <string_view>

namespace tarnbury {

struct Sprite;

inline constexpr int kTestThumbCount = 38;

// The thumbnail of that resource path; nullptr for a path that names none.
std::shared_ptr<const Sprite> FindTestThumb(std::string_view path);

}  // namespace tarnbury
