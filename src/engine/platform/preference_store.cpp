#include "engine/platform/preference_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include "engine/base/assets.h"
#include "engine/base/log.h"

namespace tarnbury {
namespace {

namespace fs = std::filesystem;

// Long enough to ride out a checkpoint of our own, short enough that a stuck frame is not noticed.
constexpr int kBusyTimeoutMs = 100;

// A store that cannot be read as a whole, set aside with the reason.
struct Damaged {
  std::string why;
};

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) statement_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  explicit operator bool() const { return statement_ != nullptr; }
  sqlite3_stmt* get() const { return statement_; }
  int Step() { return statement_ ? sqlite3_step(statement_) : sqlite3_errcode(db_); }
  void Reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

bool Execute(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Whether an error means the file itself is bad, as against a folder we may not use.
bool IsAccessError(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || primary == SQLITE_READONLY ||
         primary == SQLITE_AUTH || primary == SQLITE_FULL;
}

std::string Stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

// A name beside `file` that nothing holds yet, so that setting aside never overwrites an earlier one.
fs::path FreeAsideName(const fs::path& file) {
  const std::string base = file.string() + ".damaged-" + Stamp();
  for (int n = 1;; ++n) {
    fs::path candidate = n == 1 ? base : fmt::format("{}-{}", base, n);
    std::error_code error;
    if (!fs::exists(candidate, error) && !fs::exists(candidate.string() + "-wal", error)) return candidate;
  }
}

// Moves a database and its journal files aside; returns the new name of the main file.
fs::path SetAside(const fs::path& file) {
  const fs::path aside = FreeAsideName(file);
  std::error_code error;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const fs::path from = file.string() + suffix;
    if (!fs::exists(from, error)) continue;
    fs::rename(from, aside.string() + suffix, error);
    if (error)
      throw FatalError(fmt::format("Cannot set aside the damaged {}: {}", from.string(), error.message()));
  }
  return aside;
}

bool SyncPath(const fs::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

// Renames a finished temporary file into place and makes both the file and the rename durable.
bool Publish(const fs::path& temporary, const fs::path& file) {
  if (!SyncPath(temporary, O_RDONLY)) return false;
  std::error_code error;
  fs::rename(temporary, file, error);
  if (error) return false;
  SyncPath(file.parent_path(), O_RDONLY | O_DIRECTORY);
  return true;
}

std::string IntegrityProblem(sqlite3* db) {
  Statement check(db, "PRAGMA integrity_check");
  if (!check) return sqlite3_errmsg(db);
  const int code = check.Step();
  if (code != SQLITE_ROW) return sqlite3_errmsg(db);
  const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  const std::string result = first ? first : "";
  return result == "ok" ? "" : result;
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path folder) : folder_(std::move(folder)) {
  std::error_code error;
  fs::create_directories(folder_, error);
  if (error)
    throw FatalError(fmt::format("Cannot create the data folder {}: {}", folder_.string(), error.message()));
  Lock();
  try {
    OpenSound();
  } catch (...) {
    sqlite3_close_v2(db_);
    ::close(lockFd_);
    throw;
  }
  if (!WriteBackup()) LogWarning("Could not copy the saved game to {}", (folder_ / kBackupName).string());
}

PreferenceStore::~PreferenceStore() {
  Commit(Sync::Yes);
  sqlite3_close_v2(db_);
  // Closing the file releases the lock; the file itself stays, since removing it would race another game's
  // open.
  ::close(lockFd_);
}

void PreferenceStore::Lock() {
  const fs::path file = folder_ / kLockName;
  lockFd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lockFd_ < 0) {
    throw FatalError(
        fmt::format("Cannot write to the data folder {}: {}", folder_.string(), std::strerror(errno)));
  }
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    ::close(lockFd_);
    lockFd_ = -1;
    if (why == EWOULDBLOCK) {
      throw FatalError(fmt::format(
          "Tarnbury Motors is already running on the data folder {}: close it first.", folder_.string()));
    }
    throw FatalError(fmt::format("Cannot lock the data folder {}: {}", folder_.string(), std::strerror(why)));
  }
}

