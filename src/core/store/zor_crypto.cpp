/*
 * Turns values into encrypted text and back with AES through OpenSSL, and adds digests, Base64 and
 * an XOR scheme. A typed value becomes bytes, the bytes pass through a CipherTransform, and the
 * result becomes Base64; decryption runs these steps backwards. Numbers travel as little-endian
 * bytes, while colours, vectors, rectangles and bounds travel as separated text. The default
 * ciphers are built on first use in one shared cache and reused until a core reset empties it.
 * Both sides must use the same mode, padding and key, so changing one of these makes stored text
 * unreadable.
 */
#include "core/store/zor_crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <charconv>
#include <cstring>

#include "core/core_reset.h"
#include "core/store/zor_ids.h"
#include "engine/base/assets.h"
#include "engine/base/log.h"

namespace tarnbury {
namespace {

constexpr std::size_t kBlock = 16;

std::string Hex(std::span<const unsigned char> bytes, bool upper) {
  static constexpr char kLower[] = "0123456789abcdef";
  static constexpr char kUpper[] = "0123456789ABCDEF";
  const char* digits = upper ? kUpper : kLower;
  std::string text;
  text.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    text += digits[b >> 4];
    text += digits[b & 15];
  }
  return text;
}

template <class V>
Bytes LittleEndian(V value) {
  // The bytes are copied in the machine's own order, so a big-endian target must fail to compile
  // here. An int32 of 258 gives 2, 1, 0, 0.
  static_assert(std::endian::native == std::endian::little);
  Bytes bytes(sizeof(V));
  std::memcpy(bytes.data(), &value, sizeof(V));
  return bytes;
}

template <class V>
V ReadLittleEndian(const Bytes& bytes, const char* kind) {
  // Only the first sizeof(V) bytes count and any further ones are ignored; with fewer, memcpy
  // would read past the end.
  if (bytes.size() < sizeof(V)) throw DecodeError(fmt::format("The stored {} is too short", kind));
  V value;
  std::memcpy(&value, bytes.data(), sizeof(V));
  return value;
}

std::string FloatText(float value) {
  char buffer[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same float, 0.1f
  // as 0.1. It ignores the locale, so the decimal point cannot turn into a comma and clash with
  // the separator. It writes no terminating zero, hence the end pointer.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

float ParseFloat(std::string_view text) {
  float value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  // The whole text must be one number: 1.5x stops early, a leading space or plus sign is refused,
  // and 1e99 is out of range; each of these throws.
  if (result.ec != std::errc{} || result.ptr != end || text.empty())
    throw DecodeError(fmt::format("\"{}\" is not a number", text));
  return value;
}

// Empty parts are kept, so n separators give n + 1 parts: 1,,2 gives 1, an empty part and 2. The
// parts are views into text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// A wrong number of parts gives nullopt, which the Parse methods answer with a warning and a zero
// value; a part that is not a number throws from ParseFloat instead. For N = 3, 1,2 gives nullopt
// and 1,x,3 throws.
template <std::size_t N>
std::optional<std::array<float, N>> Floats(std::string_view text) {
  const auto parts = Split(text, ',');
  if (parts.size() != N) return std::nullopt;
  std::array<float, N> values{};
  for (std::size_t i = 0; i < N; ++i) values[i] = ParseFloat(parts[i]);
  return values;
}

// State of the run: built on first use, dropped by a reset.
struct Cached {
  std::unique_ptr<Rijndael> rijndael;
  std::unique_ptr<CipherTransform> encryptor, decryptor, aesEncryptor, aesDecryptor;
};
// The initialiser runs once and registers the reset, which calls Cache() again and so must not run
// before the initialiser has finished. A reset destroys the transforms, so references obtained
// from the default getters end there.
Cached& Cache() {
  static Cached cached = [] {
    detail::AddCoreReset([] { Cache() = Cached{}; });
    return Cached{};
  }();
  return cached;
}

// keySize is in bytes, so 32 selects AES-256. The same password, salt and 1000 rounds give the
// same key; that is how a separately built decryptor matches its encryptor.
Bytes DeriveKey(std::string_view password, int keySize, std::string_view salt) {
  Bytes key(static_cast<std::size_t>(keySize));
  if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()),
                             reinterpret_cast<const unsigned char*>(salt.data()),
                             static_cast<int>(salt.size()), 1000, keySize, key.data()) != 1)
    throw std::runtime_error("Key derivation failed");
  return key;
}

}  // namespace

