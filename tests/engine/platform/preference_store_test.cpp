/*
 * The store is taken through reopening, failed commits, damaged files, a full disk and killed
 * writers, in a temporary folder of its own for each test. Writes are held until Commit puts them
 * in the database; Backup makes a copy beside it, from which a damaged or missing store goes on.
 * Faults come from outside: a second SQLite connection, overwritten files or FaultyVfs. For the
 * crash test this same executable is started again as a child, which a static initialiser turns
 * into the writer.
 */
#include "engine/platform/preference_store.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>

#include <gtest/gtest.h>

#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "engine/platform/faulty_vfs.h"
#include "engine/platform/preference_service.h"

namespace tarnbury {
namespace {

namespace fs = std::filesystem;

// Holds the folder for the child. Its presence alone turns a process into the writer, so it is set
// only after the fork, in the child.
constexpr const char* kWriterVariable = "TARNBURY_PREFS_WRITER";
// Several keys a frame, so that a half-written frame would show as texts with different numbers.
constexpr int kKeysPerFrame = 6;

// The text names its frame and key: FrameText(2, 3) begins with 2:3: and goes on with 300 letters
// of padding.
std::string FrameText(int frame, int key) {
  return fmt::format("{}:{}:{}", frame, key, std::string(300, 'x'));
}

// The child of the crash test: commits numbered frames, each writing every key, until it is killed. After
// each commit it reports the frame on standard output.
[[noreturn]] void RunWriter(const char* folder) {
  // No exception may leave this function, as it runs inside a static initialiser. Each way of
  // failing has its own exit code, which the parent shows.
  try {
    PreferenceStore store(folder);
    // Goes on from the last saved frame, so the numbers rise over all rounds; a new store begins
    // with frame 1.
    for (int frame = store.GetInt("frame") + 1;; ++frame) {
      for (int key = 0; key < kKeysPerFrame; ++key)
        store.SetString(fmt::format("key{}", key), FrameText(frame, key));
      // The number goes into the same commit as the keys, so it tells a reader what each key must
      // hold.
      store.SetInt("frame", frame);
      if (!store.Commit()) _exit(3);
      const std::string line = fmt::format("{}\n", frame);
      // Sent only after the commit succeeded, and without a buffer that the kill could lose. A
      // frame the parent has read must therefore be in the store.
      if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) _exit(4);
    }
  } catch (...) {
    _exit(2);
  }
}

// The writer runs before the tests when this executable is started as the crash test's child.
[[maybe_unused]] const bool kIsWriter = [] {
  // RunWriter does not return, so main is never reached in the child.
  if (const char* folder = std::getenv(kWriterVariable)) RunWriter(folder);
  return false;
}();

class PreferenceStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so it needs a string it can write to, and the folder's
    // name is taken from that string afterwards.
    std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  // The stores are locals of the test bodies and closed by now.
  void TearDown() override { fs::remove_all(folder); }

  fs::path file() const { return folder / PreferenceStore::kFileName; }
  // Side files ending in -wal and -shm are left out, so that one damaged store counts once. Copies
  // set aside are named prefs.db.bak.damaged- and do not match the prefix either.
  std::vector<fs::path> SetAsideFiles() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().filename().string().starts_with("prefs.db.damaged-") &&
          !entry.path().string().ends_with("-wal") && !entry.path().string().ends_with("-shm")) {
        found.push_back(entry.path());
      }
    }
    return found;
  }

  fs::path folder;
};

TEST_F(PreferenceStoreTest, KeepsEachKindAcrossReopening) {
  {
    PreferenceStore store(folder);
    store.SetString("name", "Tarnbury");
    store.SetInt("coins", -258);
    store.SetFloat("volume", 0.75f);
    store.SetInt("gone", 1);
    store.Delete("gone");
    // Reads see the writes of this frame before they are committed.
    EXPECT_TRUE(store.Has("coins"));
    EXPECT_FALSE(store.Has("gone"));
    // Another kind reads as the default.
    EXPECT_EQ(store.GetInt("name", 7), 7);
    EXPECT_EQ(store.GetString("coins", "none"), "none");
    EXPECT_TRUE(store.Commit());
  }
  PreferenceStore store(folder);
  EXPECT_EQ(store.GetString("name"), "Tarnbury");
  EXPECT_EQ(store.GetInt("coins"), -258);
  EXPECT_EQ(store.GetFloat("volume"), 0.75f);
  EXPECT_FALSE(store.Has("gone"));
  EXPECT_FALSE(store.recoveryMessage());
}

