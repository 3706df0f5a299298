// The game's cryptography: digests for identifiers, the cipher that protects every saved entry, typed
// encryption over any cipher transform, password-based AES, Base64, a pair swap and a cyclic XOR.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"

namespace tarnbury {

using Bytes = std::vector<std::uint8_t>;

// Stored data that cannot be read back: not Base64, not decryptable under the key, too short for its kind,
// or a number or name that does not parse.
struct DecodeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One direction of a block cipher with its key. Every call runs a whole message, so nothing carries over.
class CipherTransform {
 public:
  enum class Mode { Ecb, Cbc };
  enum class Direction { Encrypt, Decrypt };
  // Pkcs7 adds 1 to 16 bytes and checks them on the way back; Zeros fills the last block with zero bytes,
  // which decryption leaves in place.
  enum class Padding { Pkcs7, Zeros };

  // A key of 16, 24 or 32 bytes; anything else throws std::invalid_argument.
  CipherTransform(Mode mode, Direction direction, Padding padding, Bytes key, Bytes iv = {});
  ~CipherTransform();
  CipherTransform(const CipherTransform&) = delete;
  CipherTransform& operator=(const CipherTransform&) = delete;

  // Throws DecodeError when decryption fails (a partial block, bad padding).
  Bytes TransformFinalBlock(std::span<const std::uint8_t> input);

 private:
  struct Context;
  std::unique_ptr<Context> context_;
  Direction direction_;
  Padding padding_;
  Bytes iv_;
};

// An AES cipher in ECB mode with PKCS #7, keyed by the ASCII bytes of a password of 16, 24 or 32 characters.
class Rijndael {
 public:
  explicit Rijndael(std::string_view password);
  std::unique_ptr<CipherTransform> CreateEncryptor() const;
  std::unique_ptr<CipherTransform> CreateDecryptor() const;

 private:
  Bytes key_;
};

class ZorCrypto {
 public:
  static constexpr int AES_KEY_SIZE = 16;
  // The salt and IV of the password-based routines, from the settings.
  static std::string AES_SALT_KEY();
  static std::string AES_RGBIV_KEY();

  // 32 lower-case hexadecimal digits of the MD5 of the UTF-8 bytes.
  static std::string MD5(std::string_view input);
  // HMAC-SHA256 keyed by `key`, as 64 upper-case hexadecimal digits.
  static std::string SHA256(std::string_view input, std::string_view key);
  static std::string SHA256(std::string_view input) { return SHA256(input, defaultPassword()); }

  // The application key, and the cipher made from it that protects the save. Made once per run.
  static std::string defaultPassword();
  static Rijndael& defaultRijndael();
  static CipherTransform& defaultEncryptor();
  static CipherTransform& defaultDecryptor();
  static std::unique_ptr<Rijndael> CreateSimpleRijndael(std::string_view password) {
    return std::make_unique<Rijndael>(password);
  }

  // Typed encryption to Base64 text, and back.
  static std::string EncryptBytes(std::span<const std::uint8_t> bytes, CipherTransform& encryptor);
  static Bytes DecryptBytes(std::string_view input, CipherTransform& decryptor);

  static std::string EncryptString(std::string_view input, CipherTransform& e = defaultEncryptor());
  static std::string EncryptBool(bool input, CipherTransform& e = defaultEncryptor());
  static std::string EncryptChar(char16_t input, CipherTransform& e = defaultEncryptor());
  static std::string EncryptShort(std::int16_t input, CipherTransform& e = defaultEncryptor());
  static std::string EncryptInt(std::int32_t input, CipherTransform& e = defaultEncryptor());
  static std::string EncryptLong(std::int64_t input, CipherTransform& e = defaultEncryptor());
  static std::string EncryptFloat(float input, CipherTransform& e = defaultEncryptor());
  static std::string EncryptDouble(double input, CipherTransform& e = defaultEncryptor());
  static std::string EncryptColor(const Color& input, CipherTransform& e = defaultEncryptor());
  static std::string EncryptVector2(const Vec2& input, CipherTransform& e = defaultEncryptor());
  static std::string EncryptVector3(const Vec3& input, CipherTransform& e = defaultEncryptor());
  static std::string EncryptRect(const Rect& input, CipherTransform& e = defaultEncryptor());
  static std::string EncryptBounds(const Bounds& input, CipherTransform& e = defaultEncryptor());

