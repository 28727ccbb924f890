#pragma once
// The persistent data directory of the program: the --data-dir option, else the
// "dataDirectory" setting, else $XDG_DATA_HOME/snake-arena, else
// ~/.local/share/snake-arena. Created owner-only on first use.

#include <string>

namespace engine::DataDirectory {

void SetOverride(const std::string& path);
// The directory, created when missing; empty (with a log line) when it cannot be made.
const std::string& Path();
std::string PathOf(const std::string& fileName);
// Forgets the resolved path (tests switch directories).
void Reset();

// Takes an advisory lock on the directory for the rest of the run, so that two
// instances never write one saved state. False, with `error` naming the directory,
// when another process holds it (or the directory cannot be opened).
bool LockForThisRun(std::string& error);

}  // namespace engine::DataDirectory
