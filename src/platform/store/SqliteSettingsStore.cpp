#include "store/SqliteSettingsStore.h"

#include "store/StoreError.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sqlite3.h>
#include <system_error>

namespace roomfall {

namespace {

// Raised when the layout of the table changes, so that an older or newer file is refused, not misread.
constexpr int FormatVersion = 1;

// ValidateExisting compares the column names and the primary key with this layout, so a change
// here has to be made there too, along with a new FormatVersion.
constexpr const char* CreateTableSql =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// Busy writers are other roomfall processes (the game and the store command); waiting a moment for them
// beats failing at once.
constexpr int BusyTimeoutMilliseconds = 2000;

int ClampToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Range checks come before the cast because converting an out-of-range value to int is undefined.
// For example, -2.7 gives -2, and 3e9 gives 2147483647.
int TruncateToInt(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    // A double holds both int limits exactly; a float would round 2147483647 up to 2147483648.
    const double truncated = std::trunc(static_cast<double>(value));
    if (truncated <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    if (truncated >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(truncated);
}

// Binds a key as text. An empty view may carry a null pointer, which SQLite would bind as NULL.
int BindKey(sqlite3_stmt* statement, std::string_view key) {
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the key's characters must
    // stay alive until the statement has run and its bindings are cleared.
    return sqlite3_bind_text64(statement, 1, key.empty() ? "" : key.data(), key.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

// The value in this column of the current row as an entry that answers both types, or nullopt when it is
// neither an int nor a float.
std::optional<StoreEntry> EntryFromColumn(sqlite3_stmt* statement, int column, std::string key) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: {
        const int value = ClampToInt(sqlite3_column_int64(statement, column));
        return StoreEntry{std::move(key), StoreValueType::Int, value, static_cast<float>(value)};
    }
    case SQLITE_FLOAT: {
        const float value = static_cast<float>(sqlite3_column_double(statement, column));
        return StoreEntry{std::move(key), StoreValueType::Float, TruncateToInt(value), value};
    }
    case SQLITE_NULL:
        return StoreEntry{std::move(key), StoreValueType::Float, 0, std::numeric_limits<float>::quiet_NaN()};
    default:
        return std::nullopt;
    }
}

std::string KeyAt(sqlite3_stmt* statement, int column) {
    const unsigned char* key = sqlite3_column_text(statement, column);
    const int keyBytes = sqlite3_column_bytes(statement, column);
    return std::string(reinterpret_cast<const char*>(key), static_cast<std::size_t>(keyBytes));
}

// A key in double quotes for a message, with every byte that is not plain printable text written as \xNN, so
// a damaged key such as "LevelU" followed by a zero byte shows as it is held.
std::string QuotedKey(std::string_view key) {
    constexpr std::string_view Digits = "0123456789abcdef";
    std::string quoted = "\"";
    for (const char character : key) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte < 0x20 || byte > 0x7e || character == '"' || character == '\\') {
            quoted += "\\x";
            quoted += Digits[byte >> 4];
            quoted += Digits[byte & 0xf];
        } else {
            quoted += character;
        }
    }
    quoted += '"';
    return quoted;
}

// Whether a write-ahead log beside the file holds pages, which the file itself need not hold yet.
bool HasWriteAheadLog(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path.string() + "-wal", error);
    return !error && size > 0;
}

// Leaves a reused statement ready for its next use however the current use ends.
class StatementReset {
public:
    explicit StatementReset(sqlite3_stmt* statement) : _statement(statement) {}
    StatementReset(const StatementReset&) = delete;
    StatementReset& operator=(const StatementReset&) = delete;
    ~StatementReset() {
        // Resetting ends the statement's run, and with it any read lock it still holds. Bindings
        // survive a reset, so they are cleared separately, which also drops the pointer to the
        // caller's key.
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }

private:
    sqlite3_stmt* _statement;
};

// Runs a query of one row and one column on a connection used only for validation.
class ValidationQuery {
public:
    // Keeps a view of the name, not a copy, so the string behind it must outlive this object.
    ValidationQuery(std::string_view name, sqlite3* database) : _name(name), _database(database) {}

