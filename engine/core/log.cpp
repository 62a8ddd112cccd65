#include "engine/core/log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <mutex>

#include "engine/core/utf8.h"
#include "engine/time/frame_loop.h"

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    bool enabled = true;
    bool quietConsole = false;
    std::shared_ptr<spdlog::logger> console;
    std::vector<std::shared_ptr<spdlog::logger>> files;
    std::map<int, Log::Listener> listeners;
    int nextId = 1;

    LogState() {
        console = spdlog::stderr_color_mt("game");
        console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    }
};

LogState& State() {
    static LogState* state = new LogState();  // outlives static destructors that still log
    return *state;
}

spdlog::level::level_enum ToSpd(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}
}  // namespace

namespace {
// The switch goes back on with the engine's reset, so a run (a test) that silenced the log does not silence
// the next. File sinks and the console's quiet stay: like the log file, what the console shows belongs to the
// process (the game's --verbose), and a gallery's fresh starts must not turn it back on.
void EnsureResetHook() {
    static const bool hooked = [] {
        FrameLoop::AddResetHook([] {
            std::lock_guard lock(State().mutex);
            State().enabled = true;
        });
        return true;
    }();
    (void)hooked;
}
}  // namespace

void Log::SetEnabled(bool enabled) {
    EnsureResetHook();
    std::lock_guard lock(State().mutex);
    State().enabled = enabled;
}

bool Log::enabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}

void Log::SetQuietConsole(bool quiet) {
    EnsureResetHook();
    std::lock_guard lock(State().mutex);
    State().quietConsole = quiet;
}

bool Log::AddFileSink(const std::string& path) {
    try {
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
        auto logger = std::make_shared<spdlog::logger>("file:" + path, sink);
        logger->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        logger->flush_on(spdlog::level::warn);
        std::lock_guard lock(State().mutex);
        State().files.push_back(std::move(logger));
        return true;
    } catch (const std::exception& e) {
        Write(LogLevel::Error, std::string("cannot open log file: ") + e.what());
        return false;
    }
}

Log::Subscription Log::Capture(Listener listener) {
    std::lock_guard lock(State().mutex);
    int id = State().nextId++;
    State().listeners[id] = std::move(listener);
    return Subscription(id);
}

Log::Subscription& Log::Subscription::operator=(Subscription&& o) noexcept {
    if (this != &o) {
        this->~Subscription();
        id_ = o.id_;
        o.id_ = 0;
    }
    return *this;
}

Log::Subscription::~Subscription() {
    if (id_ == 0) return;
    std::lock_guard lock(State().mutex);
    State().listeners.erase(id_);
    id_ = 0;
}

namespace {
bool PlainAscii(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c >= 0x7F) return false;
    return true;
}
}  // namespace

void Log::Write(LogLevel level, const std::string& raw) {
    // Messages carry outside text (file names, save and table contents, replies): escaped, a line break or
    // a terminal control sequence in that text can never forge a log line.
    const std::string escaped = PlainAscii(raw) ? std::string() : EscapeControl(raw);
    const std::string& message = escaped.empty() ? raw : escaped;
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(State().mutex);
        auto& s = State();
        if (!s.enabled) return;
        if (!(s.quietConsole && level == LogLevel::Info)) s.console->log(ToSpd(level), message);
        for (auto& f : s.files) f->log(ToSpd(level), message);
        for (auto& [id, l] : s.listeners) listeners.push_back(l);
    }
    // Listeners run outside the lock so they may log themselves.
    for (auto& l : listeners) l(level, message);
}

}  // namespace engine
