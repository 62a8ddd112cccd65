// An HTTP/1.1 server on 127.0.0.1 whose connections cost no thread each. A few event loops (epoll) accept,
// read and write for every connection; a pool of workers runs the service on each whole request. So a
// client that sends slowly, keeps its connection between requests or reads its reply slowly holds only a
// socket and a few kilobytes, and the others are served meanwhile.
//
// Deadlines, each one closing the connection when it passes:
//  - idle: from the moment a connection is ready for a request (new, or after a reply) to its first byte;
//  - request: from that first byte until the request is whole (line, headers and body), however steadily
//    its bytes trickle in; a request that had begun is answered 408 first;
//  - write: from the moment a reply no longer fits the socket until the client has taken it all.
// A request the parser refuses (HttpRequestParser) is answered by the service's refusal and the connection
// closed: the server stops sending, reads and drops what the client still sends for a short while (so the
// client reads the refusal instead of a reset), then closes. One request of a connection is served at a
// time; further requests already sent wait in their socket, in order.
//
// Stop() stops accepting, closes every connection that has no request being served, lets the requests
// being served send their replies (for at most a second) and returns.
//   server::HttpServer http(service, {});
//   int port = http.Start(0);   // 0 picks a free port; -1 when it cannot listen
//   http.Stop();
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "server/http_request_parser.h"

namespace server {

struct HttpResponse {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    /// Further header fields ("Allow: POST").
    std::vector<std::pair<std::string, std::string>> headers;
    /// For the request log only, never sent: the service's name for the request, its outcome code and what
    /// went wrong inside.
    std::string logName;
    int logCode = 0;
    std::string logError;
};

/// What the server asks of the program it serves. Serve runs on worker threads, several at once; Refuse
/// and Done run on the event loops (Done also on a worker when its connection's loop has ended).
class HttpService {
public:
    virtual ~HttpService() = default;
    /// The reply to a whole request.
    virtual HttpResponse Serve(HttpRequest& request) = 0;
    /// The reply to a request the server refuses itself: 400, 408, 413, 414, 417, 431, 500, 501 or 505.
    virtual HttpResponse Refuse(int status, const std::string& reason) = 0;
    /// Called once per reply, when it has been sent or its connection has ended first. `method` is empty
    /// when the request line could not be read; `milliseconds` runs from the whole request to the reply sent.
    virtual void Done(const std::string& method, const HttpResponse& response, double milliseconds) = 0;
};

struct HttpServerOptions {
    std::chrono::milliseconds idleTimeout{5000};
    std::chrono::milliseconds requestTimeout{5000};
    std::chrono::milliseconds writeTimeout{5000};
    HttpRequestParser::Limits limits;
    /// Open connections at most; one more is closed as soon as it is accepted. 0: what the process's limit
    /// of open files leaves, less a reserve for the database and logs.
    size_t maxConnections = 0;
    /// Event loops and workers; 0 picks from the number of cores.
    int loops = 0;
    int workers = 0;
};

class HttpServer {
public:
    HttpServer(HttpService& service, HttpServerOptions options);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    /// Listens on 127.0.0.1:`port` (0: a free one) and serves on threads of its own. The port, or -1.
    int Start(int port);
    /// Stops as described above and joins every thread. Also done by the destructor.
    void Stop();
    int port() const { return port_; }
    /// Connections open now, over all loops.
    size_t openConnections() const { return open_.load(); }

private:
    class Loop;
    /// A whole request on its way to a worker, and where its reply goes back to.
    struct Job {
        Loop* loop = nullptr;
        int fd = -1;
        uint64_t connection = 0;
        HttpRequest request;
        std::chrono::steady_clock::time_point received;
    };
    void Work();
    void Submit(Job job);

    HttpService& service_;
    HttpServerOptions options_;
    int listenFd_ = -1;
    int port_ = -1;
    size_t maxConnections_ = 0;
    std::atomic<size_t> open_{0};
    std::atomic<bool> stopping_{false};
    std::vector<std::unique_ptr<Loop>> loops_;
    std::mutex jobsMutex_;
    std::condition_variable jobsWake_;
    std::deque<Job> jobs_;
    bool workersStop_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace server
