// cloud-load: drives a cloud-functions backend on loopback with concurrent clients sending the game's mix
// of requests (registrations, server time, version checks, token requests; requests after a client's
// first token carry it), each over a fresh connection as the game's client makes them, or over one kept
// connection per client with --keep-alive. Prints the rate, the errors, the latency percentiles and the
// largest size the write-ahead log reached. With --slow N it also holds N slow connections open all along,
// each sending a partial request and one more header line every --slow-interval seconds (and connecting
// again whenever the backend closes it), then stops the backend with SIGTERM while they are open and
// prints how long it took to end. With --kill-after it kills the backend with SIGKILL in the middle of the
// load, then opens the database and checks that every registration the backend had acknowledged is there.
// Exit code 0 only when no request failed (before the kill) and nothing is missing.
//   cloud-load --server build/cloud-functions --clients 32 --seconds 10
//   cloud-load --server build/cloud-functions --clients 32 --seconds 10 --keep-alive
//   cloud-load --server build/cloud-functions --clients 32 --seconds 20 --slow 1000 --rate 2000
//   cloud-load --server build/cloud-functions --seconds 6 --kill-after 3
#include <fcntl.h>
#include <fmt/format.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "server/cloud_store.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

struct Backend {
    pid_t pid = -1;
    int port = 0;
};

/// Starts the backend on a free port with its request log in `logPath`; reads the port it prints.
std::optional<Backend> StartBackend(const std::string& binary, const std::string& db, const std::string& logPath) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    pid_t pid = fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        FILE* log = fopen(logPath.c_str(), "a");
        if (log) dup2(fileno(log), STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        execl(binary.c_str(), binary.c_str(), "--port", "0", "--db", db.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    size_t colon = line.rfind(':');
    if (line.rfind("listening on", 0) != 0 || colon == std::string::npos) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return std::nullopt;
    }
    return Backend{pid, std::stoi(line.substr(colon + 1))};
}

struct ClientResult {
    std::vector<float> latencyMs;
    std::vector<float> byCall[4];
    long long errors = 0;
    long long afterKill = 0;
    std::vector<std::string> acknowledged;  // device ids of registrations answered with success
    std::string firstError;
};

/// The function the i-th request of a client calls: of every ten, 2 registrations, 4 times, 3 version
/// checks and 1 token request.
enum class Call { Register, Time, Config, Token };
Call CallAt(long long i) {
    static const Call kCycle[10] = {Call::Register, Call::Time, Call::Config,   Call::Time,   Call::Token,
                                    Call::Config,   Call::Time, Call::Register, Call::Config, Call::Time};
    return kCycle[i % 10];
}

