// Draws the showroom clip that the interface plays: a car rolls up to the lot, a coin pops over it, and it
// drives off, so that the last frame leads back into the first.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>

#include <fmt/format.h>

#include "engine/render/bitmap.h"
#include "engine/video/theora_clip.h"

namespace {

constexpr int kWidth = 480, kHeight = 270, kRate = 24, kFrames = 4 * kRate;

// The car's left edge at time t (0..1 of the clip): in from off the left, a pause at the middle, out right.
double CarX(double t) {
  const double arrive = 0.35, leave = 0.65;
  auto ease = [](double u) { return u * u * (3 - 2 * u); };
  if (t < arrive) return -190 + (155 + 190) * ease(t / arrive);
  if (t < leave) return 155;
  return 155 + (kWidth + 10 - 155) * ease((t - leave) / (1 - leave));
}

std::string Wheel(double cx, double cy, double turn) {
  std::string spokes;
  for (int i = 0; i < 3; ++i) {
    const double a = turn + i * std::numbers::pi / 3;
    spokes += fmt::format(
        R"(<line x1="{:.1f}" y1="{:.1f}" x2="{:.1f}" y2="{:.1f}" stroke="#59616F" stroke-width="3"/>)",
        cx - 9 * std::cos(a), cy - 9 * std::sin(a), cx + 9 * std::cos(a), cy + 9 * std::sin(a));
  }
  return fmt::format(
      R"(<circle cx="{0:.1f}" cy="{1:.1f}" r="17" fill="#2D3142"/><circle cx="{0:.1f}" cy="{1:.1f}" r="10" fill="#D9D4C7"/>{2})",
      cx, cy, spokes);
}

std::string Frame(int index) {
  const double t = static_cast<double>(index) / kFrames;
  const double x = CarX(t);
  // The wheels turn with the distance driven.
  const double turn = x / 17;
  const double bob = std::abs(std::sin(t * 40)) * (t > 0.35 && t < 0.65 ? 0 : 1.2);
  std::string svg =
      fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}" viewBox="0 0 480 270">)",
                  kWidth, kHeight);
  svg +=
      R"(<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7FCBF5"/>)"
      R"(<stop offset="1" stop-color="#DFF3FB"/></linearGradient></defs>)";
  svg += R"svg(<rect width="480" height="270" fill="url(#sky)"/>)svg";
  svg += R"(<circle cx="405" cy="52" r="30" fill="#F7D154"/>)";
  // Clouds drift a little across the clip and come back to where they began.
  const double drift = 12 * std::sin(t * 2 * std::numbers::pi);
  for (auto [cx, cy] : {std::pair{90.0, 50.0}, std::pair{250.0, 35.0}}) {
    svg += fmt::format(
        R"(<g fill="#FFFFFF"><circle cx="{0:.1f}" cy="{1:.1f}" r="16"/><circle cx="{2:.1f}" cy="{3:.1f}" r="21"/><circle cx="{4:.1f}" cy="{1:.1f}" r="15"/></g>)",
        cx + drift, cy, cx + 20 + drift, cy - 6, cx + 40 + drift);
  }
  svg += R"(<path d="M0 150 Q120 110 240 145 T480 135 V270 H0 Z" fill="#8FD16A"/>)";
  // The showroom: an orange-accented building with a glass front and a flag.
  svg += R"(<rect x="285" y="88" width="150" height="82" rx="6" fill="#FFF8EC"/>)"
         R"(<rect x="285" y="80" width="150" height="18" rx="5" fill="#F2994A"/>)"
         R"(<rect x="298" y="108" width="56" height="52" rx="4" fill="#2B3A55"/>)"
         R"(<rect x="366" y="108" width="56" height="52" rx="4" fill="#2B3A55"/>)"
         R"(<rect x="440" y="60" width="4" height="110" fill="#59616F"/>)";
  const double wave = 4 * std::sin(t * 8 * std::numbers::pi);
  svg += fmt::format(R"(<path d="M444 62 Q456 {:.1f} 468 66 L468 84 Q456 {:.1f} 444 80 Z" fill="#EB5757"/>)",
                     58 + wave, 76 + wave);
  svg += R"(<rect x="0" y="178" width="480" height="60" fill="#59616F"/>)"
         R"(<rect x="0" y="172" width="480" height="8" fill="#D9D4C7"/>)";
  for (int i = 0; i < 8; ++i)
    svg += fmt::format(R"(<rect x="{}" y="205" width="36" height="5" fill="#F4F1E8"/>)", i * 64 + 8);
  svg += R"(<rect x="0" y="238" width="480" height="32" fill="#8FD16A"/>)";
  // The car: a lofted body, a cabin of glass, lights and two turning wheels.
  const double y = 160 - bob;
  svg += fmt::format(R"(<ellipse cx="{:.1f}" cy="214" rx="80" ry="7" fill="#000000" fill-opacity="0.18"/>)",
                     x + 80);
  svg += fmt::format(
      R"(<path d="M{0:.1f} {1:.1f} q0 -22 22 -24 l26 -2 q14 -22 40 -22 l28 0 q22 0 36 22 l18 4 q14 3 14 18 l0 10 q0 6 -6 6 l-172 0 q-6 0 -6 -6 z" fill="#4A90E2"/>)",
      x, y + 30);
  svg += fmt::format(R"(<path d="M{0:.1f} {1:.1f} q10 -17 30 -17 l20 0 q15 0 26 17 z" fill="#2B3A55"/>)",
                     x + 56, y + 4);
  svg += fmt::format(R"(<rect x="{:.1f}" y="{:.1f}" width="10" height="6" rx="2" fill="#F7D154"/>)", x + 164,
                     y + 18);
  svg += fmt::format(R"(<rect x="{:.1f}" y="{:.1f}" width="8" height="6" rx="2" fill="#EB5757"/>)", x + 2,
                     y + 16);
  svg += fmt::format(
      R"(<rect x="{:.1f}" y="{:.1f}" width="150" height="4" fill="#FFFFFF" fill-opacity="0.55"/>)", x + 14,
      y + 24);
  svg += Wheel(x + 40, y + 42, turn) + Wheel(x + 136, y + 42, turn);
  // While it stands at the lot a coin jumps up over it.
  if (t > 0.4 && t < 0.62) {
    const double u = (t - 0.4) / 0.22;
    const double cy = 120 - 60 * std::sin(u * std::numbers::pi);
    const double squash = std::abs(std::cos(u * 3 * std::numbers::pi));
    svg += fmt::format(
        R"(<ellipse cx="{0:.1f}" cy="{1:.1f}" rx="{2:.1f}" ry="20" fill="#F2C94C" stroke="#C9962A" stroke-width="3"/>)"
        R"(<ellipse cx="{0:.1f}" cy="{1:.1f}" rx="{3:.1f}" ry="11" fill="#F7D154"/>)",
        x + 88, cy, 4 + 16 * squash, 2 + 9 * squash);
  }
  svg += "</svg>";
  return svg;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-clips OUTPUT.ogv\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out.parent_path());
  tarnbury::TheoraWriter writer(kWidth, kHeight, kRate, 44);
  for (int i = 0; i < kFrames; ++i) {
    const auto frame = tarnbury::Bitmap::FromSvg(Frame(i), kWidth, kHeight);
    if (!frame || !writer.Add(*frame)) {
      std::fprintf(stderr, "make-clips: frame %d cannot be drawn\n", i);
      return 1;
    }
  }
  if (const auto failed = writer.Save(out)) {
    std::fprintf(stderr, "make-clips: %s\n", failed->c_str());
    return 1;
  }
  return 0;
}
