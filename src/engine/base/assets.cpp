/*
 * Finds and reads the files the program ships with, writes files, and serves values from
 * settings.json. The asset root and the parsed settings are globals filled on first use, and every
 * asset read goes through FindAsset. A new root does not drop settings already parsed;
 * ReloadSettings does.
 */
#include "engine/base/assets.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace tarnbury {
namespace fs = std::filesystem;
namespace {

fs::path assetRoot;
std::optional<nlohmann::json> settings;

}  // namespace

const fs::path& AssetRoot() {
  if (assetRoot.empty()) {
    // Starting from the executable makes the result independent of the working directory.
    const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path installed = bin.parent_path() / "share/tarnbury";
    // The installed folder is taken only when no assets lie beside the executable; if neither
    // exists, the path beside it is kept.
    assetRoot = !fs::exists(bin / "assets") && fs::exists(installed) ? installed : bin / "assets";
  }
  return assetRoot;
}

void SetAssetRoot(fs::path root) { assetRoot = std::move(root); }

std::optional<std::string> ReadFile(const fs::path& file) {
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  return std::move(content).str();
}

bool WriteFile(const fs::path& file, std::string_view content) {
  const fs::path aside = fs::path(file) += ".part";
  std::ofstream out(aside, std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  // Closing flushes the last bytes, so a full disk shows up in `out` before the rename replaces
  // the old file.
  out.close();
  std::error_code error;
  if (out) fs::rename(aside, file, error);
  if (out && !error) return true;
  fs::remove(aside, error);
  return false;
}

std::optional<std::string> FindAsset(std::string_view path) {
  // Normalising first leaves any climb out of the root at the front: "a/../../b" becomes "../b"
  // and is refused.
  const fs::path relative = fs::path(path).lexically_normal();
  if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return std::nullopt;
  return ReadFile(AssetRoot() / relative);
}

std::string ReadAsset(std::string_view path) {
  if (auto content = FindAsset(path)) return std::move(*content);
  throw FatalError(fmt::format("The asset {} is missing", (AssetRoot() / path).string()));
}

nlohmann::json& Settings() {
  if (!settings) {
    // Without exceptions, broken JSON gives a discarded value, which the object check below
    // rejects too.
    auto parsed = nlohmann::json::parse(ReadAsset("settings.json"), nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_object()) throw FatalError("settings.json is not a JSON object");
    settings = std::move(parsed);
  }
  return *settings;
}

// References obtained from Settings() dangle after this.
void ReloadSettings() { settings.reset(); }

template <class T>
T Setting(std::string_view path) {
  try {
    // As a JSON pointer, "a/b" reaches b inside a.
    return Settings().at(nlohmann::json::json_pointer(fmt::format("/{}", path))).get<T>();
  } catch (const nlohmann::json::exception&) {
    throw FatalError(fmt::format("settings.json has no usable \"{}\"", path));
  }
}

// The template body is visible only here, so each type that callers use needs a line below.
template std::string Setting(std::string_view);
template bool Setting(std::string_view);
template int Setting(std::string_view);
template double Setting(std::string_view);

}  // namespace tarnbury