TEST_F(PreferenceStoreTest, DeleteAllClearsWhatCameBeforeItInTheFrame) {
  {
    PreferenceStore store(folder);
    store.SetInt("old", 1);
    // Puts one key on disk, so that DeleteAll has to clear both a saved write and a pending one.
    store.Commit();
    store.SetInt("dropped", 2);
    store.DeleteAll();
    // Written after DeleteAll in the same frame, so it must survive: the order of the writes
    // counts.
    store.SetInt("kept", 3);
    EXPECT_FALSE(store.Has("old"));
    store.Commit();
  }
  PreferenceStore store(folder);
  EXPECT_FALSE(store.Has("old"));
  EXPECT_FALSE(store.Has("dropped"));
  EXPECT_EQ(store.GetInt("kept"), 3);
}

TEST_F(PreferenceStoreTest, FrameWithoutWritesTouchesNoDisk) {
  PreferenceStore store(folder);
  store.SetInt("coins", 1);
  ASSERT_TRUE(store.Commit());
  // Size and modification time of the store and its write-ahead log. Both are watched, since a
  // commit may go to the log alone and reach the main file later.
  auto stamp = [&] {
    std::vector<std::pair<std::int64_t, std::int64_t>> stamps;
    for (const char* suffix : {"", "-wal"}) {
      // Zeroed, so that a file that does not exist gives zeros and not leftover bytes.
      struct stat info {};
      stat((file().string() + suffix).c_str(), &info);
      stamps.emplace_back(info.st_size, info.st_mtim.tv_sec * 1'000'000'000 + info.st_mtim.tv_nsec);
    }
    return stamps;
  };
  const auto before = stamp();
  for (int frame = 0; frame < 5; ++frame) EXPECT_TRUE(store.Commit());
  EXPECT_EQ(stamp(), before);
  store.SetInt("coins", 2);
  store.Commit();
  // Shows that the stamp does notice a real write, without which the equality above would prove
  // nothing.
  EXPECT_NE(stamp(), before);
}

TEST_F(PreferenceStoreTest, FailedCommitIsReportedAndRetriedWithItsWrites) {
  PreferenceStore store(folder);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  // Takes the write lock at once without changing anything, so the store's commit cannot get it.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store.SetInt("coins", 5);
  {
    LogCapture log;
    EXPECT_FALSE(store.Commit());
    EXPECT_EQ(log.Count(LogLevel::Error, "Could not save"), 1);
  }
  EXPECT_TRUE(store.hasPendingWrites());
  // The value is still readable, though it never reached the disk.
  EXPECT_EQ(store.GetInt("coins"), 5);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The next commit carries the kept write and this new one together, hence the sum of 5 + 6 = 11
  // below.
  store.SetInt("diamonds", 6);
  EXPECT_TRUE(store.Commit());

  // Read through another connection, so that the sum comes from the database and not from what the
  // store remembers.
  sqlite3* reader = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &reader), SQLITE_OK);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(reader, "SELECT sum(value) FROM prefs WHERE key IN ('coins', 'diamonds')", -1, &select,
                     nullptr);
  ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(select, 0), 11);
  sqlite3_finalize(select);
  sqlite3_close(reader);
}

TEST_F(PreferenceStoreTest, SecondGameOnTheSameFolderIsRefused) {
  // An optional, so that the first store can be closed in the middle of the test.
  std::optional<PreferenceStore> first(std::in_place, folder);
  try {
    PreferenceStore second(folder);
    FAIL() << "a second store opened";
  } catch (const FatalError& error) {
    EXPECT_NE(std::string(error.what()).find("already running"), std::string::npos) << error.what();
  }
  first.reset();
  // The refusal lasts only as long as the other store is open.
  EXPECT_NO_THROW(PreferenceStore{folder});
}

