// The cloud functions over HTTP (cpp-httplib), on the loopback interface only. Each function is the path
// of its name (http://127.0.0.1:<port>/F_TOKEN). One log line per request: method, function (or "-"
// when the path names none), HTTP status, logic code and duration; never headers, tokens or bodies.
//   server::CloudStore store("cloud.sqlite");
//   server::CloudServer srv(store, {});
//   int port = srv.Start(0);            // 0 picks a free port; -1 when it cannot bind
//   ...
//   srv.Stop();                          // also done by the destructor
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "server/cloud_functions.h"

namespace httplib {
class Server;
}

namespace server {

class CloudServer {
public:
    /// Receives each finished request's log line; the default writes it to standard error.
    using RequestLog = std::function<void(const std::string& line)>;

    CloudServer(CloudStore& store, FunctionOptions options, RequestLog log = {});
    ~CloudServer();
    CloudServer(const CloudServer&) = delete;
    CloudServer& operator=(const CloudServer&) = delete;

    /// Binds 127.0.0.1:`port` (0: a free one) and serves on a thread of its own. The port, or -1.
    int Start(int port);
    /// Stops accepting, finishes the requests in progress and joins the thread.
    void Stop();
    int port() const { return port_; }
    /// Requests answered so far.
    long long requestCount() const { return requests_.load(); }

    CloudFunctions& functions() { return functions_; }

private:
    CloudFunctions functions_;
    RequestLog log_;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = -1;
    std::atomic<long long> requests_{0};
};

}  // namespace server
