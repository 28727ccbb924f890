#pragma once
// The coin payload cipher: a text encrypted with a pass phrase and a salt that the
// backend shares. The encrypted form is Base64 of
//   int32 little-endian 16 | 16-byte initialization vector | AES-256-CBC cipher text
// with the key derived anew on every call by PBKDF2-HMAC-SHA1 (1000 iterations).
//
// Both operations throw on bad input: std::invalid_argument naming the empty
// parameter, engine::CryptoError for anything that does not decode or decrypt.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace api {

class CalculateHashCode {
 public:
  // The pass phrase ("coinPassPhrase" setting); the coin operations pass it as
  // `sharedSecret`.
  static std::string Key();

  static std::string EncryptStringAES(std::string_view plainText, std::string_view sharedSecret);
  static std::string DecryptStringAES(std::string_view cipherText, std::string_view sharedSecret);

 private:
  // The key derivation's salt: the bytes of the "coinSalt" setting.
  static std::vector<uint8_t> Salt();
  // Reads one length-prefixed byte array from the front of `s`, advancing it.
  static std::vector<uint8_t> ReadByteArray(std::span<const uint8_t>& s);
};

}  // namespace api
