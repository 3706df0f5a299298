// A file system for SQLite that fails as a full disk or a read-only store fails, so that tests meet those
// faults without a small disk or file permissions (which do not stop root). While it lives it is the default
// file system; it passes everything to the one it replaced until a fault is set.
#pragma once

#include <sqlite3.h>

namespace tarnbury {

// Open files point back to this object and use its method table, so it has to outlive every
// database opened while it is the default.
class FaultyVfs {
 public:
  enum class Fault {
    None,
    // Every write fails as on a full disk, and so does growing the shared-memory index.
    DiskFull,
    // The store's file opens read-only, as a file without write permission does.
    ReadOnly,
  };

  // vfs_ starts as a copy of the default file system, so the entries not replaced below stay the
  // base's own functions.
  FaultyVfs() : base_(sqlite3_vfs_find(nullptr)), vfs_(*base_) {
    vfs_.zName = "faulty";
    // SQLite allocates this many bytes for each open file: the wrapper, then room for the base's
    // own file object.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = Open;
    // The 1 makes this the default, which connections that name no file system will use.
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FaultyVfs() {
    sqlite3_vfs_unregister(&vfs_);
    // Registering a file system that is already known is allowed, and makes it the default again.
    sqlite3_vfs_register(base_, 1);
  }
  // SQLite holds the address of vfs_, and vfs_ that of this object; a copy would still point at
  // the first one.
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

  // DiskFull acts at once on files already open, as each write looks the fault up. ReadOnly
  // matters only while a database is being opened.
  void Set(Fault fault) { fault_ = fault; }

 private:
  // base must come first: SQLite knows the file only as a sqlite3_file, and Of casts that address
  // back to File.
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
    FaultyVfs* owner;
  };
  static File& Of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }
  static sqlite3_file* Real(sqlite3_file* file) { return Of(file).real; }
  static const sqlite3_io_methods& RealMethods(sqlite3_file* file) { return *Real(file)->pMethods; }
  static bool Full(sqlite3_file* file) { return Of(file).owner->fault_ == Fault::DiskFull; }

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* self = static_cast<FaultyVfs*>(vfs->pAppData);
    File& wrapper = Of(file);
    // The real file object lies directly behind the wrapper, in the extra bytes that szOsFile
    // asked for.
    wrapper.real = reinterpret_cast<sqlite3_file*>(&wrapper + 1);
    wrapper.owner = self;
    // Only the main database is affected; journals keep their flags. The read-write and create
    // flags have to go, as they contradict read-only.
    if (self->fault_ == Fault::ReadOnly && (flags & SQLITE_OPEN_MAIN_DB)) {
      flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int code = self->base_->xOpen(self->base_, name, wrapper.real, flags, outFlags);
    if (code != SQLITE_OK || !wrapper.real->pMethods) {
      // A null method table tells SQLite that there is nothing to close.
      file->pMethods = nullptr;
      return code;
    }
    // Built once, by the first file that opens; until then xClose is null. The table is shared,
    // and each call finds the real methods through its own file.
    if (!self->methods_.xClose) self->Wrap(*wrapper.real->pMethods);
    file->pMethods = &self->methods_;
    return SQLITE_OK;
  }

  void Wrap(const sqlite3_io_methods& real) {
    methods_ = real;
    methods_.xClose = [](sqlite3_file* f) { return RealMethods(f).xClose(Real(f)); };
    methods_.xRead = [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
      return RealMethods(f).xRead(Real(f), data, amount, offset);
    };
    methods_.xWrite = [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
      // Reads, syncs and truncation still work on a full disk.
      if (Full(f)) return SQLITE_FULL;
      return RealMethods(f).xWrite(Real(f), data, amount, offset);
    };
    methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
      return RealMethods(f).xTruncate(Real(f), size);
    };
    methods_.xSync = [](sqlite3_file* f, int flags) { return RealMethods(f).xSync(Real(f), flags); };
    methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
      return RealMethods(f).xFileSize(Real(f), size);
    };
    methods_.xLock = [](sqlite3_file* f, int level) { return RealMethods(f).xLock(Real(f), level); };
    methods_.xUnlock = [](sqlite3_file* f, int level) { return RealMethods(f).xUnlock(Real(f), level); };
    methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
      return RealMethods(f).xCheckReservedLock(Real(f), out);
    };
    methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
      return RealMethods(f).xFileControl(Real(f), op, arg);
    };
    methods_.xSectorSize = [](sqlite3_file* f) { return RealMethods(f).xSectorSize(Real(f)); };
    methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
      return RealMethods(f).xDeviceCharacteristics(Real(f));
    };
    // Shared-memory entries exist from version 2 and the fetch entries from version 3, so an older
    // table gets no wrapper without a real function behind it.
    if (real.iVersion < 2) return;
    methods_.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
      // Mapping without extend takes no new space, so it goes through.
      if (extend && Full(f)) return SQLITE_IOERR_SHMSIZE;
      return RealMethods(f).xShmMap(Real(f), page, size, extend, out);
    };
    methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
      return RealMethods(f).xShmLock(Real(f), offset, n, flags);
    };
    methods_.xShmBarrier = [](sqlite3_file* f) { RealMethods(f).xShmBarrier(Real(f)); };
    methods_.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
      return RealMethods(f).xShmUnmap(Real(f), deleteFlag);
    };
    if (real.iVersion < 3) return;
    methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
      return RealMethods(f).xFetch(Real(f), offset, amount, out);
    };
    methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
      return RealMethods(f).xUnfetch(Real(f), offset, page);
    };
  }

  // Declared before vfs_, which the constructor copies from it.
  sqlite3_vfs* base_;
  sqlite3_vfs vfs_;
  sqlite3_io_methods methods_{};
  Fault fault_ = Fault::None;
};

}  // namespace tarnbury