TEST_F(PreferenceStoreTest, DamagedStoreIsSetAsideAndTheCopyUsed) {
  enum class Damage { Truncated, Garbage, Emptied, TruncatedWithoutCopy };
  for (const Damage damage :
       {Damage::Truncated, Damage::Garbage, Damage::Emptied, Damage::TruncatedWithoutCopy}) {
    SCOPED_TRACE(static_cast<int>(damage));
    // The folder itself goes too, so the store has to create it again.
    fs::remove_all(folder);
    {
      PreferenceStore store(folder);
      // Enough rows to fill many pages, so that losing the end of the file loses some of them.
      for (int key = 0; key < 200; ++key) store.SetString(fmt::format("key{}", key), FrameText(1, key));
      store.Commit();
      ASSERT_TRUE(store.Backup());
      // Missing from the copy, so its absence later proves that the values came from there and not
      // from the damaged file.
      store.SetInt("after the copy", 1);
    }
    if (damage == Damage::TruncatedWithoutCopy) fs::remove(folder / PreferenceStore::kBackupName);
    std::string content = *ReadFile(file());
    if (damage == Damage::Garbage) {
      // The fixed seed gives the same garbage in every run.
      std::mt19937 random(7);
      for (char& byte : content) byte = static_cast<char>(random());
    } else if (damage == Damage::Emptied) {
      content.clear();
    } else {
      content.resize(content.size() / 2);
    }
    { std::ofstream(file(), std::ios::binary | std::ios::trunc) << content; }

    LogCapture log;
    PreferenceStore store(folder);
    ASSERT_TRUE(store.recoveryMessage());
    EXPECT_GE(log.Count(LogLevel::Error, "damaged"), 1);
    const auto aside = SetAsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(*ReadFile(aside[0]), content) << "the damaged file is kept as it was";
    if (damage == Damage::TruncatedWithoutCopy) {
      // With no copy to turn to, the store begins empty.
      EXPECT_FALSE(store.Has("key0"));
    } else {
      EXPECT_EQ(store.GetString("key199"), FrameText(1, 199));
      EXPECT_FALSE(store.Has("after the copy"));
    }
  }
}

TEST_F(PreferenceStoreTest, DamagedCopyIsKeptAsideToo) {
  { PreferenceStore(folder).SetInt("coins", 1); }
  // Neither file can be read now, so the store has to begin empty and still keep both.
  for (const char* name : {PreferenceStore::kFileName, PreferenceStore::kBackupName}) {
    std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << std::string(5000, 'z');
  }
  PreferenceStore store(folder);
  EXPECT_TRUE(store.recoveryMessage());
  EXPECT_FALSE(store.Has("coins"));
  int keptCopies = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with("prefs.db.bak.damaged-")) {
      ++keptCopies;
      EXPECT_EQ(*ReadFile(entry.path()), std::string(5000, 'z'));
    }
  }
  EXPECT_EQ(keptCopies, 1);
  // The damaged copy no longer stands in the way, so a new one can take its name.
  EXPECT_TRUE(store.Backup());
  EXPECT_TRUE(fs::exists(folder / PreferenceStore::kBackupName)) << "a fresh copy of the new store";
}

TEST_F(PreferenceStoreTest, EngineCommitsEachFrameAndCopiesOnPause) {
  ManualClock clock;
  Engine engine(&clock);
  PreferenceStore& store = engine.Service<PreferenceService>().Open(folder);
  store.SetInt("coins", 10);
  engine.Step(1.0 / 30);
  EXPECT_FALSE(store.hasPendingWrites());
  store.SetInt("coins", 20);
  engine.SendPause(true);
  // The pause commits by itself, with no step after it.
  EXPECT_FALSE(store.hasPendingWrites());
  engine.Service<PreferenceService>().Close();
  // The copy holds what was written before the pause.
  fs::remove(file());
  // With the copy in the store's place, the value can only come from the copy.
  fs::copy_file(folder / PreferenceStore::kBackupName, file());
  EXPECT_EQ(PreferenceStore(folder).GetInt("coins"), 20);
}

