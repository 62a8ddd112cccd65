/*
 * Each base folder is worked out anew on every call: an override wins, then the environment, then
 * a built-in default. A setter therefore takes effect at the next call, and paths handed out
 * earlier stay as they were.
 */
#include "engine/platform/paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

#ifndef GAME_SOURCE_DIR
// Without a definition from the build, content is looked for in the current working directory.
#define GAME_SOURCE_DIR "."
#endif

namespace engine {

namespace {
struct PathState {
    std::string app = "game";
    std::string dataOverride;
    std::string configOverride;
    std::string contentOverride;
};
PathState& P() {
    static PathState p;
    return p;
}

// An empty HOME counts as unset.
std::string Home() {
    const char* h = std::getenv("HOME");
    return h && *h ? h : "/tmp";
}

// A failure is only logged and the path returned all the same, so callers meet the problem when
// they open a file there.
std::string Ensure(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::Error("cannot create folder {}: {}", dir, ec.message());
    return dir;
}

// With app "game", a variable set to /x gives /x/game; unset, with HOME=/home/u and "/.config", it
// gives /home/u/.config/game.
std::string XdgDir(const char* var, const char* fallback) {
    const char* v = std::getenv(var);
    std::string base = v && *v ? std::string(v) : Home() + fallback;
    return base + "/" + P().app;
}
}  // namespace

void Paths::SetApplicationName(std::string name) { P().app = std::move(name); }
const std::string& Paths::applicationName() { return P().app; }

std::string Paths::persistentDataPath() {
    return Ensure(P().dataOverride.empty() ? XdgDir("XDG_DATA_HOME", "/.local/share") : P().dataOverride);
}
void Paths::SetPersistentDataPath(std::string path) { P().dataOverride = std::move(path); }

std::string Paths::configPath() {
    return Ensure(P().configOverride.empty() ? XdgDir("XDG_CONFIG_HOME", "/.config") : P().configOverride);
}
void Paths::SetConfigPath(std::string path) { P().configOverride = std::move(path); }

std::string Paths::contentRoot() {
    if (!P().contentOverride.empty()) return P().contentOverride;
    const char* env = std::getenv("GAME_CONTENT_DIR");
    if (env && *env) return env;
    return GAME_SOURCE_DIR;
}
void Paths::SetContentRoot(std::string path) { P().contentOverride = std::move(path); }

}  // namespace engine
