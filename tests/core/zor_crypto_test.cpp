/*
 * Pins the digests, ciphers and scrambles by known results, lengths and round trips, and then the
 * saving of whole documents built on them. Typed values are encrypted as their raw bytes with
 * padding and written as Base64, while the password form fills with zeros instead. Input that
 * cannot be decoded raises DecodeError, and a key that cannot be used raises invalid_argument.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/store/save_helper.h"
#include "core/store/zor_crypto.h"
#include "core_fixture.h"

namespace tarnbury {

struct LanguageTable {
  std::string language;
  std::map<std::string, std::string> texts;
  bool operator==(const LanguageTable&) const = default;
};
// Stands in the type's own namespace because the JSON library finds these functions by
// argument-dependent lookup.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(LanguageTable, language, texts)

namespace {

using testing::CoreTest;

TEST_F(CoreTest, DigestsMatchTheirStandards) {
  EXPECT_EQ(ZorCrypto::MD5(""), "d41d8cd98f00b204e9800998ecf8427e");
  // The digest is keyed; plain SHA-256 of "abc" would begin with BA7816BF. It comes in upper case,
  // the MD5 in lower case.
  EXPECT_EQ(ZorCrypto::SHA256("abc", "key"),
            "9C196E32DC0175F86F4B1CB89289D6619DE6BEE699E4C378E68309ED97A1A6AB");
  EXPECT_EQ(ZorCrypto::SHA256("abc"), ZorCrypto::SHA256("abc", ZorCrypto::defaultPassword()));
}

TEST_F(CoreTest, TypedEncryptionRoundTripsAndReadsOnlyTheBytesOfItsKind) {
  const std::string seven = ZorCrypto::EncryptInt(7);
  // Four bytes are padded to one block of 16, and 16 bytes make 24 Base64 characters.
  EXPECT_EQ(seven.size(), 24u);
  EXPECT_EQ(ZorCrypto::DecryptInt(seven), 7);
  EXPECT_EQ(ZorCrypto::DecryptChar(ZorCrypto::EncryptChar(u'é')), u'é');
  EXPECT_EQ(ZorCrypto::DecryptShort(ZorCrypto::EncryptShort(-2)), -2);
  // Any byte but zero reads as true, not only 1.
  EXPECT_TRUE(ZorCrypto::DecryptBool(ZorCrypto::EncryptBytes(Bytes{2}, ZorCrypto::defaultEncryptor())));
  EXPECT_EQ(ZorCrypto::DecryptString(ZorCrypto::EncryptString("16 bytes exactly")).size(), 16u);
  // Text that fills its block gets a whole block of padding more, so 16 bytes become 32.
  EXPECT_EQ(ZorCrypto::FromBase64(ZorCrypto::EncryptString("16 bytes exactly")).size(), 32u);
  // Decrypts well, but to no bytes where an int needs four.
  EXPECT_THROW(ZorCrypto::DecryptInt(ZorCrypto::EncryptString("")), DecodeError);
  EXPECT_THROW(ZorCrypto::FromBase64("abc"), DecodeError);
  EXPECT_THROW(ZorCrypto::FromBase64("a=bc"), DecodeError);
  // Under another key the last block's padding does not check out.
  Rijndael other("0123456789abcdef0123456789abcdef");
  EXPECT_THROW(ZorCrypto::DecryptString(seven, *other.CreateDecryptor()), DecodeError);
  EXPECT_THROW(Rijndael("too short"), std::invalid_argument);
}

TEST_F(CoreTest, PasswordBasedAesFillsWithZerosAndKeepsThem) {
  const std::string text = "Tarnbury";
  const std::string back = ZorCrypto::DecryptByAES(ZorCrypto::EncryptByAES(text));
  // Eight bytes are filled to 16 and the zeros stay after decryption, so the caller has to know
  // the true length. Text of exactly 16 bytes gets none.
  EXPECT_EQ(back, text + std::string(8, '\0'));
  const std::string whole = "sixteen bytes...";
  EXPECT_EQ(ZorCrypto::DecryptByAES(ZorCrypto::EncryptByAES(whole)), whole);
  // The cached transforms speak the same cipher as those made for the password.
  const std::string cached = ZorCrypto::EncryptByAES(AsBytes(whole));
  EXPECT_EQ(cached, ZorCrypto::EncryptByAES(whole));
  EXPECT_EQ(ZorCrypto::DecryptByAES(std::span<const std::uint8_t>(ZorCrypto::FromBase64(cached))), whole);
}

TEST_F(CoreTest, ScramblesAreTheirOwnInverse) {
  // Neighbours change places, and an odd last character stays where it is.
  EXPECT_EQ(ZorCrypto::ReverseString("abc"), "bac");
  EXPECT_EQ(ZorCrypto::ReverseString("abcd"), "badc");
  EXPECT_EQ(ZorCrypto::DecryptByB64Reverse(ZorCrypto::EncryptByB64Reverse("hello")), "hello");
  Bytes bytes{1, 2, 3, 4, 5};
  const Bytes key{1, 2, 4};
  // The key repeats as 1, 2, 4, 1, 2: 3 xor 4 is 7, 4 xor 1 is 5 and 5 xor 2 is 7.
  EXPECT_EQ(ZorCrypto::XOR(bytes, key), (Bytes{0, 0, 7, 5, 7}));
  EXPECT_EQ(ZorCrypto::DecryptByB64XOR(ZorCrypto::EncryptByB64XOR("Motors", "k"), "k"), "Motors");
  EXPECT_EQ(ZorCrypto::DecryptByB64XOR(ZorCrypto::EncryptByB64XOR("Motors")), "Motors");
  EXPECT_THROW(ZorCrypto::EncryptByB64XOR("Motors", ""), std::invalid_argument);
}

TEST_F(CoreTest, DocumentsSaveAndLoadEncrypted) {
  const LanguageTable table{"EN", {{"Hello", "Hi there"}}};
  const auto file = folder / "table.txt";
  // The flag says whether the text is a path or the document itself. A missing file gives an empty
  // result, while undecodable text raises.
  EXPECT_FALSE(SaveHelper::LoadData<LanguageTable>(file.string(), true));
  ASSERT_TRUE(SaveHelper::SaveData(file, table));
  EXPECT_EQ(SaveHelper::LoadData<LanguageTable>(file.string(), true), table);
  const std::string text = *ReadFile(file);
  EXPECT_EQ(text.find("Hello"), std::string::npos);
  EXPECT_EQ(SaveHelper::LoadData<LanguageTable>(text, false), table);
  EXPECT_THROW(SaveHelper::LoadData<LanguageTable>("not a document", false), DecodeError);
}

}  // namespace
}  // namespace tarnbury
