/*
 * Encrypts or decrypts a whole buffer through OpenSSL's EVP interface and returns the result as a
 * new vector. One helper checks the sizes, then sets up, feeds and finishes a context; the two
 * public functions differ only in the direction they pass. Any failed step throws, so the caller
 * gets no partial output.
 */
#include "engine/crypto/aes_cbc.h"

#include <openssl/evp.h>

#include <memory>
#include <string>

#include "engine/crypto/crypto_error.h"

namespace engine {
namespace {

struct ContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }  // also wipes the key schedule
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

std::vector<uint8_t> Run(bool encrypt, std::span<const uint8_t> key, std::span<const uint8_t> iv,
                         std::span<const uint8_t> input) {
  if (key.size() != kAes256KeySize) throw CryptoError("AES-256 needs a 32-byte key");
  if (iv.size() != kAesBlockSize)
    throw CryptoError("the initialization vector has " + std::to_string(iv.size()) + " bytes instead of 16");
  // Encryption takes any length, even zero, because padding fills the last block.
  if (!encrypt && (input.empty() || input.size() % kAesBlockSize != 0))
    throw CryptoError("the cipher text is not a whole number of blocks");
  Context context(EVP_CIPHER_CTX_new());
  if (!context) throw CryptoError("cannot create a cipher context");
  if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
    throw CryptoError("cannot set up AES: " + TakeCryptoLibraryError());
  // Padding adds 1 to 16 bytes, so one spare block is enough: 16 bytes of plain text become 32.
  std::vector<uint8_t> output(input.size() + kAesBlockSize);
  int written = 0;
  if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
    throw CryptoError("AES failed: " + TakeCryptoLibraryError());
  int tail = 0;
  if (EVP_CipherFinal_ex(context.get(), output.data() + written, &tail) != 1) {
    TakeCryptoLibraryError();
    throw CryptoError(encrypt ? "AES failed" : "the padding is invalid (wrong key or damaged cipher text)");
  }
  // Decrypting 32 bytes that hold 20 of plain text writes 16, then a tail of 4, and the spare room
  // is cut off.
  output.resize(static_cast<size_t>(written + tail));
  return output;
}

}  // namespace

std::vector<uint8_t> AesCbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                   std::span<const uint8_t> plain) {
  return Run(true, key, iv, plain);
}

std::vector<uint8_t> AesCbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                   std::span<const uint8_t> cipher) {
  return Run(false, key, iv, cipher);
}

}  // namespace engine
