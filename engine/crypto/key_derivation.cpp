/*
 * Derives a key of the requested length from a password and salt through OpenSSL, straight into a
 * buffer that wipes its memory when released.
 */
#include "engine/crypto/key_derivation.h"

#include <openssl/evp.h>

#include "engine/crypto/crypto_error.h"

namespace engine {

SecureBytes DerivePbkdf2HmacSha1(std::string_view password, std::span<const uint8_t> salt, int iterations,
                                 size_t length) {
  // Refused before the buffer is allocated; a negative count is caught here too.
  if (iterations < 1 || length == 0) throw CryptoError("key derivation needs at least one iteration and one byte");
  SecureBytes key(length);
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                        iterations, EVP_sha1(), static_cast<int>(length), key.data()) != 1)
    throw CryptoError("key derivation failed: " + TakeCryptoLibraryError());
  return key;
}

}  // namespace engine
