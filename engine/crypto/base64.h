#pragma once
// Standard Base64 (the basic alphabet, with padding, without line breaks).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string Base64Encode(std::span<const uint8_t> bytes);
// None unless `text` is strict Base64: a multiple of four characters of the
// alphabet, with at most two '=' and only at the end.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

}  // namespace engine