// Cipher transforms.

struct CipherTransform::Context {
  // Null when the allocation fails, which the constructor of CipherTransform checks. Freeing null
  // does nothing.
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  ~Context() { EVP_CIPHER_CTX_free(ctx); }
};

// The key length picks AES-128, AES-192 or AES-256. The key is not kept as a member, as the
// OpenSSL context holds it; the IV is kept because every message starts from it again.
CipherTransform::CipherTransform(Mode mode, Direction direction, Padding padding, Bytes key, Bytes iv)
    : context_(std::make_unique<Context>()), direction_(direction), padding_(padding), iv_(std::move(iv)) {
  const EVP_CIPHER* cipher = nullptr;
  switch (key.size()) {
    case 16:
      cipher = mode == Mode::Ecb ? EVP_aes_128_ecb() : EVP_aes_128_cbc();
      break;
    case 24:
      cipher = mode == Mode::Ecb ? EVP_aes_192_ecb() : EVP_aes_192_cbc();
      break;
    case 32:
      cipher = mode == Mode::Ecb ? EVP_aes_256_ecb() : EVP_aes_256_cbc();
      break;
    default:
      throw std::invalid_argument(fmt::format("An AES key has 16, 24 or 32 bytes, not {}", key.size()));
  }
  if (mode == Mode::Cbc && iv_.size() != kBlock)
    throw std::invalid_argument(fmt::format("An AES IV has 16 bytes, not {}", iv_.size()));
  if (!context_->ctx ||
      EVP_CipherInit_ex(context_->ctx, cipher, nullptr, key.data(), iv_.empty() ? nullptr : iv_.data(),
                        direction == Direction::Encrypt ? 1 : 0) != 1)
    throw std::runtime_error("The cipher could not be set up");
  // For Zeros, OpenSSL's own padding is off, and TransformFinalBlock fills the last block itself.
  EVP_CIPHER_CTX_set_padding(context_->ctx, padding == Padding::Pkcs7 ? 1 : 0);
}

// Defined here because Context must be a complete type where its unique_ptr is destroyed.
CipherTransform::~CipherTransform() = default;

// Takes one complete message per call. The same transform can serve message after message, but
// each call changes its context, so two threads must not use one at the same time.
Bytes CipherTransform::TransformFinalBlock(std::span<const std::uint8_t> input) {
  EVP_CIPHER_CTX* ctx = context_->ctx;
  // Back to the start of a message with the same key.
  if (EVP_CipherInit_ex(ctx, nullptr, nullptr, nullptr, iv_.empty() ? nullptr : iv_.data(), -1) != 1)
    throw std::runtime_error("The cipher could not be reset");
  Bytes padded;
  if (direction_ == Direction::Encrypt && padding_ == Padding::Zeros && input.size() % kBlock) {
    padded.assign(input.begin(), input.end());
    // 20 bytes grow to (20 / 16 + 1) * 16 = 32, while 32 bytes are left as they are. Decrypting
    // here does not remove these zeros: the 20 bytes come back as 32.
    padded.resize((input.size() / kBlock + 1) * kBlock, 0);
    input = padded;
  }
  if (direction_ == Direction::Decrypt && input.size() % kBlock)
    throw DecodeError("The ciphertext is not a whole number of blocks");
  // Leaves one spare block, as PKCS #7 adds 1 to 16 bytes: a 16-byte input becomes 32.
  Bytes output(input.size() + kBlock);
  int written = 0;
  int last = 0;
  if (EVP_CipherUpdate(ctx, output.data(), &written, input.data(), static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(ctx, output.data() + written, &last) != 1)
    throw DecodeError("The ciphertext does not decrypt under this key");
  output.resize(static_cast<std::size_t>(written + last));
  return output;
}

// The characters themselves are the key, without hashing, and the length is counted in bytes.
Rijndael::Rijndael(std::string_view password) : key_(password.begin(), password.end()) {
  if (key_.size() != 16 && key_.size() != 24 && key_.size() != 32)
    throw std::invalid_argument(fmt::format("An AES key has 16, 24 or 32 bytes, not {}", key_.size()));
}

std::unique_ptr<CipherTransform> Rijndael::CreateEncryptor() const {
  return std::make_unique<CipherTransform>(CipherTransform::Mode::Ecb, CipherTransform::Direction::Encrypt,
                                           CipherTransform::Padding::Pkcs7, key_);
}

std::unique_ptr<CipherTransform> Rijndael::CreateDecryptor() const {
  return std::make_unique<CipherTransform>(CipherTransform::Mode::Ecb, CipherTransform::Direction::Decrypt,
                                           CipherTransform::Padding::Pkcs7, key_);
}

// Digests.

std::string ZorCrypto::AES_SALT_KEY() { return Setting<std::string>("crypto/aesSalt"); }
// Has to be 16 bytes long, or the constructor of the CBC transform throws.
std::string ZorCrypto::AES_RGBIV_KEY() { return Setting<std::string>("crypto/aesIv"); }

std::string ZorCrypto::MD5(std::string_view input) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(input.data(), input.size(), digest, &length, EVP_md5(), nullptr) != 1)
    throw std::runtime_error("MD5 failed");
  return Hex({digest, length}, false);
}

