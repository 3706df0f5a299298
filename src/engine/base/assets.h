// The files that ship with the game, and its settings.
#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>

namespace tarnbury {

// The game cannot run: its message is the one plain line that the player sees before exit status 1. Unlike
// other exceptions it is not swallowed when it leaves a callback.
struct FatalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// assets/ beside the executable, or the installed copy.
const std::filesystem::path& AssetRoot();
// Points the game at another folder; an empty path restores the default.
void SetAssetRoot(std::filesystem::path root);

// A whole file, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);
// Writes beside the file and renames, so that a reader finds the old content or the new, never a part.
bool WriteFile(const std::filesystem::path& file, std::string_view content);

// Nothing when the asset is missing or `path` leads outside the assets.
std::optional<std::string> FindAsset(std::string_view path);
// Throws FatalError when the asset is missing.
std::string ReadAsset(std::string_view path);

// assets/settings.json. Tests may change it; ReloadSettings undoes that.
nlohmann::json& Settings();
void ReloadSettings();
// A setting by its name, or by a path such as "time/url". Throws FatalError when it is missing or of
// another type. T is std::string, bool, int or double.
template <class T>
T Setting(std::string_view path);

}  // namespace tarnbury
