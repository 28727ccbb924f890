#pragma once
// SHA-256 digests, plain and keyed (HMAC).

#include <array>
#include <cstdint>
#include <span>

namespace engine {

std::array<uint8_t, 32> Sha256(std::span<const uint8_t> message);
std::array<uint8_t, 32> HmacSha256(std::span<const uint8_t> key, std::span<const uint8_t> message);

}  // namespace engine
