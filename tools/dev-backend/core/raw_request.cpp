#include "tools/dev-backend/core/raw_request.h"

#include <algorithm>
#include <cctype>

namespace devbackend {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  // The casts matter because tolower is undefined for negative char values. The sizes are compared
  // first, so std::equal cannot run past b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<std::string> RawRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers)
    if (SameName(key, name)) return value;
  return std::nullopt;
}

std::string_view RawRequest::Path() const {
  std::string_view t = target;
  return t.substr(0, t.find('?'));
}

std::string_view RawRequest::Query() const {
  std::string_view t = target;
  size_t mark = t.find('?');
  // Only the first '?' separates: "/a?b=1?c" has the query "b=1?c".
  return mark == std::string_view::npos ? std::string_view() : t.substr(mark + 1);
}

std::string EscapedForLog(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
      escaped += c;
    } else {
      escaped += "\\x";
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0xf];
    }
  }
  return escaped;
}

bool ParseRequestHead(std::string_view head, RawRequest& request, std::string& error) {
  size_t lineEnd = head.find("\r\n");
  std::string_view line = head.substr(0, lineEnd);
  size_t firstSpace = line.find(' ');
  // A missing first space is passed on as npos, since npos + 1 would wrap to 0 and search from the
  // start.
  size_t secondSpace = firstSpace == std::string_view::npos ? firstSpace : line.find(' ', firstSpace + 1);
  if (secondSpace == std::string_view::npos || !line.substr(secondSpace + 1).starts_with("HTTP/1.")) {
    error = "malformed request line";
    return false;
  }
  request.method = std::string(line.substr(0, firstSpace));
  request.target = std::string(line.substr(firstSpace + 1, secondSpace - firstSpace - 1));
  if (request.method.empty() || request.target.empty() || request.target.front() != '/') {
    error = "malformed request line";
    return false;
  }
  // lineEnd becomes npos on the last line, which ends the loop. A head that ends in CRLF yields an
  // empty last line, which is skipped.
  while (lineEnd != std::string_view::npos) {
    size_t start = lineEnd + 2;
    lineEnd = head.find("\r\n", start);
    std::string_view header = head.substr(start, lineEnd == std::string_view::npos ? head.npos : lineEnd - start);
    if (header.empty()) continue;
    size_t colon = header.find(':');
    // A colon at 0 would mean a header without a name.
    if (colon == 0 || colon == std::string_view::npos) {
      error = "malformed header line";
      return false;
    }
    request.headers.emplace_back(std::string(header.substr(0, colon)), std::string(Trim(header.substr(colon + 1))));
  }
  return true;
}

}  // namespace devbackend
