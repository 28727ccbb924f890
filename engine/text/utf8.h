#pragma once
// UTF-8 checks and cuts that never split a character.

#include <cstddef>
#include <string_view>

namespace engine {

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates,
// nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);
// The first `count` characters of `text` (all of it when it has fewer); a byte that
// does not start a well-formed character counts as one character.
std::string_view Utf8Prefix(std::string_view text, size_t count);
// True when `text` holds a C0 control character or DEL.
bool HasControlCharacter(std::string_view text);
// `text` without leading and trailing white space (ASCII blanks, tabs and line breaks).
std::string_view TrimWhiteSpace(std::string_view text);

}  // namespace engine
