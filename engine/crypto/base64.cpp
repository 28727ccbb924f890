/*
 * Converts between bytes and Base64 text through OpenSSL's block functions. Decoding checks
 * length, padding and alphabet first, because the library alone is more lenient than the strict
 * form promised here.
 */
#include "engine/crypto/base64.h"

#include <openssl/evp.h>

namespace engine {
namespace {

bool IsAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Base64Encode(std::span<const uint8_t> bytes) {
  // Each started group of three bytes takes four characters: 4 bytes give 8. The terminating zero
  // that EVP_EncodeBlock adds falls on the string's own terminator.
  std::string text(4 * ((bytes.size() + 2) / 3), '\0');
  if (bytes.empty()) return text;
  int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                static_cast<int>(bytes.size()));
  text.resize(written > 0 ? static_cast<size_t>(written) : 0);
  return text;
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  for (size_t i = 0; i < text.size() - padding; ++i)
    if (!IsAlphabet(text[i])) return std::nullopt;
  std::vector<uint8_t> bytes(text.size() / 4 * 3);
  if (text.empty()) return bytes;
  // EVP_DecodeBlock counts the padding as zero bytes: take them off afterwards.
  int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<int>(text.size()));
  if (decoded < 0 || static_cast<size_t>(decoded) < padding) return std::nullopt;
  // "QQ==" decodes to 3 bytes with padding 2, which leaves 1.
  bytes.resize(static_cast<size_t>(decoded) - padding);
  return bytes;
}

}  // namespace engine
