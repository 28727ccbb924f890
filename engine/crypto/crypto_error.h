#pragma once
// The failure of a cryptographic step: a bad key, a damaged cipher text, or an
// error inside the crypto library. The message names what went wrong.

#include <stdexcept>
#include <string>

namespace engine {

class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The crypto library's most recent error, as text (empty when it reports none).
std::string TakeCryptoLibraryError();

}  // namespace engine
