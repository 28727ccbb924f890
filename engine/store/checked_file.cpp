#include "engine/store/checked_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string Describe(const std::string& path, const std::string& what) { return "'" + path + "' " + what; }

std::string FileKind(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "of another kind";
}

std::string SizeText(size_t bytes) {
  if (bytes >= FileCap::kMiB && bytes % FileCap::kMiB == 0) return std::to_string(bytes / FileCap::kMiB) + " MiB";
  if (bytes >= FileCap::kKiB && bytes % FileCap::kKiB == 0) return std::to_string(bytes / FileCap::kKiB) + " KiB";
  return std::to_string(bytes) + " bytes";
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

FileReadStatus ReadCheckedFile(const std::string& path, size_t maxBytes, std::string& out, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = Describe(path, what);
    return FileReadStatus::Failed;
  };
  // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for one forever.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) {
      if (error) *error = Describe(path, "does not exist");
      return FileReadStatus::Missing;
    }
    return fail(std::string("cannot be opened: ") + std::strerror(errno));
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return fail(std::string("cannot be examined: ") + std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return fail("is " + FileKind(info.st_mode) + ", not a regular file");
  if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes)
    return fail("is larger than the " + SizeText(maxBytes) + " such a file may have");

  std::string content;
  content.resize(static_cast<size_t>(info.st_size));
  size_t filled = 0;
  while (true) {
    // One byte of room past the stated size notices a file that grew meanwhile.
    if (filled == content.size()) {
      if (content.size() >= maxBytes + 1) break;
      content.resize(std::min(maxBytes + 1, std::max<size_t>(content.size() * 2, 4096)));
    }
    ssize_t n = ::read(fd.get(), content.data() + filled, content.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(std::string("cannot be read: ") + std::strerror(errno));
    if (n == 0) break;
    filled += static_cast<size_t>(n);
  }
  if (filled > maxBytes) return fail("is larger than the " + SizeText(maxBytes) + " such a file may have");
  content.resize(filled);
  out = std::move(content);
  return FileReadStatus::Ok;
}

}  // namespace engine
