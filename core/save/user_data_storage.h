// The save's file layer: where the save lives, its JSON text, reading and writing it, and deleting all of
// the player's stored data. The save is `<persistent data>/save/userdata.json`, indented UTF-8 JSON with a
// byte-order mark, written to a temporary file and renamed over the old one.
//   UserDataStorage::WriteUserdata(*GameData::userData);
//   std::optional<std::string> text = UserDataStorage::ReadUserData();
//   auto parsed = UserDataStorage::FromJsonText(*text);   // std::nullopt and a message when unreadable
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/save/user_save_data.h"
#include "engine/task/task.h"

/// A section of the save that could not be read: its key and why.
struct SaveSectionError {
    std::string section;
    std::string error;
};

/// The outcome of parsing a save text.
struct SaveParseResult {
    std::shared_ptr<UserSaveData> data;  // null when the text is not a save at all
    std::string error;
    /// The sections left null because they could not be read (the merge gives them their defaults).
    std::vector<SaveSectionError> resetSections;
};

class UserDataStorage {
public:
    /// The save folder: the persistent data folder, "/", "save".
    static std::string userdataPath();
    static std::string userMapDataPath() { return userdataPath(); }
    /// The save file inside the save folder.
    static std::string SaveFilePath();
    /// The folder whose contents DeleteUserData removes: the save folder itself.
    static std::string DeleteFolderPath() { return userdataPath(); }

    /// The indented JSON text of `data` (without the byte-order mark).
    static std::string ToJsonText(const UserSaveData& data);
    /// Parses a save text: sections present are read over their Bare values, absent ones stay null. Each
    /// section is read on its own: one that does not fit stays null and is listed in `resetSections`, the
    /// others are kept. Only a text that is no JSON object at all gives no data.
    static SaveParseResult FromJsonText(std::string_view text);

    /// Creates the save folder when missing and writes the whole save (temporary file, then rename).
    /// False, with a logged error, when it could not be written; the old file is then untouched.
    static bool WriteUserdata(const UserSaveData& data);
    /// The save file's text, or nothing when there is no save file.
    static std::optional<std::string> ReadUserData();
    /// The whole file as UTF-8 text (a leading byte-order mark dropped); nothing (logged) when it does not
    /// exist. Anything else that cannot be read (see engine::ReadFileChecked: only regular files, up to
    /// engine::kMaxReadBytes) throws std::runtime_error with the reason.
    static std::optional<std::string> Read(const std::string& path);
    /// Read without throwing: nothing, with `error` set to the reason, when something at `path` cannot be read.
    static std::optional<std::string> TryRead(const std::string& path, std::string& error);
    /// Moves an unreadable save file (or whatever is at the save path) aside; it is never deleted. Until that
    /// succeeds the game does not write over it. Returns the new path, or empty with the reason in `error`.
    static std::string SetAsideUnreadableSave(std::string* error = nullptr);
    /// Writes `text` (the save file as it was read) beside the save under the next free ".broken-N" name, for a
    /// save that was read only in part: the file itself stays until the next save replaces it. Until the copy
    /// is made the game does not write over the file. Returns the copy's path, or empty with the reason.
    static std::string KeepCopyOfSave(std::string_view text, std::string* error = nullptr);
    /// Removes the temporary files of save writes that were killed before they finished.
    static void RemoveStaleTemporaryFiles();
    /// False while an unreadable save could not be moved aside; saving would destroy it.
    static bool savingAllowed();
    /// Lifts that block (the save file is being read afresh).
    static void ResetSavingBlock();

    /// Deletes every stored preference and everything inside the save folder (the folder itself stays).
    static void DeleteUserData();
    /// Deletes the files and sub-folders inside `targetDirectory`. Refuses (false, logged) any folder that is
    /// not the save folder or inside it, and never follows a link out of it.
    static bool DeleteDirectoryContents(const std::string& targetDirectory);

    /// Writes `text` to `dataPath` as UTF-8 (atomically).
    static bool Write(const std::string& dataPath, std::string_view text);
    /// Creates the folder when missing.
    static bool CreateUserFolder(const std::string& path);
    /// The battle file in the save folder.
    static std::optional<std::string> ReadUserBattleData();
    /// The map file of `mapName` in the save folder; nothing for a name that is not a plain file name.
    static std::optional<std::string> ReadUserMapData(const std::string& mapName);
    /// The text of the data asset at address `mapName`, or nothing (logged) when there is none.
    static engine::Task<std::optional<std::string>> ReadDataAsync(std::string mapName);
    /// Deletes the asset-cache folder under the persistent data folder.
    static void ClearAllAssetCache();
};
