#pragma once
// The session token that the backend hands out at registration, kept in the
// preferences under "token". While a TokenRedaction lives, every log line has the
// current token masked wherever it appears.

#include <memory>
#include <string>
#include <string_view>

namespace api::SessionToken {

// The stored token, or "" when the device is not registered yet.
std::string Read();
// Stores `token` when it is usable: not empty and free of control characters.
// False (and nothing stored) otherwise.
bool Store(std::string_view token);

class Redaction {
 public:
  Redaction();
  ~Redaction();
  Redaction(const Redaction&) = delete;
  Redaction& operator=(const Redaction&) = delete;

 private:
  int redactorId_ = 0;
};

}  // namespace api::SessionToken
