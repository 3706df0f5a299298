/*
 * Answers simple file questions, writes documents, and encrypts or decrypts text with a cipher
 * built afresh on each call from the given key, whose bytes are the AES key and so must number 16,
 * 24 or 32.
 */
#include "core/store/save_helper.h"

#include "core/store/zor_crypto.h"
#include "engine/base/assets.h"

namespace tarnbury {

std::string SaveHelper::M_KEY() { return Setting<std::string>("crypto/documentKey"); }

bool SaveHelper::IsFileExist(const std::filesystem::path& filePath) {
  // With an error code, a path that cannot be examined counts as false instead of throwing.
  std::error_code error;
  return std::filesystem::is_regular_file(filePath, error);
}

bool SaveHelper::IsDirectoryExists(const std::filesystem::path& filePath) {
  std::error_code error;
  return std::filesystem::is_directory(filePath, error);
}

bool SaveHelper::CreateFile(const std::filesystem::path& fileName, std::string_view content) {
  return WriteFile(fileName, content);
}

void SaveHelper::CreateDirectory(const std::filesystem::path& filePath) {
  // Makes missing parents too and throws when it fails; an existing directory is no error.
  std::filesystem::create_directories(filePath);
}

std::string SaveHelper::RijndaelEncrypt(std::string_view pString, std::string_view pKey) {
  return ZorCrypto::EncryptString(pString, *Rijndael(pKey).CreateEncryptor());
}

std::string SaveHelper::RijndaelDecrypt(std::string_view pString, std::string_view pKey) {
  return ZorCrypto::DecryptString(pString, *Rijndael(pKey).CreateDecryptor());
}

std::optional<std::string> SaveHelper::ReadWhole(const std::filesystem::path& file) {
  if (!IsFileExist(file)) return std::nullopt;
  return ReadFile(file);
}

}  // namespace tarnbury
