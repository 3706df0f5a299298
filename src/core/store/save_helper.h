// Reads and writes JSON documents encrypted with the document key of the settings; the language tables ship
// in this form.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tarnbury {

class SaveHelper {
 public:
  // The 32-character AES key of the documents.
  static std::string M_KEY();

  static bool IsFileExist(const std::filesystem::path& filePath);
  static bool IsDirectoryExists(const std::filesystem::path& filePath);
  // Creates or replaces the file with `content`; false when it cannot be written.
  static bool CreateFile(const std::filesystem::path& fileName, std::string_view content);
  static void CreateDirectory(const std::filesystem::path& filePath);

  template <class T>
  static std::string SerializeObject(const T& object) {
    return nlohmann::json(object).dump();
  }
  // Throws nlohmann::json::exception when the text is not JSON of the type.
  template <class T>
  static T DeserializeObject(std::string_view json) {
    return nlohmann::json::parse(json).get<T>();
  }

  // AES-ECB with PKCS #7 keyed by the bytes of `pKey`, as Base64 text, and back. Decryption throws
  // DecodeError on text that is not Base64 or does not decrypt under the key.
  static std::string RijndaelEncrypt(std::string_view pString, std::string_view pKey);
  static std::string RijndaelDecrypt(std::string_view pString, std::string_view pKey);

  // Writes beside the file and renames, so that a failed write keeps the old document.
  template <class T>
  static bool SaveData(const std::filesystem::path& fileName, const T& pObject) {
    return CreateFile(fileName, RijndaelEncrypt(SerializeObject(pObject), M_KEY()));
  }
  // From a file (nothing when it is missing) or from the text itself.
  template <class T>
  static std::optional<T> LoadData(const std::string& str, bool isFile) {
    std::optional<std::string> text = isFile ? ReadWhole(str) : std::optional<std::string>(str);
    if (!text) return std::nullopt;
    return DeserializeObject<T>(RijndaelDecrypt(*text, M_KEY()));
  }

 private:
  static std::optional<std::string> ReadWhole(const std::filesystem::path& file);
};

}  // namespace tarnbury
