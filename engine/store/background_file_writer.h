#pragma once
// Writes a file's successive contents off the main loop. Each Write hands over a
// complete new content; a worker thread writes it with WriteFileAtomically, one
// write at a time and in the order handed over. A content still waiting its turn
// is replaced by a newer one for the same file (the latest wins), so a burst of
// saves costs one or two writes. A crash leaves what the atomic write leaves: the
// old or the new complete file.
//
// The worker runs only while there is something to write and ends when it is
// done, so an idle writer holds no thread (a forked child starts its own). The
// writer's destruction waits for the last write.

#include <cstddef>
#include <memory>
#include <span>
#include <string>

namespace engine {

class BackgroundFileWriter {
 public:
  BackgroundFileWriter();
  ~BackgroundFileWriter();
  BackgroundFileWriter(const BackgroundFileWriter&) = delete;
  BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

  // Copies `bytes` and returns at once. A content for another file than the one
  // waiting first waits for the earlier one to be written. `mode` as in
  // WriteFileAtomically.
  void Write(const std::string& path, std::span<const std::byte> bytes, unsigned mode = 0600);
  // Blocks until everything handed over is written; false when the last write failed.
  bool Wait();
  // The reasons of the writes that failed since the last call, one per line (empty: none).
  std::string TakeFailures();
  // Cheap: whether TakeFailures has something (for a per-frame check).
  bool hasFailures() const;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace engine
