/*
 * Makes a uniquely named folder, optionally points the engine's global data and config paths into
 * it, and undoes both on destruction.
 */
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/paths.h"

namespace testsupport {

TempDir::TempDir(UsePaths usePaths) : usePaths_(usePaths == UsePaths::Yes) {
    std::string pattern = (std::filesystem::temp_directory_path() / "game-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so on success pattern holds the real folder
    // name.
    if (!::mkdtemp(pattern.data())) {
        ADD_FAILURE() << "cannot create a temporary folder from " << pattern;
        pattern = std::filesystem::temp_directory_path().string() + "/game-test-fallback";
        std::filesystem::create_directories(pattern);
    }
    // Must come before the path setters: dataDir() and configDir() are built from path_.
    path_ = pattern;
    if (usePaths_) {
        engine::Paths::SetPersistentDataPath(dataDir());
        engine::Paths::SetConfigPath(configDir());
    }
}

TempDir::~TempDir() {
    if (usePaths_) {
        engine::Paths::SetPersistentDataPath("");
        engine::Paths::SetConfigPath("");
    }
    // With an error_code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::WriteFile(const std::string& relative, const std::string& content) const {
    std::filesystem::path full = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary);
    out << content;
    return full.string();
}

}  // namespace testsupport
