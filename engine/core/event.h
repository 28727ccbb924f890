#pragma once
// A multicast event. Raise calls the handlers registered when it began, in the order
// they were added; a handler added or removed meanwhile takes effect from the next
// raise. A handler tied to a component is skipped once that component has gone.
//
// Raising allocates nothing: handlers live in a deque (adding never moves the one
// that is running), and a removal during a raise only marks the entry, to be
// dropped once the outermost raise has returned.

#include <cstdint>
#include <deque>
#include <functional>

#include "engine/core/handle.h"

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  // Returns a token for Remove.
  uint64_t Add(Handler handler, const Component* owner = nullptr) {
    uint64_t token = nextToken_++;
    handlers_.push_back({token, owner ? detail::IdOf(owner) : SlotId{}, owner != nullptr, std::move(handler), 0});
    return token;
  }
  void Remove(uint64_t token) {
    Drop([token](const Entry& e) { return e.token == token; });
  }
  void RemoveAll(const Component* owner) {
    SlotId id = detail::IdOf(owner);
    Drop([id](const Entry& e) { return e.owned && e.owner == id; });
  }
  void Clear() {
    Drop([](const Entry&) { return true; });
  }
  size_t size() const {
    size_t live = 0;
    for (const Entry& e : handlers_) live += e.removedAt == 0;
    return live;
  }

  void Raise(Args... args) const {
    const uint64_t raise = ++raises_;
    struct Depth {
      const Event& event;
      explicit Depth(const Event& e) : event(e) { ++event.depth_; }
      ~Depth() {
        if (--event.depth_ == 0 && event.pendingErase_) {
          std::erase_if(event.handlers_, [](const Entry& e) { return e.removedAt != 0; });
          event.pendingErase_ = false;
        }
      }
    } depth(*this);
    const size_t count = handlers_.size();
    for (size_t i = 0; i < count; ++i) {
      const Entry& entry = handlers_[i];
      // Removed after this raise began: still called this time.
      if (entry.removedAt != 0 && entry.removedAt < raise) continue;
      if (entry.owned && detail::ResolveComponent(entry.owner) == nullptr) continue;
      entry.handler(args...);
    }
  }

 private:
  struct Entry {
    uint64_t token;
    SlotId owner;
    bool owned;
    Handler handler;
    uint64_t removedAt;  // the latest raise when it was removed during one; 0 while registered
  };

  template <class Match>
  void Drop(Match match) {
    if (depth_ == 0) {
      std::erase_if(handlers_, match);
      return;
    }
    for (Entry& e : handlers_)
      if (e.removedAt == 0 && match(e)) {
        e.removedAt = raises_;
        pendingErase_ = true;
      }
  }

  mutable std::deque<Entry> handlers_;
  uint64_t nextToken_ = 1;
  mutable uint64_t raises_ = 0;
  mutable int depth_ = 0;
  mutable bool pendingErase_ = false;
};

}  // namespace engine
