#pragma once
// Bytes from the system's cryptographically secure random source (never the game's
// seedable generator).

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// Throws CryptoError when the source cannot deliver.
void FillSecureRandom(std::span<uint8_t> bytes);
// `byteCount` random bytes as lower-case hexadecimal.
std::string SecureRandomHex(size_t byteCount);

}  // namespace engine
