#include "server/cloud_server.h"

#include <fmt/format.h>
#include <httplib.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <chrono>

namespace server {

namespace {

/// The library listens with a queue of 5 pending connections, which a few dozen clients connecting at once
/// overflow (their connection attempts then wait a second to be retried); this widens it once bound.
class HttpServer : public httplib::Server {
public:
    void WidenListenQueue() {
        if (svr_sock_ != INVALID_SOCKET) ::listen(svr_sock_, SOMAXCONN);
    }
};

// Enough threads that every client of a busy moment has one, also when clients keep their connections.
constexpr size_t kThreads = 64;

/// What one request thread knows about the request it is answering, for its log line.
struct Current {
    std::chrono::steady_clock::time_point start;
    bool started = false;
    int logicCode = 0;
    std::string function;
    std::string internalError;
};
thread_local Current current;

std::shared_ptr<spdlog::logger> RequestLogger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = std::make_shared<spdlog::logger>("cloud-functions", std::make_shared<spdlog::sinks::stderr_sink_mt>());
        l->set_pattern("%Y-%m-%dT%H:%M:%S.%e %v");
        return l;
    }();
    return logger;
}

}  // namespace

CloudServer::CloudServer(CloudStore& store, FunctionOptions options, RequestLog log)
    : functions_(store, std::move(options)), log_(std::move(log)) {
    if (!log_) {
        auto logger = RequestLogger();
        log_ = [logger](const std::string& line) { logger->info(line); };
    }
}

CloudServer::~CloudServer() { Stop(); }

int CloudServer::Start(int port) {
    if (http_) return port_;
    auto server = std::make_unique<HttpServer>();
    HttpServer* widen = server.get();
    http_ = std::move(server);
    auto& http = *http_;
    http.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    // A little more than the largest body the functions take, so that the functions answer the oversized
    // ones they see with their own envelope and the library refuses anything bigger.
    http.set_payload_max_length(functions_.options().maxBodyBytes + 1);
    http.set_read_timeout(5, 0);
    http.set_write_timeout(5, 0);

    http.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        current = Current{};
        current.start = std::chrono::steady_clock::now();
        current.started = true;
        return httplib::Server::HandlerResponse::Unhandled;
    });
    auto handle = [this](const httplib::Request& req, httplib::Response& res) {
        Request r;
        r.method = req.method;
        r.path = req.path;
        if (req.has_header("Authorization")) r.authorization = req.get_header_value("Authorization");
        r.body = req.body;
        Reply reply = functions_.Handle(r);
        current.logicCode = reply.logicCode;
        current.function = reply.function;
        current.internalError = reply.internalError;
        res.status = reply.httpStatus;
        if (reply.httpStatus == 405) res.set_header("Allow", reply.function == "F_TOKEN" ? "GET" : "POST");
        res.set_content(reply.body, "application/json");
    };
    const std::string any = ".*";
    http.Get(any, handle);
    http.Post(any, handle);
    http.Put(any, handle);
    http.Patch(any, handle);
    http.Delete(any, handle);
    http.Options(any, handle);
    // What the library answers itself (an oversized or malformed request) still gets an envelope.
    http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        current.logicCode = res.status;
        const char* message = res.status == 413   ? "request body too large"
                              : res.status == 404 ? "no such function"
                                                  : "bad request";
        res.set_content(Envelope(res.status, "", message), "application/json");
    });
    http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        current.logicCode = 500;
        res.status = 500;
        res.set_content(Envelope(500, "", "internal error"), "application/json");
    });
    http.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        requests_.fetch_add(1);
        double ms =
            current.started
                ? std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - current.start).count()
                : 0.0;
        // Only a method the server knows and a function name it chose: never text the caller made up.
        static const char* const kMethods[] = {"GET", "POST", "PUT", "PATCH", "DELETE", "OPTIONS", "HEAD"};
        const char* method = "-";
        for (const char* m : kMethods)
            if (req.method == m) method = m;
        std::string line =
            fmt::format("{} {} {} logic={} {:.2f} ms", method, current.function.empty() ? "-" : current.function,
                        res.status, current.logicCode, ms);
        if (!current.internalError.empty()) line += " error: " + current.internalError;
        log_(line);
        current = Current{};
    });

    int bound = port == 0 ? http.bind_to_any_port("127.0.0.1") : (http.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        http_.reset();
        return -1;
    }
    widen->WidenListenQueue();
    port_ = bound;
    auto ended = std::make_shared<std::atomic<bool>>(false);
    thread_ = std::thread([this, ended] {
        http_->listen_after_bind();
        ended->store(true);
    });
    // A stop before the loop runs would be lost: Start returns once it serves.
    while (!http_->is_running() && !ended->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port_;
}

void CloudServer::Stop() {
    if (!http_) return;
    http_->stop();
    if (thread_.joinable()) thread_.join();
    http_.reset();
}

}  // namespace server
