#include "engine/device/device_identifier.h"

#include <unistd.h>

#include <optional>
#include <span>

#include "engine/core/log.h"
#include "engine/crypto/hex.h"
#include "engine/crypto/digest.h"
#include "engine/crypto/secure_random.h"
#include "engine/store/checked_file.h"
#include "engine/store/preferences.h"
#include "engine/store/settings.h"
#include "engine/text/utf8.h"

namespace engine::Device {
namespace {

constexpr const char* kApplicationId = "snake-arena";
constexpr const char* kGeneratedKey = "deviceIdentifier";

std::optional<std::string>& Cache() {
  static std::optional<std::string> cache;
  return cache;
}

std::string ReadMachineId() {
  for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::string text;
    if (!ReadWholeFile(path, text, nullptr, FileCap::kSmallSystemFile)) continue;
    std::string_view id = TrimWhiteSpace(text);
    if (!id.empty()) return std::string(id);
  }
  return {};
}

std::string FromMachineId(const std::string& machineId) {
  std::string message = std::string(kApplicationId) + ":" + std::to_string(getuid());
  // The machine id is the key and the message is, for user 1000, "snake-arena:1000", so two users
  // of one machine get different identifiers.
  auto digest = HmacSha256(std::span(reinterpret_cast<const uint8_t*>(machineId.data()), machineId.size()),
                           std::span(reinterpret_cast<const uint8_t*>(message.data()), message.size()));
  // 16 of the 32 digest bytes make 32 characters, the length a generated identifier has too.
  return HexText(std::span(digest).first(16));
}

std::string GeneratedOnce() {
  std::string kept = Preferences::GetString(kGeneratedKey);
  if (!kept.empty()) return kept;
  std::string fresh = SecureRandomHex(16);
  Preferences::SetString(kGeneratedKey, fresh);
  return fresh;
}

std::string Resolve() {
  std::string configured = AppSettings().GetString("deviceId");
  if (!configured.empty()) return configured;
  std::string machineId = ReadMachineId();
  if (!machineId.empty()) return FromMachineId(machineId);
  Log::Warning("This system has no machine id; using a generated device identifier");
  return GeneratedOnce();
}

}  // namespace

std::string UniqueIdentifier() {
  auto& cache = Cache();
  if (!cache) cache = Resolve();
  return *cache;
}

void ResetIdentifierCache() { Cache().reset(); }

}  // namespace engine::Device
