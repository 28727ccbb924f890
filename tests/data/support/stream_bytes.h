#pragma once
// Builds expected save-file bytes by hand, record by record, independently of the
// writer under test.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace test {

class StreamBytes {
 public:
  StreamBytes& Byte(uint8_t b) {
    bytes_.push_back(b);
    return *this;
  }
  StreamBytes& Bytes(std::initializer_list<uint8_t> bs) {
    bytes_.insert(bytes_.end(), bs);
    return *this;
  }
  StreamBytes& Int(int32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  StreamBytes& Long(uint64_t v) {
    for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  StreamBytes& Float(float f) {
    uint32_t bits;
    static_assert(sizeof bits == sizeof f);
    __builtin_memcpy(&bits, &f, 4);
    return Int(static_cast<int32_t>(bits));
  }
  // A length-prefixed UTF-8 string: the byte count in 7-bit groups, then the bytes.
  StreamBytes& Str(std::string_view s) {
    size_t n = s.size();
    do {
      uint8_t b = n & 0x7F;
      n >>= 7;
      bytes_.push_back(n ? (b | 0x80) : b);
    } while (n);
    bytes_.insert(bytes_.end(), s.begin(), s.end());
    return *this;
  }
  StreamBytes& Strs(std::initializer_list<std::string_view> ss) {
    for (auto s : ss) Str(s);
    return *this;
  }
  StreamBytes& Append(const StreamBytes& other) {
    bytes_.insert(bytes_.end(), other.bytes_.begin(), other.bytes_.end());
    return *this;
  }
  StreamBytes& Ref(int32_t id) { return Byte(9).Int(id); }
  StreamBytes& Null() { return Byte(10); }
  StreamBytes& ClassWithId(int32_t id, int32_t metadata) { return Byte(1).Int(id).Int(metadata); }
  // An inline enumeration record of `className`, first time (full metadata).
  StreamBytes& EnumRecord(int32_t id, std::string_view className, int32_t value, int32_t library = 2) {
    return Byte(5).Int(id).Str(className).Int(1).Str("value__").Byte(0).Byte(8).Int(library).Int(value);
  }

  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace test
