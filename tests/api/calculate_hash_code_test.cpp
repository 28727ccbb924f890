// The coin payload cipher: its layout and lengths, vectors made independently (with
// Python's hashlib and the openssl command line), and every refusal.

#include <gtest/gtest.h>

#include <stdexcept>

#include "api/calculate_hash_code.h"
#include "api/coin_form.h"
#include "engine/crypto/aes_cbc.h"
#include "engine/crypto/base64.h"
#include "engine/crypto/crypto_error.h"
#include "engine/crypto/key_derivation.h"
#include "engine/store/settings.h"
#include "tests/support/backend_fixture.h"

namespace {

using api::CalculateHashCode;

class CalculateHashCodeTest : public ::testing::Test {
 protected:
  CalculateHashCodeTest() { test::LoadShippedSettings(); }
  // Some tests change the shared settings, so they are loaded again even when an assertion ends a
  // test early.
  ~CalculateHashCodeTest() override { test::LoadShippedSettings(); }
  static std::string Encrypt(std::string_view text) { return CalculateHashCode::EncryptStringAES(text, CalculateHashCode::Key()); }
  static std::string Decrypt(std::string_view text) { return CalculateHashCode::DecryptStringAES(text, CalculateHashCode::Key()); }
  // Turns a refusal into its message; the fallback text matches none of the expected messages, so
  // an accepted input fails the comparison.
  static std::string DecryptError(std::string_view text) {
    try {
      Decrypt(text);
    } catch (const std::exception& e) {
      return e.what();
    }
    return "no error";
  }
};

// Pass phrase "ArenaCoinKey1", salt "SnakeSalt0", vector A0..AF.
constexpr const char* kVectorFor50 = "EAAAAKChoqOkpaanqKmqq6ytrq8FAh803DSnX4g6OS7Azo0kBwABZbcUIXk46N2RRYsdFw==";
constexpr const char* kVectorForMinus1234567 =
    "EAAAAKChoqOkpaanqKmqq6ytrq9GV7lYNlF5SdyZVby32xCxW9AigjUgPyt7fx4m/wDDBaMnBbfR6YiuHEs47zOTUKQ=";
// The form for 7 with a byte-order mark in front of it.
constexpr const char* kVectorWithByteOrderMark =
    "EAAAAKChoqOkpaanqKmqq6ytrq+KHV5AnqEu6oaooiZvYry/RlL0GkXAFTudGq1845UsaMYQpoSvIy7nmQ+zMY3Us2g=";

// Pins just the lengths; another value of the same length shows in the vector test below.
TEST_F(CalculateHashCodeTest, TheSharedValuesAreTheShippedSettings) {
  EXPECT_EQ(CalculateHashCode::Key().size(), 13u);
  EXPECT_EQ(engine::AppSettings().GetString("coinSalt").size(), 10u);
}

// Fixed vectors catch a change of key derivation or layout that a round trip through the same code
// would hide. The last one also shows that a leading byte-order mark is dropped.
TEST_F(CalculateHashCodeTest, DecryptsVectorsMadeElsewhere) {
  EXPECT_EQ(Decrypt(kVectorFor50), "{\"Coin\":50,\"Gem\":0,\"GameID\":10}");
  EXPECT_EQ(Decrypt(kVectorForMinus1234567), "{\"Coin\":-1234567,\"Gem\":0,\"GameID\":10}");
  EXPECT_EQ(Decrypt(kVectorWithByteOrderMark), "{\"Coin\":7,\"Gem\":0,\"GameID\":10}");
}

// The text length follows from the form: 31 bytes pad to 32, and with 4 prefix and 16 vector bytes
// make 52, which Base64 turns into 72 characters. A form of 32 bytes gains a whole padding block,
// so 48 + 20 = 68 bytes give 92.
TEST_F(CalculateHashCodeTest, LayoutAndLengthOfTheCoinForms) {
  struct Case {
    int amount;
    size_t formBytes;
    size_t textLength;
  };
  // The amounts sit on both sides of the block boundary, at 31 and 32 bytes, and at both ends of
  // int.
  const Case cases[] = {{5, 30, 72}, {50, 31, 72}, {-5, 31, 72}, {100, 32, 92}, {-100, 33, 92}, {2147483647, 39, 92},
                        {-2147483647 - 1, 40, 92}};
  for (const Case& c : cases) {
    std::string form = api::WriteCoinForm(c.amount, 10);
    EXPECT_EQ(form.size(), c.formBytes) << form;
    std::string first = Encrypt(form);
    std::string second = Encrypt(form);
    EXPECT_EQ(first.size(), c.textLength) << form;
    EXPECT_NE(first, second) << "every encryption has its own vector";
    EXPECT_EQ(Decrypt(first), form);
    EXPECT_EQ(Decrypt(second), form);
    auto bytes = engine::Base64Decode(first);
    ASSERT_TRUE(bytes);
    // The vector length stands in front, low byte first, so 16 is 10 00 00 00.
    EXPECT_EQ(std::vector<uint8_t>(bytes->begin(), bytes->begin() + 4), (std::vector<uint8_t>{0x10, 0, 0, 0}));
    EXPECT_EQ((bytes->size() - 20) % 16, 0u);
    // 52 bytes leave one over after groups of three, hence two padding signs; 68 leave two, hence
    // one.
    EXPECT_EQ(first.ends_with("=="), c.textLength == 72);
  }
}

TEST_F(CalculateHashCodeTest, RefusesWhatItCannotRead) {
  // Two decoded bytes cannot hold the four-byte length.
  EXPECT_EQ(DecryptError("AAA="), "Stream did not contain properly formatted byte array");
  // The prefix announces 16 vector bytes, but only 10 follow.
  std::vector<uint8_t> shortVector = {16, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_EQ(DecryptError(engine::Base64Encode(shortVector)), "Did not read byte array properly");
  // A huge announced length is refused before anything is allocated.
  std::vector<uint8_t> hugeLength = {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3, 4};
  EXPECT_EQ(DecryptError(engine::Base64Encode(hugeLength)), "Did not read byte array properly");
  // Read as a signed number this length is -1, and it is refused like a missing prefix, not like a
  // short vector.
  std::vector<uint8_t> negative = {0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4};
  EXPECT_EQ(DecryptError(engine::Base64Encode(negative)), "Stream did not contain properly formatted byte array");

  EXPECT_THROW(Decrypt("not base64!"), engine::CryptoError);
  // Another pass phrase derives another key; with a fixed vector the refusal is the same on each
  // run.
  EXPECT_THROW(CalculateHashCode::DecryptStringAES(kVectorFor50, "ArenaCoinKey2"), engine::CryptoError);
  engine::AppSettings().Set("coinSalt", "SnakeSalt1");
  EXPECT_THROW(Decrypt(kVectorFor50), engine::CryptoError);
  // Back to the matching salt, so the refusals below come from the damaged input.
  test::LoadShippedSettings();

  // A vector of another length, and a cipher text cut inside a block.
  std::vector<uint8_t> eightByteVector = {8, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
  // One whole cipher block follows, which leaves the vector length as the fault.
  eightByteVector.resize(eightByteVector.size() + 16, 0);
  EXPECT_THROW(Decrypt(engine::Base64Encode(eightByteVector)), engine::CryptoError);
  auto cut = *engine::Base64Decode(kVectorFor50);
  // Leaves 27 of the 32 cipher bytes.
  cut.resize(cut.size() - 5);
  EXPECT_THROW(Decrypt(engine::Base64Encode(cut)), engine::CryptoError);
}

TEST_F(CalculateHashCodeTest, RefusesTextThatIsNotUtf8) {
  std::string salt = engine::AppSettings().GetString("coinSalt");
  // Rounds and key size have to match the cipher's own derivation; otherwise the refusal would
  // come from a wrong key and not from the text.
  engine::SecureBytes key = engine::DerivePbkdf2HmacSha1(CalculateHashCode::Key(), std::vector<uint8_t>(salt.begin(), salt.end()), 1000, 32);
  std::vector<uint8_t> iv(16, 7);
  // C0 AF is an overlong form of a slash, which UTF-8 forbids.
  std::vector<uint8_t> plain = {0xC0, 0xAF, '1'};
  std::vector<uint8_t> packed = {16, 0, 0, 0};
  packed.insert(packed.end(), iv.begin(), iv.end());
  auto cipher = engine::AesCbcEncrypt(key, iv, plain);
  packed.insert(packed.end(), cipher.begin(), cipher.end());
  EXPECT_THROW(Decrypt(engine::Base64Encode(packed)), engine::CryptoError);
}

TEST_F(CalculateHashCodeTest, EmptyArgumentsAreRefusedByName) {
  auto message = [](auto&& call) -> std::string {
    try {
      call();
    } catch (const std::invalid_argument& e) {
      return e.what();
    }
    return "accepted";
  };
  EXPECT_NE(message([] { CalculateHashCode::EncryptStringAES("", "key"); }).find("plainText"), std::string::npos);
  EXPECT_NE(message([] { CalculateHashCode::EncryptStringAES("x", ""); }).find("sharedSecret"), std::string::npos);
  EXPECT_NE(message([] { CalculateHashCode::DecryptStringAES("", "key"); }).find("cipherText"), std::string::npos);
  EXPECT_NE(message([] { CalculateHashCode::DecryptStringAES(kVectorFor50, ""); }).find("sharedSecret"), std::string::npos);
  // A missing setting makes Key() empty, which is refused like an empty secret.
  engine::AppSettings().Set("coinPassPhrase", nullptr);
  EXPECT_NE(message([] { CalculateHashCode::EncryptStringAES("x", CalculateHashCode::Key()); }).find("sharedSecret"),
            std::string::npos);
}

}  // namespace
