/*
 * Tests SqliteSettingsStore from the outside, first on in-memory stores and then on real files.
 * The in-memory tests cover how values keep their type and bits, how an int reads as a float and
 * back, and how keys are matched and sorted. The file tests close and reopen stores, copy a
 * database in mid-write to stand for a crash, and hand OpenFile files it must refuse. A refusal
 * has to be a StoreError that names the path, and the tests that compare the bytes expect the file
 * unchanged.
 */
#include "platform/store/SqliteSettingsStore.h"

#include "platform/store/StoreError.h"
#include "platform/store/TemporaryFolder.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <sqlite3.h>

namespace roomfall {
namespace {

using ::testing::HasSubstr;

constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr int IntMax = std::numeric_limits<int>::max();
constexpr int IntMin = std::numeric_limits<int>::min();

// Writes a database through SQLite directly, the way another tool would.
void CreateDatabase(const std::filesystem::path& path, const char* sql) {
    sqlite3* database = nullptr;
    // ASSERT_EQ leaves only this function, which is why it returns void; the calling test goes on
    // after a failure here.
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &database), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
    sqlite3_close(database);
}

class SqliteSettingsStoreFileTest : public ::testing::Test {
protected:
    TemporaryFolder _folder;
    // Initialised from _folder, so it must stay declared after it. The "saves" folder does not
    // exist yet: either OpenFile creates it or the test does so first.
    std::filesystem::path _path = _folder.Path() / "saves" / "progress.db";
};

TEST(SqliteSettingsStoreTest, KeysNeverWrittenReadZero) {
    const auto store = SqliteSettingsStore::InMemory();
    EXPECT_EQ(store->GetInt("TotalLevel"), 0);
    EXPECT_EQ(store->GetFloat("player_cash"), 0.0f);
    // Checked after the two reads, so it also shows that reading a missing key does not create it.
    EXPECT_TRUE(store->Entries().empty());
}

TEST(SqliteSettingsStoreTest, IntsRoundTripExactly) {
    const auto store = SqliteSettingsStore::InMemory();
    for (const int value : {0, 1, -1, 42, IntMax, IntMin}) {
        store->SetInt("key", value);
        EXPECT_EQ(store->GetInt("key"), value);
    }
}

TEST(SqliteSettingsStoreTest, FloatsRoundTripBitForBit) {
    const auto store = SqliteSettingsStore::InMemory();
    for (const float value : {0.0f, -0.0f, 0.1f, 1.0f, -12.9f, std::numeric_limits<float>::max(),
                              std::numeric_limits<float>::denorm_min(), Infinity, -Infinity}) {
        store->SetFloat("key", value);
        // Compares bits because == holds 0.0f and -0.0f to be equal and would miss a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat("key")), std::bit_cast<std::uint32_t>(value))
            << value;
    }
    // NaN is unequal to itself, so it gets its own check, for being a NaN and not for its exact
    // bits. SQLite turns a NaN bound as a double into NULL, yet the entry must still be listed as
    // a float.
    store->SetFloat("key", NaN);
    EXPECT_TRUE(std::isnan(store->GetFloat("key")));
    EXPECT_EQ(store->Entries().at(0).Type, StoreValueType::Float);
}

struct IntAsFloatCase {
    int Stored;
    float Read;
};

TEST(SqliteSettingsStoreTest, IntReadAsFloatGivesTheNearestFloat) {
    // A float has 24 significant bits, so above 16777216 not every int has one. 16777217 lies
    // halfway between 16777216 and 16777218 and goes to the even neighbour, 16777216; IntMax,
    // 2147483647, rounds up to 2147483648.
    const IntAsFloatCase cases[] = {
        {7, 7.0f},
        {-16777216, -16777216.0f},
        {16777217, 16777216.0f},
        {IntMax, 2147483648.0f},
        {IntMin, -2147483648.0f},
    };
    const auto store = SqliteSettingsStore::InMemory();
    for (const IntAsFloatCase& c : cases) {
        store->SetInt("key", c.Stored);
        EXPECT_EQ(store->GetFloat("key"), c.Read) << c.Stored;
        // The entry list has to convert in the same way as GetFloat, although the key holds an
        // int.
        EXPECT_EQ(store->Entries().at(0).FloatValue, c.Read) << c.Stored;
    }
}

struct FloatAsIntCase {
    float Stored;
    int Read;
};

TEST(SqliteSettingsStoreTest, FloatReadAsIntIsTruncatedAndClamped) {
    // Fractions are cut towards zero, so -2.9 gives -2 and not -3. 2147483520 is the largest float
    // that still fits an int; the next one, 2147483648, is one above IntMax and must be clamped,
    // since C++ leaves a cast of an out-of-range float undefined. NaN has no nearest int and reads
    // as 0.
    const FloatAsIntCase cases[] = {
        {2.9f, 2},
        {-2.9f, -2},
        {0.5f, 0},
        {-0.5f, 0},
        {2147483520.0f, 2147483520},
        {2147483648.0f, IntMax},
        {-2147483648.0f, IntMin},
        {3e9f, IntMax},
        {-3e9f, IntMin},
        {Infinity, IntMax},
        {-Infinity, IntMin},
        {NaN, 0},
    };
    const auto store = SqliteSettingsStore::InMemory();
    for (const FloatAsIntCase& c : cases) {
        store->SetFloat("key", c.Stored);
        EXPECT_EQ(store->GetInt("key"), c.Read) << c.Stored;
        EXPECT_EQ(store->Entries().at(0).IntValue, c.Read) << c.Stored;
    }
}

TEST(SqliteSettingsStoreTest, WholeFloatStaysAFloatAndAWriteReplacesTheType) {
    const auto store = SqliteSettingsStore::InMemory();
    store->SetInt("key", 1);
    // 1.0 equals the int already stored, and an SQLite column with integer or numeric affinity
    // would turn it into an integer. The type must follow the last setter called, not the value.
    store->SetFloat("key", 1.0f);
    ASSERT_EQ(store->Entries().size(), 1u);
    EXPECT_EQ(store->Entries()[0].Type, StoreValueType::Float);
    store->SetInt("key", 3);
    EXPECT_EQ(store->Entries()[0].Type, StoreValueType::Int);
}

TEST(SqliteSettingsStoreTest, KeysAreTakenLiterally) {
    const std::string keys[] = {"",    "crit chance",      "it's", "x'); DROP TABLE settings; --",
                                "%_*", "\xc3\xa9t\xc3\xa9"};
    const auto store = SqliteSettingsStore::InMemory();
    int value = 1;
    for (const std::string& key : keys) {
        store->SetInt(key, value++);
    }
    // Starts again at 1 so that each key is expected to hold the number it got in the first loop;
    // two keys treated as one would show the later number.
    value = 1;
    for (const std::string& key : keys) {
        EXPECT_EQ(store->GetInt(key), value++) << key;
    }
    // This key was never written. Matched as a LIKE pattern it would find other keys, so 0 shows
    // that keys are compared as plain text.
    EXPECT_EQ(store->GetInt("%"), 0);
    EXPECT_EQ(store->Entries().size(), std::size(keys));
}

TEST(SqliteSettingsStoreTest, EntriesAreSortedByKeyBytes) {
    const auto store = SqliteSettingsStore::InMemory();
    store->SetInt("b", 1);
    store->SetFloat("a2", 2.5f);
    store->SetInt("a", 3);
    store->SetInt("B", 4);
    std::vector<std::string> keys;
    for (const StoreEntry& entry : store->Entries()) {
        keys.push_back(entry.Key);
    }
    // Byte order puts capitals before small letters, 'B' (0x42) before 'a' (0x61), and a key
    // before a longer one that begins with it.
    EXPECT_THAT(keys, ::testing::ElementsAre("B", "a", "a2", "b"));
    const StoreEntry second = store->Entries()[2];
    EXPECT_EQ(second.Type, StoreValueType::Float);
    EXPECT_EQ(second.FloatValue, 2.5f);
    EXPECT_EQ(second.IntValue, 2);
}

TEST(SqliteSettingsStoreTest, ResetRemovesEveryKeyAndTheStoreStaysUsable) {
    const auto store = SqliteSettingsStore::InMemory();
    store->SetInt("TotalLevel", 4);
    store->SetFloat("player_cash", 3.5f);
    store->Reset();
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_EQ(store->GetInt("TotalLevel"), 0);
    // Fails if Reset took away more than the rows, such as the table itself.
    store->SetInt("TotalLevel", 1);
    EXPECT_EQ(store->GetInt("TotalLevel"), 1);
}

TEST_F(SqliteSettingsStoreFileTest, CreatesTheFileAndItsFolderAndKeepsValuesAcrossReopen) {
    {
        const auto store = SqliteSettingsStore::OpenFile(_path);
        store->SetInt("TotalLevel", 3);
        store->SetFloat("player_cash", 12.9f);
        store->SetFloat("health", 10.0f);
    }
    ASSERT_TRUE(std::filesystem::is_regular_file(_path));
    // The first store was closed at the end of its block, so these values come from the file and
    // not from an open connection.
    const auto reopened = SqliteSettingsStore::OpenFile(_path);
    EXPECT_EQ(reopened->GetInt("TotalLevel"), 3);
    EXPECT_EQ(reopened->GetFloat("player_cash"), 12.9f);
    ASSERT_EQ(reopened->Entries().size(), 3u);
    // "TotalLevel" comes before "health" because 'T' is a smaller byte than 'h'. "health" was
    // written as 10.0f and must come back as a float though it is whole.
    EXPECT_EQ(reopened->Entries()[0].Key, "TotalLevel");
    EXPECT_EQ(reopened->Entries()[0].Type, StoreValueType::Int);
    EXPECT_EQ(reopened->Entries()[1].Key, "health");
    EXPECT_EQ(reopened->Entries()[1].Type, StoreValueType::Float);
}

TEST_F(SqliteSettingsStoreFileTest, EveryWriteIsVisibleToAnotherConnectionAtOnce) {
    const auto writer = SqliteSettingsStore::OpenFile(_path);
    const auto reader = SqliteSettingsStore::OpenFile(_path);
    writer->SetInt("TotalLevel", 2);
    // There is no Flush before this read: a setter has committed by the time it returns, and the
    // reader must not answer from values it loaded earlier.
    EXPECT_EQ(reader->GetInt("TotalLevel"), 2);
    writer->Reset();
    EXPECT_TRUE(reader->Entries().empty());
}

TEST_F(SqliteSettingsStoreFileTest, ResetIsKeptAcrossReopen) {
    // The store is a temporary that is destroyed at the end of the statement, so each of these
    // lines works on a newly opened file.
    SqliteSettingsStore::OpenFile(_path)->SetInt("Level", 5);
    SqliteSettingsStore::OpenFile(_path)->Reset();
    EXPECT_TRUE(SqliteSettingsStore::OpenFile(_path)->Entries().empty());
}

TEST_F(SqliteSettingsStoreFileTest, ZeroByteFileBecomesAnEmptyStore) {
    std::filesystem::create_directories(_path.parent_path());
    // SQLite takes an empty file for a new database, so it is accepted, unlike a file with foreign
    // bytes in it.
    WriteBytes(_path, "");
    {
        const auto store = SqliteSettingsStore::OpenFile(_path);
        EXPECT_TRUE(store->Entries().empty());
        store->SetInt("TotalLevel", 1);
    }
    EXPECT_EQ(SqliteSettingsStore::OpenFile(_path)->GetInt("TotalLevel"), 1);
}

TEST_F(SqliteSettingsStoreFileTest, WriteCutOffByACrashIsRolledBack) {
    SqliteSettingsStore::OpenFile(_path)->SetInt("TotalLevel", 3);

    // A copy of the file and its journal taken while another connection is in the middle of a large
    // write is what a crash at that moment leaves behind. The file is turned back into a store kept with
    // a rollback journal, as stores written before the write-ahead log are.
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(_path.string().c_str(), &writer), SQLITE_OK);
    // Changing the journal mode needs the file to itself, which holds as the store above is
    // already closed. The cache of one page forces SQLite to write changed pages into the file
    // before any commit, and with no COMMIT the journal stays beside it.
    ASSERT_EQ(sqlite3_exec(writer,
                           "PRAGMA journal_mode = DELETE; PRAGMA cache_size = 1; BEGIN;"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)"
                           "INSERT INTO settings SELECT 'key' || i, i FROM n;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const std::filesystem::path crashed = _path.parent_path() / "crashed.db";
    // SQLite finds a journal by the database's name plus "-journal", so the copy must be renamed
    // along with its database.
    const std::filesystem::path journal = crashed.string() + "-journal";
    std::filesystem::copy_file(_path, crashed);
    std::filesystem::copy_file(_path.string() + "-journal", journal);
    // Closing rolls the open transaction back and removes the journal, so both copies have to be
    // made before this.
    sqlite3_close(writer);

    const auto store = SqliteSettingsStore::OpenFile(crashed);
    // None of the 20000 inserted keys may survive, only the one committed before them.
    ASSERT_EQ(store->Entries().size(), 1u);
    EXPECT_EQ(store->GetInt("TotalLevel"), 3);
    EXPECT_FALSE(std::filesystem::exists(journal));
}

TEST_F(SqliteSettingsStoreFileTest, KilledProgramKeepsEveryCommittedWrite) {
    // A copy of the file and its write-ahead log taken while the store is open is what a kill leaves.
    const std::filesystem::path killed = _path.parent_path() / "killed.db";
    {
        const auto store = SqliteSettingsStore::OpenFile(_path);
        store->SetInt("TotalLevel", 3);
        store->Flush();
        // This value and the next have no Flush after them, so they must survive by being in the
        // log that is copied below.
        store->SetInt("TotalLevel", 4);
        store->SetFloat("player_cash", 12.5f);
        ASSERT_TRUE(std::filesystem::exists(_path.string() + "-wal"));
        std::filesystem::copy_file(_path, killed);
        // Must happen inside the block: when the last connection closes, SQLite moves the log into
        // the database and deletes it.
        std::filesystem::copy_file(_path.string() + "-wal", killed.string() + "-wal");
    }
    const auto store = SqliteSettingsStore::OpenFile(killed);
    EXPECT_EQ(store->GetInt("TotalLevel"), 4);
    EXPECT_EQ(store->GetFloat("player_cash"), 12.5f);
}

struct InvalidFileCase {
    const char* Name;
    const char* Sql;        // builds the file through SQLite when set
    std::string_view Bytes; // the file's bytes otherwise
    const char* Problem;    // part of the error message
};

TEST_F(SqliteSettingsStoreFileTest, FileThatIsNotAStoreIsRejectedAndLeftUntouched) {
    // Each case fails a different check, and the version is set to 1 where a later check is meant
    // to be reached. The bytes with a database header carry an explicit length because a zero byte
    // inside them would otherwise end the string.
    const InvalidFileCase cases[] = {
        {"garbage", nullptr, "these bytes are no database at all, not even close.\n", "not a database"},
        {"garbage-with-header", nullptr, std::string_view("SQLite format 3\0\xff\xff\x01\x01garbage", 28),
         "not a database"},
        {"foreign",
         "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);",
         {},
         "user_version"},
        {"foreign-with-our-version",
         "CREATE TABLE scores (name TEXT); PRAGMA user_version = 1;",
         {},
         "table scores"},
        {"other-version",
         "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
         "PRAGMA user_version = 2;",
         {},
         "user_version) is 2"},
        {"extra-table",
         "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
         "CREATE TABLE scores (name TEXT); PRAGMA user_version = 1;",
         {},
         "table scores"},
        {"other-columns",
         "CREATE TABLE settings (name TEXT, data BLOB, extra INTEGER); PRAGMA user_version = 1;",
         {},
         "columns"},
        {"text-value",
         "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
         "INSERT INTO settings VALUES ('TotalLevel', 'three'); PRAGMA user_version = 1;",
         {},
         "neither int nor float"},
    };
    std::filesystem::create_directories(_path.parent_path());
    for (const InvalidFileCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::filesystem::path path = _path.parent_path() / (std::string(c.Name) + ".db");
        if (c.Sql != nullptr) {
            CreateDatabase(path, c.Sql);
        } else {
            WriteBytes(path, c.Bytes);
        }
        const std::string before = ReadBytes(path);
        try {
            SqliteSettingsStore::OpenFile(path);
            // ADD_FAILURE does not leave the test, so the bytes are still compared and the
            // remaining cases still run.
            ADD_FAILURE() << "opened";
        } catch (const StoreError& error) {
            EXPECT_THAT(error.what(), HasSubstr(path.string()));
            EXPECT_THAT(error.what(), HasSubstr(c.Problem));
        }
        EXPECT_EQ(ReadBytes(path), before);
        // A journal left here would mean that opening had begun to write to a file it then
        // refused.
        EXPECT_FALSE(std::filesystem::exists(path.string() + "-journal"));
    }
}

TEST_F(SqliteSettingsStoreFileTest, FolderInPlaceOfTheFileIsRejected) {
    // Creates a folder at the very path where the database file should be.
    std::filesystem::create_directories(_path);
    EXPECT_THROW(SqliteSettingsStore::OpenFile(_path), StoreError);
}

TEST_F(SqliteSettingsStoreFileTest, FileInPlaceOfTheFolderIsRejectedNamingThePath) {
    // A plain file now has the name of the parent folder, so that folder cannot be created. The
    // message must still give the full database path, not just the part in the way.
    WriteBytes(_folder.Path() / "saves", "not a folder");
    try {
        SqliteSettingsStore::OpenFile(_path);
        ADD_FAILURE() << "opened";
    } catch (const StoreError& error) {
        EXPECT_THAT(error.what(), HasSubstr(_path.string()));
    }
}

TEST_F(SqliteSettingsStoreFileTest, AFileCutShortOrAddedToIsRefusedAndLeftAsItWas) {
    {
        const auto store = SqliteSettingsStore::OpenFile(_path);
        store->SetInt("TotalLevel", 5);
        store->SetInt("LevelUI", 4);
        store->SetFloat("player_cash", 321.5f);
    }
    const std::string whole = ReadBytes(_path);
    // Two pages of 4096 bytes. The lengths below depend on this size, so the test stops here if it
    // changes.
    ASSERT_EQ(whole.size(), 8192u);
    // None of these lengths is a whole number of pages: 8191 lacks one byte of the second page,
    // 4097 and 4100 keep only its start, 4095 does not even hold the first, and the last one is a
    // byte too long at 8193.
    for (const std::string& damaged : {whole.substr(0, 8191), whole.substr(0, 4097), whole.substr(0, 4100),
                                       whole.substr(0, 4095), whole + "x"}) {
        SCOPED_TRACE(damaged.size());
        WriteBytes(_path, damaged);
        try {
            SqliteSettingsStore::OpenFile(_path);
            ADD_FAILURE() << "opened";
        } catch (const StoreError& error) {
            EXPECT_THAT(error.what(), HasSubstr(_path.string()));
        }
        EXPECT_EQ(ReadBytes(_path), damaged);
    }
}

TEST_F(SqliteSettingsStoreFileTest, AnEntryTheCheckRefusesStopsTheOpeningAndNamesTheKey) {
    // The length of 7 counts the five letters, the line feed and the zero byte; without it the key
    // would end before the zero byte.
    SqliteSettingsStore::OpenFile(_path)->SetInt(std::string("Level\n\0", 7), -1);
    const std::string before = ReadBytes(_path);
    // A check returns nullopt to accept an entry, or the words that follow the key's name in the
    // error message.
    const StoreEntryCheck refuseNegatives = [](const StoreEntry& entry) -> std::optional<std::string> {
        return entry.IntValue < 0 ? std::optional<std::string>("is below 0") : std::nullopt;
    };
    try {
        SqliteSettingsStore::OpenFile(_path, refuseNegatives);
        ADD_FAILURE() << "opened";
    } catch (const StoreError& error) {
        EXPECT_THAT(error.what(), HasSubstr(_path.string()));
        // The line feed and the zero byte appear as \x0a and \x00, so the key can neither break
        // the message nor cut it short.
        EXPECT_THAT(error.what(), HasSubstr("key \"Level\\x0a\\x00\" is below 0"));
    }
    EXPECT_EQ(ReadBytes(_path), before);
    // Opens without the check and finds the value intact, so it was the check that refused the
    // file and not its format.
    EXPECT_EQ(SqliteSettingsStore::OpenFile(_path)->GetInt(std::string("Level\n\0", 7)), -1);
}

} // namespace
} // namespace roomfall
