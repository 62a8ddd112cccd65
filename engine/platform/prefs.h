// Stored settings: small typed values kept in a JSON file in the user's config folder, written
// atomically (temporary file, then rename). A corrupt or unreadable file is moved aside and replaced by
// empty settings.
//   engine::Prefs::SetInt("game_speed", 2); engine::Prefs::Save();
//   int s = engine::Prefs::GetInt("game_speed", 0);
#pragma once

#include <string>

namespace engine {

class Prefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    /// Stores `value`; bytes that are not valid UTF-8 are replaced by U+FFFD (the file holds only UTF-8).
    /// Every setter refuses (logs, stores nothing) a key that is not valid UTF-8.
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    /// Writes the file now (every setter already writes through).
    static void Save();
    /// Reads the file again (at first use it is read automatically). Path: configPath()/prefs.json.
    static void Reload();
    /// The file in use.
    static std::string filePath();
};

}  // namespace engine
