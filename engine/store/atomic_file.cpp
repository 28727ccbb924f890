#include "engine/store/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {

std::function<void(AtomicWriteStep)>& StepHook() {
  static std::function<void(AtomicWriteStep)> hook;
  return hook;
}

constexpr const char* kTemporarySuffix = ".tmp";

void Step(AtomicWriteStep step) {
  if (StepHook()) StepHook()(step);
}

// Reads errno, so callers build the result before close or unlink can overwrite it.
AtomicWriteResult Fail(const std::string& what, const std::string& path) {
  return {false, what + " '" + path + "': " + std::strerror(errno)};
}

}  // namespace

AtomicWriteResult WriteFileAtomically(const std::string& path, std::span<const std::byte> bytes, unsigned mode) {
  std::filesystem::path target(path);
  std::filesystem::path directory = target.parent_path().empty() ? "." : target.parent_path();
  // A name of its own (created exclusively), so that two writers never share, and
  // never empty, each other's temporary file.
  std::string temporary = (directory / ("." + target.filename().string() + ".XXXXXX" + kTemporarySuffix)).string();
  int fd = ::mkostemps(temporary.data(), static_cast<int>(std::strlen(kTemporarySuffix)), O_CLOEXEC);
  if (fd < 0) return Fail("cannot create", temporary);
  ::fchmod(fd, mode);  // made owner-only; the caller may want other bits
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      AtomicWriteResult result = Fail("cannot write", temporary);
      ::close(fd);
      ::unlink(temporary.c_str());
      return result;
    }
    written += static_cast<size_t>(n);
  }
  Step(AtomicWriteStep::TemporaryWritten);
  if (::fsync(fd) != 0) {
    AtomicWriteResult result = Fail("cannot flush", temporary);
    ::close(fd);
    ::unlink(temporary.c_str());
    return result;
  }
  ::close(fd);
  Step(AtomicWriteStep::TemporaryFlushed);
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    AtomicWriteResult result = Fail("cannot replace", path);
    ::unlink(temporary.c_str());
    return result;
  }
  Step(AtomicWriteStep::Renamed);
  int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  Step(AtomicWriteStep::DirectoryFlushed);
  return {true, {}};
}

AtomicWriteResult WriteFileAtomically(const std::string& path, std::string_view text, unsigned mode) {
  return WriteFileAtomically(path, std::as_bytes(std::span<const char>(text.data(), text.size())), mode);
}

void RemoveTemporaryLeftovers(const std::string& directory) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
    const std::string name = entry.path().filename().string();
    // ".<target>.XXXXXX.tmp", as WriteFileAtomically names them.
    const size_t tail = std::strlen(kTemporarySuffix) + 7;
    if (name.size() <= tail + 1 || name[0] != '.' || !name.ends_with(kTemporarySuffix) ||
        name[name.size() - tail] != '.')
      continue;
    std::error_code typeError;
    if (entry.is_regular_file(typeError)) std::filesystem::remove(entry.path(), typeError);
  }
}

namespace testing {
void SetAtomicWriteStepHook(std::function<void(AtomicWriteStep)> hook) { StepHook() = std::move(hook); }
}  // namespace testing

}  // namespace engine
