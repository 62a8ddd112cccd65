// An encrypted key-value store for small secrets (device id, login token). The key comes from a
// password and a salt given by configuration (Argon2id, libsodium's interactive limits); every value is
// sealed on its own with a fresh nonce (XSalsa20-Poly1305), and key names are stored only as keyed
// hashes. The file is written atomically and readable only by the user (0600). A wrong password or a
// damaged file reads as empty with an error in the log; values never reach the log.
//   engine::EncryptedStore store;
//   store.Open(cfg.GetString("store.password"), cfg.GetString("store.salt"));
//   store.SetString("token", token);
//   std::string t = store.GetString("token");      // "" when absent
#pragma once

#include <array>
#include <map>
#include <string>

namespace engine {

class EncryptedStore {
public:
    EncryptedStore() = default;
    ~EncryptedStore();
    EncryptedStore(const EncryptedStore&) = delete;
    EncryptedStore& operator=(const EncryptedStore&) = delete;

    /// configPath()/secure_store.json.
    static std::string DefaultPath();

    /// Derives the key (about a tenth of a second) and reads the file at `path`. False (logged) when
    /// the key could not be derived or the file could not be read with it; the store then reads as empty,
    /// and the first write moves the old file aside before starting a new one.
    bool Open(const std::string& password, const std::string& salt, std::string path = DefaultPath());
    /// Whether a key is ready (Open ran and derived it).
    bool isOpen() const { return open_; }
    const std::string& path() const { return path_; }

    /// The value under `key`, or `defaultValue` when absent.
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    /// Stores `value` under `key` and writes the file.
    bool SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    bool DeleteKey(const std::string& key);
    bool DeleteAll();
    /// Forgets every value and deletes the store's file (its ".broken" copies too), for an account that is
    /// deleted. The key stays when the store is open, so later writes start a new file. False (logged) when a
    /// file could not be deleted.
    bool Erase();
    /// The same for the file at `path` when no store is open on it.
    static bool EraseFile(const std::string& path = DefaultPath());

private:
    std::string EntryId(const std::string& key) const;
    bool Write();
    void Wipe();

    bool open_ = false;
    bool moveAsideOnWrite_ = false;
    std::string path_;
    std::array<unsigned char, 32> boxKey_{};
    std::array<unsigned char, 32> nameKey_{};
    std::map<std::string, std::string> values_;  // key name -> value
};

}  // namespace engine
