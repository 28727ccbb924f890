#pragma once
// Runs async operations one at a time, in the order they asked for their turn.
// A turn is held by an OperationTurn and passes on when it goes; an operation whose
// task frame ends while it waits (engine shutdown) simply leaves the line.
//
//   OperationTurn turn = co_await queue->WaitTurn(queue);

#include <cstdint>
#include <deque>
#include <memory>

#include "engine/core/task.h"

namespace api {

class OperationQueue;

class OperationTurn {
 public:
  OperationTurn() = default;
  OperationTurn(std::shared_ptr<OperationQueue> queue, uint64_t ticket) : queue_(std::move(queue)), ticket_(ticket) {}
  OperationTurn(OperationTurn&& other) noexcept;
  OperationTurn& operator=(OperationTurn&& other) noexcept;
  OperationTurn(const OperationTurn&) = delete;
  OperationTurn& operator=(const OperationTurn&) = delete;
  ~OperationTurn() { Release(); }

 private:
  void Release();
  std::shared_ptr<OperationQueue> queue_;
  uint64_t ticket_ = 0;
};

class OperationQueue {
 public:
  // Resumes (on the main loop) once every earlier turn has ended; at once when
  // the line is empty.
  static engine::Task<OperationTurn> WaitTurn(std::shared_ptr<OperationQueue> queue);
  size_t waiting() const { return line_.size(); }

 private:
  friend class OperationTurn;
  void Leave(uint64_t ticket);
  std::deque<uint64_t> line_;
  uint64_t nextTicket_ = 1;
};

}  // namespace api
