// Where files live: the persistent data folder (saves, logs), the config folder (stored settings) and
// the read-only content folders (data/ and assets/ of the game's tree).
//   engine::Paths::SetApplicationName("my-game");       // once, at start
//   std::string save = engine::Paths::persistentDataPath() + "/userdata.json";
#pragma once

#include <string>

namespace engine {

class Paths {
public:
    /// Names the folders below the user's data and config folders.
    static void SetApplicationName(std::string name);
    static const std::string& applicationName();
    /// `$XDG_DATA_HOME/<app>` (or `~/.local/share/<app>`), unless overridden; created on first use.
    static std::string persistentDataPath();
    /// Overrides the persistent data folder (`--save-dir`, tests). Empty restores the default.
    static void SetPersistentDataPath(std::string path);
    /// `$XDG_CONFIG_HOME/<app>` (or `~/.config/<app>`), unless overridden; created on first use.
    static std::string configPath();
    static void SetConfigPath(std::string path);
    /// The game's read-only content: `$GAME_CONTENT_DIR` or the source tree the binary was built from.
    static std::string contentRoot();
    static void SetContentRoot(std::string path);
    /// contentRoot()/data and contentRoot()/assets.
    static std::string dataPath() { return contentRoot() + "/data"; }
    static std::string assetsPath() { return contentRoot() + "/assets"; }
};

}  // namespace engine
