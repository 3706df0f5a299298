// tarnbury-demos: lists the developer scenes, or opens one in a window on a scratch save.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/windowed_game.h"
#include "devtools/demos/demo_registry.h"
#include "engine/base/log.h"
#include "engine/scene/templates.h"

namespace {
// The scratch save goes when the program ends, also when it ends by exit() from a lost display.
struct ScratchFolder {
  std::filesystem::path path;
  ~ScratchFolder() {
    std::error_code ignored;
    // The path is set only when this run made the folder, so one given with --data-dir stays. The
    // error code keeps a failed removal from throwing out of the destructor.
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
};
// At namespace scope because exit() destroys static objects but not the locals of main.
ScratchFolder scratch;
}  // namespace

int main(int argc, char** argv) {
  using namespace tarnbury;
  CLI::App app("Opens one of the developer scenes; without a scene, lists them.", "tarnbury-demos");
  std::string scene, dataDir;
  bool debug = false;
  app.add_option("scene", scene, "The scene to open");
  app.add_option("--data-dir", dataDir, "Keeps the save in this folder instead of a scratch one");
  app.add_flag("--debug", debug, "Writes the log to standard error");
  CLI11_PARSE(app, argc, argv);

  if (scene.empty()) {
    for (const DemoScene& demo : DemoScenes())
      std::printf("%-22s %s\n", demo.name.c_str(), demo.summary.c_str());
    return 0;
  }
  if (!HasScene(scene)) {
    std::fprintf(stderr, "There is no scene named \"%s\"; run without arguments for the list.\n",
                 scene.c_str());
    // Status 2 means an unknown scene name; status 1 below means that no scratch folder could be
    // made.
    return 2;
  }

  std::filesystem::path save = dataDir;
  if (save.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarnbury-demos-XXXXXX").string();
    // mkdtemp writes the real name over the six X's in place, so `pattern` names a folder only
    // once this call has succeeded.
    if (!mkdtemp(pattern.data())) {
      std::perror("tarnbury-demos: no scratch folder");
      return 1;
    }
    scratch.path = save = pattern;
  }
  SetLogEnabled(debug);
  return RunWindowedGame({},
                         {.dataDir = save, .scene = scene, .debug = debug, .sound = true, .render = true});
}
