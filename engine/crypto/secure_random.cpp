/*
 * Fills buffers from OpenSSL's random generator and throws if it fails, so that no caller goes on
 * with unfilled bytes.
 */
#include "engine/crypto/secure_random.h"

#include <openssl/rand.h>

#include <vector>

#include "engine/crypto/crypto_error.h"
#include "engine/crypto/hex.h"

namespace engine {

void FillSecureRandom(std::span<uint8_t> bytes) {
  // Asking for no bytes succeeds without a call to the library.
  if (bytes.empty()) return;
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
    throw CryptoError("the secure random source failed: " + TakeCryptoLibraryError());
}

std::string SecureRandomHex(size_t byteCount) {
  std::vector<uint8_t> bytes(byteCount);
  FillSecureRandom(bytes);
  return HexText(bytes);
}

}  // namespace engine
