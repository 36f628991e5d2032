#pragma once

#include "store/SettingsStore.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace roomfall {

// What is wrong with one entry of a store being opened, or nullopt when the entry is one its owner could
// have written.
using StoreEntryCheck = std::function<std::optional<std::string>(const StoreEntry& entry)>;

// The settings store kept in an SQLite database: one table `settings(key, value)` whose value column has
// no type affinity, so an int is held as INTEGER and a float as REAL (a NaN as NULL, which is how SQLite
// keeps a NaN), and `PRAGMA user_version` marking the format. Each write is its own transaction committed
// to a write-ahead log without a sync, so writes on the frame path cost no sync; Flush checkpoints the
// log with a sync. A crash never leaves half a write behind.
//
// Opening a file that exists validates it through a read-only connection before anything is written, so a
// file that is not a store is reported and left exactly as it was. (A file whose last write a crash cut
// off is read through a writing connection instead, which rolls that write back.) Every failure throws
// StoreError naming the file. A file whose size is not its page count times its page size was cut short or
// added to by something other than SQLite, which SQLite itself may read without complaint, so it is
// refused too.
class SqliteSettingsStore final : public SettingsStore {
public:
    // Opens the store in `path`, creating the file and its folder when missing. A zero-byte file or an
    // SQLite database with nothing in it becomes a new empty store. When `check` is given, a store holding
    // an entry it finds fault with is refused before anything is written; without it any key opens.
    static std::unique_ptr<SqliteSettingsStore> OpenFile(const std::filesystem::path& path,
                                                         const StoreEntryCheck& check = {});
    // A store that lives only as long as the object; for tests and runs that must not touch a file.
    static std::unique_ptr<SqliteSettingsStore> InMemory();

    int GetInt(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    float GetFloat(std::string_view key) const override;
    void SetFloat(std::string_view key, float value) override;
    std::vector<StoreEntry> Entries() const override;
    void Reset() override;
    void Flush() override;

private:
    struct DatabaseCloser {
        void operator()(sqlite3* database) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    SqliteSettingsStore(std::string name, Database database);

    static Database OpenDatabase(const std::string& name, const std::string& filename, int flags);
    static bool ValidateExisting(const std::string& name, const std::filesystem::path& path,
                                 const StoreEntryCheck& check);
    static void CreateFormat(const std::string& name, sqlite3* database);

    Statement Prepare(const char* sql) const;
    std::optional<StoreEntry> Find(std::string_view key) const;
    StoreEntry EntryAtRow(sqlite3_stmt* statement, std::string key) const;
    // Binds the key to the upsert statement, whose value the caller has bound, and runs it.
    void Upsert(std::string_view key, int valueBindResult);
    [[noreturn]] void ThrowDatabaseError(std::string_view action) const;

    std::string _name;
    Database _database;
    Statement _selectOne;
    Statement _selectAll;
    Statement _upsert;
    Statement _deleteAll;
};

} // namespace roomfall
