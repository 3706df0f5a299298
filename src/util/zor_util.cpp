/*
 * Turns a picture file into a texture through a chain of checks, each of which logs its own reason
 * and returns null.
 */
#include "util/zor_util.h"

#include <system_error>

#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "engine/render/bitmap.h"
#include "engine/render/gl.h"
#include "engine/render/texture.h"

namespace tarnbury {
namespace {

// Only the leading signature is compared, so the file's extension plays no part.
bool IsPngOrJpeg(std::string_view bytes) {
  return bytes.starts_with("\x89PNG\r\n\x1a\n") || bytes.starts_with("\xFF\xD8\xFF");
}

}  // namespace

std::shared_ptr<Texture> ZorUtil::LoadTexture(const std::filesystem::path& localFilePath) {
  std::error_code error;
  // The error_code overload reports a failed lookup as false instead of throwing.
  if (!std::filesystem::is_regular_file(localFilePath, error)) {
    LogWarning("Cannot find image file: {}", localFilePath.string());
    return nullptr;
  }
  const std::optional<std::string> bytes = ReadFile(localFilePath);
  if (!bytes) {
    LogError("Cannot read image file: {}", localFilePath.string());
    return nullptr;
  }
  if (!IsPngOrJpeg(*bytes)) {
    LogError("Not a PNG or JPEG image: {}", localFilePath.string());
    return nullptr;
  }
  const std::optional<Bitmap> picture = Bitmap::Load(localFilePath);
  if (!picture || picture->width <= 0 || picture->height <= 0) {
    LogError("Cannot decode image file: {}", localFilePath.string());
    return nullptr;
  }
  // Asked last, so a bad file is named as the reason even when no context exists.
  if (!gl::ContextAlive()) {
    LogError("No graphics context for image file: {}", localFilePath.string());
    return nullptr;
  }
  return Texture::FromImage(*picture);
}

}  // namespace tarnbury
