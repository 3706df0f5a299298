/*
 * Hands each line to the innermost live LogCapture, or to standard error when there is none and
 * the log is enabled. Captures form a stack linked through `outer_`, so they must be destroyed in
 * the reverse order of their construction.
 */
#include "engine/base/log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace tarnbury {
namespace {

bool logEnabled = true;
LogCapture* capture = nullptr;

}  // namespace

void Log(LogLevel level, std::string text) {
  // Indexed by LogLevel, so the order must match the enum.
  static constexpr const char* kPrefixes[] = {"", "warning: ", "error: "};
  if (capture) {
    capture->lines.push_back({level, std::move(text)});
  } else if (logEnabled) {
    std::fprintf(stderr, "%s%s\n", kPrefixes[static_cast<int>(level)], text.c_str());
  }
}

void SetLogEnabled(bool enabled) { logEnabled = enabled; }
bool LogEnabled() { return logEnabled; }

LogCapture::LogCapture() : outer_(std::exchange(capture, this)) {}

LogCapture::~LogCapture() { capture = outer_; }

int LogCapture::Count(LogLevel level, std::string_view text) const {
  return static_cast<int>(std::ranges::count_if(lines, [&](const Line& line) {
    return line.level == level && line.text.find(text) != std::string::npos;
  }));
}

}  // namespace tarnbury
