/*
 * Draws the card and box pictures as SVG text and hands them out as sprites. Each picture has a
 * numeric key, which ties the text builders, the pictures prepared on a worker thread and the
 * sprite cache together. A request first looks for a sprite still in use, then for a prepared
 * picture, and draws on the spot when neither is there. PrepareArt therefore only saves time: the
 * pictures come out without it too. Textures are made on the calling thread, and only when it has
 * a current graphics context.
 */
#include "content/cards/card_art.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/render/bitmap.h"
#include "engine/render/packed_bitmap.h"
#include "engine/render/texture.h"

namespace tarnbury::cards {
namespace {

constexpr int kPixels = 256;

// A car seen from the side, in `paint`: the body's outline differs by type, from the small hatchback to the
// low racer with its wing.
std::string Car(const char* paint, int type) {
  // Indexed by type, 0 to 5, unchecked, and each outline pairs with the window at the same index
  // below. A new shape needs an entry in both arrays.
  static const std::array<const char*, 6> bodies{
      "M28 170 L28 128 L132 128 L140 96 L186 96 L204 130 L228 136 L228 170 Z",
      "M30 170 L36 138 L84 130 L108 104 L164 104 L196 132 L226 138 L228 170 Z",
      "M34 170 L36 112 L66 84 L170 84 L198 118 L224 126 L226 170 Z",
      "M28 170 L34 144 L96 132 L124 110 L172 110 L206 136 L230 144 L230 170 Z",
      "M22 172 L30 150 L110 136 L136 116 L180 118 L214 142 L236 150 L234 172 Z",
      "M20 172 L24 154 L112 140 L140 122 L186 124 L214 146 L238 150 L236 172 Z"};
  static const std::array<const char*, 6> glass{
      "M146 104 L180 104 L194 128 L142 128 Z", "M112 112 L160 112 L184 134 L100 134 Z",
      "M74 94 L166 94 L186 118 L70 118 Z",     "M128 118 L168 118 L192 138 L112 138 Z",
      "M140 124 L178 126 L200 144 L124 142 Z", "M144 130 L182 132 L202 148 L128 146 Z"};
  std::string svg =
      fmt::format("<path d='{}' fill='{}' stroke='#2D3142' stroke-width='6' stroke-linejoin='round'/>",
                  bodies[static_cast<std::size_t>(type)], paint);
  svg += fmt::format("<path d='{}' fill='#2B3A55'/>", glass[static_cast<std::size_t>(type)]);
  // SVG paints in the order of the text, so these extras lie over the body and the wheels added
  // after them lie on top.
  if (type == 5) svg += "<path d='M20 130 L52 130 L52 142 L28 150 Z' fill='#2D3142'/>";
  if (type == 2) svg += "<rect x='70' y='72' width='100' height='8' rx='4' fill='#2D3142'/>";
  for (int x : {78, 184})
    svg += fmt::format(
        "<circle cx='{0}' cy='172' r='24' fill='#2D3142'/><circle cx='{0}' cy='172' r='10' fill='#D9D4C7'/>",
        x);
  return svg;
}

std::string Coin(int x, int y, int r) {
  // A coin with a raised star, as the coin counter shows it.
  const float k = static_cast<float>(r) / 30;
  // The star's outline is drawn for a radius of 30, so it is scaled by r / 30: a coin of radius 26
  // gets a star at about 0.87. The rim's stroke stays 5 wide at each size.
  return fmt::format(
      "<circle cx='{0}' cy='{1}' r='{2}' fill='#F7C843' stroke='#B8860B' stroke-width='5'/>"
      "<path transform='translate({0} {1}) scale({3})' d='M0 -17 L5 -6 L17 -5 L8 3 L11 15 L0 9 "
      "L-11 15 L-8 3 L-17 -5 L-5 -6 Z' fill='#FFF1B8' stroke='#B8860B' stroke-width='2'/>",
      x, y, r, k);
}

// The point given is the left corner of the arrow head, not the middle. Arrow(150, 120, false)
// spans x 150 to 202, with its tip at (176, 154) and its shaft rising to y 90.
std::string Arrow(int x, int y, bool up, const char* colour) {
  return up ? fmt::format(
                  "<path d='M{0} {1} l26 -34 l26 34 h-14 v30 h-24 v-30 Z' fill='{2}' stroke='#2D3142' "
                  "stroke-width='4' stroke-linejoin='round'/>",
                  x, y, colour)
            : fmt::format(
                  "<path d='M{0} {1} l26 34 l26 -34 h-14 v-30 h-24 v30 Z' fill='{2}' stroke='#2D3142' "
                  "stroke-width='4' stroke-linejoin='round'/>",
                  x, y, colour);
}

// The shoulders reach 42 to each side of x. Two figures at 88 and 168 thus cover 46 to 130 and 126
// to 210, and the later one overlaps the first by 4.
std::string Figure(int x, const char* suit) {
  return fmt::format(
      "<circle cx='{0}' cy='92' r='30' fill='#F5C9A0' stroke='#2D3142' stroke-width='5'/>"
      "<path d='M{1} 200 Q{1} 132 {0} 132 Q{2} 132 {2} 200 Z' fill='{3}' stroke='#2D3142' stroke-width='5'/>"
      "<path d='M{0} 134 l-8 24 l8 24 l8 -24 Z' fill='#F25C5C'/>",
      x, x - 42, x + 42, suit);
}

// The picture over its round, tinted backdrop.
std::string Art(int id) {
  static const std::array<const char*, 6> accents{"#F2994A", "#4A90E2", "#27AE60",
                                                  "#9B6BDF", "#EB5757", "#F2C94C"};
  // The backdrop colour stays as set here in the cases that do not choose one of their own.
  std::string back = "#FFE9C2", body;
  switch (id) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
      back = "#E8F4FF";
      // Ids 1 to 6 map to accents and car shapes 0 to 5, so card 6 is the low racer with the wing.
      body = Car(accents[static_cast<std::size_t>(id - 1)], id - 1) + Coin(206, 64, 30);
      break;
    case 7:
      body = Figure(118, "#3C4A6B") + Coin(196, 80, 30);
      break;
    case 8:
      back = "#E3F6E5";
      body = Figure(88, "#3C4A6B") + Figure(168, "#5B6E95");
      break;
    case 9:
      back = "#E8F4FF";
      body =
          "<circle cx='128' cy='140' r='72' fill='#FFFFFF' stroke='#2D3142' stroke-width='8'/>"
          "<rect x='112' y='42' width='32' height='22' rx='6' fill='#2D3142'/>"
          "<path d='M128 140 L128 92' stroke='#F25C5C' stroke-width='10' stroke-linecap='round'/>"
          "<path d='M128 140 L162 160' stroke='#2D3142' stroke-width='8' stroke-linecap='round'/>"
          "<path d='M30 110 h30 M22 140 h30 M30 170 h30' stroke='#3D9BF0' stroke-width='8' "
          "stroke-linecap='round'/>";
      break;
    case 10:
      back = "#E8F4FF";
      // The evenodd rule makes the second outline a hole in the letter, so the blue sign shows
      // through its bowl.
      body =
          "<rect x='70' y='40' width='116' height='116' rx='18' fill='#3D9BF0' stroke='#2D3142' "
          "stroke-width='6'/>"
          "<path fill-rule='evenodd' fill='#FFFFFF' d='M102 62 h34 a28 28 0 0 1 0 56 h-12 v22 h-22 Z "
          "M124 80 v20 h10 a10 10 0 0 0 0 -20 Z'/><rect x='120' y='156' width='16' height='64' "
          "fill='#59616F'/>";
      break;
    case 11:
      body =
          "<path d='M56 112 L150 64 L150 192 L56 148 Z' fill='#FF9F2E' stroke='#2D3142' stroke-width='6' "
          "stroke-linejoin='round'/><rect x='36' y='108' width='28' height='44' rx='6' fill='#2D3142'/>"
          "<path d='M172 96 q24 32 0 64 M192 80 q40 48 0 96' fill='none' stroke='#2D3142' stroke-width='8' "
          "stroke-linecap='round'/>";
      break;
    case 12:
      back = "#E3F6E5";
      body =
          "<rect x='66' y='36' width='124' height='180' rx='16' fill='#59616F' stroke='#2D3142' "
          "stroke-width='6'/>"
          "<rect x='82' y='54' width='92' height='40' rx='6' fill='#8FD16A'/>";
      // Keys are 22 wide on a step of 34 across and 32 down, so the columns start at 84, 118 and
      // 152. The last key, at (152, 174), is the red one.
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
          body += fmt::format("<rect x='{}' y='{}' width='22' height='22' rx='5' fill='{}'/>", 84 + c * 34,
                              110 + r * 32, r == 2 && c == 2 ? "#F25C5C" : "#FFF8EC");
      break;
    case 13:
      body =
          "<path d='M50 70 L140 70 L206 136 L140 202 L50 202 Z' fill='#4CC15A' stroke='#2D3142' "
          "stroke-width='6' "
          "stroke-linejoin='round' transform='rotate(-20 128 136)'/><circle cx='84' cy='118' r='12' "
          "fill='#FFF8EC'/>" +
          Arrow(150, 120, false, "#F25C5C");
      break;
    case 14:
      back = "#FFF3C4";
      body = Car("#F7C843", 3) +
             "<path d='M60 60 l8 -20 l8 20 l20 8 l-20 8 l-8 20 l-8 -20 l-20 -8 Z' fill='#FFFFFF'/>"
             "<path d='M196 54 l6 -14 l6 14 l14 6 l-14 6 l-6 14 l-6 -14 l-14 -6 Z' fill='#FFFFFF'/>";
      break;
    case 15:
      back = "#E3F6E5";
      body =
          "<rect x='44' y='140' width='120' height='60' rx='8' fill='#4CC15A' stroke='#2D3142' "
          "stroke-width='5'/>"
          "<rect x='52' y='118' width='120' height='60' rx='8' fill='#6BD37A' stroke='#2D3142' "
          "stroke-width='5'/>"
          "<circle cx='112' cy='148' r='18' fill='#E3F6E5'/>" +
          Arrow(164, 110, true, "#F7C843");
      break;
    // Card 16 is drawn here, along with ids that have no case of their own.
    default:
      back = "#FFE3E3";
      body =
          "<rect x='52' y='110' width='152' height='100' fill='#FFF8EC' stroke='#2D3142' stroke-width='6'/>"
          "<rect x='106' y='146' width='44' height='64' fill='#A0643C'/>"
          "<path d='M40 74 L216 74 L204 116 L52 116 Z' fill='#F25C5C' stroke='#2D3142' stroke-width='6' "
          "stroke-linejoin='round'/><path d='M84 74 L78 116 M128 74 L128 116 M172 74 L178 116' "
          "stroke='#FFFFFF' "
          "stroke-width='14'/>" +
          Coin(196, 168, 26);
  }
  // The drawing's coordinates are viewBox units, so a change of kPixels alters the sharpness and
  // not the layout.
  return fmt::format(
      "<svg xmlns='http://www.w3.org/2000/svg' width='{0}' height='{0}' viewBox='0 0 256 256'>"
      "<circle cx='128' cy='128' r='118' fill='{1}'/>{2}</svg>",
      kPixels, back, body);
}

std::string Back() {
  return fmt::format(
      "<svg xmlns='http://www.w3.org/2000/svg' width='{0}' height='{0}' viewBox='0 0 256 256'>"
      "<rect x='8' y='8' width='240' height='240' rx='28' fill='#6E4FB3'/>"
      "<rect x='28' y='28' width='200' height='200' rx='20' fill='none' stroke='#F7C843' stroke-width='8'/>"
      "<path d='M128 64 L144 108 L190 110 L154 138 L166 184 L128 158 L90 184 L102 138 L66 110 L112 108 Z' "
      "fill='#F7C843'/></svg>",
      kPixels);
}

// For each box kind: the face, the darker band along the top, and the ribbon. The number of rows
// also sets how many boxes AllArt draws, while BoxBody and BoxLid clamp to 3 by themselves.
constexpr std::array<std::array<const char*, 3>, 4> kBoxColours{{{"#3D9BF0", "#2A6FB0", "#F7C843"},
                                                                 {"#9B6BDF", "#6E4FB3", "#4FC3E8"},
                                                                 {"#F7C843", "#C9962B", "#F25C5C"},
                                                                 {"#F25C5C", "#B03A3A", "#F7C843"}}};

std::string Body(int kind) {
  const auto& c = kBoxColours[static_cast<std::size_t>(kind)];
  return fmt::format(
      "<svg xmlns='http://www.w3.org/2000/svg' width='{0}' height='{0}' viewBox='0 0 256 256'>"
      "<rect x='28' y='60' width='200' height='176' rx='18' fill='{1}' stroke='#2D3142' stroke-width='8'/>"
      "<rect x='28' y='60' width='200' height='34' fill='{2}'/>"
      "<rect x='112' y='60' width='32' height='176' fill='{3}' stroke='#2D3142' stroke-width='6'/></svg>",
      kPixels, c[0], c[1], c[2]);
}

// The ribbon has the same x and width as the one in Body, so the two line up when the pictures are
// laid over each other at one size. The lid is 14 wider than the box on each side.
std::string Lid(int kind) {
  const auto& c = kBoxColours[static_cast<std::size_t>(kind)];
  return fmt::format(
      "<svg xmlns='http://www.w3.org/2000/svg' width='{0}' height='{0}' viewBox='0 0 256 256'>"
      "<path d='M98 96 q-50 -70 -6 -74 q28 0 36 64 q8 -64 36 -64 q44 4 -6 74 Z' fill='{3}' "
      "stroke='#2D3142' stroke-width='7'/>"
      "<rect x='14' y='96' width='228' height='64' rx='16' fill='{1}' stroke='#2D3142' stroke-width='8'/>"
      "<rect x='112' y='96' width='32' height='64' fill='{3}' stroke='#2D3142' stroke-width='6'/></svg>",
      kPixels, c[0], c[1], c[2]);
}

// SDL reports the context of the calling thread, so a thread that has none gets false even while
// the game is drawing on another.
bool CanMakeTextures() { return SDL_GL_GetCurrentContext() != nullptr; }

// Every picture by its key in the cache: a card's id, 0 for the back, 100 and 200 on for the boxes.
std::map<int, std::string> AllArt() {
  // Comes to 25 pictures: the back, sixteen cards, and four bodies and four lids at 100 to 103 and
  // 200 to 203. The same keys must be used in the calls to Cached.
  std::map<int, std::string> art{{0, Back()}};
  for (int id = 1; id <= 16; ++id) art.emplace(id, Art(id));
  for (int kind = 0; kind < static_cast<int>(kBoxColours.size()); ++kind) {
    art.emplace(100 + kind, Body(kind));
    art.emplace(200 + kind, Lid(kind));
  }
  return art;
}

// The pictures drawn ahead, packed, for making their textures whenever they are shown.
struct Prepared {
  std::future<std::map<int, PackedBitmap>> drawing;
  std::map<int, PackedBitmap> drawn;

