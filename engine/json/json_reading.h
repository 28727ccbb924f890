#pragma once
// Reading members of a reply object by key, in the three ways every caller uses:
//   text           the member's text; missing reads as ""
//   optional text  the member's text; missing (or null) reads as none
//   integer        the member's text as a signed 32-bit decimal; missing, or text that
//                  does not convert (a fraction, out of range), reads as 0
// A member that is not a string has the text of its JSON value ("12", "true").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/json_text.h"

namespace engine {

std::string ReadJsonText(const JsonDocument& object, std::string_view key);
std::optional<std::string> ReadJsonOptionalText(const JsonDocument& object, std::string_view key);
int32_t ReadJsonInteger(const JsonDocument& object, std::string_view key);

// A signed 32-bit decimal with optional surrounding white space and sign.
std::optional<int32_t> ParseInt32(std::string_view text);

}  // namespace engine
