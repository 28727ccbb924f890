/*
 * Checks an address, then passes it to a replaceable opener, or to SDL when none is set. The check
 * comes first, so a replaced opener receives accepted addresses only.
 */
#include "engine/platform/url_opener.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"

namespace engine::Application {
namespace {

// A local static is built on first use, so it is ready even for a call made during static
// initialisation.
std::function<bool(const std::string&)>& Opener() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}

bool IsWebAddress(const std::string& url) {
  std::string lower(url.substr(0, 8));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
  bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f || c == ' '; });
  return scheme && clean;
}

}  // namespace

bool OpenURL(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Error("Refused to open an address that is not http or https");
    return false;
  }
  if (Opener()) return Opener()(url);
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Error(std::string("The address could not be opened: ") + SDL_GetError());
    return false;
  }
  return true;
}

namespace testing {
void SetOpener(std::function<bool(const std::string&)> opener) { Opener() = std::move(opener); }
}  // namespace testing

}  // namespace engine::Application
