/*
 * Computes SHA-256 and HMAC-SHA256 with one OpenSSL call each. A failed call, or a length other
 * than 32 bytes, raises CryptoError with the library's queued error, so a caller never gets a
 * partial digest.
 */
#include "engine/crypto/digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "engine/crypto/crypto_error.h"

namespace engine {

std::array<uint8_t, 32> HmacSha256(std::span<const uint8_t> key, std::span<const uint8_t> message) {
  std::array<uint8_t, 32> digest{};
  unsigned int length = 0;
  static const uint8_t kNoKey = 0;
  // An empty span may hold a null pointer, so an empty key is passed as a real address with length
  // 0.
  if (!HMAC(EVP_sha256(), key.empty() ? &kNoKey : key.data(), static_cast<int>(key.size()), message.data(),
            message.size(), digest.data(), &length) ||
      length != digest.size())
    throw CryptoError("HMAC-SHA256 failed: " + TakeCryptoLibraryError());
  return digest;
}

std::array<uint8_t, 32> Sha256(std::span<const uint8_t> message) {
  std::array<uint8_t, 32> digest{};
  unsigned int length = 0;
  if (EVP_Digest(message.data(), message.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
      length != digest.size())
    throw CryptoError("SHA-256 failed: " + TakeCryptoLibraryError());
  return digest;
}

}  // namespace engine