  static std::string DecryptString(std::string_view input, CipherTransform& d = defaultDecryptor());
  static bool DecryptBool(std::string_view input, CipherTransform& d = defaultDecryptor());
  static char16_t DecryptChar(std::string_view input, CipherTransform& d = defaultDecryptor());
  static std::int16_t DecryptShort(std::string_view input, CipherTransform& d = defaultDecryptor());
  static std::int32_t DecryptInt(std::string_view input, CipherTransform& d = defaultDecryptor());
  static std::int64_t DecryptLong(std::string_view input, CipherTransform& d = defaultDecryptor());
  static float DecryptFloat(std::string_view input, CipherTransform& d = defaultDecryptor());
  static double DecryptDouble(std::string_view input, CipherTransform& d = defaultDecryptor());
  // A text with the wrong number of parts warns and gives the all-zero value.
  static Color DecryptColor(std::string_view input, CipherTransform& d = defaultDecryptor());
  static Vec2 DecryptVector2(std::string_view input, CipherTransform& d = defaultDecryptor());
  static Vec3 DecryptVector3(std::string_view input, CipherTransform& d = defaultDecryptor());
  static Rect DecryptRect(std::string_view input, CipherTransform& d = defaultDecryptor());
  static Bounds DecryptBounds(std::string_view input, CipherTransform& d = defaultDecryptor());

  // Password-based AES-CBC with zero-filled blocks; the key comes from PBKDF2 over the password and salt.
  static std::unique_ptr<CipherTransform> CreateAESEncryptor(std::string_view password, int keySize,
                                                             std::string_view salt, std::string_view rgbIV);
  static std::unique_ptr<CipherTransform> CreateAESDecryptor(std::string_view password, int keySize,
                                                             std::string_view salt, std::string_view rgbIV);
  static CipherTransform& aesEncryptor();
  static CipherTransform& aesDecryptor();
  static std::string EncryptByAES(std::span<const std::uint8_t> value, std::string_view password);
  static std::string EncryptByAES(std::string_view value, std::string_view password);
  static std::string EncryptByAES(std::string_view value);
  static std::string EncryptByAES(std::span<const std::uint8_t> value);
  // The decrypted text keeps the zero bytes that filled its last block.
  static std::string DecryptByAES(std::span<const std::uint8_t> value, std::string_view password);
  static std::string DecryptByAES(std::string_view value, std::string_view password);
  static std::string DecryptByAES(std::string_view value);
  static std::string DecryptByAES(std::span<const std::uint8_t> value);

  // RFC 4648 Base64 with '=' fill and no line breaks. Decoding throws DecodeError on anything else.
  static std::string ToBase64(std::span<const std::uint8_t> bytes);
  static Bytes FromBase64(std::string_view text);
  static std::string EncodeByBase64(std::string_view value);
  static std::string DecodeByBase64(std::string_view value);

  // Swaps neighbouring pairs of characters; its own inverse.
  static void ReverseChars(std::string& chars);
  static std::string ReverseString(std::string value);
  static std::string EncryptByB64Reverse(std::string_view value) {
    return ReverseString(EncodeByBase64(value));
  }
  static std::string DecryptByB64Reverse(std::string_view value) {
    return DecodeByBase64(ReverseString(std::string(value)));
  }

  // XORs `bytes` in place with the key repeated; an empty key throws std::invalid_argument.
  static Bytes& XOR(Bytes& bytes, std::span<const std::uint8_t> key);
  static std::string EncryptByB64XOR(std::string_view value, std::string_view key);
  static std::string DecryptByB64XOR(std::string_view value, std::string_view key);
  static std::string EncryptByB64XOR(std::string_view value) {
    return EncryptByB64XOR(value, defaultPassword());
  }
  static std::string DecryptByB64XOR(std::string_view value) {
    return DecryptByB64XOR(value, defaultPassword());
  }

  // The texts of the composite kinds: numbers in their shortest exact form, with a point, whatever the
  // locale.
  static std::string ColorText(const Color& value);
  static std::string Vector2Text(const Vec2& value);
  static std::string Vector3Text(const Vec3& value);
  static std::string RectText(const Rect& value);
  static std::string BoundsText(const Bounds& value);
  static Color ParseColor(std::string_view text);
  static Vec2 ParseVector2(std::string_view text);
  static Vec3 ParseVector3(std::string_view text);
  static Rect ParseRect(std::string_view text);
  static Bounds ParseBounds(std::string_view text);
};

inline std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
inline std::string AsText(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace tarnbury
