// The save as a player meets its faults: an entry that cannot be read, and dates written under a clock set
// wrong.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "core/properties/persistent_property.h"
#include "core/store/zor_prefs.h"
#include "devtools/driver/driver.h"
#include "engine/platform/preference_store.h"
#include "play/temp_folder.h"

namespace tarnbury {
namespace {

namespace fs = std::filesystem;

constexpr double kStart = 1799053200;  // the driver's default calendar start
constexpr double kBoot = 6;            // the splash and the first frames of the lot
// Below 2^53, about 9.007e15, so a double holds this amount to the coin.
constexpr double kCoins = 5e15;
// A new game's diamonds.
constexpr int kNewDiamonds = 20;

// A row of the store's file: its text, or nullopt for NULL.
std::optional<std::string> Row(const fs::path& file, const std::string& key) {
  // Opening read-only never creates a file, so a missing store fails the next check instead of
  // passing for an empty one.
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &select, nullptr);
  // Rows are kept under the encrypted name, so the lookup has to encrypt the plain key in the same
  // way first.
  const std::string stored = ZorPrefs::EncryptKey(key);
  sqlite3_bind_text(select, 1, stored.c_str(), -1, SQLITE_TRANSIENT);
  std::optional<std::string> text;
  EXPECT_EQ(sqlite3_step(select), SQLITE_ROW) << key;
  // SQLite gives a null pointer for NULL, which leaves `text` empty. The bytes belong to the
  // statement, so they are copied out before it is finalized.
  if (const auto* value = static_cast<const char*>(sqlite3_column_blob(select, 0)))
    text.emplace(value, sqlite3_column_bytes(select, 0));
  sqlite3_finalize(select);
  sqlite3_close(db);
  return text;
}

void WriteRow(const fs::path& file, const std::string& key, const std::optional<std::string>& text) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* update = nullptr;
  sqlite3_prepare_v2(db, "UPDATE prefs SET value = ?2 WHERE key = ?1", -1, &update, nullptr);
  const std::string stored = ZorPrefs::EncryptKey(key);
  sqlite3_bind_text(update, 1, stored.c_str(), -1, SQLITE_TRANSIENT);
  // A parameter left unbound counts as NULL in SQLite, so nullopt writes NULL without a branch of
  // its own.
  if (text) sqlite3_bind_text(update, 2, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(update), SQLITE_DONE);
  // An UPDATE that matches no row also ends in SQLITE_DONE; only the count of changed rows shows
  // that the key was there to damage.
  EXPECT_EQ(sqlite3_changes(db), 1) << key;
  sqlite3_finalize(update);
  sqlite3_close(db);
}

// Each play closes its driver, edits rows straight in the files, then starts a new driver on the
// same folder to see what it makes of them.
class SaveFaultsTest : public TempFolderTest {
 protected:
  SaveFaultsTest() : TempFolderTest("tarnbury-save-faults") {}

  std::unique_ptr<Driver> Start(double now = kStart) {
    auto driver = std::make_unique<Driver>(
        DriverOptions{.dataDir = folder, .seed = 3, .now = now, .scene = "Splash", .skipTutorials = true});
    EXPECT_EQ(driver->Execute(fmt::format("run {}", kBoot))["ok"], true);
    return driver;
  }
  static double Number(Driver& driver, std::string_view name) {
    return driver.Execute(fmt::format("get {}", name))["value"].get<double>();
  }
  static bool Told(Driver& driver, SaveNotice::Kind kind) {
    for (const SaveNotice& notice : driver.session().store().notices())
      if (notice.kind == kind) return true;
    return false;
  }
  fs::path Store() const { return folder / PreferenceStore::kFileName; }
  fs::path Copy() const { return folder / PreferenceStore::kBackupName; }

  // A rich save with a sound copy, kept aside so that each case starts from it.
  void MakeRichSave() {
    auto driver = Start();
    driver->Execute(fmt::format("set DCoins {}", kCoins));
    driver->Execute("set Diamonds 777");
    driver->Execute("run 1");
    // The driver quits and is destroyed before its files are copied, so that the copies are taken
    // from a store no longer in use.
    driver->Quit();
    driver.reset();
    fs::copy_file(Store(), folder / "rich.db");
    fs::copy_file(Copy(), folder / "rich.bak");
  }
  void BackToRichSave() {
    // copy_file throws when its target exists, so the files of the case before go first; removing
    // one that is absent is no error.
    for (const fs::path& file : {Store(), Copy()}) fs::remove(file);
    fs::copy_file(folder / "rich.db", Store());
    fs::copy_file(folder / "rich.bak", Copy());
  }
};

