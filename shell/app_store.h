#pragma once
// The Android app store a build is published in. Its member name is sent as text in
// the version query.

#include <cstdint>
#include <string>

namespace shell {

enum class AppStore : int32_t { myket = 0, bazar = 1 };

// "myket" or "bazar"; another value as its decimal number.
std::string EnumName(AppStore store);
// The store named `name`; false when no member has that name.
bool AppStoreFromName(const std::string& name, AppStore& store);

}  // namespace shell
