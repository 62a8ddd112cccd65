/*
 * Turns the save into JSON text and back, and reads, writes, sets aside and deletes the files of
 * the save folder. Loading goes through ReadUserData and then FromJsonText, which keeps the
 * sections that fit; saving goes through WriteUserdata, which adds the byte-order mark to
 * ToJsonText's output and replaces the file atomically. The two paths share g_savingBlocked: when
 * a damaged save could be neither moved nor copied, WriteUserdata refuses to write until the block
 * is lifted.
 */
#include "core/save/user_data_storage.h"

#include "core/data/data_catalog.h"
#include "core/data/record_schema.h"
#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/platform/prefs.h"
#include "engine/time/frame_loop.h"

namespace {
constexpr const char* kSeparator = "/";
constexpr const char* kSaveFolder = "save";
// The file and cache names carry their own leading slash and are appended directly to a folder
// path; kSaveFolder has none and needs kSeparator before it.
constexpr const char* kSaveFile = "/userdata.json";
constexpr const char* kBattleFile = "/battle.json";
constexpr const char* kMapFileSuffix = ".map.json";
constexpr const char* kAssetCacheFolder = "/asset_cache";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Set when SetAsideUnreadableSave or KeepCopyOfSave fails, and cleared when either succeeds, so
// the last attempt decides.
bool g_savingBlocked = false;
// The constant exists to run AddResetHook during static initialization; its value is not used,
// hence maybe_unused.
[[maybe_unused]] const int kResetHook = engine::FrameLoop::AddResetHook([] { g_savingBlocked = false; });

// Keeps a caller's name from leading to another folder: "map_01" passes, "a/b" fails on the slash
// and "a..b" on the final search. Empty names, names over 128 bytes and non-ASCII letters fail
// too.
bool IsPlainFileName(std::string_view s) {
    if (s.empty() || s.size() > 128 || s == "." || s == "..") return false;
    for (char c : s) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                  c == '.';
        if (!ok) return false;
    }
    return s.find("..") == std::string_view::npos;
}

}  // namespace

std::string UserDataStorage::userdataPath() { return engine::Paths::persistentDataPath() + kSeparator + kSaveFolder; }

std::string UserDataStorage::SaveFilePath() { return userdataPath() + kSaveFile; }

std::string UserDataStorage::ToJsonText(const UserSaveData& data) {
    // Texts that are not valid UTF-8 (a name typed in some odd way) are written with replacement characters
    // instead of failing the whole save.
    return WriteRecord(data).dump(2, ' ', false, Json::error_handler_t::replace);
}

SaveParseResult UserDataStorage::FromJsonText(std::string_view text) {
    SaveParseResult result;
    // TryRead has already dropped the mark, but text from elsewhere may still carry it. Only the
    // view moves; the caller's text is unchanged.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    // With exceptions off, a syntax error gives a discarded value, tested next, instead of a
    // throw.
    Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        result.error = "the text is not valid JSON";
        return result;
    }
    // Valid JSON can still be no save: "[]" parses, but ends here with "expected an object, found
    // array" and null data.
    if (!j.is_object()) {
        result.error = std::string("expected an object, found ") + j.type_name();
        return result;
    }
    auto data = std::make_shared<UserSaveData>();
    const auto& schema = UserSaveData::Schema();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo<UserSaveData>* section = schema.Find(it.key());
        // An unknown key, or one without a reader, is passed over without being listed in
        // resetSections.
        if (!section || !section->read) continue;
        // The try sits inside the loop so that the sections after a damaged one are still read. A
        // reader may throw halfway, so the handler copies the section back from an untouched
        // UserSaveData. Exceptions other than SchemaError leave the function.
        try {
            section->read(*data, it.value());
        } catch (const SchemaError& e) {
            // One damaged section costs that section only: it stays null and takes its defaults.
            section->copyFrom(*data, UserSaveData{});
            result.resetSections.push_back({section->name, e.what()});
        }
    }
    result.data = std::move(data);
    return result;
}

bool UserDataStorage::WriteUserdata(const UserSaveData& data) {
    // Checked before anything touches the disk, because the file at the save path may be the only
    // copy of the player's data.
    if (g_savingBlocked) {
        engine::Log::Error("the save is not written: an unreadable save file could not be moved aside");
        return false;
    }
    if (!CreateUserFolder(userdataPath())) return false;
    std::string text(kByteOrderMark);
    text += ToJsonText(data);
    std::string path = SaveFilePath();
    if (!engine::WriteFileAtomic(path, text)) return false;
    engine::Log::Info("save written to {}", path);
    return true;
}

std::optional<std::string> UserDataStorage::ReadUserData() { return Read(SaveFilePath()); }

// A missing file and a failed read both return nothing; only the failure sets `error`. It is not
// cleared here, so pass it in empty.
std::optional<std::string> UserDataStorage::TryRead(const std::string& path, std::string& error) {
    std::string text;
    engine::ReadResult r = engine::ReadFileChecked(path, text);
    if (r.missing()) {
        engine::Log::Info("no file at {}", path);
        return std::nullopt;
    }
    if (!r.ok()) {
        error = r.error;
        return std::nullopt;
    }
    if (std::string_view(text).substr(0, kByteOrderMark.size()) == kByteOrderMark) text.erase(0, kByteOrderMark.size());
    return text;
}

