// Runs a script or program from developer tools, optionally waiting for it, and writes paths in this
// platform's form.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace tarnbury {

struct CSharpCallBat {
  // A started program; `pid` is 0 when it could not be started.
  struct Process {
    pid_t pid = 0;
    explicit operator bool() const { return pid > 0; }
  };

  // Starts `cmd` (found on the PATH unless it names a file) with `args`, split into words at spaces
  // outside quotes, in `workingDir` when one is given. Its input and output are the caller's own. The
  // arguments reach the program as they are: no shell reads them, so none of them can run anything else.
  static Process CreateShellExProcess(const std::string& cmd, const std::string& args,
                                      const std::string& workingDir = {});
  // Runs the script `batfile` with the system shell as its interpreter; with `sync`, waits for it and
  // answers its exit code, else answers 0 once it has started. -1 when it could not be started.
  static int RunBat(const std::string& batfile, const std::string& args = {},
                    const std::string& workingDir = {}, bool sync = true);
  // The path with this platform's separators: "/" stays "/" here, and so does a "\", which is an ordinary
  // character in a file name on this system.
  static std::string FormatPath(std::string path);

  // The words of an argument line: split at spaces and tabs, with single or double quotes keeping spaces.
  static std::vector<std::string> SplitArguments(const std::string& args);
};

}  // namespace tarnbury
