#pragma once
// What the game asks about the device it runs on: the platform and the system
// memory. The desktop build answers for this machine; tests stand in for a phone.

#include <optional>

namespace engine::Device {

enum class Platform { Desktop, Android };

Platform CurrentPlatform();
bool IsMobilePlatform();
bool IsAndroid();
// The system memory in megabytes (0 when it cannot be read).
int SystemMemorySize();
// The installed build's version code: the "versionCode" setting, which the desktop
// build carries in place of a package manager's record; none when it is missing.
std::optional<int> InstalledVersionCode();

namespace testing {
void SetPlatform(Platform platform);
void SetSystemMemorySize(int megabytes);
// Back to this machine's answers.
void Reset();
}  // namespace testing

}  // namespace engine::Device
