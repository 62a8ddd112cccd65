#include "server/cloud_server.h"

#include <fmt/format.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace server {

namespace {

std::shared_ptr<spdlog::logger> RequestLogger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = std::make_shared<spdlog::logger>("cloud-functions", std::make_shared<spdlog::sinks::stderr_sink_mt>());
        l->set_pattern("%Y-%m-%dT%H:%M:%S.%e %v");
        return l;
    }();
    return logger;
}

}  // namespace

CloudServer::CloudServer(CloudStore& store, FunctionOptions options, RequestLog log, ServerOptions serverOptions)
    : functions_(store, std::move(options)), log_(std::move(log)), options_(std::move(serverOptions)) {
    if (!log_) {
        auto logger = RequestLogger();
        log_ = [logger](const std::string& line) { logger->info(line); };
    }
    options_.http.limits.maxBodyBytes = functions_.options().maxBodyBytes;
}

CloudServer::~CloudServer() { Stop(); }

int CloudServer::Start(int port) {
    if (http_) return http_->port();
    HttpService& service = *this;
    auto http = std::make_unique<HttpServer>(service, options_.http);
    if (http->Start(port) < 0) return -1;
    http_ = std::move(http);
    sweepStop_ = false;
    sweeper_ = std::thread([this] { SweepTokens(); });
    return http_->port();
}

void CloudServer::Stop() {
    if (!http_) return;
    {
        std::lock_guard lock(sweepMutex_);
        sweepStop_ = true;
    }
    sweepWake_.notify_all();
    if (sweeper_.joinable()) sweeper_.join();
    http_->Stop();
    http_.reset();
}

HttpResponse CloudServer::Serve(HttpRequest& request) {
    Request r;
    r.method = request.method;
    r.path = request.path;
    r.authorization = request.Header("Authorization");
    r.body = std::move(request.body);
    Reply reply = functions_.Handle(r);
    HttpResponse res;
    res.status = reply.httpStatus;
    res.body = std::move(reply.body);
    if (reply.httpStatus == 405) res.headers.emplace_back("Allow", reply.function == "F_TOKEN" ? "GET" : "POST");
    res.logName = std::move(reply.function);
    res.logCode = reply.logicCode;
    res.logError = std::move(reply.internalError);
    return res;
}

HttpResponse CloudServer::Refuse(int status, const std::string& reason) {
    HttpResponse res;
    res.status = status;
    res.body = Envelope(status, "", reason);
    res.logCode = status;
    return res;
}

void CloudServer::Done(const std::string& method, const HttpResponse& response, double milliseconds) {
    requests_.fetch_add(1);
    // Only a method the server knows and a function name it chose: never text the caller made up.
    static const char* const kMethods[] = {"GET", "POST", "PUT", "PATCH", "DELETE", "OPTIONS", "HEAD"};
    const char* shown = "-";
    for (const char* m : kMethods)
        if (method == m) shown = m;
    std::string line =
        fmt::format("{} {} {} logic={} {:.2f} ms", shown, response.logName.empty() ? "-" : response.logName,
                    response.status, response.logCode, milliseconds);
    if (!response.logError.empty()) line += " error: " + response.logError;
    log_(line);
}

void CloudServer::SweepTokens() {
    std::unique_lock lock(sweepMutex_);
    do {
        lock.unlock();
        try {
            size_t removed = functions_.RemoveStaleTokens([this] { return sweepStop_.load(); });
            if (removed > 0) RequestLogger()->info("removed {} tokens past their refresh window", removed);
        } catch (const std::exception& ex) {
            RequestLogger()->warn("removing tokens past their refresh window failed: {}", ex.what());
        }
        lock.lock();
    } while (!sweepWake_.wait_for(lock, options_.tokenSweepInterval, [this] { return sweepStop_.load(); }));
}

}  // namespace server
