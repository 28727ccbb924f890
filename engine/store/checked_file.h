#pragma once
// Reading a whole file that the program did not write itself, safely: the path must
// name a regular file (a FIFO, a device such as /dev/zero or a directory is refused
// without blocking on it), and its size must stay under a cap that fits what it
// holds, so that no file can hang start-up or exhaust memory. Every reader of the
// program goes through here.

#include <cstddef>
#include <string>

namespace engine {

// Caps by what a file holds: generous for genuine content, far below harm.
namespace FileCap {
constexpr size_t kKiB = 1024;
constexpr size_t kMiB = 1024 * kKiB;
constexpr size_t kSettings = 1 * kMiB;      // settings, preferences
constexpr size_t kDesignerData = 4 * kMiB;  // catalogs, string tables, manifests, the default state
constexpr size_t kSaveFile = 16 * kMiB;
constexpr size_t kCertificates = 4 * kMiB;  // a PEM bundle of trusted CAs
constexpr size_t kFont = 32 * kMiB;
constexpr size_t kImage = 16 * kMiB;  // a compressed sprite (its decoded size is checked separately)
constexpr size_t kSound = 32 * kMiB;
constexpr size_t kSmallSystemFile = 4 * kKiB;  // /etc/machine-id and the like
constexpr size_t kAnything = 64 * kMiB;        // tools and tests reading files they made
}  // namespace FileCap

enum class FileReadStatus {
  Ok,
  Missing,  // nothing at the path (ENOENT): often not a fault
  Failed,   // refused or unreadable; the error names the file and the reason
};

// Reads the whole regular file at `path`, at most `maxBytes`. On anything but Ok,
// `out` is left as it was and `error` (when given) is one line naming the file.
FileReadStatus ReadCheckedFile(const std::string& path, size_t maxBytes, std::string& out,
                               std::string* error = nullptr);

// Ok or not, for callers to whom a missing file is a fault like any other.
inline bool ReadWholeFile(const std::string& path, std::string& out, std::string* error = nullptr,
                          size_t maxBytes = FileCap::kAnything) {
  return ReadCheckedFile(path, maxBytes, out, error) == FileReadStatus::Ok;
}

}  // namespace engine
