#include "engine/store/data_directory.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/store/settings.h"

namespace engine::DataDirectory {
namespace {
std::string g_override;
std::string g_resolved;

// The first non-empty source wins; a variable that is set but empty counts as unset.
std::string Choose() {
  if (!g_override.empty()) return g_override;
  std::string fromSettings = AppSettings().GetString("dataDirectory");
  if (!fromSettings.empty()) return fromSettings;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/snake-arena";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/snake-arena";
  return ".snake-arena";
}
}  // namespace

void SetOverride(const std::string& path) {
  g_override = path;
  g_resolved.clear();
}

void Reset() { g_resolved.clear(); }

const std::string& Path() {
  if (!g_resolved.empty()) return g_resolved;
  std::string chosen = Choose();
  std::error_code ec;
  // Must be asked before create_directories, since afterwards the directory exists either way.
  // Only a newly made directory gets its permissions set; an existing one keeps those its owner
  // chose.
  bool existed = std::filesystem::exists(chosen, ec);
  std::filesystem::create_directories(chosen, ec);
  if (ec) {
    Log::Error("Cannot create the data directory '" + chosen + "': " + ec.message());
    return g_resolved;
  }
  if (!existed) ::chmod(chosen.c_str(), 0700);
  g_resolved = chosen;
  return g_resolved;
}

bool LockForThisRun(std::string& error) {
  const std::string& directory = Path();
  if (directory.empty()) {
    error = "there is no data directory";
    return false;
  }
  // Never closed: the lock goes with the process, however it ends.
  static int held = -1;
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = "the data directory '" + directory + "' cannot be opened: " + std::strerror(errno);
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int reason = errno;
    ::close(fd);
    error = reason == EWOULDBLOCK
                ? "the data directory '" + directory + "' is in use by another running instance of the game"
                : "the data directory '" + directory + "' cannot be locked: " + std::strerror(reason);
    return false;
  }
  if (held >= 0) ::close(held);
  held = fd;
  return true;
}

std::string PathOf(const std::string& fileName) { return (std::filesystem::path(Path()) / fileName).string(); }

}  // namespace engine::DataDirectory