// An idle game may run for days without a pause: the copy is refreshed every ten minutes of play all the
// same, and when the game asks for it.
TEST_F(PreferenceStoreTest, EngineCopiesEveryTenMinutesOfPlayAndWhenAsked) {
  ManualClock clock;
  Engine engine(&clock);
  PreferenceStore& store = engine.Service<PreferenceService>().Open(folder);
  const fs::path copy = folder / PreferenceStore::kBackupName;
  store.SetInt("coins", 1);
  // Asked for here, and expected to be there once the next step has run.
  store.RequestBackup();
  engine.Step(1.0 / 30);
  ASSERT_TRUE(fs::exists(copy));
  EXPECT_EQ(store.CopyText("coins"), std::nullopt) << "an int is no text";
  // The store now holds a text while the copy still has the int, so CopyText starts to answer only
  // when the copy is refreshed.
  store.SetString("coins", "2");
  const double step = 0.2;
  // Stops about a second short of the interval; the ten steps of 0.2 seconds below add two seconds
  // and carry play past it.
  for (double played = 0; played < PreferenceService::kBackupEverySeconds - 1; played += step)
    engine.Step(step);
  EXPECT_EQ(store.CopyText("coins"), std::nullopt) << "refreshed before ten minutes";
  for (int frame = 0; frame < 10; ++frame) engine.Step(step);
  EXPECT_EQ(store.CopyText("coins"), "2");
}

// A full disk or a read-only store at start is the machine's fault, not the save's: the game refuses in one
// line and both files stay as they are, and no journal file is left behind that would stop a later game.
TEST_F(PreferenceStoreTest, FullDiskOrReadOnlyStoreAtStartRefusesAndKeepsBothFiles) {
  // Declared before the stores, so that their files open through it and are closed before it goes.
  FaultyVfs vfs;
  for (const auto fault : {FaultyVfs::Fault::DiskFull, FaultyVfs::Fault::ReadOnly}) {
    SCOPED_TRACE(static_cast<int>(fault));
    fs::remove_all(folder);
    {
      PreferenceStore store(folder);
      store.SetInt("coins", 5);
      ASSERT_TRUE(store.Backup());
    }
    // Taken after the store has closed, so that nothing but the failed start could change the
    // files.
    const std::string saved = *ReadFile(file());
    const std::string copy = *ReadFile(folder / PreferenceStore::kBackupName);
    vfs.Set(fault);
    try {
      PreferenceStore store(folder);
      // Does not leave the test as FAIL would, so the fault is still cleared and the files are
      // still checked.
      ADD_FAILURE() << "the store opened";
    } catch (const FatalError& error) {
      EXPECT_EQ(std::string(error.what()).find('\n'), std::string::npos) << error.what();
    }
    vfs.Set(FaultyVfs::Fault::None);
    EXPECT_TRUE(SetAsideFiles().empty());
    EXPECT_EQ(*ReadFile(file()), saved);
    EXPECT_EQ(*ReadFile(folder / PreferenceStore::kBackupName), copy);
    if (fault == FaultyVfs::Fault::ReadOnly) {
      EXPECT_FALSE(fs::exists(file().string() + "-shm"));
    }
    // The same files must open without the fault and without any recovery, which shows that they
    // are still usable.
    PreferenceStore store(folder);
    EXPECT_EQ(store.GetInt("coins"), 5);
    EXPECT_FALSE(store.recoveryMessage());
  }
}