void RunClient(int port, int index, Clock::time_point begin, Clock::time_point end, double interval, double offset,
               bool keepAlive, const std::atomic<bool>& killed, ClientResult& out) {
    std::string token;
    httplib::Client kept("127.0.0.1", port);
    kept.set_keep_alive(true);
    kept.set_connection_timeout(5, 0);
    kept.set_read_timeout(5, 0);
    // Clients keep their own pace, spread over the interval rather than all at the same instant.
    auto next = begin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(offset));
    for (long long i = index; Clock::now() < end && !killed.load(); ++i) {
        if (interval > 0) {
            // A steady pace: each request leaves at its slot, however long the one before took.
            next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
            std::this_thread::sleep_until(next);
            if (Clock::now() >= end) break;
        }
        Call call = CallAt(i);
        httplib::Client fresh("127.0.0.1", port);
        fresh.set_connection_timeout(5, 0);
        fresh.set_read_timeout(5, 0);
        httplib::Client& cli = keepAlive ? kept : fresh;
        httplib::Headers headers{{"Authorization", "Bearer " + token}};
        auto start = Clock::now();
        httplib::Result res = [&] {
            switch (call) {
                case Call::Register:
                    // Like a fresh installation: no token yet.
                    return cli.Post("/F_ACCOUNT", {{"Authorization", "Bearer "}},
                                    R"({"action":"register","platform":"desktop","openID":""})", "application/json");
                case Call::Time:
                    return cli.Post("/F_GET_TIME", headers, R"({"zone":"UTC"})", "application/json");
                case Call::Config:
                    return cli.Post("/F_CONFIG", headers,
                                    R"({"action":"version","platform":"desktop-sdl","version":"0.1.0"})",
                                    "application/json");
                case Call::Token:
                    break;
            }
            return cli.Get("/F_TOKEN", headers);
        }();
        float ms = std::chrono::duration<float, std::milli>(Clock::now() - start).count();
        bool wasKilled = killed.load();
        std::string error;
        json content;
        if (!res) {
            error = "transport: " + httplib::to_string(res.error());
        } else if (res->status != 200) {
            error = "HTTP " + std::to_string(res->status);
        } else {
            json env = json::parse(res->body, nullptr, false);
            if (!env.is_object() || env.value("logicCode", 0) != 200) {
                error = "logic " + (env.is_object() ? env.value("message", std::string("?")) : std::string("?"));
            } else {
                content = json::parse(env.value("content", std::string()), nullptr, false);
            }
        }
        if (!error.empty()) {
            if (wasKilled) {
                ++out.afterKill;
            } else {
                ++out.errors;
                if (out.firstError.empty()) out.firstError = error;
            }
            continue;
        }
        out.latencyMs.push_back(ms);
        out.byCall[static_cast<int>(call)].push_back(ms);
        if (call == Call::Register && content.is_object()) out.acknowledged.push_back(content.value("udid", ""));
        if (call == Call::Token && content.is_object()) token = content.value("token", "");
    }
}

struct SlowResult {
    long long connects = 0;
    /// Connections reset before they were established (a port still in TIME_WAIT from an earlier one).
    long long failedConnects = 0;
    long long closedByServer = 0;
    int openNow = 0;
    /// The longest a slow connection lived before the backend closed it, in seconds.
    double longestLife = 0;
};

