// A picture in memory: RGBA8 pixels that the renderer reads back, and PNG and SVG files in and out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/color.h"

namespace tarnbury {

struct Bitmap {
  int width = 0;
  int height = 0;
  // Four bytes a pixel, straight alpha, the top row first as in a PNG file.
  std::vector<std::uint8_t> rgba;

  Bitmap() = default;
  Bitmap(int width, int height) : width(width), height(height), rgba(std::size_t(width) * height * 4) {}

  // A pixel by screen position: x from the left, y from the bottom.
  Color At(int x, int y) const;
  std::uint8_t* Row(int fromTop) { return rgba.data() + std::size_t(fromTop) * width * 4; }
  const std::uint8_t* Row(int fromTop) const { return rgba.data() + std::size_t(fromTop) * width * 4; }

  // False when the file cannot be written.
  bool SavePng(const std::filesystem::path& file) const;
  // PNG, JPEG or anything else the image library reads; nothing when it cannot.
  static std::optional<Bitmap> Load(const std::filesystem::path& file);
  // Draws SVG text as large as fits in this size, keeping its proportions, so it stays sharp however large
  // it is shown.
  static std::optional<Bitmap> FromSvg(std::string_view svg, int width, int height);
};

}  // namespace tarnbury
