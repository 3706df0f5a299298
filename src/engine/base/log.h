// The log: three levels, written to standard error unless something captures it.
#pragma once

#include <fmt/format.h>

#include <string>
#include <vector>

namespace tarnbury {

enum class LogLevel { Info, Warning, Error };

void Log(LogLevel level, std::string text);
// A quiet log writes nothing. Captures still hear everything.
void SetLogEnabled(bool enabled);
bool LogEnabled();

template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
  Log(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
  Log(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
  Log(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

// Takes the log's lines in place of standard error for as long as it lives.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // How many lines of that level contain `text`.
  int Count(LogLevel level, std::string_view text = "") const;

  std::vector<Line> lines;

 private:
  LogCapture* outer_;
};

}  // namespace tarnbury
