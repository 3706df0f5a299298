#include "devtools/test_panels/test_thumbs.h"

#include <SDL.h>
#include <fmt/format.h>

#include <array>
#include <charconv>
#include <map>
#include <string>

#include "engine/render/texture.h"
#include "engine/widgets/image.h"

namespace tarnbury {
namespace {

constexpr std::string_view kPrefix = "thumbs/";
constexpr int kPixels = 128;

constexpr std::array<const char*, 6> kBackdrops = {"#F2994A", "#4A90E2", "#27AE60",
                                                   "#9B6BDF", "#EB5757", "#F2C94C"};
constexpr std::array<const char*, 4> kSkins = {"#F5D0B0", "#E0A878", "#B97A50", "#7A4E30"};
constexpr std::array<const char*, 5> kHair = {"#2D3142", "#6B3E1F", "#D9A441", "#B03A2E", "#8C8C99"};
constexpr std::array<const char*, 5> kShirts = {"#FFF8EC", "#3D9BF0", "#4CC15A", "#FF9F2E", "#59616F"};

// A big-headed figure on a coloured tile; number n picks the colours and the hair cut, so that
// neighbours never look alike.
std::string PortraitSvg(int n) {
  const char* backdrop = kBackdrops[static_cast<std::size_t>(n) % kBackdrops.size()];
  const char* skin = kSkins[static_cast<std::size_t>(n / 2) % kSkins.size()];
  const char* hair = kHair[static_cast<std::size_t>(n / 3) % kHair.size()];
  const char* shirt = kShirts[static_cast<std::size_t>(n + 2) % kShirts.size()];
  std::string cut;
  switch (n % 3) {
    case 0:  // short
      cut = fmt::format("<path d='M34 54 Q36 22 64 22 Q92 22 94 54 Q80 38 64 40 Q48 38 34 54 Z' fill='{}'/>",
                        hair);
      break;
    case 1:  // long, down to the shoulders
      cut = fmt::format(
          "<path d='M30 80 Q28 20 64 20 Q100 20 98 80 L88 80 Q90 42 64 40 Q38 42 40 80 Z' fill='{}'/>", hair);
      break;
    default:  // a cap
      cut = fmt::format(
          "<path d='M32 50 Q34 20 64 20 Q94 20 96 50 Z' fill='{0}'/><rect x='60' y='44' width='46' "
          "height='8' rx='4' fill='{0}'/>",
          hair);
  }
  return fmt::format(
      "<svg xmlns='http://www.w3.org/2000/svg' width='{0}' height='{0}' viewBox='0 0 128 128'>"
      "<rect width='128' height='128' rx='24' fill='{1}'/>"
      "<path d='M22 128 Q24 92 64 90 Q104 92 106 128 Z' fill='{2}'/>"
      "<circle cx='64' cy='58' r='32' fill='{3}'/>{4}"
      "<circle cx='52' cy='62' r='4' fill='#2D3142'/><circle cx='76' cy='62' r='4' fill='#2D3142'/>"
      "<path d='M54 76 Q64 84 74 76' stroke='#2D3142' stroke-width='4' fill='none' "
      "stroke-linecap='round'/></svg>",
      kPixels, backdrop, shirt, skin, cut);
}

std::shared_ptr<const Sprite> MakeThumb(int n) {
  auto sprite = std::make_shared<Sprite>();
  sprite->size = {kPixels, kPixels};
  // Without a graphics context the sprite stands for its picture, as the game's own sprites do.
  if (SDL_GL_GetCurrentContext() != nullptr)
    sprite->texture = Texture::FromSvg(PortraitSvg(n), kPixels, kPixels);
  return sprite;
}

}  // namespace

std::shared_ptr<const Sprite> FindTestThumb(std::string_view path) {
  if (!path.starts_with(kPrefix)) return nullptr;
  const std::string_view digits = path.substr(kPrefix.size());
  int n = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (error != std::errc{} || end != digits.data() + digits.size() || n < 1 || n > kTestThumbCount)
    return nullptr;
  // Kept to the end of the process: textures must not outlive the graphics context in static destruction.
  static auto& cache = *new std::map<int, std::shared_ptr<const Sprite>>;
  auto& sprite = cache[n];
  if (!sprite || (!sprite->texture && SDL_GL_GetCurrentContext() != nullptr)) sprite = MakeThumb(n);
  return sprite;
}

}  // namespace tarnbury
