/*
 * Keeps the settings in a map that answers the reads, and mirrors changes into an SQLite file.
 * Open loads the whole table into the map and then keeps the connection. From there on the
 * setters, Remove and Clear go through Save first and change the map afterwards, even when the
 * write has failed. Database turns SQLite's result codes into exceptions: a DamagedStoreError
 * makes Open start over with a new file, while another IoError leaves the store working from
 * memory alone.
 */
#include "engine/system/KeyValueStore.h"

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <variant>

#include <sqlite3.h>

#include "engine/base/Error.h"
#include "engine/base/Log.h"

namespace overture::engine {
namespace {

using Setting = std::variant<std::int32_t, float, std::string>;
using Settings = std::map<std::string, Setting, std::less<>>;

/// The file's content is at fault, and not the disk or another process.
class DamagedStoreError : public IoError {
public:
    using IoError::IoError;
};

class Database {
public:
    explicit Database(const Path& file) {
        // Asked before opening, because SQLite creates a missing file.
        const bool madeNow = !IsFile(file);
        sqlite3* handle = nullptr;
        const int code = sqlite3_open(file.c_str(), &handle);
        // Owned before the check, since SQLite can give a handle even when opening fails, and
        // Check reads the reason from it.
        handle_.reset(handle);
        Check(code);
        // Another connection's lock is waited out for up to 1000 ms. After that Check throws a
        // plain IoError, so the file is not taken for damaged.
        sqlite3_busy_timeout(handle, 1000);
        // With a write-ahead log, NORMAL loses nothing to a killed process and never waits for the disk.
        // Making a new file into one goes through a rollback journal, which waits for the disk several times
        // over; a store that is only now being made holds nothing that a crash of the machine could take, and
        // at worst it would be found damaged and made again.
        Run(madeNow ? "PRAGMA synchronous = OFF" : "PRAGMA synchronous = NORMAL");
        Run("PRAGMA journal_mode = WAL");
        // The value column has no type, so SQLite converts nothing: 1 stays an integer and 1.0 a
        // float, by which SettingAt tells them apart.
        Run("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value) WITHOUT ROWID");
        if (madeNow) Run("PRAGMA synchronous = NORMAL");
    }

    Settings ReadAll() {
        const Statement check = Prepare("PRAGMA quick_check(1)");
        if (!Step(check) || TextAt(check, 0) != "ok") throw DamagedStoreError("its pages are inconsistent");

        Settings settings;
        const Statement rows = Prepare("SELECT key, value FROM settings");
        while (Step(rows)) settings.emplace(TextAt(rows, 0), SettingAt(rows, 1));
        return settings;
    }

    template <class... Parameters>
    void Run(const char* sql, const Parameters&... parameters) {
        const Statement statement = Prepare(sql);
        [[maybe_unused]] int position = 0;
        (Check(Bind(statement.get(), ++position, parameters)), ...);
        while (Step(statement)) continue;
    }

private:
    using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

    static int Bind(sqlite3_stmt* to, int at, std::int32_t value) { return sqlite3_bind_int(to, at, value); }
    static int Bind(sqlite3_stmt* to, int at, float value) { return sqlite3_bind_double(to, at, value); }
    static int Bind(sqlite3_stmt* to, int at, const std::string& value) {
        // SQLITE_STATIC makes no copy, so the string must outlive the statement. It does, as Run
        // finalizes the statement before it returns.
        return sqlite3_bind_text64(to, at, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
    }

    static std::string TextAt(const Statement& row, int column) {
        const unsigned char* text = sqlite3_column_text(row.get(), column);
        return {text, text + sqlite3_column_bytes(row.get(), column)};
    }

    static Setting SettingAt(const Statement& row, int column) {
        switch (sqlite3_column_type(row.get(), column)) {
            case SQLITE_INTEGER: return sqlite3_column_int(row.get(), column);
            case SQLITE_FLOAT: return static_cast<float>(sqlite3_column_double(row.get(), column));
            case SQLITE_NULL: return NAN;  // Which is how SQLite stores it.
            default: return TextAt(row, column);
        }
    }

    Statement Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        Check(sqlite3_prepare_v2(handle_.get(), sql, -1, &statement, nullptr));
        return {statement, &sqlite3_finalize};
    }

