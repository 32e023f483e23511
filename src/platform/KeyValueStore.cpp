/*
 * Stores integers and strings by key in one SQLite table through three prepared statements kept as
 * long as the connection. Open builds the connection, the table and the statements, and releases
 * what it has built if a stage fails. The key methods first pass through Ready, which opens an
 * in-memory store when there is no connection, then bind, step and let Reset prepare the statement
 * for its next use.
 */
#include "platform/KeyValueStore.hpp"

#include <sqlite3.h>

#include <filesystem>

#include "platform/Log.hpp"

namespace lk {

struct KeyValueStore::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* del = nullptr;
    std::string path;

    void Fail(const std::string& what) {
        Log("KeyValueStore: " + what + " (" + path + "): " + (db ? sqlite3_errmsg(db) : "no database"));
    }
    // Statements go before the connection, since sqlite3_close refuses while one remains.
    // Finalizing null does nothing and the pointers are cleared, so this may run on a half-opened
    // store or twice.
    void Finalize() {
        for (auto** s : {&get, &set, &del}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (db) sqlite3_close(db);
        db = nullptr;
    }
    bool Exec(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
        Log(std::string("KeyValueStore: ") + sql + ": " + (err ? err : "?") + " (" + path + ")");
        sqlite3_free(err);
        return false;
    }
};

KeyValueStore::KeyValueStore() : impl_(std::make_unique<Impl>()) {}
KeyValueStore::~KeyValueStore() { Close(); }

KeyValueStore& KeyValueStore::Get() {
    static KeyValueStore store;
    return store;
}

bool KeyValueStore::Open(const std::string& path) {
    Close();
    Impl& m = *impl_;
    m.path = path;
    if (path != ":memory:") {
        std::error_code ec;
        auto dir = std::filesystem::path(path).parent_path();
        // A failure here stays in ec unreported; the open below then fails and logs.
        if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    }
    if (sqlite3_open_v2(path.c_str(), &m.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        m.Fail("cannot open");
        // SQLite usually hands out a connection even when opening fails, and it has to be closed.
        // Fail comes first because it reads the message from that connection.
        m.Finalize();
        return false;
    }
    // Waits up to 2 seconds for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(m.db, 2000);
    // A damaged file fails here; it is left as it is, for the player to keep.
    // The save is written after every drop: in WAL mode NORMAL keeps each write atomic and the file
    // sound through a crash of the game, and spares a disk flush per write (only a power cut can
    // take back the last writes, never leave one half done).
    if (!m.Exec("PRAGMA journal_mode=WAL") || !m.Exec("PRAGMA synchronous=NORMAL") ||
        !m.Exec("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value)")) {
        m.Finalize();
        return false;
    }
    if (sqlite3_prepare_v2(m.db, "SELECT value FROM kv WHERE key = ?1", -1, &m.get, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(m.db, "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)", -1, &m.set, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v2(m.db, "DELETE FROM kv WHERE key = ?1", -1, &m.del, nullptr) != SQLITE_OK) {
        m.Fail("cannot prepare");
        m.Finalize();
        return false;
    }
    return true;
}

void KeyValueStore::Close() {
    if (impl_) impl_->Finalize();
}

namespace {
// The store works before Open (and after a failed one) as a store in memory.
bool Ready(KeyValueStore& store, sqlite3* db) {
    if (db) return true;
    // Open replaces the connection and the statements, so callers read impl_->get and the others
    // only after Ready returns. What is written to this store is lost on Close.
    return store.Open(":memory:");
}

struct Reset {
    sqlite3_stmt* s;
    ~Reset() {
        // A statement has to be reset before it can be bound again. This runs on each way out,
        // after the return value has been built.
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};
}  // namespace

bool KeyValueStore::HasKey(const std::string& key) {
    if (!Ready(*this, impl_->db)) return false;
    Reset r{impl_->get};
    sqlite3_bind_text(impl_->get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return sqlite3_step(impl_->get) == SQLITE_ROW;
}

int KeyValueStore::GetInt(const std::string& key, int fallback) {
    if (!Ready(*this, impl_->db)) return fallback;
    Reset r{impl_->get};
    sqlite3_bind_text(impl_->get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // The value column has no declared type, so SQLite keeps integers and text as they were bound;
    // a key stored as text gives the fallback, not a conversion.
    if (sqlite3_step(impl_->get) != SQLITE_ROW || sqlite3_column_type(impl_->get, 0) != SQLITE_INTEGER) return fallback;
    return sqlite3_column_int(impl_->get, 0);
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& fallback) {
    if (!Ready(*this, impl_->db)) return fallback;
    Reset r{impl_->get};
    sqlite3_bind_text(impl_->get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(impl_->get) != SQLITE_ROW || sqlite3_column_type(impl_->get, 0) != SQLITE_TEXT) return fallback;
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(impl_->get, 0));
    // The byte count keeps zero bytes inside the text, and the string is copied before Reset makes
    // the pointer invalid.
    int n = sqlite3_column_bytes(impl_->get, 0);
    return text ? std::string(text, n) : fallback;
}

// Replaces an existing value of either type, so GetString on this key then gives its fallback.
bool KeyValueStore::SetInt(const std::string& key, int value) {
    if (!Ready(*this, impl_->db)) return false;
    Reset r{impl_->set};
    sqlite3_bind_text(impl_->set, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(impl_->set, 2, value);
    if (sqlite3_step(impl_->set) == SQLITE_DONE) return true;
    impl_->Fail("cannot write " + key);
    return false;
}

bool KeyValueStore::SetString(const std::string& key, const std::string& value) {
    if (!Ready(*this, impl_->db)) return false;
    Reset r{impl_->set};
    sqlite3_bind_text(impl_->set, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(impl_->set, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(impl_->set) == SQLITE_DONE) return true;
    impl_->Fail("cannot write " + key);
    return false;
}

bool KeyValueStore::DeleteKey(const std::string& key) {
    if (!Ready(*this, impl_->db)) return false;
    Reset r{impl_->del};
    sqlite3_bind_text(impl_->del, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // Deleting a key that is not there also ends in SQLITE_DONE and returns true.
    if (sqlite3_step(impl_->del) == SQLITE_DONE) return true;
    impl_->Fail("cannot delete " + key);
    return false;
}

}  // namespace lk
