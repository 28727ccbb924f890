/*
 * Encrypts and decrypts short texts with a key derived from a pass phrase and the configured salt.
 * Encryption packs the vector's length, the vector and the cipher text into one buffer and encodes
 * it; decryption undoes these steps in reverse, with ReadByteArray splitting the vector from the
 * rest. Both directions share DeriveKey and Salt, so a change to either makes texts encrypted
 * earlier unreadable, the stored pending increase included.
 */
#include "api/calculate_hash_code.h"

#include <stdexcept>

#include "engine/crypto/aes_cbc.h"
#include "engine/crypto/base64.h"
#include "engine/crypto/crypto_error.h"
#include "engine/crypto/key_derivation.h"
#include "engine/crypto/secure_random.h"
#include "engine/store/settings.h"
#include "engine/text/utf8.h"

namespace api {
namespace {

constexpr int kIterations = 1000;

engine::SecureBytes DeriveKey(std::string_view sharedSecret, const std::vector<uint8_t>& salt) {
  return engine::DerivePbkdf2HmacSha1(sharedSecret, salt, kIterations, engine::kAes256KeySize);
}

// A view, not a copy: the text must outlive the span.
std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

// Both values live only in the settings (they must equal the backend's); without
// them nothing is encrypted or decrypted.
std::string CalculateHashCode::Key() { return engine::AppSettings().GetString("coinPassPhrase"); }

std::vector<uint8_t> CalculateHashCode::Salt() {
  std::string salt = engine::AppSettings().GetString("coinSalt");
  if (salt.empty()) throw engine::CryptoError("the coinSalt setting is missing");
  return {salt.begin(), salt.end()};
}

std::string CalculateHashCode::EncryptStringAES(std::string_view plainText, std::string_view sharedSecret) {
  if (plainText.empty()) throw std::invalid_argument("plainText is empty");
  if (sharedSecret.empty()) throw std::invalid_argument("sharedSecret is empty");
  engine::SecureBytes key = DeriveKey(sharedSecret, Salt());
  uint8_t iv[engine::kAesBlockSize];
  // A fresh vector for every call makes equal coin forms encrypt to different texts, so encrypted
  // texts cannot be compared to find equal amounts.
  engine::FillSecureRandom(iv);
  std::vector<uint8_t> cipher = engine::AesCbcEncrypt(key, iv, Bytes(plainText));
  // The length prefix, lowest byte first: 16 is written as 16, 0, 0, 0. With 48 bytes of cipher
  // text the buffer holds 4 + 16 + 48 = 68 bytes before Base64.
  std::vector<uint8_t> buffer = {static_cast<uint8_t>(sizeof iv), 0, 0, 0};
  buffer.insert(buffer.end(), std::begin(iv), std::end(iv));
  buffer.insert(buffer.end(), cipher.begin(), cipher.end());
  return engine::Base64Encode(buffer);
}

std::string CalculateHashCode::DecryptStringAES(std::string_view cipherText, std::string_view sharedSecret) {
  if (cipherText.empty()) throw std::invalid_argument("cipherText is empty");
  if (sharedSecret.empty()) throw std::invalid_argument("sharedSecret is empty");
  engine::SecureBytes key = DeriveKey(sharedSecret, Salt());
  std::optional<std::vector<uint8_t>> decoded = engine::Base64Decode(cipherText);
  if (!decoded) throw engine::CryptoError("The cipher text is not valid Base64");
  std::span<const uint8_t> stream(*decoded);
  // Must run before the decryption: it moves `stream` past the prefix and the vector, leaving just
  // the cipher text.
  std::vector<uint8_t> iv = ReadByteArray(stream);
  std::vector<uint8_t> plain = engine::AesCbcDecrypt(key, iv, stream);
  std::string text(plain.begin(), plain.end());
  // Drops a leading UTF-8 byte order mark, three bytes long, so the caller gets the text alone.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  if (!engine::IsValidUtf8(text)) throw engine::CryptoError("The decrypted text is not UTF-8");
  return text;
}

std::vector<uint8_t> CalculateHashCode::ReadByteArray(std::span<const uint8_t>& s) {
  if (s.size() < 4) throw engine::CryptoError("Stream did not contain properly formatted byte array");
  // Each byte is widened to unsigned before the shift, so a high top byte cannot overflow a signed
  // int. Bytes 16, 0, 0, 0 give 16; four bytes of 0xFF give -1 after the cast below.
  uint32_t raw = uint32_t(s[0]) | uint32_t(s[1]) << 8 | uint32_t(s[2]) << 16 | uint32_t(s[3]) << 24;
  auto length = static_cast<int32_t>(raw);
  s = s.subspan(4);
  // Has to precede the size comparison, where a negative length cast to size_t would become a huge
  // number.
  if (length < 0) throw engine::CryptoError("Stream did not contain properly formatted byte array");
  // The announced length is checked against what follows before anything is allocated.
  if (static_cast<size_t>(length) > s.size()) throw engine::CryptoError("Did not read byte array properly");
  std::vector<uint8_t> bytes(s.begin(), s.begin() + length);
  s = s.subspan(static_cast<size_t>(length));
  return bytes;
}

}  // namespace api