    bool Step(const Statement& statement) { return Check(sqlite3_step(statement.get())) == SQLITE_ROW; }

    int Check(int code) {
        if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) return code;
        const char* reason = sqlite3_errmsg(handle_.get());
        // An existing settings table with other columns passes CREATE TABLE IF NOT EXISTS, and
        // then the SELECT fails with SQLITE_ERROR, so that code counts as damage too.
        if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR)
            throw DamagedStoreError(reason);
        throw IoError(reason);
    }

    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> handle_{nullptr, &sqlite3_close};
};

Settings settings;
std::optional<Database> database;

void Load(const Path& file) {
    Database opened(file);
    // The shared state changes only once everything has been read. If reading throws, the
    // connection closes on the way out, before Open sets the file aside.
    settings = opened.ReadAll();
    database = std::move(opened);
}

void SetAsideWithCompanions(const Path& file) {
    try {
        SetAside(file);
    } catch (const IoError&) {
        RemoveFile(file);
    }
    // SQLite finds these by the database's name, so left behind they would lie beside the new file
    // as if they were its own.
    for (const char* companion : {"-wal", "-shm"}) RemoveFile(file.native() + companion);
}

void Save(const char* sql, const auto&... parameters) {
    try {
        // Without an open database the change is made in memory alone, and nothing is logged here.
        if (database) database->Run(sql, parameters...);
    } catch (const IoError& error) {
        Log::Error("[KeyValueStore] a change holds for this run only: {}", error.Message());
    }
}

template <class T>
T Get(std::string_view key, T fallback) {
    const auto found = settings.find(key);
    // Another kind of value gives null, as nothing is converted: after SetInt("volume", 3),
    // GetFloat("volume", 0.5f) returns 0.5.
    const T* value = found == settings.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

template <class T>
void Set(std::string key, T value) {
    // This comes before the map, because the next line moves key and value away.
    Save("INSERT OR REPLACE INTO settings VALUES (?, ?)", key, value);
    settings.insert_or_assign(std::move(key), std::move(value));
}

}  // namespace

void KeyValueStore::Open(const Path& file) {
    Close();
    try {
        try {
            Load(file);
        } catch (const DamagedStoreError& error) {
            Log::Error("[KeyValueStore] {} is damaged and is set aside: {}", file.native(), error.Message());
            SetAsideWithCompanions(file);
            // Should this fail too, even with another DamagedStoreError, the outer handler takes
            // it.
            Load(file);
        }
    } catch (const IoError& error) {
        Log::Error("[KeyValueStore] cannot use {}, so nothing is saved: {}", file.native(), error.Message());
    }
}

void KeyValueStore::Close() {
    database.reset();
    settings.clear();
}

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t fallback) {
    return Get(key, fallback);
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) {
    return Get(key, fallback);
}

std::string KeyValueStore::GetText(std::string_view key, std::string_view fallback) {
    return Get(key, std::string(fallback));
}

void KeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    Set(std::string(key), value);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    Set(std::string(key), value);
}

void KeyValueStore::SetText(std::string_view key, std::string_view value) {
    Set(std::string(key), std::string(value));
}

bool KeyValueStore::Has(std::string_view key) {
    // True for a value of any kind, so a getter may still give its fallback.
    return settings.contains(key);
}

void KeyValueStore::Remove(std::string_view key) {
    const std::string name(key);
    Save("DELETE FROM settings WHERE key = ?", name);
    settings.erase(name);
}

void KeyValueStore::Clear() {
    Save("DELETE FROM settings");
    settings.clear();
}

}  // namespace overture::engine
