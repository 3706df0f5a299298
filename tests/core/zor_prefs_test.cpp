/*
 * Pins the form in which preferences are stored and how the persistent properties use it. A
 * property writes its value through to the store under an encrypted key, and reads it back when it
 * is made again after a restart. The first test checks that form from outside, with SQLite and the
 * openssl command, so that an error made alike in encrypting and decrypting cannot hide. The rest
 * covers each kind's round trip, entries that cannot be read, and what is left unwritten.
 */
#include <sqlite3.h>
#include <stdio.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/properties/persistent_property.h"
#include "core/store/zor_ids.h"
#include "core_fixture.h"
#include "engine/base/log.h"

namespace tarnbury {
namespace {

using testing::CoreTest;

// The save's form, pinned: these texts were made by the openssl command from the application key.
constexpr const char* kDiamondsKey = "KEY-jQEKVmMVs71yuPxKDVDwRg==";
constexpr const char* kInt258 = ":int:6bkNEw7eLM9KkipUx7o7aA==";

// Gives what the command prints, and an empty text when the pipe cannot be opened. The exit status
// is not looked at, so a failing command shows only as output that does not match.
std::string Shell(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[256];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  pclose(pipe);
  return output;
}

std::string Hex(std::string_view text) {
  std::string hex;
  // Unsigned, so that bytes from 0x80 up give two digits and not a negative number.
  for (unsigned char c : text) hex += fmt::format("{:02x}", c);
  return hex;
}

// The entry's value as it lies in the file, read with SQLite alone.
std::string ReadFromFile(const std::filesystem::path& file, const std::string& storedKey) {
  sqlite3* db = nullptr;
  std::string value;
  // Read-only, so looking at the file can neither create nor change it.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, storedKey.c_str(), -1, SQLITE_TRANSIENT);
    // Without a matching row the value stays empty.
    if (sqlite3_step(statement) == SQLITE_ROW)
      value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    // The statement goes before the connection, because SQLite will not close one with open
    // statements.
    sqlite3_finalize(statement);
  }
  // Called even when opening failed, since SQLite can hand out a handle then too.
  sqlite3_close(db);
  return value;
}

TEST_F(CoreTest, AStoredEntryIsDecryptedByTheOpensslCommandAlone) {
  EXPECT_EQ(ZorIds::appIDLocalized(), "cfc0fd3c82e70075404a236fbad7562e");
  EXPECT_EQ(ZorPrefs::EncryptKey("Diamonds"), kDiamondsKey);
  EXPECT_EQ(ZorPrefs::EncryptInt(258), kInt258);

  auto diamonds = MakeProperty<IntPersistentProperty>("Diamonds", 0, true);
  diamonds->SetValue(258);
  // The file is read through a second connection, which sees only what has been committed.
  ASSERT_TRUE(store->Commit());
  const std::string stored = ReadFromFile(folder / PreferenceStore::kFileName, kDiamondsKey);
  ASSERT_EQ(stored, kInt258);

  // The key is the id's 32 characters themselves, and openssl wants it in hex: 64 digits, the 256
  // bits of the cipher. The type prefix is cut off first, as it is not encrypted.
  const std::string command = fmt::format(
      "printf '%s' '{}' | openssl enc -d -aes-256-ecb -base64 -A -K {} | od -An -tx1 | tr -d ' \\n'",
      stored.substr(ZorPrefs::INT_PREFIX.size()), Hex(ZorIds::appIDLocalized()));
  // 258 is 256 + 2, so its four bytes, lowest first, are 02 01 00 00. A number with two different
  // bytes shows their order.
  EXPECT_EQ(Shell(command), "02010000");
  const std::string keyCommand =
      fmt::format("printf '%s' '{}' | openssl enc -d -aes-256-ecb -base64 -A -K {}",
                  std::string_view(kDiamondsKey).substr(4), Hex(ZorIds::appIDLocalized()));
  EXPECT_EQ(Shell(keyCommand), "Diamonds");
}

TEST_F(CoreTest, EachKindReadsBackAndDefaultsAreNeverWritten) {
  // Reading a missing entry gives the default and leaves no entry behind.
  EXPECT_EQ(ZorPrefs::GetInt("Diamonds", 4, true), 4);
  EXPECT_FALSE(ZorPrefs::HasKey("Diamonds", true));

  ZorPrefs::SetInt("i", -7, true);
  // Too large for 32 bits, as 1e300 below is too large for a float, so a narrower type on the way
  // would show.
  ZorPrefs::SetLong("l", 1LL << 40, true);
  ZorPrefs::SetFloat("f", 0.25f, true);
  ZorPrefs::SetDouble("d", 1e300, true);
  ZorPrefs::SetBool("b", true, true);
  ZorPrefs::SetString("s", "", true);
  ZorPrefs::SetColor("c", {0.5f, 1, 0, 0.25f}, true);
  ZorPrefs::SetBounds("x", {{1, 2, 3}, {4, 6, 8}}, true);
  EXPECT_EQ(ZorPrefs::GetInt("i", 0, true), -7);
  EXPECT_EQ(ZorPrefs::GetLong("l", 0, true), 1LL << 40);
  EXPECT_EQ(ZorPrefs::GetFloat("f", 0, true), 0.25f);
  EXPECT_EQ(ZorPrefs::GetDouble("d", 0, true), 1e300);
  EXPECT_TRUE(ZorPrefs::GetBool("b", false, true));
  // An empty string counts as an entry: it comes back in place of the default "x".
  EXPECT_EQ(ZorPrefs::GetString("s", "x", true), "");
  EXPECT_EQ(ZorPrefs::GetColor("c", {}, true), (Color{0.5f, 1, 0, 0.25f}));
  // The second triple is the size, and the extents are half of it: 4, 6, 8 give 2, 3, 4.
  EXPECT_EQ(ZorPrefs::GetBounds("x", {}, true).extents(), (Vec3{2, 3, 4}));

  // Plain forms use the store's own kinds.
  ZorPrefs::SetBool("plain", true, false);
  EXPECT_EQ(store->GetInt("plain"), 1);
  // In the plain form only 1 is true. 2 reads as false even though the default is true, unlike the
  // encrypted form, where any byte but zero is true.
  store->SetInt("plain", 2);
  EXPECT_FALSE(ZorPrefs::GetBool("plain", true, false));
  // The plain form of a double is text.
  ZorPrefs::SetDouble("pd", 2.5, false);
  EXPECT_EQ(store->GetString("pd"), "2.5");
  EXPECT_EQ(ZorPrefs::GetDouble("pd", 0, false), 2.5);
}

TEST_F(CoreTest, StoredFormsHaveTheLengthsOfWholeBlocks) {
  // Up to 15 bytes fit one padded block: 24 Base64 characters and the prefix of 4 make 28. At 16
  // bytes a second block is needed, and 44 + 4 is 48.
  EXPECT_EQ(ZorPrefs::EncryptKey("").size(), 28u);
  EXPECT_EQ(ZorPrefs::EncryptKey("fifteen bytes..").size(), 28u);
  EXPECT_EQ(ZorPrefs::EncryptKey("sixteen bytes...").size(), 48u);
  EXPECT_EQ(ZorPrefs::EncryptString("").size(), 8u + 24u);
  EXPECT_NE(ZorPrefs::EncryptKey("a"), ZorPrefs::EncryptKey("b"));
}

TEST_F(CoreTest, UndecodableEntriesRaiseAndLeaveTheStoreAlone) {
  // The first of its bytes is 5, which is why it can read as true below.
  ZorPrefs::SetLong("k", 5, true);
  // ":int:" is one character shorter than ":long:", so the rest is not Base64 of whole blocks.
  EXPECT_THROW(ZorPrefs::GetInt("k", 0, true), DecodeError);
  // ":long:" and ":bool:" have one length: the bytes decode as the other kind.
  EXPECT_TRUE(ZorPrefs::GetBool("k", false, true));
  store->SetString(ZorPrefs::EncryptKey("bad"), ":int:not base64!");
  EXPECT_THROW(ZorPrefs::GetInt("bad", 0, true), DecodeError);
  EXPECT_EQ(store->GetString(ZorPrefs::EncryptKey("bad")), ":int:not base64!");
  // Two bytes decrypt without trouble, but a double needs eight.
  ZorPrefs::SetString("short", "ab", true);
  EXPECT_THROW(ZorPrefs::GetDouble("short", 0, true), DecodeError);
}

TEST_F(CoreTest, CompositesWithTheWrongNumberOfPartsWarnAndReadAsZero) {
  LogCapture log;
  store->SetString("v", "1,2,3");
  // Zero, not the default of 9, 9: the default is for a missing entry only.
  EXPECT_EQ(ZorPrefs::GetVector2("v", {9, 9}, false), (Vec2{0, 0}));
  EXPECT_EQ(log.Count(LogLevel::Warning, "Invalid vector2 string: 1,2,3"), 1);
  EXPECT_EQ(ZorPrefs::GetVector3("v", {}, false), (Vec3{1, 2, 3}));
  // The number of parts is right but one is not a number, and that raises where a wrong number
  // only warns.
  store->SetString("n", "1,x");
  EXPECT_THROW(ZorPrefs::GetVector2("n", {}, false), DecodeError);
}

TEST_F(CoreTest, DatesAndTimeSpansAreAlwaysEncryptedAndKeepTheirKind) {
  const DateTime utc = DateTime(2027, 1, 4, 9, 0, 0, 0, DateTimeKind::Utc);
  ZorPrefs::SetDateTime("when", utc, false);
  // The false passed above is ignored, so there is no entry under the plain name.
  EXPECT_FALSE(ZorPrefs::HasKey("when", false));
  EXPECT_EQ(ZorPrefs::GetString("when", "", true), "2027-01-04T09:00:00.0000000Z");
  // Reading ignores the flag too and finds the encrypted entry.
  const DateTime read = ZorPrefs::GetDateTime("when", {}, false);
  EXPECT_EQ(read.ticks(), utc.ticks());
  EXPECT_EQ(read.kind(), DateTimeKind::Utc);

  const DateTime local = utc.ToLocalTime();
  ZorPrefs::SetDateTime("local", local, true);
  EXPECT_EQ(ZorPrefs::GetDateTime("local", {}, true).ticks(), local.ticks());
  EXPECT_EQ(ZorPrefs::GetDateTime("local", {}, true).kind(), DateTimeKind::Local);
  ZorPrefs::SetDateTime("plain", DateTime(2027, 1, 4), true);
  EXPECT_EQ(ZorPrefs::GetDateTime("plain", {}, true).kind(), DateTimeKind::Unspecified);

  // 26 hours are written as one day and two hours, with a dot after the day.
  ZorPrefs::SetTimeSpan("long", TimeSpan{26 * 3600 * TimeSpan::kTicksPerSecond});
  ZorPrefs::SetTimeSpan("short", TimeSpan::FromSeconds(90));
  EXPECT_EQ(ZorPrefs::GetString("long", "", true), "1.02:00:00");
  EXPECT_EQ(ZorPrefs::GetString("short", "", true), "00:01:30");
  EXPECT_EQ(ZorPrefs::GetTimeSpan("long", {}, false).ticks(), 26 * 3600 * TimeSpan::kTicksPerSecond);
  // Ten million ticks make a second, and the sign covers the fraction as well: -1.5 s is
  // -15,000,000.
  EXPECT_EQ(TimeSpan::Parse("-00:00:01.5")->ticks(), -15'000'000);
  // Hours stop at 23; more must be written as days.
  EXPECT_FALSE(TimeSpan::Parse("25:00:00"));
}

// Persistent properties.

TEST_F(CoreTest, AValueSetInOneRunIsReadInTheNext) {
  {
    auto diamonds = MakeProperty<IntPersistentProperty>("Diamonds", 0, true);
    EXPECT_EQ(diamonds->Value(), 0);
    EXPECT_FALSE(ZorPrefs::HasKey("Diamonds", true));
    EXPECT_EQ(IntObservableProperty::GetGlobal("Diamonds"), diamonds);
    int heardStored = -1;
    // Reads the store from inside the listener, which shows that the new value is written there
    // before anyone is told.
    diamonds->AddObserver([&](int) { heardStored = ZorPrefs::GetInt("Diamonds", 0, true); });
    diamonds->SetValue(5);
    EXPECT_EQ(heardStored, 5);
    auto since = MakeProperty<DateTimePersistentProperty>("Since", DateTime{}, true);
    // Not ahead of the clock, which reads a later date as now.
    since->SetValue(DateTime(2027, 1, 2, 0, 0, 0, 0, DateTimeKind::Utc));
    auto wait = MakeProperty<TimeSpanPersistentProperty>("Wait");
    wait->SetValue(TimeSpan::FromSeconds(30));
    auto rate = MakeProperty<DoublePersistentState>("Rate", 1.0, false);
    rate->SetValue(2);
  }
  Restart();
  // The stored 5 wins over the default of 0 passed here.
  EXPECT_EQ(MakeProperty<IntPersistentProperty>("Diamonds", 0, true)->Value(), 5);
  const DateTime since = MakeProperty<DateTimePersistentProperty>("Since")->Value();
  EXPECT_EQ(since.kind(), DateTimeKind::Utc);
  // Dates compare by ticks alone, as this one has no kind; that is why the kind is checked apart.
  EXPECT_EQ(since, DateTime(2027, 1, 2));
  EXPECT_EQ(MakeProperty<TimeSpanPersistentProperty>("Wait")->Value(), TimeSpan::FromSeconds(30));
  auto rate = MakeProperty<DoublePersistentState>("Rate", 1.0, false);
  rate->AddModifier(std::make_shared<StateModifier>(StateModifier::Type::PercentAdd, 0.5f));
  EXPECT_EQ(rate->FinalValue(), 3);
  // The base value is stored, not the final 3, so modifiers have to be added again in each run.
  // The false given when the state was made did not turn encryption off.
  EXPECT_EQ(ZorPrefs::GetDouble("Rate", 0, true), 2);
}

TEST_F(CoreTest, OneCorruptEntryCostsThatValueAlone) {
  ZorPrefs::SetInt("Coins", 40, true);
  ZorPrefs::SetInt("Gems", 7, true);
  // Has the right prefix and the length of one block, so it looks like an entry until it is
  // decrypted.
  const std::string corrupt = ":int:AAAAAAAAAAAAAAAAAAAAAA==";
  store->SetString(ZorPrefs::EncryptKey("Coins"), corrupt);
  Restart();
  LogCapture log;
  auto coins = MakeProperty<IntPersistentProperty>("Coins", 100, true);
  auto gems = MakeProperty<IntPersistentProperty>("Gems", 0, true);
  // The default stands in for the unreadable value, and the warning names the entry.
  EXPECT_EQ(coins->Value(), 100);
  EXPECT_EQ(gems->Value(), 7);
  EXPECT_EQ(log.Count(LogLevel::Warning, "\"Coins\""), 1);
  EXPECT_EQ(IntObservableProperty::GetGlobal("Coins"), coins);
  // The entry is left as it was until the value changes.
  EXPECT_EQ(store->GetString(ZorPrefs::EncryptKey("Coins")), corrupt);
  coins->SetValue(101);
  EXPECT_EQ(ZorPrefs::GetInt("Coins", 0, true), 101);
}

TEST_F(CoreTest, AnUnnamedPersistentPropertyNeverTouchesTheStore) {
  auto scratch = MakeProperty<IntPersistentProperty>("", 3, false);
  scratch->SetValue(4);
  // With an empty name the property works in memory only, so not even a write is queued.
  EXPECT_FALSE(store->hasPendingWrites());
  EXPECT_EQ(scratch->Value(), 4);
}

}  // namespace
}  // namespace tarnbury
