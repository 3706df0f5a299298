#include "engine/platform/preference_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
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

// Only what SQLite itself finds corrupt is damage. Every other failure (a full disk, no permission, an I/O
// error) belongs to the machine, and setting the files aside for it would lose a sound save.
bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Why a write failed, as the player is told it.
SaveNotice::Kind WriteProblem(sqlite3* db) {
  const int primary = sqlite3_extended_errcode(db) & 0xff;
  const int why = sqlite3_system_errno(db);
  if (primary == SQLITE_FULL || why == ENOSPC || why == EDQUOT) return SaveNotice::Kind::DiskFull;
  if (primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_CANTOPEN ||
      primary == SQLITE_AUTH || why == EACCES || why == EPERM || why == EROFS) {
    return SaveNotice::Kind::NoAccess;
  }
  return SaveNotice::Kind::WriteFailed;
}

// A database name for SQLite that opens `file` for reading only, taking no locks and leaving no journal
// files: for the copy, which nothing else writes while it is read.
std::string ImmutableUri(const fs::path& file) {
  std::string uri = "file:";
  for (const unsigned char c : file.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += fmt::format("%{:02X}", c);
    }
  }
  return uri + "?immutable=1";
}

// A journal file that we may not write keeps every later game from saving even once the store itself is
// writable again; they are ours, so they are made writable before SQLite opens them.
void MakeJournalsWritable(const fs::path& file) {
  for (const char* suffix : {"-wal", "-shm"}) {
    const fs::path journal = file.string() + suffix;
    std::error_code error;
    const auto status = fs::status(journal, error);
    if (error || !fs::exists(status)) continue;
    if ((status.permissions() & fs::perms::owner_write) != fs::perms::none) continue;
    fs::permissions(journal, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
    if (error) throw FatalError(fmt::format("Cannot write {}: {}", journal.string(), error.message()));
  }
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

// What the integrity check found wrong: empty when the file is sound, nullopt when the check itself could
// not run (sqlite3_errcode then says why).
std::optional<std::string> IntegrityProblem(sqlite3* db) {
  Statement check(db, "PRAGMA integrity_check");
  if (!check || check.Step() != SQLITE_ROW) return std::nullopt;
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

  // Opens `path` and reads it whole. A file that SQLite finds corrupt is damaged; any other failure throws
  // FatalError and leaves the file as it is. A file without tables is a store whose first transaction never
  // finished, unless a copy exists, which is only made once the table is.
  auto open = [&](const fs::path& path) -> std::optional<Damaged> {
    values_.clear();
    empty_.clear();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
      const std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
      if (IsDamage(code)) return Damaged{why};
      throw FatalError(fmt::format("Cannot open {}: {}", path.string(), why));
    }
    // Before anything is read, so that a read-only store leaves no journal files behind.
    if (sqlite3_db_readonly(db_, "main") == 1)
      throw FatalError(fmt::format("Cannot write {}: the file is read-only", path.string()));
    MakeJournalsWritable(path);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    auto failed = [&](const char* doing) -> std::optional<Damaged> {
      const std::string why = sqlite3_errmsg(db_);
      if (IsDamage(sqlite3_errcode(db_))) return Damaged{why};
      throw FatalError(fmt::format("Cannot {} {}: {}", doing, path.string(), why));
    };
    const auto problem = IntegrityProblem(db_);
    if (!problem) return failed("read");
    if (!problem->empty()) return Damaged{*problem};
    {
      Statement tables(db_, "SELECT count(*), count(CASE WHEN name = 'prefs' THEN 1 END) FROM sqlite_schema");
      if (tables.Step() != SQLITE_ROW) return failed("read");
      const int count = sqlite3_column_int(tables.get(), 0);
      const int ours = sqlite3_column_int(tables.get(), 1);
      if (count > 0 && ours == 0) return Damaged{"it holds no preference table"};
      std::error_code missing;
      if (count == 0 && fs::exists(backup, missing)) return Damaged{"it is empty"};
    }
    if (!Execute(db_, "PRAGMA journal_mode=WAL") || !Execute(db_, "PRAGMA synchronous=NORMAL") ||
        !Execute(db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)")) {
      return failed("write");
    }
    if (!LoadAll()) return failed("read");
    return std::nullopt;
  };

  auto startAfresh = [&] {
    recoveryMessage_ =
        "The saved game was damaged and no sound copy was found. It was set aside, and a new game begins.";
    Tell(Notice::Kind::StartedAfresh, *recoveryMessage_);
    if (auto again = open(file))
      throw FatalError(fmt::format("Cannot create {}: {}", file.string(), again->why));
  };
  // Puts the copy in the store's place; false when the copy itself is damaged (it is then set aside too).
  auto restore = [&](const char* what) -> bool {
    const fs::path temporary = file.string() + ".tmp";
    std::error_code error;
    fs::copy_file(backup, temporary, fs::copy_options::overwrite_existing, error);
    if (error || !Publish(temporary, file)) {
      const std::string why = error ? error.message() : std::strerror(errno);
      fs::remove(temporary, error);
      throw FatalError(fmt::format("Cannot put the copy {} in place: {}", backup.string(), why));
    }
    if (!open(file)) {
      recoveryMessage_ = fmt::format("The saved game was {}, and the game goes on from its last copy.", what);
      Tell(Notice::Kind::Restored, *recoveryMessage_);
      return true;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
    SetAside(file);
    // Keep the unusable copy too, so that the next copy does not overwrite it.
    fs::rename(backup, FreeAsideName(backup), error);
    return false;
  };

  std::error_code error;
  if (!fs::exists(file, error)) {
    // Journal files without their database cannot belong to it: keep them, but out of the new store's way.
    for (const char* suffix : {"-wal", "-shm"}) {
      const fs::path stray = file.string() + suffix;
      if (fs::exists(stray, error)) fs::rename(stray, FreeAsideName(file).string() + suffix, error);
    }
    if (fs::exists(backup, error)) {
      LogError("The saved game {} is missing; going on from its copy", file.string());
      if (!restore("missing")) startAfresh();
      return;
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
  if (fs::exists(backup, error) && restore("damaged and set aside")) return;
  startAfresh();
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
        empty_.insert(key);
        break;
    }
  }
  return code == SQLITE_DONE;
}

bool PreferenceStore::Has(const std::string& key) const {
  return values_.contains(key) || empty_.contains(key);
}

bool PreferenceStore::HoldsText(const std::string& key) const {
  const auto found = values_.find(key);
  return found != values_.end() && std::holds_alternative<std::string>(found->second);
}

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
  empty_.erase(key);
  keepCopy_.erase(key);
  values_[key] = value;
  pending_[key] = std::move(value);
}
void PreferenceStore::SetString(const std::string& key, std::string value) {
  SetValue(key, std::move(value));
}
void PreferenceStore::SetInt(const std::string& key, std::int32_t value) { SetValue(key, value); }
void PreferenceStore::SetFloat(const std::string& key, float value) { SetValue(key, value); }

void PreferenceStore::Delete(const std::string& key) {
  keepCopy_.erase(key);
  if (values_.erase(key) == 0 && empty_.erase(key) == 0 && !pending_.contains(key)) return;
  pending_[key] = std::nullopt;
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  empty_.clear();
  keepCopy_.clear();
  pending_.clear();
  clearFirst_ = true;
}

bool PreferenceStore::Commit(Sync sync) {
  if (hasPendingWrites()) {
    auto fail = [&](const char* step) {
      CommitFailed(step);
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
    if (saveProblem_) {
      saveProblem_.reset();
      Tell(Notice::Kind::Resumed, "The game saves again: everything kept while it could not was written");
    }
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

void PreferenceStore::CommitFailed(const char* step) {
  const std::string why = sqlite3_errmsg(db_);
  const Notice::Kind kind = WriteProblem(db_);
  if (!sqlite3_get_autocommit(db_)) Execute(db_, "ROLLBACK");
  if (saveProblem_ == kind) return;
  saveProblem_ = kind;
  Tell(kind,
       fmt::format("Could not save the game ({}: {}); progress is kept and written as soon as it can be",
                   step, why));
}

void PreferenceStore::Tell(Notice::Kind kind, std::string line) {
  // What was lost or cannot be saved is an error; what was mended a warning.
  using enum Notice::Kind;
  const bool lost = kind == StartedAfresh || kind == DiskFull || kind == NoAccess || kind == WriteFailed;
  Log(lost ? LogLevel::Error : LogLevel::Warning, line);
  notices_.push_back({kind, std::move(line)});
}

void PreferenceStore::KeepCopyOf(const std::string& key) { keepCopy_.insert(key); }

std::optional<std::string> PreferenceStore::CopyText(const std::string& key) const {
  const fs::path backup = folder_ / kBackupName;
  std::error_code error;
  if (!fs::exists(backup, error)) return std::nullopt;
  sqlite3* copy = nullptr;
  std::optional<std::string> text;
  if (sqlite3_open_v2(ImmutableUri(backup).c_str(), &copy, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
      SQLITE_OK) {
    Statement select(copy, "SELECT value FROM prefs WHERE key = ?1 AND typeof(value) = 'text'");
    if (select) {
      sqlite3_bind_text(select.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (select.Step() == SQLITE_ROW) {
        const auto* value = static_cast<const char*>(sqlite3_column_blob(select.get(), 0));
        text.emplace(value ? value : "", sqlite3_column_bytes(select.get(), 0));
      }
    }
  }
  sqlite3_close_v2(copy);
  return text;
}

bool PreferenceStore::Backup() {
  backupRequested_ = false;
  return Commit(Sync::Yes) && WriteBackup();
}

bool PreferenceStore::WriteBackup() {
  const fs::path temporary = folder_ / (std::string(kBackupName) + ".tmp");
  std::error_code error;
  // Journal files of a copy that a kill cut short must not be read into the new one.
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(temporary.string() + suffix, error);
  sqlite3* copy = nullptr;
  bool sound =
      sqlite3_open_v2(temporary.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI,
                      nullptr) == SQLITE_OK;
  if (sound) {
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db_, "main");
    sound = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    sound = sqlite3_backup_finish(backup) == SQLITE_OK && sound;
  }
  if (sound && !keepCopy_.empty()) sound = KeepCopiedRows(copy);
  // Only a copy that reads back whole may replace the last one.
  if (sound) sound = IntegrityProblem(copy) == std::string();
  sqlite3_close_v2(copy);
  if (sound) sound = Publish(temporary, folder_ / kBackupName);
  if (!sound) fs::remove(temporary, error);
  return sound;
}

bool PreferenceStore::KeepCopiedRows(sqlite3* copy) {
  // The entries that could not be read go into the new copy as the last copy holds them (or not at all):
  // an unreadable text never replaces one that may still read.
  const fs::path last = folder_ / kBackupName;
  std::error_code error;
  const bool hasLast = fs::exists(last, error);
  if (hasLast) {
    Statement attach(copy, "ATTACH ?1 AS last");
    const std::string uri = ImmutableUri(last);
    if (!attach) return false;
    sqlite3_bind_text(attach.get(), 1, uri.data(), static_cast<int>(uri.size()), SQLITE_STATIC);
    if (attach.Step() != SQLITE_DONE) return false;
  }
  bool sound = Execute(copy, "BEGIN");
  {
    Statement remove(copy, "DELETE FROM main.prefs WHERE key = ?1");
    Statement put(copy,
                  "INSERT INTO main.prefs(key, value) SELECT key, value FROM last.prefs WHERE key = ?1");
    sound = sound && remove && (put || !hasLast);
    for (auto key = keepCopy_.begin(); sound && key != keepCopy_.end(); ++key) {
      for (Statement* statement : {&remove, &put}) {
        if (statement == &put && !hasLast) continue;
        sqlite3_bind_text(statement->get(), 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
        sound = statement->Step() == SQLITE_DONE;
        statement->Reset();
        if (!sound) break;
      }
    }
  }
  sound = sound && Execute(copy, "COMMIT");
  if (hasLast) Execute(copy, "DETACH last");
  return sound;
}

}  // namespace tarnbury
