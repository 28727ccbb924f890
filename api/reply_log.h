#pragma once
// Reply texts as they may be logged: the value of every "token" member is masked,
// whatever the reply (success or error, well-formed JSON or not).

#include <string>
#include <string_view>

namespace api {

inline constexpr std::string_view kMaskedSecret = "***";

std::string MaskTokenMembers(std::string_view replyText);

}  // namespace api
