#pragma once
// AES-256 in CBC mode with PKCS #7 padding.

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

inline constexpr size_t kAesBlockSize = 16;
inline constexpr size_t kAes256KeySize = 32;

// Throw CryptoError on a key or vector of the wrong size, a cipher text that is not
// whole blocks, or padding that does not check out (mostly a wrong key).
std::vector<uint8_t> AesCbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                   std::span<const uint8_t> plain);
std::vector<uint8_t> AesCbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                   std::span<const uint8_t> cipher);

}  // namespace engine
