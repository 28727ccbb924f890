#pragma once
// A growable list that keeps the two numbers the save file stores beside the
// elements: the capacity of its storage array (0 until the first element, then 4,
// doubling whenever a full list grows; never shrinking) and a modification counter
// that every change advances. Both are restored from a file as written, so that the
// same state always gives the same bytes.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace data {

template <class T>
class List {
 public:
  static constexpr int kMaxCapacity = 0x7FEFFFFF;

  List() = default;

  int count() const { return static_cast<int>(items_.size()); }
  bool empty() const { return items_.empty(); }
  int capacity() const { return capacity_; }
  int version() const { return static_cast<int>(version_); }

  const T& operator[](int index) const { return items_[static_cast<size_t>(index)]; }
  typename std::vector<T>::const_iterator begin() const { return items_.begin(); }
  typename std::vector<T>::const_iterator end() const { return items_.end(); }
  const std::vector<T>& items() const { return items_; }

  void Add(T item) {
    if (count() == capacity_) Grow();
    items_.push_back(std::move(item));
    ++version_;
  }

  // False (nothing changed) when `index` is outside the list.
  bool Set(int index, T item) {
    if (index < 0 || index >= count()) return false;
    items_[static_cast<size_t>(index)] = std::move(item);
    ++version_;
    return true;
  }
  bool RemoveAt(int index) {
    if (index < 0 || index >= count()) return false;
    items_.erase(items_.begin() + index);
    ++version_;
    return true;
  }
  // Removes the first element equal to `item`.
  bool Remove(const T& item) { return RemoveAt(IndexOf(item)); }
  void Clear() {
    items_.clear();
    ++version_;
  }

  int IndexOf(const T& item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
  }
  bool Contains(const T& item) const { return IndexOf(item) >= 0; }

  // The list as a save file holds it; the caller has checked that
  // items.size() <= capacity.
  static List Restore(std::vector<T> items, int capacity, int version) {
    List list;
    list.items_ = std::move(items);
    list.capacity_ = capacity;
    list.version_ = static_cast<uint32_t>(version);
    return list;
  }

  friend bool operator==(const List& a, const List& b) { return a.items_ == b.items_; }

 private:
  void Grow() {
    int64_t grown = capacity_ == 0 ? 4 : static_cast<int64_t>(capacity_) * 2;
    capacity_ = static_cast<int>(std::min<int64_t>(std::max<int64_t>(grown, count() + 1), kMaxCapacity));
  }

  std::vector<T> items_;
  int capacity_ = 0;
  uint32_t version_ = 0;  // wraps like the 32-bit counter it mirrors
};

}  // namespace data
