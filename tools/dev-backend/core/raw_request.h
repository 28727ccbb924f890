#pragma once
// An HTTP request as it arrived on the wire, and the reading of its head.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace devbackend {

struct RawRequest {
  std::string method;
  std::string target;  // as sent: path and query
  std::vector<std::pair<std::string, std::string>> headers;  // in the order sent
  std::string body;

  // The first header of that name (names compare without regard to case).
  std::optional<std::string> Header(std::string_view name) const;
  std::string_view Path() const;   // the target before '?'
  std::string_view Query() const;  // after '?', or empty
};

// `text` for a log line: bytes outside printable ASCII, and the backslash, written
// as \xNN, so that a request's bytes can neither forge a line nor drive a terminal.
std::string EscapedForLog(std::string_view text);

// Reads the request line and headers of `head` (without the blank line that ends
// it) into `request`; false with `error` when the head is malformed.
bool ParseRequestHead(std::string_view head, RawRequest& request, std::string& error);

}  // namespace devbackend
