#pragma once
// Opens a web address with the system's browser: http and https only, handed to the
// desktop's opener as one argument, never through a shell. Tests replace the opener
// to see what would have been opened.

#include <functional>
#include <string>

namespace engine::Application {

// False (with a log line) for any other kind of address, or when the opener fails.
bool OpenURL(const std::string& url);

namespace testing {
// Receives every accepted address instead of the system; none restores the system.
void SetOpener(std::function<bool(const std::string&)> opener);
}  // namespace testing

}  // namespace engine::Application