std::optional<std::string> UserDataStorage::Read(const std::string& path) {
    std::string error;
    std::optional<std::string> text = TryRead(path, error);
    // A missing file is a normal first start and returns nothing; a file that exists but cannot be
    // read must not look like one, so it throws.
    if (!error.empty()) throw std::runtime_error("cannot read " + path + ": " + error);
    return text;
}

std::string UserDataStorage::SetAsideUnreadableSave(std::string* error) {
    std::string moved = engine::MoveAside(SaveFilePath(), error);
    g_savingBlocked = moved.empty();
    if (!moved.empty()) engine::Log::Warning("the unreadable save was kept as {}", moved);
    return moved;
}

// Takes the first free number: with .broken-1 and .broken-2 present, the copy becomes .broken-3. A
// failed write ends the search instead of trying the next name, and blocks saving. `error` may be
// null.
std::string UserDataStorage::KeepCopyOfSave(std::string_view text, std::string* error) {
    const std::string path = SaveFilePath();
    std::string reason = "every name " + path + ".broken-1 to 999 is taken";
    for (int n = 1; n < 1000; ++n) {
        std::string target = path + ".broken-" + std::to_string(n);
        if (engine::Files::Exists(target)) continue;
        if (engine::WriteFileAtomic(target, text)) {
            g_savingBlocked = false;
            engine::Log::Warning("the save read in part was copied to {}", target);
            return target;
        }
        reason = "it could not be written to " + target;
        break;
    }
    g_savingBlocked = true;
    engine::Log::Error("cannot keep a copy of the save: {}", reason);
    if (error) *error = reason;
    return {};
}

void UserDataStorage::RemoveStaleTemporaryFiles() { engine::RemoveStaleTemporaries(SaveFilePath()); }

bool UserDataStorage::savingAllowed() { return !g_savingBlocked; }

void UserDataStorage::ResetSavingBlock() { g_savingBlocked = false; }

void UserDataStorage::DeleteUserData() {
    // Preferences go first, so they are cleared even when there is no save folder and the function
    // returns early.
    engine::Prefs::DeleteAll();
    std::string folder = DeleteFolderPath();
    if (!engine::Files::Exists(folder)) {
        engine::Log::Info("no save folder to clear at {}", folder);
        return;
    }
    DeleteDirectoryContents(folder);
    // After a deletion the next start is a new game, so nothing stops it from saving again.
    g_savingBlocked = false;
}

bool UserDataStorage::DeleteDirectoryContents(const std::string& targetDirectory) {
    const std::string saveFolder = userdataPath();
    std::string error;
    // The save folder is passed as the root that the target must lie within. There is no default
    // label, so a new RemoveResult needs its own case or ends in the final return false without a
    // log line.
    switch (engine::Files::RemoveContentsWithin(saveFolder, targetDirectory, error)) {
        case engine::Files::RemoveResult::Removed:
            engine::Log::Info("deleted the contents of {}", targetDirectory);
            return true;
        case engine::Files::RemoveResult::RootNotPlainFolder:
            engine::Log::Error("refusing to delete: the save folder {} is not a plain folder", saveFolder);
            return false;
        case engine::Files::RemoveResult::OutsideRoot:
            engine::Log::Error("refusing to delete {}: it is outside the save folder", targetDirectory);
            return false;
        case engine::Files::RemoveResult::NotAFolder:
            engine::Log::Error("refusing to delete {}: not a folder", targetDirectory);
            return false;
        case engine::Files::RemoveResult::Failed:
            engine::Log::Error("deleting in {} failed: {}", targetDirectory, error);
            return false;
    }
    return false;
}

// The text goes out as given: no byte-order mark is added and g_savingBlocked is not consulted.
bool UserDataStorage::Write(const std::string& dataPath, std::string_view text) {
    return engine::WriteFileAtomic(dataPath, text);
}

bool UserDataStorage::CreateUserFolder(const std::string& path) {
    std::string error;
    if (engine::Files::CreateDirectories(path, error)) return true;
    engine::Log::Error("cannot create folder {}: {}", path, error);
    return false;
}

std::optional<std::string> UserDataStorage::ReadUserBattleData() { return Read(userdataPath() + kBattleFile); }

// The name "forest" leads to forest.map.json in the save folder. A missing file gives nothing, but
// an unreadable one throws, as in Read.
std::optional<std::string> UserDataStorage::ReadUserMapData(const std::string& mapName) {
    if (!IsPlainFileName(mapName)) {
        engine::Log::Error("not a map name: {}", mapName);
        return std::nullopt;
    }
    return Read(userMapDataPath() + kSeparator + mapName + kMapFileSuffix);
}

// mapName is taken by value because a coroutine keeps its parameters in its own frame; a reference
// could outlive the caller's string.
engine::Task<std::optional<std::string>> UserDataStorage::ReadDataAsync(std::string mapName) {
    std::string path = ResolveDataAddress(mapName);
    if (path.empty()) co_return std::nullopt;
    std::string text;
    if (!engine::ReadFile(path, text)) {
        engine::Log::Error("cannot read data asset {}", mapName);
        co_return std::nullopt;
    }
    co_return text;
}

// The cache folder lies beside the save folder, not in it, and is removed itself along with its
// contents.
void UserDataStorage::ClearAllAssetCache() {
    std::string folder = engine::Paths::persistentDataPath() + kAssetCacheFolder;
    if (!engine::Files::Exists(folder)) {
        engine::Log::Info("no asset cache at {}", folder);
        return;
    }
    std::string error;
    if (!engine::Files::RemoveAll(folder, error))
        engine::Log::Error("cannot delete the asset cache {}: {}", folder, error);
}