// A keyed HMAC, not a plain SHA-256 digest. The result is 64 upper-case hex digits, whereas MD5
// gives 32 lower-case ones, so text comparisons must respect the case.
std::string ZorCrypto::SHA256(std::string_view input, std::string_view key) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
            reinterpret_cast<const unsigned char*>(input.data()), input.size(), digest, &length))
    throw std::runtime_error("HMAC-SHA256 failed");
  return Hex({digest, length}, true);
}

// The default cipher.

std::string ZorCrypto::defaultPassword() { return ZorIds::appIDLocalized(); }

// The password is read when the cipher is built; a later change of it has no effect until the
// cache is reset.
Rijndael& ZorCrypto::defaultRijndael() {
  auto& cache = Cache();
  if (!cache.rijndael) cache.rijndael = CreateSimpleRijndael(defaultPassword());
  return *cache.rijndael;
}

CipherTransform& ZorCrypto::defaultEncryptor() {
  auto& cache = Cache();
  if (!cache.encryptor) cache.encryptor = defaultRijndael().CreateEncryptor();
  return *cache.encryptor;
}

CipherTransform& ZorCrypto::defaultDecryptor() {
  auto& cache = Cache();
  if (!cache.decryptor) cache.decryptor = defaultRijndael().CreateDecryptor();
  return *cache.decryptor;
}

// Typed encryption.

std::string ZorCrypto::EncryptBytes(std::span<const std::uint8_t> bytes, CipherTransform& encryptor) {
  return ToBase64(encryptor.TransformFinalBlock(bytes));
}

// Undoes EncryptBytes in reverse order: Base64 first, then the cipher. Either step throws
// DecodeError on text it cannot decode.
Bytes ZorCrypto::DecryptBytes(std::string_view input, CipherTransform& decryptor) {
  return decryptor.TransformFinalBlock(FromBase64(input));
}

