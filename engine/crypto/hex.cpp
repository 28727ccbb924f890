/*
 * Writes two digits for each byte, high half first, so 0x0A becomes "0a".
 */
#include "engine/crypto/hex.h"

namespace engine {

std::string HexText(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    text += kDigits[b >> 4];
    text += kDigits[b & 0xF];
  }
  return text;
}

}  // namespace engine
