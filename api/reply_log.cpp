#include "api/reply_log.h"

namespace api {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The end of the string literal that starts at `open` (one past its closing quote),
// or the end of the text when it is not closed.
size_t StringEnd(std::string_view text, size_t open) {
  for (size_t i = open + 1; i < text.size(); ++i) {
    if (text[i] == '\\') ++i;
    else if (text[i] == '"') return i + 1;
  }
  return text.size();
}

}  // namespace

// A scan over the raw text rather than a parse, so that a damaged reply (which is
// logged too) is masked as well and a well-formed one is logged as it came.
std::string MaskTokenMembers(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '"') {
      out += text[i++];
      continue;
    }
    size_t end = StringEnd(text, i);
    std::string_view literal = text.substr(i, end - i);
    out += literal;
    i = end;
    if (literal != "\"token\"") continue;
    size_t colon = i;
    while (colon < text.size() && IsBlank(text[colon])) ++colon;
    if (colon >= text.size() || text[colon] != ':') continue;
    size_t value = colon + 1;
    while (value < text.size() && IsBlank(text[value])) ++value;
    out.append(text.substr(i, value - i));
    size_t valueEnd = value;
    if (value < text.size() && text[value] == '"') {
      valueEnd = StringEnd(text, value);
    } else {
      while (valueEnd < text.size() && text[valueEnd] != ',' && text[valueEnd] != '}' && text[valueEnd] != ']' &&
             !IsBlank(text[valueEnd]))
        ++valueEnd;
    }
    if (valueEnd > value) {
      out += '"';
      out += kMaskedSecret;
      out += '"';
    }
    i = valueEnd;
  }
  return out;
}

}  // namespace api
