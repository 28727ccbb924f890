// The crypto primitives against published test vectors, and strict Base64.

#include <gtest/gtest.h>

#include <string>

#include "engine/crypto/aes_cbc.h"
#include "engine/crypto/base64.h"
#include "engine/crypto/crypto_error.h"
#include "engine/crypto/hex.h"
#include "engine/crypto/key_derivation.h"
#include "engine/crypto/secure_random.h"

namespace {

// Feeds fixed input to the engine's key derivation, AES-CBC, Base64 and random functions and
// compares the results as hex text or bytes. Binary constants are written as hex and converted two
// digits at a time, so an odd last digit would be dropped. The cases share no state and can run in
// any order.
std::vector<uint8_t> FromHex(std::string_view hex) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return bytes;
}

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(CryptoTest, Pbkdf2HmacSha1MatchesRfc6070) {
  struct Case {
    const char* password;
    const char* salt;
    int iterations;
    size_t length;
    const char* expected;
  };
  // The third case asks for 25 bytes, more than the 20 of one SHA-1 digest, so it also needs a
  // second derived block, cut to 5 bytes.
  const Case cases[] = {
      {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
      {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
       "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
  };
  for (const Case& c : cases) {
    engine::SecureBytes key = engine::DerivePbkdf2HmacSha1(c.password, Bytes(c.salt), c.iterations, c.length);
    EXPECT_EQ(engine::HexText(key), c.expected) << c.password << " / " << c.iterations;
  }
}

TEST(CryptoTest, AesCbcMatchesNistVectorAndPadsAsPkcs7) {
  auto key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  auto iv = FromHex("000102030405060708090a0b0c0d0e0f");
  auto block = FromHex("6bc1bee22e409f96e93d7e117393172a");
  // A whole block of plain text gains a whole block of padding; the first block is
  // the published cipher text.
  auto cipher = engine::AesCbcEncrypt(key, iv, block);
  ASSERT_EQ(cipher.size(), 32u);
  EXPECT_EQ(engine::HexText(std::span(cipher).first(16)), "f58c4c04d6e5f1ba779eabfb5f7bfbd6");
  // Four bytes of text take twelve bytes of padding, so the result is exactly one block.
  EXPECT_EQ(engine::HexText(engine::AesCbcEncrypt(key, iv, Bytes("coin"))), "53993244215775c8f94e496e623024af");
  EXPECT_EQ(engine::AesCbcDecrypt(key, iv, cipher), block);

  // The cipher text carries no checksum, so a wrong key shows only as bad padding after
  // decryption. The outcome belongs to these fixed bytes.
  auto wrongKey = key;
  wrongKey[0] ^= 1;
  EXPECT_THROW(engine::AesCbcDecrypt(wrongKey, iv, cipher), engine::CryptoError);
  // 20 bytes is not a multiple of the 16-byte block, and a 10-byte IV is too short. A 16-byte key
  // is refused too, although AES itself has that size.
  EXPECT_THROW(engine::AesCbcDecrypt(key, iv, std::span(cipher).first(20)), engine::CryptoError);
  EXPECT_THROW(engine::AesCbcDecrypt(key, std::span(iv).first(10), cipher), engine::CryptoError);
  EXPECT_THROW(engine::AesCbcEncrypt(std::span(key).first(16), iv, block), engine::CryptoError);
}

TEST(CryptoTest, Base64IsStandardAndStrict) {
  EXPECT_EQ(engine::Base64Encode(Bytes("")), "");
  EXPECT_EQ(engine::Base64Encode(Bytes("f")), "Zg==");
  EXPECT_EQ(engine::Base64Encode(Bytes("fo")), "Zm8=");
  EXPECT_EQ(engine::Base64Encode(Bytes("foo")), "Zm9v");
  // The bits of fb ff split into 62, 63 and 60, which covers both symbols that are neither letters
  // nor digits.
  EXPECT_EQ(engine::Base64Encode(FromHex("fbff")), "+/8=");
  for (const char* text : {"", "Zg==", "Zm8=", "Zm9vYmFy", "+/8="}) {
    auto decoded = engine::Base64Decode(text);
    ASSERT_TRUE(decoded) << text;
    EXPECT_EQ(engine::Base64Encode(*decoded), text);
  }
  for (const char* bad : {"Zg", "Zg=", "Z===", "Zm9v\n", " Zm9v", "Zm-v", "Zm_v", "Z=g=", "====", "Zm9v====", "ab=c"})
    EXPECT_FALSE(engine::Base64Decode(bad)) << '"' << bad << '"';
}

TEST(CryptoTest, SecureRandomDiffersEachTime) {
  std::string a = engine::SecureRandomHex(16);
  std::string b = engine::SecureRandomHex(16);
  EXPECT_EQ(a.size(), 32u);
  EXPECT_NE(a, b);
}

}  // namespace
