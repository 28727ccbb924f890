/*
 * Decides whether a request may go to a URL, using libcurl's own URL parser, so the check and the
 * transfer read the address by the same rules. The scheme decides first; the host matters only for
 * plain http.
 */
#include "engine/net/request_address.h"

#include <curl/curl.h>

#include <memory>
#include <string_view>

namespace engine {
namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// Returns an empty string for a part the URL lacks. libcurl allocates the text, so curl_free must
// release it.
std::string Part(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
  std::string result(text);
  curl_free(text);
  return result;
}

bool IsLoopbackHost(std::string_view host) {
  if (host == "localhost" || host == "[::1]") return true;
  // 127.0.0.0/8 written as a dotted quad
  if (!host.starts_with("127.")) return false;
  int dots = 0;
  for (char c : host) {
    if (c == '.') ++dots;
    else if (c < '0' || c > '9') return false;
  }
  return dots == 3;
}

}  // namespace

AddressCheck CheckRequestAddress(const std::string& url) {
  AddressCheck check;
  std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
  // With no flags set, an address without a scheme is refused, not completed by a guess.
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
    check.error = "the address is not a valid URL";
    return check;
  }
  std::string scheme = Part(parsed.get(), CURLUPART_SCHEME);
  std::string host = Part(parsed.get(), CURLUPART_HOST);
  if (scheme == "https") {
    check.allowed = check.https = true;
  } else if (scheme == "http" && IsLoopbackHost(host)) {
    check.allowed = true;
  } else if (scheme == "http") {
    check.error = "plain http is allowed only for loopback addresses; use https";
  } else {
    check.error = "the address must be https";
  }
  return check;
}

}  // namespace engine
