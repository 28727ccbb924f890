#pragma once
// The coin form that every coin request carries (encrypted, in the header
// "payload") and that the pending slot keeps: {"Coin":n,"Gem":0,"GameID":id}.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace api {

std::string WriteCoinForm(int32_t amount, int gameId);
// The "Coin" of a coin form (read as an integer); none when `text` is not a JSON
// object with a "Coin" member.
std::optional<int32_t> ReadCoinForm(std::string_view text);

// a + b, held within the 32-bit range.
int32_t SaturatingAdd(int32_t a, int32_t b);

}  // namespace api
