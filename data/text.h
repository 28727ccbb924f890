#pragma once
// A text field of the saved state: either absent (null) or one shared string
// object. Copying a Text shares the object, as a reference would; the save file
// writes a string object once and refers back to it wherever the same object
// appears again, so the object identity is part of the file's bytes.

#include <memory>
#include <string>
#include <string_view>

namespace data {

class Text {
 public:
  Text() = default;
  Text(std::nullptr_t) {}  // NOLINT: implicit by design
  // Every empty text is one shared object, as the runtime's one empty string is, so
  // the save file writes the first "" and refers back to it at every later one.
  Text(std::string value);  // NOLINT
  Text(std::string_view value) : Text(std::string(value)) {}  // NOLINT
  Text(const char* value) : Text(std::string(value)) {}       // NOLINT

  bool isNull() const { return value_ == nullptr; }
  // Null or "".
  bool empty() const { return !value_ || value_->empty(); }
  // The content; "" when null.
  const std::string& str() const;

  // True when both name the same string object (not merely equal content).
  bool SameObject(const Text& other) const { return value_ == other.value_; }
  const void* identity() const { return value_.get(); }

  // Equal when both are null or both hold the same content.
  friend bool operator==(const Text& a, const Text& b);

 private:
  std::shared_ptr<const std::string> value_;
};

}  // namespace data