std::string ZorCrypto::EncryptString(std::string_view input, CipherTransform& e) {
  return EncryptBytes(AsBytes(input), e);
}
std::string ZorCrypto::EncryptBool(bool input, CipherTransform& e) {
  return EncryptBytes(Bytes{input ? std::uint8_t{1} : std::uint8_t{0}}, e);
}
std::string ZorCrypto::EncryptChar(char16_t input, CipherTransform& e) {
  return EncryptBytes(LittleEndian(input), e);
}
// The width of the type is part of the stored format, so reader and writer must use the same one.
// Under PKCS #7, a short read as an int throws, as 2 bytes are too few, while the int 65538 read
// as a short gives 2.
std::string ZorCrypto::EncryptShort(std::int16_t input, CipherTransform& e) {
  return EncryptBytes(LittleEndian(input), e);
}
std::string ZorCrypto::EncryptInt(std::int32_t input, CipherTransform& e) {
  return EncryptBytes(LittleEndian(input), e);
}
std::string ZorCrypto::EncryptLong(std::int64_t input, CipherTransform& e) {
  return EncryptBytes(LittleEndian(input), e);
}
std::string ZorCrypto::EncryptFloat(float input, CipherTransform& e) {
  return EncryptBytes(LittleEndian(input), e);
}
std::string ZorCrypto::EncryptDouble(double input, CipherTransform& e) {
  return EncryptBytes(LittleEndian(input), e);
}
std::string ZorCrypto::EncryptColor(const Color& input, CipherTransform& e) {
  return EncryptString(ColorText(input), e);
}
std::string ZorCrypto::EncryptVector2(const Vec2& input, CipherTransform& e) {
  return EncryptString(Vector2Text(input), e);
}
std::string ZorCrypto::EncryptVector3(const Vec3& input, CipherTransform& e) {
  return EncryptString(Vector3Text(input), e);
}
std::string ZorCrypto::EncryptRect(const Rect& input, CipherTransform& e) {
  return EncryptString(RectText(input), e);
}
std::string ZorCrypto::EncryptBounds(const Bounds& input, CipherTransform& e) {
  return EncryptString(BoundsText(input), e);
}

std::string ZorCrypto::DecryptString(std::string_view input, CipherTransform& d) {
  return AsText(DecryptBytes(input, d));
}
bool ZorCrypto::DecryptBool(std::string_view input, CipherTransform& d) {
  return ReadLittleEndian<std::uint8_t>(DecryptBytes(input, d), "bool") != 0;
}
char16_t ZorCrypto::DecryptChar(std::string_view input, CipherTransform& d) {
  return ReadLittleEndian<char16_t>(DecryptBytes(input, d), "char");
}
std::int16_t ZorCrypto::DecryptShort(std::string_view input, CipherTransform& d) {
  return ReadLittleEndian<std::int16_t>(DecryptBytes(input, d), "short");
}
std::int32_t ZorCrypto::DecryptInt(std::string_view input, CipherTransform& d) {
  return ReadLittleEndian<std::int32_t>(DecryptBytes(input, d), "int");
}
std::int64_t ZorCrypto::DecryptLong(std::string_view input, CipherTransform& d) {
  return ReadLittleEndian<std::int64_t>(DecryptBytes(input, d), "long");
}
float ZorCrypto::DecryptFloat(std::string_view input, CipherTransform& d) {
  return ReadLittleEndian<float>(DecryptBytes(input, d), "float");
}
double ZorCrypto::DecryptDouble(std::string_view input, CipherTransform& d) {
  return ReadLittleEndian<double>(DecryptBytes(input, d), "double");
}
Color ZorCrypto::DecryptColor(std::string_view input, CipherTransform& d) {
  return ParseColor(DecryptString(input, d));
}
Vec2 ZorCrypto::DecryptVector2(std::string_view input, CipherTransform& d) {
  return ParseVector2(DecryptString(input, d));
}
Vec3 ZorCrypto::DecryptVector3(std::string_view input, CipherTransform& d) {
  return ParseVector3(DecryptString(input, d));
}
Rect ZorCrypto::DecryptRect(std::string_view input, CipherTransform& d) {
  return ParseRect(DecryptString(input, d));
}
Bounds ZorCrypto::DecryptBounds(std::string_view input, CipherTransform& d) {
  return ParseBounds(DecryptString(input, d));
}

// Composite texts.

std::string ZorCrypto::ColorText(const Color& v) {
  return fmt::format("{},{},{},{}", FloatText(v.r), FloatText(v.g), FloatText(v.b), FloatText(v.a));
}
std::string ZorCrypto::Vector2Text(const Vec2& v) {
  return fmt::format("{},{}", FloatText(v.x), FloatText(v.y));
}
std::string ZorCrypto::Vector3Text(const Vec3& v) {
  return fmt::format("{},{},{}", FloatText(v.x), FloatText(v.y), FloatText(v.z));
}
std::string ZorCrypto::RectText(const Rect& v) {
  return fmt::format("{},{},{},{}", FloatText(v.x), FloatText(v.y), FloatText(v.width), FloatText(v.height));
}
std::string ZorCrypto::BoundsText(const Bounds& v) {
  // The semicolon splits center from size, since the comma already splits their parts:
  // 0,1,0;2,2,2.
  return Vector3Text(v.center) + ";" + Vector3Text(v.size);
}

