// Draws laid-out text into a CPU picture the way the game's text shader does, so that tests can look at it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/text/text_layout.h"

namespace tarnbury {

struct TextImage {
  int width = 0, height = 0;
  // RGBA, top row first.
  std::vector<std::uint8_t> pixels;

  TextImage(int w, int h, Color background);
  Color At(int x, int y) const;           // x, y from the top left
  void FillRect(Rect rect, Color color);  // rect in bottom-up coordinates
  // `origin` is where the layout's box has its lower-left corner, measured from the image's bottom left.
  void Draw(const TextLayout& layout, TextSystem& text, Vec2 origin, float outline = 0,
            Color outlineColor = kBlack);
  // Each pixel as a square of `factor` pixels, to look at edges closely.
  TextImage Enlarged(int factor) const;
  bool SavePng(const std::string& file) const;
};

}  // namespace tarnbury
