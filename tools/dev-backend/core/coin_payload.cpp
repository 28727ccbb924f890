/*
 * Unpacks a coin payload in stages, from Base64 through decryption to JSON, and stops at the first
 * failure with its reason in error. It checks form and number range only; whether the amount and
 * game are acceptable is left to the caller.
 */
#include "tools/dev-backend/core/coin_payload.h"

#include <cstdint>
#include <span>

#include "engine/crypto/aes_cbc.h"
#include "engine/crypto/base64.h"
#include "engine/crypto/crypto_error.h"
#include "engine/crypto/key_derivation.h"
#include "engine/json/json_text.h"

namespace devbackend {

std::optional<CoinPayload> ReadCoinPayload(const std::string& payload, const CoinSecrets& secrets,
                                           std::string& error) {
  std::optional<std::vector<uint8_t>> bytes = engine::Base64Decode(payload);
  if (!bytes) {
    error = "not Base64";
    return std::nullopt;
  }
  // The first four bytes must be 16, 0, 0, 0. The minimum of 4 + 16 = 20 bytes keeps both subspan
  // calls below in range.
  if (bytes->size() < 4 + engine::kAesBlockSize || (*bytes)[0] != 16 || (*bytes)[1] || (*bytes)[2] || (*bytes)[3]) {
    error = "no 16-byte initialization vector";
    return std::nullopt;
  }
  std::span<const uint8_t> all(*bytes);
  std::string plain;
  try {
    std::vector<uint8_t> salt(secrets.salt.begin(), secrets.salt.end());
    engine::SecureBytes key = engine::DerivePbkdf2HmacSha1(secrets.passPhrase, salt, 1000, engine::kAes256KeySize);
    std::vector<uint8_t> text = engine::AesCbcDecrypt(key, all.subspan(4, 16), all.subspan(20));
    plain.assign(text.begin(), text.end());
  } catch (const engine::CryptoError& e) {
    error = e.what();
    return std::nullopt;
  }
  std::optional<engine::JsonDocument> form = engine::ParseJson(plain);
  auto integer = [&](const char* key) -> std::optional<int64_t> {
    auto it = form->find(key);
    if (it == form->end() || !it->is_number_integer()) return std::nullopt;
    // Large unsigned values are refused before the signed conversion, where 18446744073709551615
    // would turn into -1 and pass the range check.
    if (it->is_number_unsigned() && it->get<uint64_t>() > INT32_MAX) return std::nullopt;
    int64_t value = it->get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return value;
  };
  std::optional<int64_t> coin, gameId;
  // The order matters: integer() dereferences form, so it may run only once form is known to hold
  // an object.
  if (!form || !form->is_object() || !(coin = integer("Coin")) || !(gameId = integer("GameID"))) {
    error = "not a coin form";
    return std::nullopt;
  }
  return CoinPayload{*coin, *gameId};
}

}  // namespace devbackend