Color ZorCrypto::ParseColor(std::string_view text) {
  if (const auto f = Floats<4>(text)) return {(*f)[0], (*f)[1], (*f)[2], (*f)[3]};
  LogWarning("Invalid color string: {}", text);
  return {0, 0, 0, 0};
}
Vec2 ZorCrypto::ParseVector2(std::string_view text) {
  if (const auto f = Floats<2>(text)) return {(*f)[0], (*f)[1]};
  LogWarning("Invalid vector2 string: {}", text);
  return {0, 0};
}
Vec3 ZorCrypto::ParseVector3(std::string_view text) {
  if (const auto f = Floats<3>(text)) return {(*f)[0], (*f)[1], (*f)[2]};
  LogWarning("Invalid vector3 string: {}", text);
  return {0, 0, 0};
}
Rect ZorCrypto::ParseRect(std::string_view text) {
  if (const auto f = Floats<4>(text)) return {(*f)[0], (*f)[1], (*f)[2], (*f)[3]};
  LogWarning("Invalid rect string: {}", text);
  return {};
}
Bounds ZorCrypto::ParseBounds(std::string_view text) {
  const auto halves = Split(text, ';');
  if (halves.size() == 2) {
    // Both halves are parsed before either is judged, so a malformed number in size throws even
    // when center has the wrong count.
    const auto center = Floats<3>(halves[0]);
    const auto size = Floats<3>(halves[1]);
    if (center && size)
      return {{(*center)[0], (*center)[1], (*center)[2]}, {(*size)[0], (*size)[1], (*size)[2]}};
  }
  LogWarning("Invalid bounds string: {}", text);
  return {{0, 0, 0}, {0, 0, 0}};
}

// Password-based AES.

std::unique_ptr<CipherTransform> ZorCrypto::CreateAESEncryptor(std::string_view password, int keySize,
                                                               std::string_view salt,
                                                               std::string_view rgbIV) {
  return std::make_unique<CipherTransform>(
      CipherTransform::Mode::Cbc, CipherTransform::Direction::Encrypt, CipherTransform::Padding::Zeros,
      DeriveKey(password, keySize, salt), Bytes(rgbIV.begin(), rgbIV.end()));
}

std::unique_ptr<CipherTransform> ZorCrypto::CreateAESDecryptor(std::string_view password, int keySize,
                                                               std::string_view salt,
                                                               std::string_view rgbIV) {
  return std::make_unique<CipherTransform>(
      CipherTransform::Mode::Cbc, CipherTransform::Direction::Decrypt, CipherTransform::Padding::Zeros,
      DeriveKey(password, keySize, salt), Bytes(rgbIV.begin(), rgbIV.end()));
}

CipherTransform& ZorCrypto::aesEncryptor() {
  auto& cache = Cache();
  if (!cache.aesEncryptor)
    cache.aesEncryptor = CreateAESEncryptor(defaultPassword(), AES_KEY_SIZE, AES_SALT_KEY(), AES_RGBIV_KEY());
  return *cache.aesEncryptor;
}

CipherTransform& ZorCrypto::aesDecryptor() {
  auto& cache = Cache();
  if (!cache.aesDecryptor)
    cache.aesDecryptor = CreateAESDecryptor(defaultPassword(), AES_KEY_SIZE, AES_SALT_KEY(), AES_RGBIV_KEY());
  return *cache.aesDecryptor;
}

