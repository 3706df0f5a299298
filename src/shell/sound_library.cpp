/*
 * Keeps a maker for each resource path, builds the clip when LoadSound first asks for it, and
 * hands out the same shared clip from then on. One lock guards the map for registering, loading
 * and listing. The resource manager reaches the clips through the two functions installed at the
 * end.
 */
#include "shell/sound_library.h"

#include <map>
#include <mutex>

#include "core/resource_manager.h"

namespace tarnbury {
namespace {

struct Entry {
  SoundMaker make = nullptr;
  std::shared_ptr<const AudioClip> made;
};

struct Library {
  std::mutex lock;
  std::map<std::string, Entry, std::less<>> entries;
};

// Made on first use, because registrations run during static initialisation, where the order
// between source files is not fixed.
Library& TheLibrary() {
  static Library library;
  return library;
}

}  // namespace

bool RegisterSound(std::string path, SoundMaker make) {
  Library& library = TheLibrary();
  std::lock_guard hold(library.lock);
  // The whole entry is replaced, a clip already made included, so the next LoadSound calls the new
  // maker.
  library.entries[std::move(path)] = Entry{make, nullptr};
  return true;
}

std::shared_ptr<const AudioClip> LoadSound(std::string_view path) {
  Library& library = TheLibrary();
  std::lock_guard hold(library.lock);
  const auto found = library.entries.find(path);
  if (found == library.entries.end() || !found->second.make) return nullptr;
  // The maker runs with the lock held, and the mutex is not recursive: a maker must not call back
  // into this library.
  if (!found->second.made) found->second.made = std::make_shared<const AudioClip>(found->second.make());
  return found->second.made;
}

std::vector<std::string> SoundsIn(std::string_view folder) {
  Library& library = TheLibrary();
  std::lock_guard hold(library.lock);
  const std::string prefix = std::string(folder) + "/";
  std::vector<std::string> paths;
  for (const auto& [path, entry] : library.entries) {
    // For "Sounds" the prefix is "Sounds/", so "Sounds/coin" is listed, while "Sounds/ui/click" is
    // left out for its further slash.
    if (path.starts_with(prefix) && path.find('/', prefix.size()) == std::string::npos) paths.push_back(path);
  }
  return paths;
}

namespace {
// The resource manager finds clips by path, and lists a folder's, through the library.
[[maybe_unused]] const bool kClipsAreResources = [] {
  ResourceSource<AudioClip>::load() = LoadSound;
  ResourceSource<AudioClip>::list() = SoundsIn;
  return true;
}();
}  // namespace

}  // namespace tarnbury