void PreferenceStore::OpenSound() {
  const fs::path file = folder_ / kFileName;
  const fs::path backup = folder_ / kBackupName;

  // Opens `path` and reads it whole; a file that cannot be read that way is damaged. A file without tables is
  // a store whose first transaction never finished, unless a copy exists, which is only made once the table
  // is.
  auto open = [&](const fs::path& path) -> std::optional<Damaged> {
    values_.clear();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
      const std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
      if (IsAccessError(code)) throw FatalError(fmt::format("Cannot open {}: {}", path.string(), why));
      return Damaged{why};
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (std::string problem = IntegrityProblem(db_); !problem.empty()) {
      if (IsAccessError(sqlite3_errcode(db_)))
        throw FatalError(fmt::format("Cannot open {}: {}", path.string(), problem));
      return Damaged{problem};
    }
    {
      Statement tables(db_, "SELECT count(*), count(CASE WHEN name = 'prefs' THEN 1 END) FROM sqlite_schema");
      if (tables.Step() != SQLITE_ROW) return Damaged{sqlite3_errmsg(db_)};
      const int count = sqlite3_column_int(tables.get(), 0);
      const int ours = sqlite3_column_int(tables.get(), 1);
      if (count > 0 && ours == 0) return Damaged{"it holds no preference table"};
      std::error_code missing;
      if (count == 0 && fs::exists(backup, missing)) return Damaged{"it is empty"};
    }
    if (!Execute(db_, "PRAGMA journal_mode=WAL") || !Execute(db_, "PRAGMA synchronous=NORMAL") ||
        !Execute(db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)")) {
      const std::string why = sqlite3_errmsg(db_);
      if (IsAccessError(sqlite3_errcode(db_)))
        throw FatalError(fmt::format("Cannot write {}: {}", path.string(), why));
      return Damaged{why};
    }
    if (!LoadAll()) return Damaged{sqlite3_errmsg(db_)};
    return std::nullopt;
  };

  std::error_code error;
  if (!fs::exists(file, error)) {
    // Journal files without their database cannot belong to it: keep them, but out of the new store's way.
    for (const char* suffix : {"-wal", "-shm"}) {
      const fs::path stray = file.string() + suffix;
      if (fs::exists(stray, error)) fs::rename(stray, FreeAsideName(file).string() + suffix, error);
    }
    if (auto damaged = open(file)) {
      throw FatalError(fmt::format("Cannot create {}: {}", file.string(), damaged->why));
    }
    return;
  }

  const auto damaged = open(file);
  if (!damaged) return;
  sqlite3_close_v2(db_);
  db_ = nullptr;
  const fs::path aside = SetAside(file);
  LogError("The saved game {} is damaged ({}); it was set aside as {}", file.string(), damaged->why,
           aside.string());

  if (fs::exists(backup, error)) {
    const fs::path temporary = file.string() + ".tmp";
    fs::copy_file(backup, temporary, fs::copy_options::overwrite_existing, error);
    if (!error && Publish(temporary, file)) {
      if (!open(file)) {
        recoveryMessage_ =
            "The saved game was damaged. It was set aside, and the game goes on from its last copy.";
        LogWarning("Going on from the copy {}", backup.string());
        return;
      }
      sqlite3_close_v2(db_);
      db_ = nullptr;
      SetAside(file);
    }
    // The copy could not be used; keep it too, so that the next copy does not overwrite it.
    fs::rename(backup, FreeAsideName(backup), error);
  }
  recoveryMessage_ =
      "The saved game was damaged and no sound copy was found. It was set aside, and a new game begins.";
  LogError("No sound copy of the saved game: starting a new one");
  if (auto again = open(file))
    throw FatalError(fmt::format("Cannot create {}: {}", file.string(), again->why));
}

bool PreferenceStore::LoadAll() {
  Statement select(db_, "SELECT key, value FROM prefs");
  if (!select) return false;
  int code;
  while ((code = select.Step()) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
    if (!key) continue;
    switch (sqlite3_column_type(select.get(), 1)) {
      case SQLITE_INTEGER:
        values_[key] = static_cast<std::int32_t>(sqlite3_column_int64(select.get(), 1));
        break;
      case SQLITE_FLOAT:
        values_[key] = static_cast<float>(sqlite3_column_double(select.get(), 1));
        break;
      case SQLITE_TEXT:
      case SQLITE_BLOB: {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(select.get(), 1));
        values_[key] = std::string(text ? text : "", sqlite3_column_bytes(select.get(), 1));
        break;
      }
      default:
        break;
    }
  }
  return code == SQLITE_DONE;
}

