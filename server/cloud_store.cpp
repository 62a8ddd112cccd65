#include "server/cloud_store.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <sodium.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace server {

namespace {

void EnsureSodium() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised");
}

// Constant texts only: every value from a request goes through a bound parameter.
constexpr const char* kCreateSchema = R"sql(
CREATE TABLE accounts (
    user_id       INTEGER PRIMARY KEY AUTOINCREMENT,
    udid          TEXT    NOT NULL UNIQUE,
    open_id       TEXT    NOT NULL DEFAULT '',
    platform      TEXT    NOT NULL,
    register_time INTEGER NOT NULL,
    login_time    INTEGER NOT NULL
);
CREATE UNIQUE INDEX accounts_open_id ON accounts(open_id) WHERE open_id <> '';
CREATE TABLE tokens (
    hash       BLOB    PRIMARY KEY,
    user_id    INTEGER REFERENCES accounts(user_id),
    expires_at INTEGER NOT NULL
) WITHOUT ROWID;
)sql";

// How often the checkpoint thread looks at the journal, and the size past which it starts the journal
// over with the writes held. At the fastest the backend goes (some 4,000
// commits a second) the journal grows by about 40 MB a second.
constexpr auto kCheckpointInterval = std::chrono::milliseconds(50);
constexpr uint64_t kJournalRestartBytes = 16 * 1024 * 1024;
// The size at which the writer itself starts the journal over after its commit, whatever the checkpoint
// thread manages: when the disk falls behind (the thread's syncs slow down), the writes wait for it.
constexpr uint64_t kJournalMostBytes = 40 * 1024 * 1024;

struct SchemaObject {
    std::string type, name, table, sql;
    bool operator==(const SchemaObject&) const = default;
};