  std::shared_ptr<Texture> Make(int key) {
    // Never waits: while the worker is still drawing, the lookup below finds nothing and the
    // caller draws its picture itself. After get() the future is no longer valid, so the results
    // are merged once.
    if (drawing.valid() && drawing.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      drawn.merge(drawing.get());
    }
    const auto found = drawn.find(key);
    // Null also covers a picture the worker could not draw, since it leaves such keys out.
    return found == drawn.end() ? nullptr : Texture::FromImage(found->second.Unpack());
  }
};

Prepared& prepared() {
  // A future from std::async waits for its task when it is destroyed, so leaving the program while
  // the pictures are being drawn waits for the worker.
  static Prepared held;
  return held;
}

// A picture's texture lives while something shows it: each is a quarter of a megabyte, and the panels that
// show them are seldom open. It is made again, from its packed picture, the next time it is shown.
template <class Make>
std::shared_ptr<const Sprite> Cached(int key, Make&& make) {
  // Each caller passes its own lambda type, so each gets its own copy of this map. The keys must
  // still differ between callers, because they share the prepared pictures. Nothing here takes a
  // lock, so these calls belong on the thread with the graphics context.
  static std::map<int, std::weak_ptr<const Sprite>> cache;
  if (std::shared_ptr<const Sprite> shown = cache[key].lock()) return shown;
  auto sprite = std::make_shared<Sprite>();
  sprite->size = {static_cast<float>(kPixels), static_cast<float>(kPixels)};
  if (CanMakeTextures()) {
    sprite->texture = prepared().Make(key);
    // The drawing function runs only when no prepared picture was found. Without a context the
    // sprite has its size and no texture.
    if (!sprite->texture) sprite->texture = Texture::FromSvg(make(), kPixels, kPixels);
  }
  cache[key] = sprite;
  return sprite;
}

}  // namespace

