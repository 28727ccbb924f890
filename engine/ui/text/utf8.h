#pragma once
// UTF-8 to code points and back. Bytes that are not valid UTF-8 become U+FFFD, so
// text from a file or the keyboard can never break a label.

#include <string>
#include <string_view>
#include <vector>

namespace engine::Utf8 {

std::u32string Decode(std::string_view text);
void Append(std::string& out, char32_t codepoint);
std::string Encode(std::u32string_view codepoints);
// The number of code points.
size_t Length(std::string_view text);
// `text` without its last code point.
std::string DropLast(std::string_view text);

}  // namespace engine::Utf8
