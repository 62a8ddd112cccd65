// A temporary folder for one test, removed with everything in it when the object goes away.
// With `UsePaths::Yes` (the default) the persistent data and config folders point into it while it lives
// (and back to the defaults afterwards), so saves, logs and stored settings never touch the real user
// folders: every test that writes any of them needs one.
//   testsupport::TempDir dir;
//   engine::Prefs::SetInt("volume", 3);            // lands in dir.path() + "/config/prefs.json"
#pragma once

#include <string>

namespace testsupport {

class TempDir {
public:
    enum class UsePaths { No, Yes };
    explicit TempDir(UsePaths usePaths = UsePaths::Yes);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// The folder itself (absolute).
    const std::string& path() const { return path_; }
    /// Where the persistent data path points while this lives: path()/data.
    std::string dataDir() const { return path_ + "/data"; }
    /// Where the config path points while this lives: path()/config.
    std::string configDir() const { return path_ + "/config"; }
    /// Writes `content` to path()/relative (creating folders) and returns the full path.
    std::string WriteFile(const std::string& relative, const std::string& content) const;

private:
    std::string path_;
    bool usePaths_;
};

}  // namespace testsupport
