#pragma once
// Replaces a file so that a crash at any moment leaves either the old or the new
// complete content: the bytes go to a temporary file of a new name in the same
// directory, which is flushed to disk, renamed over the target, and the directory is
// flushed too.

#include <cstddef>
#include <functional>
#include <span>
#include <string>

#include "engine/store/checked_file.h"  // ReadWholeFile, for the writers' readers

namespace engine {

enum class AtomicWriteStep { TemporaryWritten, TemporaryFlushed, Renamed, DirectoryFlushed };

struct AtomicWriteResult {
  bool ok = false;
  std::string error;  // what failed, with the system's reason
};

// `mode` is the new file's permission bits (owner-only by default).
AtomicWriteResult WriteFileAtomically(const std::string& path, std::span<const std::byte> bytes,
                                      unsigned mode = 0600);
AtomicWriteResult WriteFileAtomically(const std::string& path, std::string_view text, unsigned mode = 0600);

// Deletes the temporary files that writes cut short by a crash left in
// `directory`. Only safe while no other writer uses it (see DataDirectory::Lock).
void RemoveTemporaryLeftovers(const std::string& directory);

namespace testing {
// Called after each step of every atomic write (crash tests stop the process there).
void SetAtomicWriteStepHook(std::function<void(AtomicWriteStep)> hook);
}  // namespace testing

}  // namespace engine
