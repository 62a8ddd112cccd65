// The backend's storage: accounts and login tokens in one SQLite file (WAL journal, a schema version in
// the file's user_version). Every statement with an outside value is a prepared statement with bound
// parameters. Tokens are kept only as their BLAKE2b hash, so a copy of the file gives no usable token.
// Writes go through one connection under the store's lock (a registration is one short transaction);
// lookups use read-only connections of their own, which the WAL journal lets read while a write or a
// checkpoint is going on. Checkpoints run on a thread of their own about once a second, so that no
// request waits for the file to be synced.
//   server::CloudStore store("cloud.sqlite");          // creates or opens the file; throws when unusable
//   server::Account a = store.CreateAccount("desktop", "", now, std::nullopt);
//   store.InsertToken(server::HashToken(token), a.userID, now + ttl);
// A transaction is acknowledged only once it is committed: with the WAL journal and synchronous=NORMAL a
// committed row survives the server process being killed at any moment (not a power cut of the machine).
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace server {

/// The schema this build writes; a file with a newer one is refused rather than misread.
inline constexpr int kSchemaVersion = 1;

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
    /// Opens (creating when missing) the database at `path`; ":memory:" keeps it in memory.
    /// Throws std::runtime_error when the file cannot be used or has a newer schema.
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

    int64_t AccountCount();
    /// The user_version of the open file.
    int schemaVersion();

private:
    struct Statements;
    struct Reader;
    class Lease;
    /// A read connection (a fresh or an idle one); the writer's for an in-memory database.
    Lease Read();
    void Checkpoints();

    std::string path_;
    bool inMemory_ = false;
    std::mutex mutex_;  // the writer and its statements
    std::unique_ptr<SQLite::Database> db_;
    std::unique_ptr<Statements> st_;
    std::mutex readersMutex_;
    std::vector<std::unique_ptr<Reader>> idleReaders_;
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWake_;
    bool stopping_ = false;
    std::thread checkpointer_;
};

}  // namespace server
