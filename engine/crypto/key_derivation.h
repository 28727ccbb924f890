#pragma once
// PBKDF2 (RFC 2898) with HMAC-SHA1 as the pseudo-random function.

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/crypto/secure_bytes.h"

namespace engine {

// Throws CryptoError when the library refuses (no password, no iterations).
SecureBytes DerivePbkdf2HmacSha1(std::string_view password, std::span<const uint8_t> salt, int iterations,
                                 size_t length);

}  // namespace engine