// A shared-memory file that its owner may not write (left by a game that met a read-only store) would keep
// every later game from saving; the store makes it writable again.
TEST_F(PreferenceStoreTest, ReadOnlyJournalIsMadeWritable) {
  { PreferenceStore(folder).SetInt("coins", 1); }
  const fs::path shm = file().string() + "-shm";
  { std::ofstream created(shm); }
  fs::permissions(shm, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  PreferenceStore store(folder);
  store.SetInt("coins", 2);
  EXPECT_TRUE(store.Commit());
  // The permission itself is checked too, because root may write without it and a commit alone
  // would then show nothing.
  EXPECT_NE(fs::status(shm).permissions() & fs::perms::owner_write, fs::perms::none);
}

// While the disk is full every write is kept and tried again, the player is told once why, and everything
// is written as soon as there is room.
TEST_F(PreferenceStoreTest, FullDiskDuringPlayKeepsEveryWriteUntilItCanBeWritten) {
  FaultyVfs vfs;
  {
    PreferenceStore store(folder);
    store.SetInt("coins", 1);
    ASSERT_TRUE(store.Commit());
    // Set while the store is open, as happens when the disk fills up during play.
    vfs.Set(FaultyVfs::Fault::DiskFull);
    for (int frame = 0; frame < 5; ++frame) {
      // coins is overwritten each time and ends at 2 + 4 = 6, while every frame also adds a key of
      // its own. This checks both the last value and each separate write.
      store.SetInt("coins", 2 + frame);
      store.SetString(fmt::format("frame{}", frame), "played");
      EXPECT_FALSE(store.Commit());
    }
    EXPECT_FALSE(store.Backup());
    EXPECT_EQ(store.saveProblem(), SaveNotice::Kind::DiskFull);
    // Five commits and a backup have failed, yet there is one notice: it marks the start of the
    // trouble, not each failure.
    ASSERT_EQ(store.notices().size(), 1u);
    EXPECT_EQ(store.notices()[0].kind, SaveNotice::Kind::DiskFull);
    EXPECT_NE(store.notices()[0].line.find("full"), std::string::npos) << store.notices()[0].line;
    vfs.Set(FaultyVfs::Fault::None);
    // No new write is needed; this commit takes everything that was kept.
    EXPECT_TRUE(store.Commit());
    EXPECT_FALSE(store.saveProblem());
    ASSERT_EQ(store.notices().size(), 2u);
    EXPECT_EQ(store.notices()[1].kind, SaveNotice::Kind::Resumed);
  }
  PreferenceStore store(folder);
  EXPECT_EQ(store.GetInt("coins"), 6);
  for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(store.GetString(fmt::format("frame{}", frame)), "played");
}

// An entry that could not be read keeps the copy's row in every refreshed copy until it is written again;
// an entry that holds no value at all is one that cannot be read.
TEST_F(PreferenceStoreTest, CopyKeepsItsRowForAnEntryThatCouldNotBeRead) {
  {
    PreferenceStore store(folder);
    store.SetString("coins", "good");
    store.SetString("level", "20");
    ASSERT_TRUE(store.Backup());
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
  // Spoils one row and leaves the file sound, so the store opens as usual and only this entry
  // cannot be read.
  ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = NULL WHERE key = 'coins'", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  PreferenceStore store(folder);
  // The row still counts as present; HoldsText is what tells that it has no text to give.
  EXPECT_TRUE(store.Has("coins"));
  EXPECT_FALSE(store.HoldsText("coins"));
  EXPECT_EQ(store.CopyText("coins"), "good");
  // From here on Backup carries the copy's old row for coins forward, while level is refreshed as
  // usual.
  store.KeepCopyOf("coins");
  store.SetString("level", "21");
  ASSERT_TRUE(store.Backup());
  EXPECT_EQ(store.CopyText("coins"), "good");
  EXPECT_EQ(store.CopyText("level"), "21");
  // A new write makes the entry good again, so the next copy takes it in place of the old row.
  store.SetString("coins", "earned");
  ASSERT_TRUE(store.Backup());
  EXPECT_EQ(store.CopyText("coins"), "earned");
}

// A missing store with a copy beside it goes on from the copy.
TEST_F(PreferenceStoreTest, MissingStoreGoesOnFromTheCopy) {
  {
    PreferenceStore store(folder);
    store.SetInt("coins", 9);
    ASSERT_TRUE(store.Backup());
  }
  fs::remove(file());
  PreferenceStore store(folder);
  EXPECT_EQ(store.GetInt("coins"), 9);
  // The player's progress may be older than expected, so the store tells of it in a notice.
  ASSERT_EQ(store.notices().size(), 1u);
  EXPECT_EQ(store.notices()[0].kind, SaveNotice::Kind::Restored);
}

// A writer is killed at random moments, many times over; every reopening must find whole frames only.
TEST_F(PreferenceStoreTest, KilledWriterLeavesWholeFrames) {
  constexpr int kRounds = 40;
  // The seed fixes the numbers drawn, though where the kill lands still varies with the timing.
  std::mt19937 random(2027);
  // The last frame that a child reported as committed. It is kept over the rounds, since the store
  // is never cleared between them.
  int lastReported = 0;
  for (int round = 0; round < kRounds; ++round) {
    int output[2];
    // Close-on-exec drops both pipe ends when the child starts the program, so its standard output
    // is the only write end it keeps.
    ASSERT_EQ(pipe2(output, O_CLOEXEC), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The duplicate does not take over close-on-exec, so it survives the exec.
      dup2(output[1], STDOUT_FILENO);
      setenv(kWriterVariable, folder.c_str(), 1);
      // Starts this same program afresh; the variable set above makes it the writer.
      execl("/proc/self/exe", "prefs-writer", nullptr);
      // Reached only when the exec failed.
      _exit(127);
    }
    // While the parent held a write end, read would never see the end of the pipe, and would wait
    // for ever if the child died early.
    close(output[1]);
    // Wait for a random number of whole frames, then a random sliver more, so the kill lands anywhere.
    const int frames = std::uniform_int_distribution(0, 6)(random);
    std::string received;
    char buffer[256];
    // One read may bring part of a line or several lines, so line breaks are counted and not
    // reads. With frames at 0 nothing is read, and the kill may come before the child has even
    // opened the store.
    while (std::ranges::count(received, '\n') < frames) {
      const ssize_t got = read(output[0], buffer, sizeof buffer);
      if (got <= 0) break;
      received.append(buffer, got);
    }
    [[maybe_unused]] volatile int sink = 0;
    // Uses up a random bit of time; the volatile sink keeps the compiler from dropping the loop.
    for (int spin = std::uniform_int_distribution(0, 200'000)(random); spin > 0; --spin) sink = spin;
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is gone, as the store below would be refused while the child still had
    // the folder open.
    waitpid(child, &status, 0);
    close(output[0]);
    // A writer that left through one of its own exit codes was not killed, and its code is shown.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);
    // Takes the last whole line. If 11, 12 and the beginning of another line were received, this
    // gives 12, as stoi stops at the line break. A round without a whole line keeps the earlier
    // number.
    if (const auto end = received.rfind('\n'); end != std::string::npos) {
      const auto start = received.rfind('\n', end - 1);
      lastReported = std::stoi(received.substr(start == std::string::npos ? 0 : start + 1));
    }

    PreferenceStore store(folder);
    // A kill is no damage: the store must open as it is, without turning to a copy.
    ASSERT_FALSE(store.recoveryMessage()) << "round " << round;
    const int frame = store.GetInt("frame");
    // The stored frame may be higher than the reported one, as the kill can fall between a commit
    // and its report.
    ASSERT_GE(frame, lastReported) << "a reported commit was lost in round " << round;
    for (int key = 0; key < kKeysPerFrame; ++key) {
      const std::string stored = store.GetString(fmt::format("key{}", key), "absent");
      // Frame 0 means that no commit was ever finished, so no key may exist; otherwise every key
      // must carry this very frame.
      ASSERT_EQ(stored, frame == 0 ? "absent" : FrameText(frame, key))
          << "round " << round << ", key " << key;
    }
  }
  // Guards against a run in which no commit was ever reported and the loop proved little.
  EXPECT_GT(lastReported, 0);
}

}  // namespace
}  // namespace tarnbury
