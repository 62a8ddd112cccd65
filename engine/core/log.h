// Leveled logging over spdlog: standard error (warnings and errors only when the console is quiet), a log
// file where the game asks for one.
//   engine::Log::Info("loaded {} rows from {}", n, path);
//   engine::Log::SetEnabled(false);          // the one switch that silences everything
//   auto sub = engine::Log::Capture([](engine::LogLevel l, const std::string& m) { ... });  // tests
#pragma once

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Listener = std::function<void(LogLevel, const std::string&)>;

    /// Turns every log output on or off.
    static void SetEnabled(bool enabled);
    static bool enabled();
    /// Also writes to a file (appending). Returns false when the file cannot be opened.
    static bool AddFileSink(const std::string& path);
    /// Hides Info messages on standard error (they still reach files and listeners). It belongs to the
    /// process, like the file sinks: an engine reset leaves it as it is.
    static void SetQuietConsole(bool quiet);

    /// A listener that sees every message until the returned handle is dropped.
    class Subscription {
    public:
        Subscription() = default;
        explicit Subscription(int id) : id_(id) {}
        Subscription(Subscription&& o) noexcept : id_(o.id_) { o.id_ = 0; }
        Subscription& operator=(Subscription&& o) noexcept;
        ~Subscription();

    private:
        int id_ = 0;
    };
    [[nodiscard]] static Subscription Capture(Listener listener);

    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(args)...));
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(args)...));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(args)...));
    }
    /// Writes one message. Control characters and malformed UTF-8 in it are escaped (engine::EscapeControl),
    /// so outside text inside a message always stays on its one line.
    static void Write(LogLevel level, const std::string& message);
};

}  // namespace engine
