#include "api/session_token.h"

#include "api/reply_log.h"
#include "engine/core/log.h"
#include "engine/store/preferences.h"
#include "engine/text/utf8.h"

namespace api::SessionToken {
namespace {

constexpr const char* kPreferenceKey = "token";

void MaskAll(std::string& line, std::string_view secret) {
  if (secret.empty()) return;
  for (size_t at = line.find(secret); at != std::string::npos; at = line.find(secret, at + kMaskedSecret.size()))
    line.replace(at, secret.size(), kMaskedSecret);
}

}  // namespace

std::string Read() { return engine::Preferences::GetString(kPreferenceKey); }

bool Store(std::string_view token) {
  if (token.empty() || engine::HasControlCharacter(token)) return false;
  engine::Preferences::SetString(kPreferenceKey, token);
  return true;
}

Redaction::Redaction() {
  // Read at every line, so that a token stored later (or by another writer of the
  // preferences) is masked from then on.
  // Reading the preferences may log (a damaged file): that line is not masked again.
  redactorId_ = engine::Log::AddRedactor([](std::string& line) {
    static bool reading = false;
    if (reading) return;
    reading = true;
    std::string token = Read();
    reading = false;
    MaskAll(line, token);
  });
}

Redaction::~Redaction() { engine::Log::RemoveRedactor(redactorId_); }

}  // namespace api::SessionToken
