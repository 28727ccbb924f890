#pragma once
// Keeping a damaged file for a rescue by hand: it is renamed to "<name>.bad", or,
// when that name is taken (by a file, a directory or anything else), to
// "<name>.bad.2", "<name>.bad.3" and on. An older kept file is never replaced.

#include <string>

namespace engine {

struct SetAsideResult {
  bool ok = false;
  std::string keptAs;  // the new name, when ok; empty when there was no file to keep
  std::string error;   // why the file stays where it is
};

SetAsideResult SetFileAside(const std::string& path);

}  // namespace engine
