/*
 * Answers from overrides when the testing functions have set them, else with the desktop's values.
 * The version code comes from the settings instead and has no override here.
 */
#include "engine/device/platform_info.h"

#include <unistd.h>

#include <optional>

#include "engine/store/settings.h"

namespace engine::Device {
namespace {

std::optional<Platform> g_platform;
std::optional<int> g_memory;

int MachineMemory() {
  long pages = ::sysconf(_SC_PHYS_PAGES);
  long pageSize = ::sysconf(_SC_PAGESIZE);
  // sysconf answers -1 when it cannot tell a value.
  if (pages <= 0 || pageSize <= 0) return 0;
  // Multiplied in 64 bits before dividing: 2097152 pages of 4096 bytes are 8192 megabytes.
  return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

}  // namespace

Platform CurrentPlatform() { return g_platform.value_or(Platform::Desktop); }
bool IsMobilePlatform() { return CurrentPlatform() == Platform::Android; }
bool IsAndroid() { return CurrentPlatform() == Platform::Android; }
int SystemMemorySize() { return g_memory ? *g_memory : MachineMemory(); }

std::optional<int> InstalledVersionCode() {
  if (!AppSettings().Has("versionCode")) return std::nullopt;
  int code = AppSettings().GetInt("versionCode", -1);
  // Catches the default of -1 as well as a negative setting; 0 is a valid code.
  if (code < 0) return std::nullopt;
  return code;
}

namespace testing {
void SetPlatform(Platform platform) { g_platform = platform; }
void SetSystemMemorySize(int megabytes) { g_memory = megabytes; }
void Reset() {
  g_platform.reset();
  g_memory.reset();
}
}  // namespace testing

}  // namespace engine::Device
