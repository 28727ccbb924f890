#pragma once
// Which addresses a request may go to: https anywhere, plain http only on the
// loopback interface (the local development backend).

#include <string>

namespace engine {

struct AddressCheck {
  bool allowed = false;
  bool https = false;
  std::string error;  // why the address is refused
};

AddressCheck CheckRequestAddress(const std::string& url);

}  // namespace engine
