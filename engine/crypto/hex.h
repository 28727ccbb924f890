#pragma once
// Lower-case hexadecimal text of bytes.

#include <cstdint>
#include <span>
#include <string>

namespace engine {

std::string HexText(std::span<const uint8_t> bytes);

}  // namespace engine
