// tarnbury-random-inputs: plays the game with random taps, drags, holds, wheels, switches, absences and
// restarts, and fails on any fault, panel left open, stuck tutorial, position that is not a number or steady
// growth in objects or memory.
#include <unistd.h>
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>

#include "devtools/endurance/random_play.h"
#include "engine/base/assets.h"

// Leaves the play and the checks to PlayRandomly and prints its report. Returns 1 when the report
// holds a problem or a FatalError stopped the play, otherwise 0.
int main(int argc, char** argv) {
  using namespace tarnbury;
  RandomPlayOptions options;
  bool keep = false;
  CLI::App app{"Plays Tarnbury Motors with random input and checks that it holds up."};
  app.add_option("--inputs", options.inputs, "Number of random inputs");
  app.add_option("--seed", options.seed, "Seed of the inputs and of the game");
  app.add_option("--burst", options.burst, "Inputs between two checks");
  app.add_option("--restart-every", options.restartEvery, "One restart in this many inputs, on average");
  app.add_option("--data-dir", options.dataDir, "Folder of the save (a new temporary one by default)");
  app.add_flag("--keep", keep, "Keep the save afterwards");
  app.add_flag("--trace", options.trace, "Print every command the game gets, the checks' too");
  CLI11_PARSE(app, argc, argv);
  // Noted before the default is filled in, because afterwards the folder is never empty. It guards
  // the removal below: a folder named by the caller is not deleted.
  const bool temporary = options.dataDir.empty();
  if (temporary)
    options.dataDir = std::filesystem::temp_directory_path() / fmt::format("tarnbury-random-{}", ::getpid());

  // Declared outside the try block because the printing after it needs the report.
  RandomPlayReport report;
  try {
    report = PlayRandomly(options, [](const std::string& line) {
      std::printf("%s\n", line.c_str());
      std::fflush(stdout);
    });
  } catch (const FatalError& error) {
    // Returning here skips the removal, so the save stays on disk after a fatal error.
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  // A temporary save goes whether the run passed or failed; --keep is the way to look at it
  // afterwards.
  if (temporary && !keep) std::filesystem::remove_all(options.dataDir);

  // front() and back() on an empty vector are undefined, so a run without samples prints an empty
  // sample. With one sample both are the same, and the figures show no change.
  const ResourceSample first = report.samples.empty() ? ResourceSample{} : report.samples.front();
  const ResourceSample end = report.samples.empty() ? ResourceSample{} : report.samples.back();
  std::printf(
      "inputs %ld restarts %ld absences %ld faults %ld tutorials %s (%s by the random play)\n"
      "objects %ld -> %ld, heap %.1f -> %.1f MB, resident %.1f -> %.1f MB\n",
      report.inputs, report.restarts, report.absences, report.faults,
      report.tutorialsPassed ? "passed" : "not passed",
      report.tutorialsPassedByChance ? "passed" : "not passed", first.objects, end.objects,
      first.heapBytes / 1e6, end.heapBytes / 1e6, first.residentBytes / 1e6, end.residentBytes / 1e6);
  // Compares the last session with a new start on its save: objects the save itself calls for
  // appear in both numbers, and the difference is what the session gathered.
  std::printf("at the end: objects %ld, a fresh start on the same save %ld; heap %.1f MB, fresh %.1f MB\n",
              report.sessionEnd.objects, report.freshStart.objects, report.sessionEnd.heapBytes / 1e6,
              report.freshStart.heapBytes / 1e6);
  std::printf("beyond a fresh start:%s\n", report.beyondFreshStart.c_str());
  for (const std::string& problem : report.problems) std::printf("PROBLEM %s\n", problem.c_str());
  std::printf("%s\n", report.problems.empty() ? "passed" : "FAILED");
  return report.problems.empty() ? 0 : 1;
}
