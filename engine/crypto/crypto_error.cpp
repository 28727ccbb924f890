/*
 * Reports OpenSSL's failures as text and clears memory that held secrets.
 */
#include "engine/crypto/crypto_error.h"

#include <openssl/err.h>
#include <openssl/crypto.h>

#include "engine/crypto/secure_bytes.h"

namespace engine {

std::string TakeCryptoLibraryError() {
  unsigned long code = ERR_get_error();
  std::string text;
  // Empties the queue, so that old errors cannot be mistaken for the cause of a later failure.
  while (code != 0) {
    char buffer[256];
    ERR_error_string_n(code, buffer, sizeof buffer);
    if (text.empty()) text = buffer;  // the earliest error queued is the root cause
    code = ERR_get_error();
  }
  return text;
}

void WipeMemory(void* data, std::size_t size) {
  // OPENSSL_cleanse is not optimised away, as a plain memset before a free can be.
  if (data && size) OPENSSL_cleanse(data, size);
}

}  // namespace engine
