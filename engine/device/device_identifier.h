#pragma once
// A stable text that names this installation's machine and user: the "deviceId"
// setting when one is given (tests), else a hash of the system's machine id with the
// application id and the user id (the raw machine id is never handed out), else a
// random id generated once and kept in the preferences.

#include <string>

namespace engine::Device {

// The same text on every call of a run and across runs; never empty.
std::string UniqueIdentifier();
// Forgets the cached value (tests switch settings and data directories).
void ResetIdentifierCache();

}  // namespace engine::Device