/// The text with every run of white space made one space: a statement reformatted in the code is the same.
std::string OneSpaced(const std::string& text) {
    std::string out;
    for (char c : text) {
        bool space = c == ' ' || c == '\n' || c == '\t' || c == '\r';
        if (!space)
            out += c;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

/// Every table, index, view and trigger of the file, in name order.
std::vector<SchemaObject> SchemaObjects(SQLite::Database& db) {
    std::vector<SchemaObject> out;
    SQLite::Statement q(db, "SELECT type, name, tbl_name, COALESCE(sql, '') FROM sqlite_master ORDER BY name");
    while (q.executeStep())
        out.push_back({q.getColumn(0).getString(), q.getColumn(1).getString(), q.getColumn(2).getString(),
                       OneSpaced(q.getColumn(3).getString())});
    return out;
}

Account ReadAccount(SQLite::Statement& q) {
    Account a;
    a.userID = q.getColumn(0).getInt64();
    a.udid = q.getColumn(1).getString();
    a.openID = q.getColumn(2).getString();
    a.platform = q.getColumn(3).getString();
    a.registerTime = q.getColumn(4).getInt64();
    a.loginTime = q.getColumn(5).getInt64();
    return a;
}

/// Resets a reused statement on every way out, so a throw never leaves it mid-step.
struct Reset {
    SQLite::Statement& q;
    ~Reset() {
        try {
            q.reset();
            q.clearBindings();
        } catch (...) {
        }
    }
};

}  // namespace

TokenHash HashToken(const std::string& token) {
    EnsureSodium();
    TokenHash h{};
    crypto_generichash(h.data(), h.size(), reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr,
                       0);
    return h;
}

std::string NewToken() {
    EnsureSodium();
    unsigned char raw[32];
    randombytes_buf(raw, sizeof raw);
    char text[sodium_base64_ENCODED_LEN(sizeof raw, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
    sodium_bin2base64(text, sizeof text, raw, sizeof raw, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    sodium_memzero(raw, sizeof raw);
    std::string out(text);
    sodium_memzero(text, sizeof text);
    return out;
}

std::string NewDeviceId() {
    EnsureSodium();
    unsigned char raw[16];
    randombytes_buf(raw, sizeof raw);
    char hex[sizeof raw * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, raw, sizeof raw);
    return hex;
}

/// The lookups, prepared on a connection.
struct ReadStatements {
    explicit ReadStatements(SQLite::Database& db)
        : accountByUdid(db,
                        "SELECT user_id, udid, open_id, platform, register_time, login_time "
                        "FROM accounts WHERE udid = ?1"),
          accountById(db,
                      "SELECT user_id, udid, open_id, platform, register_time, login_time "
                      "FROM accounts WHERE user_id = ?1"),
          findToken(db, "SELECT user_id, expires_at FROM tokens WHERE hash = ?1"),
          expiredTokens(db, "SELECT hash FROM tokens WHERE hash > ?1 AND expires_at <= ?2 ORDER BY hash LIMIT ?3"),
          countAccounts(db, "SELECT COUNT(*) FROM accounts"),
          countTokens(db, "SELECT COUNT(*) FROM tokens") {}
    SQLite::Statement accountByUdid, accountById, findToken, expiredTokens, countAccounts, countTokens;
};

struct CloudStore::Statements {
    explicit Statements(SQLite::Database& db)
        : insertAccount(db,
                        "INSERT INTO accounts (udid, open_id, platform, register_time, login_time) "
                        "VALUES (?1, ?2, ?3, ?4, ?4)"),
          openIdTaken(db, "SELECT 1 FROM accounts WHERE open_id = ?1"),
          bindToken(db, "UPDATE tokens SET user_id = ?1 WHERE hash = ?2 AND user_id IS NULL"),
          insertToken(db, "INSERT INTO tokens (hash, user_id, expires_at) VALUES (?1, ?2, ?3)"),
          deleteToken(db, "DELETE FROM tokens WHERE hash = ?1"),
          deleteExpiredToken(db, "DELETE FROM tokens WHERE hash = ?1 AND expires_at <= ?2"),
          reads(db) {}
    SQLite::Statement insertAccount, openIdTaken, bindToken, insertToken, deleteToken, deleteExpiredToken;
    ReadStatements reads;
};

struct CloudStore::Reader {
    explicit Reader(const std::string& path) : db(Open(path)), q(db) {}
    static SQLite::Database Open(const std::string& path) {
        SQLite::Database db(path, SQLite::OPEN_READONLY);
        db.setBusyTimeout(5000);
        return db;
    }
    SQLite::Database db;
    ReadStatements q;
};

/// A read connection for the length of one lookup; an idle one goes back to the store's list.
class CloudStore::Lease {
public:
    Lease(CloudStore& store, std::unique_ptr<Reader> reader) : store_(&store), reader_(std::move(reader)) {
        q_ = &reader_->q;
    }
    Lease(CloudStore& store, std::unique_lock<std::mutex> writerLock, ReadStatements& q)
        : store_(&store), lock_(std::move(writerLock)), q_(&q) {}
    Lease(Lease&&) = default;
    ~Lease() {
        if (!reader_) return;
        std::lock_guard lock(store_->readersMutex_);
        store_->idleReaders_.push_back(std::move(reader_));
    }
    ReadStatements& q() { return *q_; }

private:
    CloudStore* store_;
    std::unique_ptr<Reader> reader_;
    std::unique_lock<std::mutex> lock_;
    ReadStatements* q_ = nullptr;
};

CloudStore::Lease CloudStore::Read() {
    // Separate connections to ":memory:" would be separate databases.
    if (inMemory_) return Lease(*this, std::unique_lock(mutex_), st_->reads);
    {
        std::lock_guard lock(readersMutex_);
        if (!idleReaders_.empty()) {
            auto reader = std::move(idleReaders_.back());
            idleReaders_.pop_back();
            return Lease(*this, std::move(reader));
        }
    }
    return Lease(*this, std::make_unique<Reader>(path_));
}

void CloudStore::Checkpoints() {
    std::unique_ptr<SQLite::Database> db;
    try {
        db = std::make_unique<SQLite::Database>(path_, SQLite::OPEN_READWRITE);
        db->setBusyTimeout(1000);
    } catch (const SQLite::Exception&) {
        return;  // the writer's own checkpoints still bound the journal
    }
    // Passive: copies what it can without making any reader or writer wait. Frames in the journal and
    // frames copied.
    struct Passive {
        int64_t frames = 0, copied = 0;
    };
    auto passive = [this, &db] {
        Passive p;
        std::lock_guard running(checkpointing_);
        try {
            SQLite::Statement q(*db, "PRAGMA wal_checkpoint(PASSIVE)");
            if (q.executeStep()) {
                p.frames = q.getColumn(1).getInt64();
                p.copied = q.getColumn(2).getInt64();
            }
        } catch (const SQLite::Exception&) {
            // Busy now; the next round catches up.
        }
        return p;
    };
    int64_t lastFrames = 0;
    std::unique_lock lock(checkpointMutex_);
    while (!checkpointWake_.wait_for(lock, kCheckpointInterval, [this] { return stopping_; })) {
        lock.unlock();
        Passive p = passive();
        if (p.frames * frameBytes_ >= static_cast<int64_t>(kJournalRestartBytes)) {
            CheckpointWithWritesHeld("RESTART");
        } else if (p.frames > 0 && p.frames == lastFrames && p.copied == p.frames) {
            CheckpointWithWritesHeld("TRUNCATE");  // nothing was written for a while: the file goes
        }
        lastFrames = p.frames;
        lock.lock();
    }
}

int CloudStore::OnCommit(void* self, sqlite3* db, const char* name, int frames) {
    auto* store = static_cast<CloudStore*>(self);
    if (static_cast<int64_t>(frames) * store->frameBytes_ < static_cast<int64_t>(kJournalMostBytes)) return SQLITE_OK;
    // A checkpoint under way would make this one give up at once: it waits for it (the writes with it).
    std::lock_guard lock(store->checkpointing_);
    sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
    return SQLITE_OK;
}

// While lookups overlap without pause, some reader always holds a snapshot inside the journal, so SQLite
// never starts the journal over and it grows with every write. With the writes held back, the checkpoint
// copies the rest, waits for the readers of older snapshots (microseconds each) and makes the next write
// start the journal from its beginning; the file is then cut back to the journal size limit. Truncating
// the file to nothing costs more (freeing its blocks) and is done only when no write is going on.
void CloudStore::CheckpointWithWritesHeld(const char* mode) {
    std::lock_guard lock(mutex_);
    std::lock_guard running(checkpointing_);
    try {
        SQLite::Statement q(*db_, std::string("PRAGMA wal_checkpoint(") + mode + ")");
        q.executeStep();
    } catch (const SQLite::Exception&) {
        // Busy beyond the writer's timeout; the next round tries again.
    }
}

CloudStore::Found CloudStore::Vet() {
    if (sqlite3_db_readonly(db_->getHandle(), "main") == 1)
        throw StoreRefused("the file is read-only, and the server must write accounts and tokens to it");
    {
        SQLite::Statement q(*db_, "PRAGMA quick_check(5)");
        std::string problems;
        while (q.executeStep()) {
            std::string line = q.getColumn(0).getString();
            if (line == "ok") break;
            std::replace(line.begin(), line.end(), '\n', ' ');
            problems += (problems.empty() ? "" : "; ") + line;
        }
        if (!problems.empty()) throw StoreRefused("the file is damaged (quick_check: " + problems + ")");
    }
    int32_t id = db_->execAndGet("PRAGMA application_id").getInt();
    int version = schemaVersion();
    auto objects = SchemaObjects(*db_);
    auto tables = [&] {
        std::string names;
        for (const auto& o : objects)
            if (o.type == "table") names += (names.empty() ? "" : ", ") + o.name;
        return names;
    };
    if (id != 0 && id != kApplicationId)
        throw StoreRefused(
            fmt::format("the file belongs to another program (application id 0x{:08x})", static_cast<uint32_t>(id)));
    if (objects.empty() && version == 0) return Found::Fresh;
    if (id == kApplicationId) {
        if (version > kSchemaVersion)
            throw StoreRefused("the database has schema version " + std::to_string(version) +
                               ", newer than this server's " + std::to_string(kSchemaVersion));
        if (version == kSchemaVersion) return Found::Ours;
        throw StoreRefused("the file has our application id but no schema version and tables: " + tables());
    }
    // No application id: ours only when it is exactly what this server created before it wrote the id.
    SQLite::Database reference(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    reference.exec(kCreateSchema);
    if (version == kSchemaVersion && objects == SchemaObjects(reference)) return Found::Unstamped;
    throw StoreRefused("the file is not a cloud-functions database (no application id of ours; tables: " +
                       (tables().empty() ? std::string("none") : tables()) + ")");
}

CloudStore::CloudStore(const std::string& path) : path_(path), inMemory_(path == ":memory:") {
    EnsureSodium();
    try {
        db_ = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db_->setBusyTimeout(5000);
        // Nothing is written before the file is known to be ours: switching a foreign file to WAL would
        // already change it.
        Found found = inMemory_ ? Found::Fresh : Vet();
        db_->exec("PRAGMA foreign_keys = ON");
        if (!inMemory_) {
            SQLite::Statement mode(*db_, "PRAGMA journal_mode = WAL");
            if (!mode.executeStep() || mode.getColumn(0).getString() != "wal")
                throw std::runtime_error("the database cannot use the WAL journal");
            // The checkpoint thread does this work, off the requests' path (the writer steps in only at the
            // ceiling, OnCommit); a journal that was started over is cut back to this size.
            db_->exec("PRAGMA wal_autocheckpoint = 0");
            db_->exec(fmt::format("PRAGMA journal_size_limit = {}", kJournalRestartBytes));
            frameBytes_ = db_->execAndGet("PRAGMA page_size").getInt64() + 24;
            sqlite3_wal_hook(db_->getHandle(), &CloudStore::OnCommit, this);
        }
        db_->exec("PRAGMA synchronous = NORMAL");
        if (found != Found::Ours) {
            SQLite::Transaction tx(*db_, SQLite::TransactionBehavior::IMMEDIATE);
            if (found == Found::Fresh) {
                db_->exec(kCreateSchema);
                db_->exec(fmt::format("PRAGMA user_version = {}", kSchemaVersion));
            }
            db_->exec(fmt::format("PRAGMA application_id = {}", kApplicationId));
            tx.commit();
        }
        st_ = std::make_unique<Statements>(*db_);
    } catch (const SQLite::Exception& ex) {
        int code = ex.getErrorCode() & 0xff;
        if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB)
            throw StoreRefused("database " + path + ": the file is damaged or not an SQLite database (" + ex.what() +
                               ")");
        if (code == SQLITE_READONLY)
            throw StoreRefused("database " + path + ": the file cannot be written (" + std::string(ex.what()) + ")");
        throw std::runtime_error(std::string("database ") + path + ": " + ex.what());
    } catch (const StoreRefused& ex) {
        throw StoreRefused("database " + path + ": " + ex.what());
    }
    if (!inMemory_) checkpointer_ = std::thread([this] { Checkpoints(); });
}

CloudStore::~CloudStore() {
    {
        std::lock_guard lock(checkpointMutex_);
        stopping_ = true;
    }
    checkpointWake_.notify_all();
    if (checkpointer_.joinable()) checkpointer_.join();
    idleReaders_.clear();
    st_.reset();
    db_.reset();  // the last connection: checkpoints the journal into the file
}

int CloudStore::schemaVersion() {
    SQLite::Statement q(*db_, "PRAGMA user_version");
    return q.executeStep() ? q.getColumn(0).getInt() : 0;
}

// Write transactions take the write lock when they begin: a read that later turns into a write can be
// refused at once, without the busy wait, when the journal moved on meanwhile.
CloudStore::Created CloudStore::CreateAccount(const std::string& platform, const std::string& openID, int64_t now,
                                              const std::optional<TokenHash>& bindToken) {
    std::lock_guard lock(mutex_);
    Created out;
    SQLite::Transaction tx(*db_, SQLite::TransactionBehavior::IMMEDIATE);
    if (!openID.empty()) {
        auto& q = st_->openIdTaken;
        Reset r{q};
        q.bind(1, openID);
        if (q.executeStep()) {
            out.outcome = Created::Outcome::OpenIdTaken;
            return out;  // the transaction rolls back
        }
    }
    // A fresh random id colliding with a stored one is next to impossible; a retry keeps it impossible.
    for (int attempt = 0;; ++attempt) {
        std::string udid = NewDeviceId();
        auto& q = st_->insertAccount;
        Reset r{q};
        q.bind(1, udid);
        q.bind(2, openID);
        q.bind(3, platform);
        q.bind(4, now);
        try {
            q.exec();
        } catch (const SQLite::Exception& ex) {
            if (ex.getErrorCode() == SQLITE_CONSTRAINT && attempt < 3) continue;
            throw;
        }
        out.account.userID = db_->getLastInsertRowid();
        out.account.udid = std::move(udid);
        out.account.openID = openID;
        out.account.platform = platform;
        out.account.registerTime = now;
        out.account.loginTime = now;
        break;
    }
    if (bindToken) {
        auto& q = st_->bindToken;
        Reset r{q};
        q.bind(1, out.account.userID);
        q.bind(2, bindToken->data(), static_cast<int>(bindToken->size()));
        if (q.exec() != 1) {
            out = Created{};
            out.outcome = Created::Outcome::TokenTaken;
            return out;
        }
    }
    tx.commit();
    return out;
}

std::optional<Account> CloudStore::FindAccountByUdid(const std::string& udid) {
    Lease lease = Read();
    auto& q = lease.q().accountByUdid;
    Reset r{q};
    q.bind(1, udid);
    if (!q.executeStep()) return std::nullopt;
    return ReadAccount(q);
}

std::optional<Account> CloudStore::FindAccountById(int64_t userID) {
    Lease lease = Read();
    auto& q = lease.q().accountById;
    Reset r{q};
    q.bind(1, userID);
    if (!q.executeStep()) return std::nullopt;
    return ReadAccount(q);
}

void CloudStore::InsertToken(const TokenHash& hash, std::optional<int64_t> userID, int64_t expiresAt) {
    std::lock_guard lock(mutex_);
    auto& q = st_->insertToken;
    Reset r{q};
    q.bind(1, hash.data(), static_cast<int>(hash.size()));
    if (userID)
        q.bind(2, *userID);
    else
        q.bind(2);
    q.bind(3, expiresAt);
    q.exec();
}

std::optional<TokenRecord> CloudStore::FindToken(const TokenHash& hash) {
    Lease lease = Read();
    auto& q = lease.q().findToken;
    Reset r{q};
    q.bind(1, hash.data(), static_cast<int>(hash.size()));
    if (!q.executeStep()) return std::nullopt;
    TokenRecord t;
    if (!q.getColumn(0).isNull()) t.userID = q.getColumn(0).getInt64();
    t.expiresAt = q.getColumn(1).getInt64();
    return t;
}

bool CloudStore::RotateToken(const TokenHash& oldHash, const TokenHash& newHash, int64_t expiresAt) {
    std::lock_guard lock(mutex_);
    SQLite::Transaction tx(*db_, SQLite::TransactionBehavior::IMMEDIATE);
    std::optional<int64_t> userID;
    {
        auto& q = st_->reads.findToken;
        Reset r{q};
        q.bind(1, oldHash.data(), static_cast<int>(oldHash.size()));
        if (!q.executeStep()) return false;
        if (!q.getColumn(0).isNull()) userID = q.getColumn(0).getInt64();
    }
    {
        auto& q = st_->deleteToken;
        Reset r{q};
        q.bind(1, oldHash.data(), static_cast<int>(oldHash.size()));
        q.exec();
    }
    {
        auto& q = st_->insertToken;
        Reset r{q};
        q.bind(1, newHash.data(), static_cast<int>(newHash.size()));
        if (userID)
            q.bind(2, *userID);
        else
            q.bind(2);
        q.bind(3, expiresAt);
        q.exec();
    }
    tx.commit();
    return true;
}

size_t CloudStore::RemoveTokensExpiredBy(int64_t time, const std::function<bool()>& stop) {
    constexpr int kBatch = 500;
    static const unsigned char kNothing = 0;
    size_t removed = 0;
    std::optional<TokenHash> after;  // the batches go through the tokens in hash order
    while (true) {
        std::vector<TokenHash> batch;
        {
            Lease lease = Read();
            auto& q = lease.q().expiredTokens;
            Reset r{q};
            if (after)
                q.bind(1, after->data(), static_cast<int>(after->size()));
            else
                q.bind(1, &kNothing, 0);  // the empty blob sorts before every hash
            q.bind(2, time);
            q.bind(3, kBatch);
            while (q.executeStep()) {
                const auto& column = q.getColumn(0);
                if (column.getBytes() != static_cast<int>(TokenHash{}.size())) continue;
                TokenHash h;
                std::memcpy(h.data(), column.getBlob(), h.size());
                batch.push_back(h);
            }
        }
        if (batch.empty()) return removed;
        {
            std::lock_guard lock(mutex_);
            SQLite::Transaction tx(*db_, SQLite::TransactionBehavior::IMMEDIATE);
            auto& q = st_->deleteExpiredToken;
            for (const TokenHash& h : batch) {
                Reset r{q};
                q.bind(1, h.data(), static_cast<int>(h.size()));
                q.bind(2, time);
                removed += static_cast<size_t>(q.exec());
            }
            tx.commit();
        }
        if (batch.size() < static_cast<size_t>(kBatch) || (stop && stop())) return removed;
        after = batch.back();
    }
}

int64_t CloudStore::TokenCount() {
    Lease lease = Read();
    auto& q = lease.q().countTokens;
    Reset r{q};
    return q.executeStep() ? q.getColumn(0).getInt64() : 0;
}

int64_t CloudStore::AccountCount() {
    Lease lease = Read();
    auto& q = lease.q().countAccounts;
    Reset r{q};
    return q.executeStep() ? q.getColumn(0).getInt64() : 0;
}

}  // namespace server
