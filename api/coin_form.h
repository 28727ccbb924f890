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

}  // namespace api
