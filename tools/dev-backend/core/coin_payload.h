#pragma once
// The backend's reading of a coin payload: Base64 of [int32 LE 16][16-byte IV]
// [AES-256-CBC cipher text], the key being PBKDF2-HMAC-SHA1 (1000 iterations) of the
// shared pass phrase and salt; the plain text is the coin form
// {"Coin":n,"Gem":0,"GameID":id}.

#include <cstdint>
#include <optional>
#include <string>

namespace devbackend {

struct CoinSecrets {
  std::string passPhrase;
  std::string salt;
};

struct CoinPayload {
  int64_t coin = 0;
  int64_t gameId = 0;
};

// None (with `error` saying why) unless the text decrypts to a well-formed coin form.
std::optional<CoinPayload> ReadCoinPayload(const std::string& payload, const CoinSecrets& secrets,
                                           std::string& error);

}  // namespace devbackend
