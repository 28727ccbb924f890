#include "engine/store/background_file_writer.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/store/atomic_file.h"

namespace engine {

// Owned together by the writer and its worker, so that a worker still returning
// from its last write never touches freed memory.
struct BackgroundFileWriter::Shared {
  std::mutex mutex;
  std::condition_variable changed;
  // Waiting its turn (the buffers keep their capacity from write to write).
  bool pending = false;
  std::string pendingPath;
  std::vector<std::byte> pendingBytes;
  unsigned pendingMode = 0600;
  // The worker's own copy while it writes.
  std::string writingPath;
  std::vector<std::byte> writingBytes;
  bool running = false;  // a worker exists and will look at `pending` again before it ends
  bool lastOk = true;
  std::string failures;
  std::atomic<bool> failed{false};

  static void Work(std::shared_ptr<Shared> self) {
    std::unique_lock lock(self->mutex);
    while (self->pending) {
      self->writingPath.swap(self->pendingPath);
      self->writingBytes.swap(self->pendingBytes);
      unsigned mode = self->pendingMode;
      self->pending = false;
      lock.unlock();
      AtomicWriteResult result = WriteFileAtomically(self->writingPath, self->writingBytes, mode);
      lock.lock();
      self->lastOk = result.ok;
      if (!result.ok) {
        if (!self->failures.empty()) self->failures += '\n';
        self->failures += result.error;
        self->failed.store(true, std::memory_order_release);
      }
      self->changed.notify_all();
    }
    self->running = false;
    self->changed.notify_all();
  }
};

BackgroundFileWriter::BackgroundFileWriter() : shared_(std::make_shared<Shared>()) {}

BackgroundFileWriter::~BackgroundFileWriter() { Wait(); }

void BackgroundFileWriter::Write(const std::string& path, std::span<const std::byte> bytes, unsigned mode) {
  Shared& s = *shared_;
  std::unique_lock lock(s.mutex);
  // Only the same file's content can stand in for the one waiting.
  s.changed.wait(lock, [&] { return !s.pending || s.pendingPath == path; });
  s.pendingPath = path;
  s.pendingBytes.assign(bytes.begin(), bytes.end());
  s.pendingMode = mode;
  s.pending = true;
  if (s.running) return;
  s.running = true;
  try {
    std::thread(&Shared::Work, shared_).detach();
  } catch (const std::system_error&) {
    // No thread to be had: the content is written here and now instead.
    lock.unlock();
    Shared::Work(shared_);
  }
}

bool BackgroundFileWriter::Wait() {
  Shared& s = *shared_;
  std::unique_lock lock(s.mutex);
  s.changed.wait(lock, [&] { return !s.running; });
  return s.lastOk;
}

std::string BackgroundFileWriter::TakeFailures() {
  Shared& s = *shared_;
  std::lock_guard lock(s.mutex);
  s.failed.store(false, std::memory_order_relaxed);
  return std::exchange(s.failures, {});
}

bool BackgroundFileWriter::hasFailures() const { return shared_->failed.load(std::memory_order_acquire); }

}  // namespace engine
