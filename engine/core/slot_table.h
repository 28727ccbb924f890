#pragma once
// A table of slots with generations: an id names a slot and the generation it was
// issued in, so an id of a removed item never resolves again, even when the slot
// has been reused.

#include <cstdint>
#include <vector>

namespace engine {

struct SlotId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never issued: a default id names nothing.

  bool IsNone() const { return generation == 0; }
  friend bool operator==(SlotId, SlotId) = default;
};

template <class T>
class SlotTable {
 public:
  SlotId Insert(T* item) {
    uint32_t index;
    if (freeHead_ != kNoSlot) {
      index = freeHead_;
      freeHead_ = slots_[index].nextFree;
    } else {
      index = static_cast<uint32_t>(slots_.size());
      slots_.push_back(Slot{});
    }
    Slot& slot = slots_[index];
    slot.item = item;
    slot.nextFree = kNoSlot;
    return SlotId{index, slot.generation};
  }

  void Remove(SlotId id) {
    if (Resolve(id) == nullptr) return;
    Slot& slot = slots_[id.index];
    slot.item = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    slot.nextFree = freeHead_;
    freeHead_ = id.index;
  }

  // Asks for the slot's memory ahead of a Resolve soon after.
  void Prefetch(SlotId id) const {
    if (id.index < slots_.size()) __builtin_prefetch(&slots_[id.index]);
  }

  T* Resolve(SlotId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.item : nullptr;
  }

 private:
  static constexpr uint32_t kNoSlot = 0xffffffffu;
  struct Slot {
    T* item = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = kNoSlot;
  };
  std::vector<Slot> slots_;
  uint32_t freeHead_ = kNoSlot;
};

}  // namespace engine