/// Holds `count` connections that each send the start of a request and then one header line every
/// `interval` seconds, never finishing it; a connection the backend closes is opened again at once.
class SlowClients {
public:
    SlowClients(int port, int count, double interval) : port_(port), interval_(interval), slots_(count) {
        epoll_ = epoll_create1(EPOLL_CLOEXEC);
        thread_ = std::thread([this] { Run(); });
    }
    ~SlowClients() { Stop(); }
    /// Waits until every connection was opened once (at most `limit`).
    void WaitConnected(std::chrono::milliseconds limit) {
        auto until = Clock::now() + limit;
        while (Clock::now() < until && connected_.load() < static_cast<int>(slots_.size()))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    int openNow() const { return connected_.load(); }
    SlowResult Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (auto& s : slots_)
            if (s.fd >= 0) close(s.fd);
        slots_.clear();
        if (epoll_ >= 0) close(epoll_);
        epoll_ = -1;
        return result_;
    }

private:
    struct Slot {
        int fd = -1;
        uint32_t generation = 0;  // events of an earlier connection of the slot are stale
        bool connected = false;
        int lines = 0;
        Clock::time_point opened, next;
    };
    void Open(size_t i) {
        Slot& s = slots_[i];
        uint32_t generation = s.generation + 1;
        s = Slot{};
        s.generation = generation;
        s.fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (s.fd < 0) return;
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port_));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(s.fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 && errno != EINPROGRESS) {
            close(s.fd);
            s.fd = -1;
            return;
        }
        epoll_event ev{};
        ev.events = EPOLLOUT | EPOLLIN;
        ev.data.u64 = Key(i);
        epoll_ctl(epoll_, EPOLL_CTL_ADD, s.fd, &ev);
        ++result_.connects;
    }
    uint64_t Key(size_t i) const { return (static_cast<uint64_t>(slots_[i].generation) << 32) | i; }
    void Lost(size_t i, bool byServer) {
        Slot& s = slots_[i];
        if (!s.connected) ++result_.failedConnects;
        if (s.connected) {
            connected_.fetch_sub(1);
            if (byServer) {
                ++result_.closedByServer;
                result_.longestLife =
                    std::max(result_.longestLife, std::chrono::duration<double>(Clock::now() - s.opened).count());
            }
        }
        close(s.fd);
        s.fd = -1;
        if (!stop_) Open(i);
    }
    void Send(size_t i, const std::string& text) {
        if (send(slots_[i].fd, text.data(), text.size(), MSG_NOSIGNAL) < 0 && errno != EAGAIN) Lost(i, true);
    }
    void Run() {
        for (size_t i = 0; i < slots_.size(); ++i) Open(i);
        std::mt19937 random(7);
        std::uniform_real_distribution<double> phase(0, interval_);
        epoll_event events[256];
        char buffer[4096];
        while (!stop_) {
            int n = epoll_wait(epoll_, events, 256, 20);
            for (int k = 0; k < n; ++k) {
                size_t i = events[k].data.u64 & 0xffffffffu;
                Slot& s = slots_[i];
                if (s.fd < 0 || events[k].data.u64 != Key(i)) continue;
                if (!s.connected && (events[k].events & EPOLLOUT) && !(events[k].events & (EPOLLERR | EPOLLHUP))) {
                    s.connected = true;
                    connected_.fetch_add(1);
                    s.opened = Clock::now();
                    s.next = s.opened +
                             std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(phase(random)));
                    epoll_event ev{};
                    ev.events = EPOLLIN;
                    ev.data.u64 = Key(i);
                    epoll_ctl(epoll_, EPOLL_CTL_MOD, s.fd, &ev);
                    Send(i, "POST /F_GET_TIME HTTP/1.1\r\nHost: 127.0.0.1\r\n");
                    continue;
                }
                if (events[k].events & (EPOLLIN | EPOLLERR | EPOLLHUP)) {
                    ssize_t r = recv(s.fd, buffer, sizeof buffer, 0);
                    if (r > 0) continue;  // a reply to an unfinished request (408): the close follows
                    if (r < 0 && errno == EAGAIN) continue;
                    Lost(i, s.connected);
                }
            }
            auto now = Clock::now();
            for (size_t i = 0; i < slots_.size(); ++i) {
                Slot& s = slots_[i];
                if (s.fd < 0 || !s.connected || s.next > now) continue;
                s.next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval_));
                ++s.lines;
                Send(i, fmt::format("X-Slow-{}: {}\r\n", s.lines, s.lines));
            }
        }
        result_.openNow = connected_.load();
    }

    int port_;
    double interval_;
    std::vector<Slot> slots_;
    int epoll_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<int> connected_{0};
    SlowResult result_;
    std::thread thread_;
};

