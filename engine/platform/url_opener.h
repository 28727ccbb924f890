#pragma once
// Opens a web address in the user's browser. Only http and https addresses are
// opened, and never through a shell; anything else is refused with a log line.
// Tests record the addresses instead of opening them.

#include <string>
#include <string_view>
#include <vector>

namespace engine::Application {

// False when the address was refused or the browser could not be started.
bool OpenURL(std::string_view url);

namespace testing {
// While recording, OpenURL keeps accepted addresses here and starts nothing.
void RecordOpenedUrls(bool record);
const std::vector<std::string>& openedUrls();
}  // namespace testing

}  // namespace engine::Application
