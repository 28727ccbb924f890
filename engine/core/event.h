#pragma once
// A multicast event. Raise calls the handlers registered when it began, in the order
// they were added; a handler added or removed meanwhile takes effect from the next
// raise. A handler tied to a component is skipped once that component has gone.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  // Returns a token for Remove.
  uint64_t Add(Handler handler, const Component* owner = nullptr) {
    uint64_t token = nextToken_++;
    handlers_.push_back({token, owner ? detail::IdOf(owner) : SlotId{}, owner != nullptr, std::move(handler)});
    return token;
  }

  void Remove(uint64_t token) {
    std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
  }

  void RemoveAll(const Component* owner) {
    SlotId id = detail::IdOf(owner);
    std::erase_if(handlers_, [id](const Entry& e) { return e.owned && e.owner == id; });
  }

  void Clear() { handlers_.clear(); }
  size_t size() const { return handlers_.size(); }

  void Raise(Args... args) const {
    std::vector<Entry> snapshot = handlers_;
    for (const Entry& entry : snapshot) {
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
  };
  std::vector<Entry> handlers_;
  uint64_t nextToken_ = 1;
};

}  // namespace engine
