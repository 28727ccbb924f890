/*
 * Passes each line through the redactors, then to standard error if echo is on and to the live
 * captures. One shared state holds all of this: the public functions edit it and Write reads it. A
 * capture is listed from construction to destruction.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
  std::vector<std::pair<int, Log::Redactor>> redactors;
  std::vector<LogCapture*> captures;
  int nextRedactorId = 1;
  bool echo = true;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "log";
}

}  // namespace

namespace Log {

void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

void Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  std::string line(text);
  // Redactors edit this one copy in place, in installation order; both sinks below then use the
  // finished result.
  for (auto& [id, redactor] : state.redactors) redactor(line);
  if (state.echo) std::fprintf(stderr, "[%s] %s\n", Prefix(level), line.c_str());
  for (LogCapture* capture : state.captures) capture->lines_.push_back({level, line});
}

int AddRedactor(Redactor redactor) {
  LogState& state = State();
  state.redactors.emplace_back(state.nextRedactorId, std::move(redactor));
  // Ids start at 1 and are not reused after a removal, so a stale id removes nothing.
  return state.nextRedactorId++;
}

void RemoveRedactor(int id) {
  auto& list = State().redactors;
  std::erase_if(list, [id](const auto& entry) { return entry.first == id; });
}

void SetEchoToStandardError(bool echo) { State().echo = echo; }

}  // namespace Log

LogCapture::LogCapture() { State().captures.push_back(this); }

LogCapture::~LogCapture() { std::erase(State().captures, this); }

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
    // An empty fragment is found in any text, so it matches every line of the level.
    return line.level == level && line.text.find(fragment) != std::string::npos;
  });
}

int LogCapture::Count(LogLevel level) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [&](const LogLine& line) { return line.level == level; }));
}

}  // namespace engine
