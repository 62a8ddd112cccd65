// The cloud functions over HTTP, on the loopback interface only (HttpServer: event loops, so slow or idle
// clients hold no thread). Each function is the path of its name (http://127.0.0.1:<port>/F_TOKEN). A
// request the HTTP layer refuses (malformed, over its limits, too slow) still gets the envelope, with the
// HTTP status as its logic code. One log line per reply: method, function (or "-" when the path names
// none), HTTP status, logic code and duration; never headers, tokens or bodies. Tokens past their refresh
// window are removed at start and then every `tokenSweepInterval`.
//   server::CloudStore store("cloud.sqlite");
//   server::CloudServer srv(store, {});
//   int port = srv.Start(0);            // 0 picks a free port; -1 when it cannot bind
//   ...
//   srv.Stop();                          // also done by the destructor
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "server/cloud_functions.h"
#include "server/http_server.h"

namespace server {

struct ServerOptions {
    /// Deadlines and limits of the HTTP layer; its body limit is the functions' maxBodyBytes.
    HttpServerOptions http;
    std::chrono::milliseconds tokenSweepInterval = std::chrono::minutes(10);
};

class CloudServer : private HttpService {
public:
    /// Receives each finished request's log line; the default writes it to standard error.
    using RequestLog = std::function<void(const std::string& line)>;

    CloudServer(CloudStore& store, FunctionOptions options, RequestLog log = {}, ServerOptions serverOptions = {});
    ~CloudServer() override;
    CloudServer(const CloudServer&) = delete;
    CloudServer& operator=(const CloudServer&) = delete;

    /// Binds 127.0.0.1:`port` (0: a free one) and serves on threads of its own. The port, or -1.
    int Start(int port);
    /// Stops accepting, closes idle and unfinished connections, sends the replies in progress and joins
    /// every thread.
    void Stop();
    int port() const { return http_ ? http_->port() : -1; }
    /// Requests answered so far (refusals included).
    long long requestCount() const { return requests_.load(); }
    /// Connections open now.
    size_t openConnections() const { return http_ ? http_->openConnections() : 0; }

    CloudFunctions& functions() { return functions_; }

private:
    HttpResponse Serve(HttpRequest& request) override;
    HttpResponse Refuse(int status, const std::string& reason) override;
    void Done(const std::string& method, const HttpResponse& response, double milliseconds) override;
    void SweepTokens();

    CloudFunctions functions_;
    RequestLog log_;
    ServerOptions options_;
    std::unique_ptr<HttpServer> http_;
    std::atomic<long long> requests_{0};
    std::mutex sweepMutex_;
    std::condition_variable sweepWake_;
    std::atomic<bool> sweepStop_{false};
    std::thread sweeper_;
};

}  // namespace server