// Derives the key on every call, unlike the overload without a password, which uses the cached
// transform. For the default password both give the same text while the settings are unchanged.
std::string ZorCrypto::EncryptByAES(std::span<const std::uint8_t> value, std::string_view password) {
  return ToBase64(CreateAESEncryptor(password, AES_KEY_SIZE, AES_SALT_KEY(), AES_RGBIV_KEY())
                      ->TransformFinalBlock(value));
}
std::string ZorCrypto::EncryptByAES(std::string_view value, std::string_view password) {
  return EncryptByAES(AsBytes(value), password);
}
std::string ZorCrypto::EncryptByAES(std::string_view value) {
  return EncryptByAES(AsBytes(value), defaultPassword());
}
std::string ZorCrypto::EncryptByAES(std::span<const std::uint8_t> value) {
  return ToBase64(aesEncryptor().TransformFinalBlock(value));
}

// The span overloads take raw ciphertext, the string_view ones Base64 text; Base64 characters
// passed as a span would be decrypted as if they were ciphertext.
std::string ZorCrypto::DecryptByAES(std::span<const std::uint8_t> value, std::string_view password) {
  return AsText(CreateAESDecryptor(password, AES_KEY_SIZE, AES_SALT_KEY(), AES_RGBIV_KEY())
                    ->TransformFinalBlock(value));
}
std::string ZorCrypto::DecryptByAES(std::string_view value, std::string_view password) {
  return DecryptByAES(FromBase64(value), password);
}
std::string ZorCrypto::DecryptByAES(std::string_view value) { return DecryptByAES(value, defaultPassword()); }
std::string ZorCrypto::DecryptByAES(std::span<const std::uint8_t> value) {
  return AsText(aesDecryptor().TransformFinalBlock(value));
}

// Encodings.

std::string ZorCrypto::ToBase64(std::span<const std::uint8_t> bytes) {
  // Every 3 bytes, or a rest of 1 or 2, give 4 characters; the extra one holds the zero that
  // EVP_EncodeBlock appends, and the resize drops it. 16 bytes give 24 characters.
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                     static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

Bytes ZorCrypto::FromBase64(std::string_view text) {
  if (text.size() % 4) throw DecodeError("The text is not Base64");
  // At most 2 are counted, so A=== leaves an '=' in the body and is refused below.
  const std::size_t fill = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
  // '=' belongs only at the end.
  if (text.substr(0, text.size() - fill).find('=') != std::string_view::npos)
    throw DecodeError("The text is not Base64");
  Bytes bytes(text.size() / 4 * 3 + 1);
  const int length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                     static_cast<int>(text.size()));
  if (length < 0) throw DecodeError("The text is not Base64");
  // EVP_DecodeBlock counts each '=' as a zero byte: QQ== yields 3 bytes, and taking off the fill
  // of 2 leaves 1.
  bytes.resize(static_cast<std::size_t>(length) - fill);
  return bytes;
}

std::string ZorCrypto::EncodeByBase64(std::string_view value) { return ToBase64(AsBytes(value)); }
std::string ZorCrypto::DecodeByBase64(std::string_view value) { return AsText(FromBase64(value)); }

// Swaps neighbours and does not reverse the text: abcde becomes badce, with an odd last character
// left in place. A second call restores the text.
void ZorCrypto::ReverseChars(std::string& chars) {
  for (std::size_t i = 1; i < chars.size(); i += 2) std::swap(chars[i - 1], chars[i]);
}

std::string ZorCrypto::ReverseString(std::string value) {
  ReverseChars(value);
  return value;
}

Bytes& ZorCrypto::XOR(Bytes& bytes, std::span<const std::uint8_t> key) {
  // With an empty key, j % key.size() would divide by zero.
  if (key.empty()) throw std::invalid_argument("An XOR key needs at least one byte");
  // The key repeats: with 3 key bytes, bytes 0, 3 and 6 use the first. Applying the same key again
  // restores the input.
  for (std::size_t j = 0; j < bytes.size(); ++j) bytes[j] ^= key[j % key.size()];
  return bytes;
}

std::string ZorCrypto::EncryptByB64XOR(std::string_view value, std::string_view key) {
  Bytes bytes(value.begin(), value.end());
  return ToBase64(XOR(bytes, AsBytes(key)));
}

std::string ZorCrypto::DecryptByB64XOR(std::string_view value, std::string_view key) {
  // Base64 comes off first because the XOR was applied before it.
  Bytes bytes = FromBase64(value);
  return AsText(XOR(bytes, AsBytes(key)));
}

}  // namespace tarnbury
