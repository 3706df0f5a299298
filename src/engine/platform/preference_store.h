// The key-value store that holds the whole saved game: strings, ints and floats in an SQLite file, read from
// memory, written one transaction per frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;

namespace tarnbury {

class PreferenceStore {
 public:
  using Value = std::variant<std::string, std::int32_t, float>;

  static constexpr const char* kFileName = "prefs.db";
  static constexpr const char* kBackupName = "prefs.db.bak";
  static constexpr const char* kLockName = "prefs.lock";

  // Opens or creates the store in `folder`. A damaged store is set aside and the last sound copy is used in
  // its place (recoveryMessage() then says so). Throws FatalError when the folder cannot be written, or when
  // another game holds it.
  explicit PreferenceStore(std::filesystem::path folder);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  bool Has(const std::string& key) const;
  // A missing key, or one that holds another kind, reads as the default.
  std::string GetString(const std::string& key, std::string defaultValue = {}) const;
  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0) const;

  void SetString(const std::string& key, std::string value);
  void SetInt(const std::string& key, std::int32_t value);
  void SetFloat(const std::string& key, float value);
  void Delete(const std::string& key);
  void DeleteAll();

  enum class Sync { No, Yes };
  // Writes everything set since the last successful commit in one transaction; with nothing to write it
  // touches no disk. A failure is logged and the writes are kept for the next commit. With Sync::Yes the
  // store is also flushed to the disk (on pause and quit).
  bool Commit(Sync sync = Sync::No);
  // Copies the store to prefs.db.bak (through a temporary file), after committing what is pending.
  bool Backup();

  bool hasPendingWrites() const { return clearFirst_ || !pending_.empty(); }
  // Set when the store was found damaged at open: a message the game can show the player.
  const std::optional<std::string>& recoveryMessage() const { return recoveryMessage_; }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  void Lock();
  void OpenSound();
  bool LoadAll();
  bool WriteBackup();
  void SetValue(const std::string& key, Value value);
  template <class T>
  T GetValue(const std::string& key, T defaultValue) const;

  std::filesystem::path folder_;
  int lockFd_ = -1;
  sqlite3* db_ = nullptr;
  std::map<std::string, Value, std::less<>> values_;
  // What the next commit writes: an optional clearing of everything, then each key's last value (nothing for
  // a deleted key).
  bool clearFirst_ = false;
  std::map<std::string, std::optional<Value>, std::less<>> pending_;
  std::optional<std::string> recoveryMessage_;
};

}  // namespace tarnbury