TEST_F(SaveFaultsTest, AnEntryThatCannotBeReadIsTakenFromTheCopyAndTheCopyKeepsIt) {
  MakeRichSave();
  const std::string sound = *Row(Store(), "DCoins");
  std::string flipped = sound;
  // One bit of one character of the value: a valid text still, that SQLite's checks cannot see.
  for (std::size_t at = ZorPrefs::DOUBLE_PREFIX.size() + 4; at < flipped.size(); ++at) {
    // In ASCII, 0x20 is the bit between the cases of a letter: 'A' (0x41) becomes 'a' (0x61). A
    // digit would turn into a control character, so the loop passes on to the first letter.
    if (std::isalpha(static_cast<unsigned char>(flipped[at]))) {
      flipped[at] ^= 0x20;
      break;
    }
  }
  const struct {
    const char* what;
    std::optional<std::string> text;
  } cases[] = {
      {"bad Base64", ":double:!!not-base64!!"},
      {"bad cipher block", ":double:AAAAAAAAAAAAAAAAAAAA"},
      {"wrong type tag", ZorPrefs::EncryptString("x")},
      {"NULL", std::nullopt},
      {"10 MB string", ":double:" + std::string(10 << 20, '#')},
      {"NaN", ZorPrefs::EncryptDouble(std::numeric_limits<double>::quiet_NaN())},
      {"bit flip", flipped},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before has repaired both files and earned coins, so each one needs the untouched
    // pair again.
    BackToRichSave();
    WriteRow(Store(), "DCoins", c.text);
    auto driver = Start();
    const double coins = Number(*driver, "DCoins");
    // The coins come from the copy, and the lot may earn during the boot: anything from 5e15 up to
    // 5.05e15 passes, while a fall back to a new game's balance does not.
    EXPECT_GE(coins, kCoins);
    EXPECT_LT(coins, kCoins * 1.01);
    EXPECT_TRUE(Told(*driver, SaveNotice::Kind::EntryRestored));
    driver->Quit();
    driver.reset();
    // Both the store and its copy read the coins again.
    for (const fs::path& file : {Store(), Copy()})
      EXPECT_GE(ZorPrefs::DecryptDouble(*Row(file, "DCoins")), kCoins);
  }
}

TEST_F(SaveFaultsTest, AnEntryNeitherCanReadStartsFromItsDefaultAndBothTextsStay) {
  MakeRichSave();
  // The two texts differ, so the last checks would also notice one file's text written over the
  // other's.
  WriteRow(Store(), "Diamonds", ":int:garbage!");
  WriteRow(Copy(), "Diamonds", ":int:other garbage!");
  auto driver = Start();
  EXPECT_EQ(Number(*driver, "Diamonds"), kNewDiamonds);
  // Only the unreadable entry falls back to its default; the rest of the save stays as it was.
  EXPECT_GE(Number(*driver, "DCoins"), kCoins);
  EXPECT_TRUE(Told(*driver, SaveNotice::Kind::EntryReset));
  // Further play and a regular quit give the game occasion to write its save, which must leave
  // both unread texts alone.
  driver->Execute("run 5");
  driver->Quit();
  driver.reset();
  EXPECT_EQ(Row(Store(), "Diamonds"), ":int:garbage!");
  EXPECT_EQ(Row(Copy(), "Diamonds"), ":int:other garbage!");
}

TEST_F(SaveFaultsTest, DatesFromAClockSetForwardReadAsNow) {
  constexpr double kYear2100 = 4102444800;
  const char* const names[] = {"playDay", "NextTimeAdBoxCouldOpen", "freeDiamonAdsTime"};
  {
    auto ahead = Start(kYear2100);
    for (const char* name : names) ZorPrefs::SetDateTime(name, DateTime::Now(), false);
    ahead->Quit();
  }
  // This start is 2303391600 seconds, about 73 years, before the clock that wrote the dates.
  auto driver = Start();
  const DateTime tomorrow = DateTime::UtcNow().AddDays(1);
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const auto date =
        MakeProperty<DateTimePersistentProperty>(std::string(name), DateTime::MinValue(), false);
    // A day's slack on either side of now. The lower bound matters as well: a date dropped for the
    // property's default, MinValue, would pass the upper one alone.
    EXPECT_LE(date->Value().ToUniversalTime(), tomorrow);
    EXPECT_GT(date->Value().ToUniversalTime(), DateTime::UtcNow().AddDays(-1));
  }
}

}  // namespace
}  // namespace tarnbury
