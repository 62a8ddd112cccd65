/*
 * Keeps string values in memory and mirrors them to a JSON file in which each entry is sealed
 * separately. Open derives two keys from the password and salt, checks them against a known sealed
 * text, then unseals the entries into values_. Reads are served from that map alone, while a
 * change updates the map and has Write rebuild the whole file from it. A file that Open could not
 * read is marked, so that the next Write moves it aside before saving.
 */
#include "engine/platform/encrypted_store.h"

#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/paths.h"

namespace engine {

namespace {
// Open refuses a file with any other number, so raise it only together with code that reads the
// older layout.
constexpr int kFormat = 1;
constexpr const char* kKdfName = "argon2id13-interactive";
// Sealed into every file by Write and compared by Open. Changing it makes existing files look as
// if the password were wrong.
constexpr const char* kCheckText = "engine-kv-store";
// Exactly crypto_kdf_CONTEXTBYTES characters plus the terminator. It feeds into both derived keys,
// so a different text makes existing files unreadable.
constexpr char kKdfContext[crypto_kdf_CONTEXTBYTES + 1] = "kvstore_";

std::string ToBase64(const unsigned char* data, size_t n) {
    std::string out(sodium_base64_encoded_len(n, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), data, n, sodium_base64_VARIANT_ORIGINAL);
    // The encoded length from libsodium counts the terminator: one input byte gives 5, of which 4
    // are text.
    out.resize(out.size() - 1);  // the terminating zero
    return out;
}

bool FromBase64(const std::string& text, std::vector<unsigned char>& out) {
    // Decoded data is shorter than its Base64 text, so the text's size is room enough; the real
    // length is set after decoding.
    out.resize(text.size());
    size_t len = 0;
    if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &len, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        return false;
    out.resize(len);
    return true;
}

// The result is Base64 of nonce, MAC and ciphertext in that order, the layout Unseal expects. With
// a 24-byte nonce and a 16-byte MAC, a 3-byte text becomes 43 bytes, then 60 characters. The
// random nonce makes the output differ on each call, even for the same text.
std::string Seal(const std::string& plain, const unsigned char* key) {
    std::vector<unsigned char> buf(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
    unsigned char* nonce = buf.data();
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(buf.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce, key);
    std::string out = ToBase64(buf.data(), buf.size());
    sodium_memzero(buf.data(), buf.size());
    return out;
}

bool Unseal(const std::string& sealed, const unsigned char* key, std::string& plain) {
    std::vector<unsigned char> buf;
    // The length test must come before the subtraction below: a shorter buffer would wrap the
    // unsigned size to a huge number. Exactly nonce plus MAC is accepted and means an empty text.
    if (!FromBase64(sealed, buf) || buf.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return false;
    size_t n = buf.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES;
    plain.assign(n, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                   buf.data() + crypto_secretbox_NONCEBYTES, buf.size() - crypto_secretbox_NONCEBYTES,
                                   buf.data(), key) != 0) {
        plain.clear();
        return false;
    }
    return true;
}
}  // namespace

EncryptedStore::~EncryptedStore() { Wipe(); }

void EncryptedStore::Wipe() {
    sodium_memzero(boxKey_.data(), boxKey_.size());
    sodium_memzero(nameKey_.data(), nameKey_.size());
    // Clearing the map frees its strings without overwriting them, so the bytes are zeroed first.
    for (auto& [k, v] : values_)
        if (!v.empty()) sodium_memzero(v.data(), v.size());
    values_.clear();
    open_ = false;
}

std::string EncryptedStore::DefaultPath() { return Paths::configPath() + "/secure_store.json"; }

bool EncryptedStore::Open(const std::string& password, const std::string& salt, std::string path) {
    // Drops the keys and values of an earlier Open, so a second call cannot mix two stores.
    Wipe();
    moveAsideOnWrite_ = false;
    path_ = std::move(path);
    if (sodium_init() < 0) {
        Log::Error("encrypted store: the crypto library did not start");
        return false;
    }
    // Argon2id needs a salt of a fixed size, so the configured string is hashed down to it and may
    // have any length.
    unsigned char saltBytes[crypto_pwhash_argon2id_SALTBYTES];
    crypto_generichash(saltBytes, sizeof saltBytes, reinterpret_cast<const unsigned char*>(salt.data()), salt.size(),
                       nullptr, 0);
    unsigned char master[32];
    // Fixed parameters, not the library's moving defaults, so the same password opens the file later.
    if (crypto_pwhash(master, sizeof master, password.data(), password.size(), saltBytes,
                      crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE, crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE,
                      crypto_pwhash_ALG_ARGON2ID13) != 0) {
        Log::Error("encrypted store: cannot derive the key (out of memory?)");
        return false;
    }
    // Subkey 1 seals the entries and subkey 2 hashes the key names, so neither use exposes the
    // other's key. The numbers are part of the file format: swapping them makes existing files
    // unreadable.
    crypto_kdf_derive_from_key(boxKey_.data(), boxKey_.size(), 1, kKdfContext, master);
    crypto_kdf_derive_from_key(nameKey_.data(), nameKey_.size(), 2, kKdfContext, master);
    sodium_memzero(master, sizeof master);
    // Set before the file is read: when reading fails, Open returns false but the store still
    // accepts writes under the new key.
    open_ = true;

    RemoveStaleTemporaries(path_);
    std::string text;
    ReadResult read = ReadFileChecked(path_, text);
    if (read.missing()) return true;  // nothing stored yet
    // Entries unsealed before the failure are dropped too, so a damaged file yields nothing rather
    // than a part of its values.
    auto fail = [&](const std::string& why) {
        Log::Error("encrypted store {}: {}; reading as empty", path_, why);
        for (auto& [k, v] : values_)
            if (!v.empty()) sodium_memzero(v.data(), v.size());
        values_.clear();
        moveAsideOnWrite_ = true;
        return false;
    };
    if (!read.ok()) return fail("cannot read it: " + read.error);
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("the file is damaged");
    auto format = doc.find("format");
    auto check = doc.find("check");
    auto entries = doc.find("entries");
    if (format == doc.end() || *format != kFormat || check == doc.end() || !check->is_string() ||
        entries == doc.end() || !entries->is_object())
        return fail("the file is damaged");
    std::string plain;
    // Without this check a wrong password would go unnoticed on a store that has no entries.
    if (!Unseal(check->get<std::string>(), boxKey_.data(), plain) || plain != kCheckText)
        return fail("wrong password or salt, or a damaged file");
    for (auto it = entries->begin(); it != entries->end(); ++it) {
        if (!it.value().is_string() || !Unseal(it.value().get<std::string>(), boxKey_.data(), plain))
            return fail("an entry is damaged");
        // The first zero byte ends the name and the rest is the value: "token", zero, "abc" gives
        // token = abc. The value may hold zero bytes itself, since SetString bars them only from
        // names.
        size_t zero = plain.find('\0');
        if (zero == std::string::npos) return fail("an entry is damaged");
        std::string name = plain.substr(0, zero);
        // A sealed value moved under another key's id is refused.
        if (EntryId(name) != it.key()) return fail("an entry is damaged");
        values_[name] = plain.substr(zero + 1);
        sodium_memzero(plain.data(), plain.size());
    }
    return true;
}

// A keyed hash without a nonce, so one name gives the same 32 hex digits at every write. Open
// relies on this to match an entry's name with its id.
std::string EncryptedStore::EntryId(const std::string& key) const {
    unsigned char mac[16];
    crypto_generichash(mac, sizeof mac, reinterpret_cast<const unsigned char*>(key.data()), key.size(), nameKey_.data(),
                       nameKey_.size());
    char hex[sizeof mac * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, mac, sizeof mac);
    return hex;
}

std::string EncryptedStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool EncryptedStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

bool EncryptedStore::SetString(const std::string& key, const std::string& value) {
    if (!open_) {
        Log::Error("encrypted store: not open; '{}' was not stored", key);
        return false;
    }
    if (key.find('\0') != std::string::npos) {
        Log::Error("encrypted store: a key name cannot hold a zero byte");
        return false;
    }
    // The map changes before the file. If Write fails, the caller gets false but the value stays
    // readable, and a later successful Write saves it.
    values_[key] = value;
    return Write();
}

bool EncryptedStore::DeleteKey(const std::string& key) {
    if (!open_) return false;
    // Deleting an absent key counts as success and leaves the file untouched.
    if (values_.erase(key) == 0) return true;
    return Write();
}

bool EncryptedStore::DeleteAll() {
    if (!open_) return false;
    for (auto& [k, v] : values_)
        if (!v.empty()) sodium_memzero(v.data(), v.size());
    values_.clear();
    // The file stays, holding the check text and no entries; Erase is the call that deletes it.
    return Write();
}

bool EncryptedStore::Erase() {
    for (auto& [k, v] : values_)
        if (!v.empty()) sodium_memzero(v.data(), v.size());
    values_.clear();
    moveAsideOnWrite_ = false;
    // path_ is empty until Open has run, so erasing an unopened store targets the default file.
    return EraseFile(path_.empty() ? DefaultPath() : path_);
}

bool EncryptedStore::EraseFile(const std::string& path) {
    bool ok = true;
    // Returns whether the file was there, not whether it was deleted; the loop below uses that to
    // find the end of the numbered copies. A failed deletion is recorded in `ok` and the loop goes
    // on.
    auto remove = [&ok](const std::string& file) {
        struct stat st {};
        if (::lstat(file.c_str(), &st) != 0) return false;
        if (::unlink(file.c_str()) != 0) {
            Log::Error("encrypted store: cannot delete {}: {}", file, std::strerror(errno));
            ok = false;
        }
        return true;
    };
    remove(path);
    // What a store that could not be read left beside it (see Write).
    for (int n = 1; n < 1000; ++n)
        if (!remove(path + ".broken-" + std::to_string(n))) break;
    if (ok) Log::Info("encrypted store {} erased", path);
    return ok;
}

bool EncryptedStore::Write() {
    if (moveAsideOnWrite_) {
        // Kept, not deleted: the right password may still open it.
        std::string aside = MoveAside(path_);
        if (!aside.empty()) Log::Warning("encrypted store: the unreadable file was moved to {}", aside);
        moveAsideOnWrite_ = false;
    }
    nlohmann::json doc;
    doc["format"] = kFormat;
    doc["kdf"] = kKdfName;
    doc["check"] = Seal(kCheckText, boxKey_.data());
    nlohmann::json entries = nlohmann::json::object();
    for (auto& [name, value] : values_) {
        // The name is sealed along with the value because the id is a one-way hash; this is where
        // Open gets the name back.
        std::string plain = name;
        plain.push_back('\0');
        plain += value;
        entries[EntryId(name)] = Seal(plain, boxKey_.data());
        sodium_memzero(plain.data(), plain.size());
    }
    doc["entries"] = std::move(entries);
    return WriteFileAtomic(path_, doc.dump(2));
}

}  // namespace engine