    // The temporary statement lives until the end of the full expression, so the column is read
    // before it is finalized.
    std::int64_t Integer(const char* sql) const { return sqlite3_column_int64(Step(sql).get(), 0); }

    std::string Text(const char* sql) const {
        // The statement is held in a variable because the text belongs to it and must be copied
        // before it is finalized. A NULL result, such as group_concat over no rows, becomes an
        // empty string.
        const OwnedStatement statement = Step(sql);
        const unsigned char* text = sqlite3_column_text(statement.get(), 0);
        return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
    }

private:
    using OwnedStatement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

    OwnedStatement Step(const char* sql) const {
        sqlite3_stmt* handle = nullptr;
        const int prepared = sqlite3_prepare_v2(_database, sql, -1, &handle, nullptr);
        // Takes ownership before the checks so that a failed step still finalizes the statement.
        // After a failed prepare the handle is null and the step is skipped.
        OwnedStatement statement(handle, &sqlite3_finalize);
        if (prepared != SQLITE_OK || sqlite3_step(handle) != SQLITE_ROW) {
            throw StoreError(_name,
                             std::string("cannot be read as a settings store: ") + sqlite3_errmsg(_database));
        }
        return statement;
    }

    std::string_view _name;
    sqlite3* _database;
};

// Whether reading is refused because the file carries a hot journal: a write that a crash cut off, which
// only a connection that may write can roll back.
bool BlockedByHotJournal(sqlite3* database) {
    sqlite3_stmt* statement = nullptr;
    // Opening a database does not yet read it, so a real query is needed to bring the condition to
    // light. It may surface in the prepare or in the step, and both feed the same result.
    int result = sqlite3_prepare_v2(database, "SELECT count(*) FROM sqlite_schema", -1, &statement, nullptr);
    if (result == SQLITE_OK) {
        result = sqlite3_step(statement);
    }
    sqlite3_finalize(statement);
    // This is an extended result code, so the comparison relies on OpenDatabase having switched
    // those on.
    return result == SQLITE_READONLY_ROLLBACK;
}

// Refuses a file whose size is not its page count times its page size, unless a write-ahead log holds
// pages the file does not have yet.
void RefuseCutFile(const std::string& name, const std::filesystem::path& path, const ValidationQuery& query) {
    if (HasWriteAheadLog(path)) {
        return;
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        throw StoreError(name, "cannot be examined: " + error.message());
    }
    const std::int64_t pages = query.Integer("PRAGMA page_count");
    const std::int64_t pageSize = query.Integer("PRAGMA page_size");
    if (size != static_cast<std::uintmax_t>(pages * pageSize)) {
        throw StoreError(name, "not a valid settings store: the file is " + std::to_string(size) +
                                   " bytes, not its " + std::to_string(pages) + " pages of " +
                                   std::to_string(pageSize) + " bytes; it was cut short or added to");
    }
}

// Refuses the store when the check finds fault with any of its entries.
void CheckEntries(const std::string& name, sqlite3* database, const StoreEntryCheck& check) {
    sqlite3_stmt* handle = nullptr;
    int result =
        sqlite3_prepare_v2(database, "SELECT key, value FROM settings ORDER BY key", -1, &handle, nullptr);
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(handle, &sqlite3_finalize);
    while (result == SQLITE_OK && (result = sqlite3_step(handle)) == SQLITE_ROW) {
        std::string key = KeyAt(handle, 0);
        const std::optional<StoreEntry> entry = EntryFromColumn(handle, 1, key);
        const std::optional<std::string> problem =
            entry ? check(*entry) : std::optional<std::string>("holds a value that is neither int nor float");
        if (problem) {
            throw StoreError(name, "not a valid settings store: key " + QuotedKey(key) + " " + *problem);
        }
        result = SQLITE_OK;
    }
    if (result != SQLITE_DONE) {
        throw StoreError(name,
                         std::string("cannot be read as a settings store: ") + sqlite3_errmsg(database));
    }
}

} // namespace

