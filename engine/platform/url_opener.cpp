#include "engine/platform/url_opener.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_misc.h>

#include <cctype>
#include <string>

#include "engine/core/log.h"

namespace engine::Application {
namespace {

bool recording = false;
std::vector<std::string>& Opened() {
  static std::vector<std::string> urls;
  return urls;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// A web address with a host and nothing that a browser launcher could read as
// something else (blanks, control characters).
bool IsWebAddress(std::string_view url) {
  size_t rest = 0;
  if (StartsWithNoCase(url, "https://"))
    rest = 8;
  else if (StartsWithNoCase(url, "http://"))
    rest = 7;
  else
    return false;
  if (url.size() == rest || url[rest] == '/') return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  return true;
}

}  // namespace

bool OpenURL(std::string_view url) {
  if (!IsWebAddress(url)) {
    Log::Warning("Refused to open an address that is not a web address");
    return false;
  }
  if (recording) {
    Opened().emplace_back(url);
    return true;
  }
  if (SDL_OpenURL(std::string(url).c_str()) != 0) {
    Log::Warning(std::string("The browser could not be started: ") + SDL_GetError());
    return false;
  }
  return true;
}

namespace testing {

void RecordOpenedUrls(bool record) {
  recording = record;
  Opened().clear();
}

const std::vector<std::string>& openedUrls() { return Opened(); }

}  // namespace testing
}  // namespace engine::Application
