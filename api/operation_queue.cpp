#include "api/operation_queue.h"

#include <algorithm>

namespace api {

OperationTurn::OperationTurn(OperationTurn&& other) noexcept
    : queue_(std::move(other.queue_)), ticket_(std::exchange(other.ticket_, 0)) {}

OperationTurn& OperationTurn::operator=(OperationTurn&& other) noexcept {
  if (this != &other) {
    Release();
    queue_ = std::move(other.queue_);
    ticket_ = std::exchange(other.ticket_, 0);
  }
  return *this;
}

void OperationTurn::Release() {
  if (queue_ && ticket_) queue_->Leave(ticket_);
  queue_.reset();
  ticket_ = 0;
}

void OperationQueue::Leave(uint64_t ticket) {
  auto it = std::find(line_.begin(), line_.end(), ticket);
  if (it != line_.end()) line_.erase(it);
}

engine::Task<OperationTurn> OperationQueue::WaitTurn(std::shared_ptr<OperationQueue> queue) {
  uint64_t ticket = queue->nextTicket_++;
  queue->line_.push_back(ticket);
  // Holds the place in the line while waiting, so that a frame ended mid-wait leaves it.
  OperationTurn place(queue, ticket);
  // Polled once a frame: a waiter is never resumed from inside another operation's
  // ending, which may itself be inside a shutdown.
  while (queue->line_.front() != ticket) co_await engine::NextFrame();
  co_return std::move(place);
}

}  // namespace api
