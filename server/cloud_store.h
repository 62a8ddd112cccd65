// The backend's storage: accounts and login tokens in one SQLite file (WAL journal, our application id and
// a schema version in the file's header). Every statement with an outside value is a prepared statement
// with bound parameters. Tokens are kept only as their BLAKE2b hash, so a copy of the file gives no usable
// token. Writes go through one connection under the store's lock (a registration is one short
// transaction); lookups use read-only connections of their own, which the WAL journal lets read while a
// write or a checkpoint is going on.
//
// The journal stays small at any load: a thread of its own copies it into the database twenty times a
// second without making anybody wait, and once it holds 16 MB (readers that never pause keep SQLite from
// starting it over) it is checkpointed under the writer's lock so that the next write starts it over,
// which holds the writes back for the few milliseconds that takes. Should the disk fall behind and the
// journal reach 40 MB all the same, the writer does that itself after its commit, so the writes slow down
// to what the disk takes. When no write comes for a moment, the file is truncated.
//
// Opening refuses (StoreRefused) a file it must not use, before it writes anything to it: a read-only
// file, a damaged one (PRAGMA quick_check), one that is no SQLite database, one that belongs to another
// program (another application id, or no application id and tables that are not exactly ours), or one of
// a newer schema. A file of ours from before the application id was written gets it.
//   server::CloudStore store("cloud.sqlite");          // creates or opens the file; throws when unusable
//   server::Account a = store.CreateAccount("desktop", "", now, std::nullopt);
//   store.InsertToken(server::HashToken(token), a.userID, now + ttl);
// A transaction is acknowledged only once it is committed: with the WAL journal and synchronous=NORMAL a
// committed row survives the server process being killed at any moment (not a power cut of the machine).
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite
struct sqlite3;

namespace server {

/// The schema this build writes; a file with a newer one is refused rather than misread.
inline constexpr int kSchemaVersion = 1;
/// The application id in the header of our database files ("BGCF").
inline constexpr int32_t kApplicationId = 0x42474346;

/// A database file that the store will not use as it is; the message says why. Nothing was written to it.
class StoreRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using TokenHash = std::array<unsigned char, 32>;

/// The hash under which a token is stored and looked up.
TokenHash HashToken(const std::string& token);
/// 256 random bits as URL-safe base64 without padding (43 characters).
std::string NewToken();
/// 128 random bits as 32 lower-case hex digits.
std::string NewDeviceId();

struct Account {
    int64_t userID = 0;
    std::string udid;
    std::string openID;
    std::string platform;
    int64_t registerTime = 0;
    int64_t loginTime = 0;
};

struct TokenRecord {
    /// The account the token belongs to; empty for a token issued without one.
    std::optional<int64_t> userID;
    int64_t expiresAt = 0;
};

class CloudStore {
public:
    /// Opens (creating when missing) the database at `path`; ":memory:" keeps it in memory. Throws
    /// StoreRefused for a file it must not use (above), std::runtime_error when it cannot open one at all.
    explicit CloudStore(const std::string& path);
    ~CloudStore();
    CloudStore(const CloudStore&) = delete;
    CloudStore& operator=(const CloudStore&) = delete;

    struct Created {
        enum class Outcome { Created, OpenIdTaken, TokenTaken };
        Outcome outcome = Outcome::Created;
        Account account;  // set when Created
    };
    /// Creates an account with a fresh device id and binds `bindToken` (the hash of a token that belongs
    /// to no account) to it, in one transaction. Nothing is written when `openID` is not empty and already
    /// belongs to an account, or when the token belongs to one by now.
    Created CreateAccount(const std::string& platform, const std::string& openID, int64_t now,
                          const std::optional<TokenHash>& bindToken);
    std::optional<Account> FindAccountByUdid(const std::string& udid);
    std::optional<Account> FindAccountById(int64_t userID);

    void InsertToken(const TokenHash& hash, std::optional<int64_t> userID, int64_t expiresAt);
    std::optional<TokenRecord> FindToken(const TokenHash& hash);
    /// Replaces `oldHash` by `newHash` for the same account in one transaction. False when `oldHash` is
    /// gone (rotated or never issued), in which case nothing changes.
    bool RotateToken(const TokenHash& oldHash, const TokenHash& newHash, int64_t expiresAt);

    /// Removes the tokens that expired at `time` or before; the number removed. Reads in batches on a read
    /// connection and deletes each batch in a short transaction of its own, so writes wait at most for one;
    /// stops between two batches once `stop` says so.
    size_t RemoveTokensExpiredBy(int64_t time, const std::function<bool()>& stop = {});

    int64_t AccountCount();
    int64_t TokenCount();
    /// The user_version of the open file.
    int schemaVersion();

private:
    struct Statements;
    struct Reader;
    class Lease;
    /// A read connection (a fresh or an idle one); the writer's for an in-memory database.
    Lease Read();
    /// What an opened file turned out to be, when it is ours to use.
    enum class Found { Fresh, Ours, Unstamped };
    /// Throws StoreRefused for a file that is not ours to use.
    Found Vet();
    void Checkpoints();
    void CheckpointWithWritesHeld(const char* mode);
    /// Called by SQLite after each commit of the writer, with the frames the journal holds.
    static int OnCommit(void* self, sqlite3* db, const char* name, int frames);

    std::string path_;
    bool inMemory_ = false;
    int64_t frameBytes_ = 0;  // a journal frame: a page and its header
    std::mutex mutex_;        // the writer and its statements
    std::unique_ptr<SQLite::Database> db_;
    std::unique_ptr<Statements> st_;
    std::mutex readersMutex_;
    std::vector<std::unique_ptr<Reader>> idleReaders_;
    std::mutex checkpointing_;  // held while a checkpoint runs, on any connection
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWake_;
    bool stopping_ = false;
    std::thread checkpointer_;
};

}  // namespace server
