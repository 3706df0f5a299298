// The key-value store that holds the whole saved game: strings, ints and floats in an SQLite file, read from
// memory, written one transaction per frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace tarnbury {

// Something about the save that the player is told: the game shows it, the desktop program prints it.
struct SaveNotice {
  enum class Kind {
    // The store was damaged and the game went on from its copy, or began anew without one.
    Restored,
    StartedAfresh,
    // An entry could not be read: it was taken from the copy, or starts from its default.
    EntryRestored,
    EntryReset,
    // Saving fails, and why; then it works again and everything kept was written.
    DiskFull,
    NoAccess,
    WriteFailed,
    Resumed,
  };
  Kind kind;
  // One plain line for the log and standard error.
  std::string line;
};

class PreferenceStore {
 public:
  using Value = std::variant<std::string, std::int32_t, float>;
  using Notice = SaveNotice;

  static constexpr const char* kFileName = "prefs.db";
  static constexpr const char* kBackupName = "prefs.db.bak";
  static constexpr const char* kLockName = "prefs.lock";

  // Opens or creates the store in `folder`. A damaged store is set aside and the last sound copy is used in
  // its place (recoveryMessage() then says so). Throws FatalError when the folder or the store cannot be
  // read or written (a full disk, a read-only file), leaving both files as they are, or when another game
  // holds it. Only what SQLite finds corrupt is damage.
  explicit PreferenceStore(std::filesystem::path folder);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Also true for an entry that holds no value at all (NULL).
  bool Has(const std::string& key) const;
  // Whether the entry holds a text, as against a number or nothing.
  bool HoldsText(const std::string& key) const;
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
  // Copies the store to prefs.db.bak (through a temporary file), after committing what is pending. Entries
  // marked with KeepCopyOf keep the copy's row.
  bool Backup();
  // Asks for a Backup at the end of the frame, once the game has read what it keeps.
  void RequestBackup() { backupRequested_ = true; }
  bool backupRequested() const { return backupRequested_; }

  // The text the copy holds under `key`, if it holds one.
  std::optional<std::string> CopyText(const std::string& key) const;
  // The entry could not be read: until it is set or deleted again, every refreshed copy keeps the copy's
  // row for it, and the store keeps its text as it is.
  void KeepCopyOf(const std::string& key);
  bool keepsCopyOf(const std::string& key) const { return keepCopy_.contains(key); }
  void Tell(Notice::Kind kind, std::string line);

  bool hasPendingWrites() const { return clearFirst_ || !pending_.empty(); }
  // Every notice of this run, oldest first; readers keep their own place in it.
  const std::vector<Notice>& notices() const { return notices_; }
  // Set while commits fail: why, as a notice kind.
  std::optional<Notice::Kind> saveProblem() const { return saveProblem_; }
  // Set when the store was found damaged at open: a message the game can show the player.
  const std::optional<std::string>& recoveryMessage() const { return recoveryMessage_; }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  void Lock();
  void OpenSound();
  bool LoadAll();
  bool WriteBackup();
  bool KeepCopiedRows(sqlite3* copy);
  void SetValue(const std::string& key, Value value);
  void CommitFailed(const char* step);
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
  // Entries read from the file that hold no value.
  std::set<std::string, std::less<>> empty_;
  std::set<std::string, std::less<>> keepCopy_;
  bool backupRequested_ = false;
  std::vector<Notice> notices_;
  std::optional<Notice::Kind> saveProblem_;
};

}  // namespace tarnbury