void SqliteSettingsStore::DatabaseCloser::operator()(sqlite3* database) const {
    // The v2 form tolerates statements that are still open and finishes closing once they are
    // finalized.
    sqlite3_close_v2(database);
}

void SqliteSettingsStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::OpenFile(const std::filesystem::path& path,
                                                                   const StoreEntryCheck& check) {
    const std::string name = StoreName(path);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error && error != std::errc::no_such_file_or_directory) {
        throw StoreError(name, "cannot be examined: " + error.message());
    }

    bool needsFormat = true;
    int flags = SQLITE_OPEN_READWRITE;
    if (std::filesystem::exists(status)) {
        if (!std::filesystem::is_regular_file(status)) {
            throw StoreError(name, "is not a regular file");
        }
        needsFormat = ValidateExisting(name, path, check);
    } else {
        if (path.has_parent_path()) {
            std::filesystem::create_directories(path.parent_path(), error);
            if (error) {
                throw StoreError(name, "cannot create its folder: " + error.message());
            }
        }
        flags |= SQLITE_OPEN_CREATE;
    }

    Database database = OpenDatabase(name, path.string(), flags);
    if (needsFormat) {
        CreateFormat(name, database.get());
    }
    return std::unique_ptr<SqliteSettingsStore>(new SqliteSettingsStore(name, std::move(database)));
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::InMemory() {
    const std::string name = "(in memory)";
    // Each :memory: connection has its own private database, so the connection formatted here must
    // be the one handed to the store.
    Database database = OpenDatabase(name, ":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    CreateFormat(name, database.get());
    return std::unique_ptr<SqliteSettingsStore>(new SqliteSettingsStore(name, std::move(database)));
}

SqliteSettingsStore::Database SqliteSettingsStore::OpenDatabase(const std::string& name,
                                                                const std::string& filename, int flags) {
    sqlite3* handle = nullptr;
    const int result = sqlite3_open_v2(filename.c_str(), &handle, flags, nullptr);
    // SQLite usually returns a handle even when opening fails, and it must still be closed. Owning
    // it before the check covers that and keeps it alive while its message is read.
    Database database(handle);
    if (result != SQLITE_OK) {
        throw StoreError(name, std::string("cannot be opened: ") +
                                   (handle == nullptr ? sqlite3_errstr(result) : sqlite3_errmsg(handle)));
    }
    sqlite3_extended_result_codes(handle, 1);
    // While another process holds a conflicting lock, SQLite retries for up to this long before it
    // reports busy.
    sqlite3_busy_timeout(handle, BusyTimeoutMilliseconds);
    return database;
}

// Returns whether the file is empty of any data and still needs the table created; throws when it holds
// anything other than a store of this format. Reads through a read-only connection, so a file that is
// not a store is never written. The one exception is a hot journal left by a crash during a write:
// reading then takes a writing connection, whose first read rolls the cut-off write back, as any SQLite
// client opening the file would, so the store comes back as it was after its last committed write.
bool SqliteSettingsStore::ValidateExisting(const std::string& name, const std::filesystem::path& path,
                                           const StoreEntryCheck& check) {
    Database database = OpenDatabase(name, path.string(), SQLITE_OPEN_READONLY);
    if (BlockedByHotJournal(database.get())) {
        database = OpenDatabase(name, path.string(), SQLITE_OPEN_READWRITE);
    }
    const ValidationQuery query(name, database.get());

    const std::int64_t version = query.Integer("PRAGMA user_version");
    const std::int64_t objects = query.Integer("SELECT count(*) FROM sqlite_schema");
    // Checked before an empty-looking file is taken for a new store: a file cut inside its second page can
    // read as one with no table at all.
    RefuseCutFile(name, path, query);
    if (objects == 0 && version == 0) {
        return true;
    }
    if (version != FormatVersion) {
        throw StoreError(name, "not a valid settings store: format version (user_version) is " +
                                   std::to_string(version) + ", expected " + std::to_string(FormatVersion));
    }
    const std::string foreign =
        query.Text("SELECT group_concat(type || ' ' || name, ', ') FROM sqlite_schema "
                   "WHERE NOT (type = 'table' AND name = 'settings')");
    if (!foreign.empty()) {
        throw StoreError(name, "not a valid settings store: holds more than the settings table: " + foreign);
    }
    const std::string columns =
        query.Text("SELECT group_concat(name || iif(pk = 1, ' (primary key)', ''), ', ') FROM "
                   "(SELECT name, pk FROM pragma_table_info('settings') ORDER BY cid)");
    if (columns != "key (primary key), value") {
        throw StoreError(name, "not a valid settings store: " +
                                   (columns.empty() ? "no settings table"
                                                    : "the settings table has the columns " + columns) +
                                   "; expected key (primary key), value");
    }
    const std::int64_t badRows = query.Integer("SELECT count(*) FROM settings WHERE typeof(key) <> 'text' OR "
                                               "typeof(value) NOT IN ('integer', 'real', 'null')");
    if (badRows != 0) {
        throw StoreError(name, "not a valid settings store: has " + std::to_string(badRows) +
                                   " key(s) whose value is neither int nor float");
    }
    if (check) {
        CheckEntries(name, database.get(), check);
    }
    return false;
}

void SqliteSettingsStore::CreateFormat(const std::string& name, sqlite3* database) {
    // BEGIN IMMEDIATE takes the write lock up front, and the transaction makes table and version
    // appear together. If two processes both find an empty file, the second waits, finds the table
    // present and sets the same version again.
    const std::string sql = std::string("BEGIN IMMEDIATE; ") + CreateTableSql +
                            "; PRAGMA user_version = " + std::to_string(FormatVersion) + "; COMMIT;";
    char* message = nullptr;
    if (sqlite3_exec(database, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        // Copied into a string before the message is freed. The transaction may still be open at
        // this point; the caller's connection closes as the exception passes, which rolls it back.
        const std::string problem = message == nullptr ? sqlite3_errmsg(database) : message;
        sqlite3_free(message);
        throw StoreError(name, "cannot be set up as a settings store: " + problem);
    }
}

SqliteSettingsStore::SqliteSettingsStore(std::string name, Database database)
    : _name(std::move(name)), _database(std::move(database)) {
    // A write-ahead log with synchronous=NORMAL commits without a sync: a killed program keeps every
    // committed value, and a power cut can lose only the commits since the last Flush and never corrupts.
    // Only Flush (and closing) checkpoints the log, so no write on the frame path ever waits for a sync.
    if (sqlite3_exec(_database.get(),
                     "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        ThrowDatabaseError("cannot set up the write-ahead log");
    }
    _selectOne = Prepare("SELECT value FROM settings WHERE key = ?1");
    _selectAll = Prepare("SELECT key, value FROM settings ORDER BY key");
    _upsert = Prepare("INSERT INTO settings (key, value) VALUES (?1, ?2) "
                      "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    _deleteAll = Prepare("DELETE FROM settings");
    // What a killed run left in the log becomes durable, and the log starts without a sync to come.
    Flush();
}

int SqliteSettingsStore::GetInt(std::string_view key) const {
    const std::optional<StoreEntry> entry = Find(key);
    return entry ? entry->IntValue : 0;
}

void SqliteSettingsStore::SetInt(std::string_view key, int value) {
    // Created before the value is bound, so that a failed bind is cleaned up as well.
    const StatementReset reset(_upsert.get());
    Upsert(key, sqlite3_bind_int(_upsert.get(), 2, value));
}

float SqliteSettingsStore::GetFloat(std::string_view key) const {
    const std::optional<StoreEntry> entry = Find(key);
    return entry ? entry->FloatValue : 0.0f;
}

// SQLite keeps a NaN as NULL; binding NULL says so plainly.
void SqliteSettingsStore::SetFloat(std::string_view key, float value) {
    const StatementReset reset(_upsert.get());
    // Widening a float to double is exact, so narrowing it again in EntryAtRow returns the same
    // float.
    Upsert(key, std::isnan(value) ? sqlite3_bind_null(_upsert.get(), 2)
                                  : sqlite3_bind_double(_upsert.get(), 2, static_cast<double>(value)));
}

std::vector<StoreEntry> SqliteSettingsStore::Entries() const {
    const StatementReset reset(_selectAll.get());
    std::vector<StoreEntry> entries;
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(_selectAll.get())) == SQLITE_ROW) {
        entries.push_back(EntryAtRow(_selectAll.get(), KeyAt(_selectAll.get(), 0)));
    }
    if (result != SQLITE_DONE) {
        ThrowDatabaseError("cannot list the keys");
    }
    return entries;
}

void SqliteSettingsStore::Reset() {
    const StatementReset reset(_deleteAll.get());
    // Deleting from an empty table also ends in SQLITE_DONE. The table and format version remain,
    // so the file still validates as a store.
    if (sqlite3_step(_deleteAll.get()) != SQLITE_DONE) {
        ThrowDatabaseError("cannot remove the keys");
    }
}

// A checkpoint syncs the log, copies it into the database file, syncs that and empties the log. The first
// commit to an empty log syncs the log's new header; rewriting the format version makes that commit here,
// so the next write on the frame path does not pay for it.
void SqliteSettingsStore::Flush() {
    const std::string restartLog = "PRAGMA user_version = " + std::to_string(FormatVersion);
    if (sqlite3_wal_checkpoint_v2(_database.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(_database.get(), restartLog.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        ThrowDatabaseError("cannot make the saved values durable");
    }
}

SqliteSettingsStore::Statement SqliteSettingsStore::Prepare(const char* sql) const {
    sqlite3_stmt* statement = nullptr;
    // The persistent flag tells SQLite that the statement will be kept and reused for a long time.
    if (sqlite3_prepare_v3(_database.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK) {
        ThrowDatabaseError("cannot prepare a query");
    }
    return Statement(statement);
}

std::optional<StoreEntry> SqliteSettingsStore::Find(std::string_view key) const {
    const StatementReset reset(_selectOne.get());
    if (BindKey(_selectOne.get(), key) != SQLITE_OK) {
        ThrowDatabaseError("cannot read \"" + std::string(key) + "\"");
    }
    const int result = sqlite3_step(_selectOne.get());
    // No row means the key was never written or has been removed, which the getters turn into 0.
    if (result == SQLITE_DONE) {
        return std::nullopt;
    }
    if (result != SQLITE_ROW) {
        ThrowDatabaseError("cannot read \"" + std::string(key) + "\"");
    }
    // The entry is built before the reset guard runs, while the row can still be read.
    return EntryAtRow(_selectOne.get(), std::string(key));
}

// Reads the value column, the last of the statement's columns, as an entry that answers both types.
StoreEntry SqliteSettingsStore::EntryAtRow(sqlite3_stmt* statement, std::string key) const {
    std::optional<StoreEntry> entry = EntryFromColumn(statement, sqlite3_column_count(statement) - 1, key);
    if (!entry) {
        throw StoreError(_name, "key " + QuotedKey(key) + " holds a value that is neither int nor float");
    }
    return std::move(*entry);
}

void SqliteSettingsStore::Upsert(std::string_view key, int valueBindResult) {
    // The checks run in order and stop at the first failure, so SQLite's message describes that
    // one. With no transaction open, the write is committed by the time the step returns
    // SQLITE_DONE.
    if (valueBindResult != SQLITE_OK || BindKey(_upsert.get(), key) != SQLITE_OK ||
        sqlite3_step(_upsert.get()) != SQLITE_DONE) {
        ThrowDatabaseError("cannot write \"" + std::string(key) + "\"");
    }
}

void SqliteSettingsStore::ThrowDatabaseError(std::string_view action) const {
    // The connection holds just its latest error, so this must be called before anything else uses
    // it. The text is copied before the callers' reset guards run.
    throw StoreError(_name, std::string(action) + ": " + sqlite3_errmsg(_database.get()));
}

} // namespace roomfall
