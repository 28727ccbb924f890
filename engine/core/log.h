#pragma once
// The debug log: information, warnings and errors, to standard error by default.
// Tests capture lines with LogCapture; a redactor masks secrets before any sink sees a line.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

// Rewrites every line before it is written or captured; used to mask secrets.
// Several redactors may be installed; each gets the output of the one before.
using Redactor = std::function<void(std::string& text)>;
int AddRedactor(Redactor redactor);
void RemoveRedactor(int id);

// When false, lines go only to the capture sinks (tests keep standard error quiet).
void SetEchoToStandardError(bool echo);
}  // namespace Log

// Collects every line logged while it lives (nested captures all receive the line).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  bool Contains(LogLevel level, std::string_view fragment) const;
  int Count(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  friend void Log::Write(LogLevel, std::string_view);
  std::vector<LogLine> lines_;
};

}  // namespace engine
