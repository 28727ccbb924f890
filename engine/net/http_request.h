#pragma once
// One HTTP exchange as the client sees it.

#include <string>
#include <vector>

namespace engine {

struct HttpHeader {
  std::string name;
  std::string value;
};

struct HttpRequest {
  std::string method = "GET";  // GET, POST or PUT
  std::string url;
  std::vector<HttpHeader> headers;  // sent in this order
  std::string body;                 // raw bytes; POST and PUT only
  int timeoutSeconds = 15;
};

struct HttpResponse {
  // A whole reply arrived (of any status); when false, `error` says why not.
  bool completed = false;
  long status = 0;
  std::string body;
  std::string error;
};

// The largest reply body accepted; a longer one fails the request.
inline constexpr size_t kMaximumReplyBytes = 16u << 20;

}  // namespace engine