/// The largest size a file reached while it was watched, sampled every 20 ms.
class SizeWatch {
public:
    explicit SizeWatch(std::string path) : path_(std::move(path)) {
        thread_ = std::thread([this] {
            while (!stop_) {
                std::error_code ec;
                auto size = std::filesystem::file_size(path_, ec);
                if (!ec) largest_ = std::max<uintmax_t>(largest_, size);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    uintmax_t Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        return largest_;
    }
    ~SizeWatch() { Stop(); }

private:
    std::string path_;
    std::atomic<bool> stop_{false};
    uintmax_t largest_ = 0;
    std::thread thread_;
};

double MiB(uintmax_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

float Percentile(const std::vector<float>& sorted, double p) {
    if (sorted.empty()) return 0;
    size_t i = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(i, sorted.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"cloud-load: load and crash test of the cloud-functions backend on loopback"};
    std::string binary;
    int clients = 32;
    double seconds = 5;
    double killAfter = -1;
    double rate = 0;
    std::string db;
    app.add_option("--server", binary, "the cloud-functions program")->required()->check(CLI::ExistingFile);
    app.add_option("--clients", clients, "concurrent clients")->check(CLI::Range(1, 1024))->capture_default_str();
    app.add_option("--seconds", seconds, "length of the load")->check(CLI::Range(0.5, 3600.0))->capture_default_str();
    app.add_option("--kill-after", killAfter, "kill the backend with SIGKILL after this many seconds of load")
        ->check(CLI::Range(0.1, 3600.0));
    app.add_option("--rate", rate, "requests per second of all clients together (default: as fast as they can)")
        ->check(CLI::Range(1.0, 1e6));
    app.add_option("--db", db, "the database file (default: a new one in a temporary folder)");
    bool keepAlive = false;
    int slow = 0;
    double slowInterval = 2;
    app.add_flag("--keep-alive", keepAlive, "each client keeps one connection for all its requests");
    app.add_option("--slow", slow, "slow connections held open meanwhile (partial requests, one header line at a time)")
        ->check(CLI::Range(0, 10000));
    app.add_option("--slow-interval", slowInterval, "seconds between the header lines of a slow connection")
        ->check(CLI::Range(0.01, 60.0))
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);
    signal(SIGPIPE, SIG_IGN);
    // The slow connections and the clients' sockets, with the backend's own (it inherits the limit).
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    std::filesystem::path tmp;
    if (db.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "cloud-load-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::cerr << "cloud-load: cannot make a temporary folder\n";
            return 2;
        }
        tmp = pattern;
        db = (tmp / "cloud.sqlite").string();
    }
    std::string logPath = db + ".log";
    auto backend = StartBackend(binary, db, logPath);
    if (!backend) {
        std::cerr << "cloud-load: the backend did not start\n";
        return 2;
    }

    std::unique_ptr<SlowClients> slowClients;
    if (slow > 0) {
        slowClients = std::make_unique<SlowClients>(backend->port, slow, slowInterval);
        slowClients->WaitConnected(std::chrono::seconds(5));
    }
    SizeWatch journal(db + "-wal");

    std::atomic<bool> killed{false};
    auto begin = Clock::now();
    auto end = begin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::vector<ClientResult> results(static_cast<size_t>(clients));
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i)
        threads.emplace_back(RunClient, backend->port, i, begin, end, rate > 0 ? clients / rate : 0.0,
                             rate > 0 ? i / rate : 0.0, keepAlive, std::cref(killed), std::ref(results[i]));

    double killedAt = -1;
    if (killAfter > 0) {
        std::this_thread::sleep_until(begin + std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(std::min(killAfter, seconds))));
        // Whatever is answered from here on may or may not be stored; only earlier replies count.
        killed.store(true);
        kill(backend->pid, SIGKILL);
        killedAt = std::chrono::duration<double>(Clock::now() - begin).count();
    }
    for (auto& t : threads) t.join();
    double elapsed = std::chrono::duration<double>(std::min(Clock::now(), end) - begin).count();
    uintmax_t largestJournal = journal.Stop();
    std::error_code sizeError;
    uintmax_t databaseBytes = std::filesystem::file_size(db, sizeError);
    int openAtStop = slowClients ? slowClients->openNow() : 0;
    auto stopAsked = Clock::now();
    bool stopped = true;
    if (killAfter <= 0) {
        kill(backend->pid, SIGTERM);
        // The slow connections go on meanwhile: a backend that waits for them never ends by itself.
        auto giveUp = stopAsked + std::chrono::seconds(30);
        while (waitpid(backend->pid, nullptr, WNOHANG) == 0) {
            if (Clock::now() >= giveUp) {
                stopped = false;
                kill(backend->pid, SIGKILL);
                waitpid(backend->pid, nullptr, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    } else {
        waitpid(backend->pid, nullptr, 0);
    }
    double stopSeconds = std::chrono::duration<double>(Clock::now() - stopAsked).count();
    SlowResult slowResult = slowClients ? slowClients->Stop() : SlowResult{};

    std::vector<float> all;
    long long errors = 0, afterKill = 0;
    std::vector<std::string> acknowledged;
    std::string firstError;
    for (auto& r : results) {
        all.insert(all.end(), r.latencyMs.begin(), r.latencyMs.end());
        errors += r.errors;
        afterKill += r.afterKill;
        acknowledged.insert(acknowledged.end(), r.acknowledged.begin(), r.acknowledged.end());
        if (firstError.empty()) firstError = r.firstError;
    }
    std::sort(all.begin(), all.end());
    double loadSeconds = killedAt > 0 ? killedAt : elapsed;
    std::printf(
        "cloud-load: %d clients, %.1f s, %s, %s; of every 10 requests 2 registrations, 4 times, 3 version "
        "checks, 1 token\n",
        clients, loadSeconds, rate > 0 ? fmt::format("paced at {:.0f}/s", rate).c_str() : "unpaced",
        keepAlive ? "one kept connection per client" : "a new connection per request");
    std::printf("requests %zu  errors %lld  rate %.0f/s  p50 %.2f ms  p99 %.2f ms  p99.9 %.2f ms  max %.2f ms\n",
                all.size(), errors, static_cast<double>(all.size()) / loadSeconds, Percentile(all, 0.5),
                Percentile(all, 0.99), Percentile(all, 0.999), all.empty() ? 0.0f : all.back());
    if (!firstError.empty()) std::printf("first error: %s\n", firstError.c_str());
    const char* kNames[4] = {"F_ACCOUNT register", "F_GET_TIME", "F_CONFIG", "F_TOKEN"};
    for (int c = 0; c < 4; ++c) {
        std::vector<float> v;
        for (auto& r : results) v.insert(v.end(), r.byCall[c].begin(), r.byCall[c].end());
        std::sort(v.begin(), v.end());
        std::printf("  %-19s %7zu  p50 %.2f ms  p99 %.2f ms  max %.2f ms\n", kNames[c], v.size(), Percentile(v, 0.5),
                    Percentile(v, 0.99), v.empty() ? 0.0f : v.back());
    }

    std::printf("write-ahead log: largest %.1f MiB; database %.1f MiB\n", MiB(largestJournal),
                sizeError ? 0.0 : MiB(databaseBytes));
    if (slow > 0) {
        std::printf(
            "slow connections: %d held (a header line every %.2f s); %lld opened (%lld reset while connecting), %lld "
            "closed by the backend, the longest after %.1f s\n",
            slow, slowInterval, slowResult.connects, slowResult.failedConnects, slowResult.closedByServer,
            slowResult.longestLife);
    }
    if (killAfter <= 0 && stopped)
        std::printf("SIGTERM: the backend ended after %.2f s with %d slow connections open\n", stopSeconds, openAtStop);
    else if (killAfter <= 0)
        std::printf("SIGTERM: the backend had not ended after %.0f s with %d slow connections open (killed)\n",
                    stopSeconds, openAtStop);

    int status = errors == 0 && stopped ? 0 : 1;
    if (killAfter > 0) {
        // What a restarted backend would find: the database as the killed process left it.
        size_t missing = 0;
        try {
            server::CloudStore store(db);
            for (const auto& udid : acknowledged)
                if (!store.FindAccountByUdid(udid)) ++missing;
            std::printf(
                "kill -9 after %.2f s: %zu registrations acknowledged, %zu missing after reopening; %lld "
                "requests failed after the kill\n",
                killedAt, acknowledged.size(), missing, afterKill);
        } catch (const std::exception& ex) {
            std::printf("kill -9: the database cannot be opened again: %s\n", ex.what());
            status = 1;
        }
        if (missing > 0) status = 1;
        auto again = StartBackend(binary, db, logPath);
        if (!again) {
            std::printf("the backend does not start again on that database\n");
            status = 1;
        } else {
            httplib::Client cli("127.0.0.1", again->port);
            auto res =
                cli.Post("/F_ACCOUNT", R"({"action":"register","platform":"desktop","openID":""})", "application/json");
            std::printf("restarted backend answers a registration: %s\n", res && res->status == 200 ? "yes" : "no");
            if (!res || res->status != 200) status = 1;
            kill(again->pid, SIGTERM);
            waitpid(again->pid, nullptr, 0);
        }
    }
    if (!tmp.empty()) std::filesystem::remove_all(tmp);
    return status;
}
