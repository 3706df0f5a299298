/*
 * Starts external commands as child processes, either directly or as scripts run by /bin/sh. Both
 * ways split the argument string into words and go through Spawn, so no shell interprets the
 * arguments on the way. RunBat then waits for the exit code or leaves the waiting to a detached
 * thread.
 */
#include "devtools/demo_scenes/batch_runner.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "engine/base/log.h"

extern char** environ;

namespace tarnbury {

namespace {
CSharpCallBat::Process Spawn(std::vector<std::string> argv, const std::string& workingDir) {
  // The pointers refer to argv's own strings, so argv must stay unchanged until the spawn call;
  // the closing null ends the list.
  std::vector<char*> pointers;
  for (std::string& word : argv) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Applies in the child only; this process keeps its own directory.
  if (!workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
  pid_t pid = 0;
  // Searches PATH for the command and returns the error number directly instead of through errno.
  const int failed = posix_spawnp(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    LogError("Cannot start {}: error {}", argv[0], failed);
    return {};
  }
  return {pid};
}
}  // namespace

// Quotes group words and are dropped: a "b c" '' gives a, b c and an empty word. Backslashes are
// ordinary characters, and an unclosed quote runs to the end.
std::vector<std::string> CSharpCallBat::SplitArguments(const std::string& args) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  char quote = 0;
  for (const char c : args) {
    if (quote) {
      if (c == quote)
        quote = 0;
      else
        word += c;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
      inWord = true;
    } else if (c == ' ' || c == '\t') {
      if (inWord) words.push_back(std::move(word));
      // A moved-from string has no guaranteed content, so it is cleared before reuse.
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

CSharpCallBat::Process CSharpCallBat::CreateShellExProcess(const std::string& cmd, const std::string& args,
                                                           const std::string& workingDir) {
  if (cmd.empty()) return {};
  std::vector<std::string> argv{cmd};
  for (std::string& word : SplitArguments(args)) argv.push_back(std::move(word));
  return Spawn(std::move(argv), workingDir);
}

int CSharpCallBat::RunBat(const std::string& batfile, const std::string& args, const std::string& workingDir,
                          bool sync) {
  if (batfile.empty()) return -1;
  std::vector<std::string> argv{"/bin/sh", batfile};
  for (std::string& word : SplitArguments(args)) argv.push_back(std::move(word));
  const Process process = Spawn(std::move(argv), workingDir);
  if (!process) return -1;
  if (!sync) {
    // Nobody waits for it; its exit is collected so that it does not linger.
    std::thread([pid = process.pid] { waitpid(pid, nullptr, 0); }).detach();
    return 0;
  }
  int status = 0;
  if (waitpid(process.pid, &status, 0) < 0) return -1;
  // A script ended by a signal has no exit code and yields -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string CSharpCallBat::FormatPath(std::string path) { return path; }

}  // namespace tarnbury