std::shared_ptr<const Sprite> CardPicture(int id) {
  // Replaced before the key is used, as an id of 100 would otherwise pick up a prepared box
  // picture.
  if (id < 1 || id > 16) id = 1;
  return Cached(id, [id] { return Art(id); });
}

std::shared_ptr<const Sprite> CardBack() {
  return Cached(0, [] { return Back(); });
}

std::shared_ptr<const Sprite> BoxBody(int kind) {
  // An unknown kind takes the nearest box: -1 gives 0 and 7 gives 3.
  kind = std::clamp(kind, 0, 3);
  return Cached(100 + kind, [kind] { return Body(kind); });
}

std::shared_ptr<const Sprite> BoxLid(int kind) {
  kind = std::clamp(kind, 0, 3);
  return Cached(200 + kind, [kind] { return Lid(kind); });
}

void PrepareArt() {
  static bool started = false;
  // The flag is set only after the context check, so a call that comes too early does not use up
  // the one start.
  if (started || !CanMakeTextures()) return;
  started = true;
  // The worker touches only its own map and hands it over through the future, so no lock is
  // needed. It makes bitmaps and leaves textures to the thread that has the context.
  prepared().drawing = std::async(std::launch::async, [] {
    std::map<int, PackedBitmap> drawn;
    for (const auto& [key, svg] : AllArt()) {
      if (const std::optional<Bitmap> picture = Bitmap::FromSvg(svg, kPixels, kPixels)) {
        drawn.emplace(key, PackedBitmap(*picture));
      }
    }
    return drawn;
  });
}

}  // namespace tarnbury::cards
