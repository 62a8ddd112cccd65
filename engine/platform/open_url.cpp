/*
 * An address is checked and then handed to an external opener program, which runs on its own while
 * the caller goes on. OpenURL lets UrlOpener::Check decide, spawns the program and leaves its exit
 * to a detached thread. The program name and the allowed schemes share one state object that an
 * engine reset puts back to its defaults. A true result means that the opener was started, not
 * that it managed to open the address.
 */
#include "engine/platform/open_url.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/log.h"
#include "engine/time/reset_on_engine_reset.h"

// POSIX leaves this declaration to the program; it passes our environment on to the opener.
extern char** environ;

namespace engine {

namespace {
struct OpenerState {
    std::string program = "xdg-open";
    std::vector<std::string> schemes{"http", "https", "mailto"};
};
OpenerState& St() {
    static ResetOnEngineReset<OpenerState> s;
    return *s;
}

// Returns the text before the first colon in lower case, or empty if it holds any other character
// than letters, digits, '+', '-' and '.'. "MAILTO:a@b" gives "mailto"; "a/b:c" gives nothing
// because of the slash.
std::string SchemeOf(std::string_view url) {
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme(url.substr(0, colon));
    for (char c : scheme)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}
}  // namespace

void UrlOpener::SetProgram(std::string program) { St().program = std::move(program); }
const std::string& UrlOpener::program() { return St().program; }
void UrlOpener::SetAllowedSchemes(std::vector<std::string> schemes) { St().schemes = std::move(schemes); }
const std::vector<std::string>& UrlOpener::allowedSchemes() { return St().schemes; }

std::string UrlOpener::Check(std::string_view url) {
    if (url.empty()) return "empty address";
    if (url.front() == '-') return "address starts with '-'";
    // Bytes from 0x80 up pass, so UTF-8 text is accepted.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return "address contains control characters";
    std::string scheme = SchemeOf(url);
    if (scheme.empty()) return "address has no scheme";
    // The comparison is exact and the scheme is already lower case, so an entry "HTTP" would never
    // match.
    auto& allowed = St().schemes;
    if (std::find(allowed.begin(), allowed.end(), scheme) == allowed.end())
        return "scheme '" + scheme + "' is not allowed";
    return {};
}

bool OpenURL(std::string_view url) {
    if (std::string why = UrlOpener::Check(url); !why.empty()) {
        Log::Warning("OpenURL refused: {}", why);
        return false;
    }
    const std::string& program = St().program;
    if (program.empty()) {
        Log::Warning("OpenURL: no opener program set");
        return false;
    }
    // A string_view need not end in a zero byte, which argv requires, hence the copy.
    std::string arg(url);
    std::vector<char*> argv{const_cast<char*>(program.c_str()), arg.data(), nullptr};
    // The opener gets no descriptor of ours beyond the standard three (sockets, save files).
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    pid_t pid = 0;
    int rc = program.find('/') == std::string::npos
                 ? posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ)
                 : posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself instead of setting errno.
    if (rc != 0) {
        Log::Warning("OpenURL: cannot start {}: {}", program, std::strerror(rc));
        return false;
    }
    // The address may carry personal data (a mail subject with the user id): only its scheme is logged.
    Log::Info("opening a {} address with {}", SchemeOf(url), program);
    // Collect the opener's exit so it does not linger as a zombie.
    std::thread([pid] {
        // A wait interrupted by a signal is repeated; any other result ends the thread. The exit
        // status is not used.
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace engine