bool PreferenceStore::Has(const std::string& key) const { return values_.contains(key); }

template <class T>
T PreferenceStore::GetValue(const std::string& key, T defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const T* value = std::get_if<T>(&found->second);
  return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, std::string defaultValue) const {
  return GetValue<std::string>(key, std::move(defaultValue));
}
std::int32_t PreferenceStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
  return GetValue<std::int32_t>(key, defaultValue);
}
float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
  return GetValue<float>(key, defaultValue);
}

void PreferenceStore::SetValue(const std::string& key, Value value) {
  values_[key] = value;
  pending_[key] = std::move(value);
}
void PreferenceStore::SetString(const std::string& key, std::string value) {
  SetValue(key, std::move(value));
}
void PreferenceStore::SetInt(const std::string& key, std::int32_t value) { SetValue(key, value); }
void PreferenceStore::SetFloat(const std::string& key, float value) { SetValue(key, value); }

void PreferenceStore::Delete(const std::string& key) {
  if (values_.erase(key) == 0 && !pending_.contains(key)) return;
  pending_[key] = std::nullopt;
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  pending_.clear();
  clearFirst_ = true;
}

bool PreferenceStore::Commit(Sync sync) {
  if (hasPendingWrites()) {
    auto fail = [&](const char* step) {
      LogError("Could not save the game ({}: {}); trying again on the next frame", step, sqlite3_errmsg(db_));
      if (!sqlite3_get_autocommit(db_)) Execute(db_, "ROLLBACK");
      return false;
    };
    if (!Execute(db_, "BEGIN IMMEDIATE")) return fail("begin");
    if (clearFirst_ && !Execute(db_, "DELETE FROM prefs")) return fail("delete all");
    Statement upsert(
        db_,
        "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
    if (!upsert || !remove) return fail("prepare");
    for (const auto& [key, value] : pending_) {
      Statement& statement = value ? upsert : remove;
      sqlite3_bind_text(statement.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (value) {
        if (const auto* text = std::get_if<std::string>(&*value)) {
          sqlite3_bind_text(statement.get(), 2, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
        } else if (const auto* number = std::get_if<std::int32_t>(&*value)) {
          sqlite3_bind_int(statement.get(), 2, *number);
        } else {
          sqlite3_bind_double(statement.get(), 2, std::get<float>(*value));
        }
      }
      const int code = statement.Step();
      statement.Reset();
      if (code != SQLITE_DONE) return fail("write");
    }
    if (!Execute(db_, "COMMIT")) return fail("commit");
    pending_.clear();
    clearFirst_ = false;
  }
  if (sync == Sync::Yes) {
    // Moving the log into the database syncs both files.
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) != SQLITE_OK) {
      LogWarning("Could not flush the saved game: {}", sqlite3_errmsg(db_));
      return false;
    }
  }
  return true;
}

bool PreferenceStore::Backup() { return Commit(Sync::Yes) && WriteBackup(); }

bool PreferenceStore::WriteBackup() {
  const fs::path temporary = folder_ / (std::string(kBackupName) + ".tmp");
  std::error_code error;
  fs::remove(temporary, error);
  sqlite3* copy = nullptr;
  bool sound = sqlite3_open_v2(temporary.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                               nullptr) == SQLITE_OK;
  if (sound) {
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db_, "main");
    sound = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    sound = sqlite3_backup_finish(backup) == SQLITE_OK && sound;
    // Only a copy that reads back whole may replace the last one.
    sound = sound && IntegrityProblem(copy).empty();
  }
  sqlite3_close_v2(copy);
  if (sound) sound = Publish(temporary, folder_ / kBackupName);
  if (!sound) fs::remove(temporary, error);
  return sound;
}

}  // namespace tarnbury
