/*
 * Writes and reads whole files with POSIX calls. An atomic write passes through a fixed order of
 * steps, each reported to an optional hook, and a failure up to the rename removes the temporary
 * file and leaves the target as it was. The order matters: data is flushed before the rename, and
 * the directory after it.
 */
#include "engine/store/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {

std::function<void(AtomicWriteStep)>& StepHook() {
  static std::function<void(AtomicWriteStep)> hook;
  return hook;
}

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
  // The temporary sits beside the target because rename can only replace a file within one file
  // system. For "data/prefs.json" it is "data/.prefs.json.tmp".
  std::string temporary = (directory / ("." + target.filename().string() + ".tmp")).string();

  // The mode given to open is reduced by the process's umask and applies only to a newly created
  // file; fchmod then sets the exact bits.
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) return Fail("cannot create", temporary);
  ::fchmod(fd, mode);  // an older temporary may have had other bits
  size_t written = 0;
  while (written < bytes.size()) {
    // write may accept fewer bytes than asked, so the loop continues from what was written; an
    // interrupted call is simply repeated.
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
  // Without this flush, a crash after the rename could leave the new name pointing at incomplete
  // data.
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
  // The rename is an entry in the directory, which needs its own flush to survive a power loss. By
  // now the new content is in place, so failing to open the directory does not fail the write.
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

// When opening fails, `out` is untouched; when reading fails midway, it holds the part read so
// far.
bool ReadWholeFile(const std::string& path, std::string& out, std::string* error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = "cannot open '" + path + "': " + std::strerror(errno);
    return false;
  }
  out.clear();
  char buffer[16384];
  while (true) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (error) *error = "cannot read '" + path + "': " + std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

namespace testing {
void SetAtomicWriteStepHook(std::function<void(AtomicWriteStep)> hook) { StepHook() = std::move(hook); }
}  // namespace testing

}  // namespace engine
